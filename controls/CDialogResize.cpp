/*
 * Lays out a dialog's controls from rectangles recorded by InitResizing, not from the last layout,
 * so rounding does not add up over many size changes. OnSize hands each new client size to
 * UpdateResizeLayout, which takes the records singly or group by group; PlaceControl then works
 * out each axis from the growth since the recording. InitResizing must run while the controls
 * exist and stand at their designed places, because a control absent at that time gets no record.
 */
#include "controls/CDialogResize.h"

#include "base/WinMath.h"
#include "gdi/CDC.h"

#include <algorithm>

namespace {

constexpr int kGripperId = 0xE801;
constexpr UINT kGripperFlags = RESIZE_MOVE_X | RESIZE_MOVE_Y | RESIZE_REPAINT | RESIZE_GRIPPER;
constexpr DWORD kGripperStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_SIZEGRIP | SBS_SIZEBOX |
                                SBS_SIZEBOXBOTTOMRIGHTALIGN;
// The flags a map entry may carry; the group bits and the group size are added while recording.
constexpr UINT kPlacementFlags = RESIZE_SIZE_X | RESIZE_SIZE_Y | RESIZE_MOVE_X | RESIZE_MOVE_Y | RESIZE_REPAINT;
constexpr int kGroupCountShift = 16;
constexpr UINT kGroupCountMask = 0xFF;
constexpr int kMaxGroupSize = 255;

const ResizeMapEntry kEmptyMap[] = {{-1, 0}};

int GroupCount(UINT flags)
{
    return static_cast<int>((flags >> kGroupCountShift) & kGroupCountMask);
}

// One axis of a record: its recorded edges, the group's edges, the dialog's growth and the flags.
struct AxisPlacement {
    int recordedLow, recordedHigh;
    int groupLow, groupHigh;
    int growth;
    bool size, move;
};

// The new low and high edges of one axis, in a group scaled by the group's growth.
void PlaceInGroup(const AxisPlacement& a, int nextEdge, LONG& low, LONG& high)
{
    // Positions scale about the group's low edge. With a group from 10 to 210 and a growth of 100,
    // extent is 200 and grown 300, so a recorded low edge of 110 becomes 10 + 100 * 300 / 200 =
    // 160.
    const int extent = a.groupHigh - a.groupLow;
    const int grown = extent + a.growth;
    low = a.groupLow + MulDiv(a.recordedLow - a.groupLow, grown, extent);
    if (a.size) {
        // With a next edge, that edge is scaled and the recorded gap taken off, so the gap stays
        // fixed instead of growing. In the same group, a member from 10 to 100 whose neighbour
        // starts at 110 ends at 160 - 10 = 150; scaled by itself it would end at 145 and widen the
        // gap to 15.
        high = nextEdge == -1 ? a.groupLow + MulDiv(a.recordedHigh - a.groupLow, grown, extent)
                              : a.groupLow + MulDiv(nextEdge - a.groupLow, grown, extent) - (nextEdge - a.recordedHigh);
    } else {
        high = low + (a.recordedHigh - a.recordedLow);
    }
}

// The new edges of one axis of a control placed alone: its far edge keeps its distance to
// the dialog's far edge; a moving control keeps its extent.
void PlaceAlone(const AxisPlacement& a, LONG& low, LONG& high)
{
    // A control from 20 to 80 with a growth of 50 ends at 130. If it moves, its low edge becomes
    // 70; otherwise low keeps the value the caller passed in. With both flags set, moving wins.
    high = a.recordedHigh + a.growth;
    if (a.move) {
        low = high - (a.recordedHigh - a.recordedLow);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogResize, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDialogResize::CDialogResize(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CDialogResize::~CDialogResize()
{
    m_Gripper.DestroyWindow();
}

const ResizeMapEntry* CDialogResize::GetResizeMap() const
{
    return kEmptyMap;
}

RECT CDialogResize::ChildRect(HWND child) const
{
    // The rectangle is mapped as two points, from screen to client coordinates.
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(&r), 2);
    return r;
}

void CDialogResize::InitResizing(BOOL bAddGripper, BOOL bUseMinTrackSize, DWORD dwForceStyle)
{
    if ((GetStyle() & dwForceStyle) != dwForceStyle) {
        ModifyStyle(0, dwForceStyle);
    }
    // Old records go first, so a repeated call measures growth from the present size and holds no
    // control twice.
    m_ResizeData.RemoveAll();
    m_DialogSize = {0, 0};
    m_MinTrackSize = {-1, -1};
    RECT client{};
    GetClientRect(&client);
    m_DialogSize = {client.right, client.bottom};
    m_HasGripper = FALSE;
    if (bAddGripper) {
        AddGripper();
    }
    if (bUseMinTrackSize) {
        // The outer size is taken because the minimum track size counts the frame and caption,
        // unlike the client size used for growth.
        RECT outer{};
        GetWindowRect(&outer);
        m_MinTrackSize = {outer.right - outer.left, outer.bottom - outer.top};
    }
    RecordMap();
}

void CDialogResize::AddGripper()
{
    // A grip of an earlier call goes, so that the call starts from the dialog as it was made.
    m_Gripper.DestroyWindow();
    // A control that still has this id is not m_Gripper. It is left alone: no second grip is made,
    // and OnSize does not show or hide it.
    if (::GetDlgItem(m_hWnd, kGripperId) != nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(&client);
    // The alignment style puts a grip of the system's size in the lower right corner of the
    // rectangle given, hence the whole client area here and the reading back of the real rectangle
    // below.
    m_Gripper.Create(u"SCROLLBAR", u"", kGripperStyle, client, this, kGripperId);
    if (m_Gripper.m_hWnd != nullptr) {
        m_HasGripper = TRUE;
        AfxResizeData grip{kGripperId, kGripperFlags, ChildRect(m_Gripper.m_hWnd)};
        m_ResizeData.Add(grip);
    }
}

void CDialogResize::RecordMap()
{
    // Index of the open group's first record, or -1 while no group is open.
    INT_PTR group = -1;
    for (const ResizeMapEntry* entry = GetResizeMap(); !(entry->nCtlID == -1 && entry->uFlags == 0); ++entry) {
        if (entry->nCtlID == -1 && entry->uFlags == RESIZE_BEGIN_GROUP) {
            if (group != -1) {
                AfxThrowInvalidArgException();  // groups do not nest
            }
            group = m_ResizeData.GetSize();
        } else if (entry->nCtlID == -1 && entry->uFlags == RESIZE_END_GROUP) {
            // Only controls that were found count, so a group whose controls are all absent is
            // refused like an empty one. The upper limit keeps the size within its eight bits: two
            // members add 0x20000 to the first record's flags.
            const INT_PTR members = m_ResizeData.GetSize() - group;
            if (group == -1 || members < 1 || members > kMaxGroupSize) {
                AfxThrowInvalidArgException();
            }
            m_ResizeData[group].uFlags |= static_cast<UINT>(members) << kGroupCountShift;
            group = -1;
        } else if (entry->nCtlID != -1) {
            // Refusing other bits keeps an entry from posing as a group's start or carrying a
            // false group size.
            if ((entry->uFlags & ~kPlacementFlags) != 0) {
                AfxThrowInvalidArgException();
            }
            HWND control = ::GetDlgItem(m_hWnd, entry->nCtlID);
            if (control != nullptr) {
                // True only until the group's first record is added, so the mark skips absent
                // controls and lands on the first one found.
                const bool first = group != -1 && group == m_ResizeData.GetSize();
                AfxResizeData record{entry->nCtlID, entry->uFlags | (first ? RESIZE_BEGIN_GROUP : 0U),
                                     ChildRect(control)};
                m_ResizeData.Add(record);
            }
        }
    }
    if (group != -1) {
        AfxThrowInvalidArgException();  // a group left open
    }
}

// Current rectangles decide whether the next member lies beyond this one, but the edge returned is
// the recorded one, as PlaceInGroup scales recorded values.
int CDialogResize::NextEdge(const AfxResizeData& data, const AfxResizeData& next, EdgeAxis& axis) const
{
    HWND thisControl = ::GetDlgItem(m_hWnd, data.nCtlID);
    HWND nextControl = ::GetDlgItem(m_hWnd, next.nCtlID);
    if (thisControl == nullptr || nextControl == nullptr) {
        return -1;
    }
    const RECT a = ChildRect(thisControl);
    const RECT b = ChildRect(nextControl);
    // When both members size horizontally, this test settles the answer and the vertical one is
    // not reached.
    if ((data.uFlags & RESIZE_SIZE_X) != 0 && (next.uFlags & RESIZE_SIZE_X) != 0) {
        axis = EdgeAxis::Horizontal;
        return b.left >= a.right ? next.rect.left : -1;
    }
    if ((data.uFlags & RESIZE_SIZE_Y) != 0 && (next.uFlags & RESIZE_SIZE_Y) != 0 && b.top >= a.bottom) {
        axis = EdgeAxis::Vertical;
        return next.rect.top;
    }
    return -1;
}

void CDialogResize::UpdateResizeLayout(int cx, int cy)
{
    const INT_PTR count = m_ResizeData.GetSize();
    for (INT_PTR i = 0; i < count;) {
        const AfxResizeData& first = m_ResizeData[i];
        const int members = (first.uFlags & RESIZE_BEGIN_GROUP) != 0 ? GroupCount(first.uFlags) : 0;
        if (members == 0) {
            PlaceControl(cx, cy, first.rect, first, false, -1, EdgeAxis::Horizontal);
            ++i;
            continue;
        }
        // The group's bounds are the union of its members' recorded rectangles, the base that
        // every member is scaled against.
        RECT group = first.rect;
        for (int k = 1; k < members; ++k) {
            const RECT& r = m_ResizeData[i + k].rect;
            group = {std::min(group.left, r.left), std::min(group.top, r.top), std::max(group.right, r.right),
                     std::max(group.bottom, r.bottom)};
        }
        for (int k = 0; k < members; ++k) {
            const AfxResizeData& member = m_ResizeData[i + k];
            EdgeAxis axis = EdgeAxis::Horizontal;
            // The neighbour is simply the next record, so the order of entries in the map decides
            // which gaps are kept; the last member has none.
            const int edge = k < members - 1 ? NextEdge(member, m_ResizeData[i + k + 1], axis) : -1;
            PlaceControl(cx, cy, group, member, true, edge, axis);
        }
        i += members;
    }
    Invalidate(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

BOOL CDialogResize::PlaceControl(int cx, int cy, const RECT& group, const AfxResizeData& data, bool inGroup,
                                 int nextEdge, EdgeAxis axis)
{
    HWND control = ::GetDlgItem(m_hWnd, data.nCtlID);
    if (control == nullptr) {
        return TRUE;
    }
    const UINT f = data.uFlags;
    const AxisPlacement horizontal{
        data.rect.left,           data.rect.right,         group.left, group.right, cx - m_DialogSize.cx,
        (f & RESIZE_SIZE_X) != 0, (f & RESIZE_MOVE_X) != 0};
    const AxisPlacement vertical{data.rect.top,
                                 data.rect.bottom,
                                 group.top,
                                 group.bottom,
                                 cy - m_DialogSize.cy,
                                 (f & RESIZE_SIZE_Y) != 0,
                                 (f & RESIZE_MOVE_Y) != 0};
    // Starting from the current rectangle leaves an axis without size or move flags where it is.
    RECT c = ChildRect(control);
    if (horizontal.size || horizontal.move) {
        if (inGroup) {
            PlaceInGroup(horizontal, axis == EdgeAxis::Horizontal ? nextEdge : -1, c.left, c.right);
        } else {
            PlaceAlone(horizontal, c.left, c.right);
        }
    }
    if (vertical.size || vertical.move) {
        if (inGroup) {
            PlaceInGroup(vertical, axis == EdgeAxis::Vertical ? nextEdge : -1, c.top, c.bottom);
        } else {
            PlaceAlone(vertical, c.top, c.bottom);
        }
    }
    if ((f & RESIZE_REPAINT) != 0) {
        ::InvalidateRect(control, nullptr, TRUE);
    }
    if ((f & kPlacementFlags) != 0) {
        ::SetWindowPos(control, nullptr, c.left, c.top, c.right - c.left, c.bottom - c.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

void CDialogResize::OnSize(UINT nType, int cx, int cy)
{
    Default();
    if (m_HasGripper) {
        // A maximized window cannot be dragged larger, so the grip is hidden until the window is
        // restored.
        if (nType == SIZE_MAXIMIZED) {
            m_Gripper.ShowWindow(SW_HIDE);
        } else if (nType == SIZE_RESTORED) {
            m_Gripper.ShowWindow(SW_SHOW);
        }
    }
    // Minimizing reports a client size of zero, which would squeeze the controls together.
    if (nType != SIZE_MINIMIZED) {
        UpdateResizeLayout(cx, cy);
    }
}

void CDialogResize::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // Until InitResizing sets a limit, the structure goes on unchanged.
    if (m_MinTrackSize.cx != -1 && m_MinTrackSize.cy != -1) {
        lpMMI->ptMinTrackSize = {m_MinTrackSize.cx, m_MinTrackSize.cy};
    }
    Default();
}
