// The system's header control: a row of column buttons with captions and widths, which the list
// view keeps above its rows.
#include "win/comctl/CommCtrl.h"
#include "win/comctl/CommonControlProcs.h"
#include "win/controls/ControlState.h"
#include "win/controls/ControlSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace winsys {

namespace {

// A new item has no width, and Paint passes over it until HDI_WIDTH gives it one.
struct HeaderItem {
    std::u16string text;
    int width = 0;
    int format = HDF_LEFT;
    LPARAM data = 0;
};

// The state of one header window. The two trackStart fields mean something only while tracking is
// 0 or more.
struct Header {
    std::vector<HeaderItem> items;
    int tracking = -1;  // the item whose right divider the user drags
    int trackStartX = 0;
    int trackStartWidth = 0;
};

constexpr int kDividerGrip = 4;  // pixels either side of a divider that take the drag

// Maps each header window to its state, which HeaderProc creates at WM_NCCREATE and drops at
// WM_NCDESTROY.
ControlStates<Header>& Headers()
{
    static ControlStates<Header> states;
    return states;
}

bool IsValid(const Header& h, int index)
{
    return index >= 0 && index < static_cast<int>(h.items.size());
}

// Takes over just the fields named in the mask, so a caller can change a width without touching
// the text. A negative width becomes 0, which keeps the edges that ItemRect adds up in rising
// order.
void Apply(HeaderItem& item, const HDITEMW& in)
{
    if ((in.mask & HDI_WIDTH) != 0) {
        item.width = std::max(in.cxy, 0);
    }
    if ((in.mask & HDI_TEXT) != 0) {
        item.text = TextOf(in.pszText);
    }
    if ((in.mask & HDI_FORMAT) != 0) {
        item.format = in.fmt;
    }
    if ((in.mask & HDI_LPARAM) != 0) {
        item.data = in.lParam;
    }
}

// The counterpart of Apply: the caller's mask selects what is written, and for text the caller
// supplies the buffer and its size.
void Fill(const HeaderItem& item, HDITEMW& out)
{
    if ((out.mask & HDI_WIDTH) != 0) {
        out.cxy = item.width;
    }
    if ((out.mask & HDI_TEXT) != 0) {
        CopyTextOut(item.text, out.pszText, out.cchTextMax);
    }
    if ((out.mask & HDI_FORMAT) != 0) {
        out.fmt = item.format;
    }
    if ((out.mask & HDI_LPARAM) != 0) {
        out.lParam = item.data;
    }
}

// Positions are not stored but summed from the widths before the item: with widths 50, 80 and 30,
// item 1 spans 50 to 130. The index must be valid, as it is not checked here.
RECT ItemRect(HWND hwnd, const Header& h, int index)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    int left = 0;
    for (int i = 0; i < index; ++i) {
        left += h.items[static_cast<size_t>(i)].width;
    }
    return {left, 0, left + h.items[static_cast<size_t>(index)].width, client.bottom};
}

UINT AlignmentOf(int format)
{
    // The mask drops other bits such as HDF_STRING: 0x4001 leaves 1, hence DT_RIGHT. The
    // unassigned value 3 falls to left.
    switch (format & 0x3) {
    case HDF_RIGHT: return DT_RIGHT;
    case HDF_CENTER: return DT_CENTER;
    default: return DT_LEFT;
    }
}

void DrawButton(HDC dc, RECT rect)
{
    FillSysColor(dc, rect, COLOR_BTNFACE);
    DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT);
}

void Paint(HWND hwnd, const Header& h)
{
    PaintClient(hwnd, [&](HDC dc, const RECT& client) {
        SelectObject(dc, ControlFont(hwnd));
        int right = 0;
        for (int i = 0; i < static_cast<int>(h.items.size()); ++i) {
            RECT r = ItemRect(hwnd, h, i);
            if (r.right <= r.left) {
                continue;
            }
            DrawButton(dc, r);
            RECT text{r.left + 6, r.top, r.right - 6, r.bottom};
            const HeaderItem& item = h.items[static_cast<size_t>(i)];
            DrawTextColored(dc, item.text, text,
                            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | AlignmentOf(item.format), COLOR_BTNTEXT);
            right = r.right;
        }
        // The space past the last column is drawn as a blank button. Since WM_ERASEBKGND erases
        // nothing, old pixels would otherwise stay there.
        if (right < client.right) {
            DrawButton(dc, RECT{right, 0, client.right, client.bottom});
        }
    });
}

LRESULT Insert(HWND hwnd, Header& h, int index, const HDITEMW* in)
{
    if (in == nullptr) {
        return -1;
    }
    // An index out of range is moved to the nearest end instead of failing: with three items, 99
    // appends at 3 and -5 inserts at 0. The caller learns the real place from the return value.
    index = std::clamp(index, 0, static_cast<int>(h.items.size()));
    HeaderItem item;
    Apply(item, *in);
    h.items.insert(h.items.begin() + index, item);
    InvalidateControl(hwnd);
    return index;
}

// The item whose right edge lies within reach of x, the last such one for zero-width items; -1.
int DividerAt(HWND hwnd, const Header& h, int x)
{
    // Goes from the right so that a column dragged shut can be opened again. With widths 50 and 0
    // both edges lie at 50, and x = 52 finds item 1, the hidden one.
    for (int i = static_cast<int>(h.items.size()) - 1; i >= 0; --i) {
        int edge = ItemRect(hwnd, h, i).right;
        if (x >= edge - kDividerGrip && x <= edge + kDividerGrip) {
            return i;
        }
    }
    return -1;
}

void BeginTrack(HWND hwnd, Header& h, LPARAM lParam)
{
    int x = GET_X_LPARAM(lParam);
    // A press away from any divider stores -1, which makes Track and EndTrack do nothing.
    h.tracking = DividerAt(hwnd, h, x);
    if (h.tracking >= 0) {
        h.trackStartX = x;
        h.trackStartWidth = h.items[static_cast<size_t>(h.tracking)].width;
        // With the capture, moves and the release still arrive when the mouse leaves the narrow
        // header.
        SetCapture(hwnd);
    }
}

void Track(HWND hwnd, Header& h, LPARAM lParam)
{
    if (h.tracking < 0) {
        return;
    }
    // Reckoned from the start of the drag, not from the last move, so clamping at 0 loses nothing
    // when the mouse comes back. A column 60 wide, pressed at x = 100, becomes 90 at x = 130 and 0
    // at x = 20.
    int width = std::max(h.trackStartWidth + GET_X_LPARAM(lParam) - h.trackStartX, 0);
    h.items[static_cast<size_t>(h.tracking)].width = width;
    InvalidateControl(hwnd);
    // The parent shows its rows under these columns, so it has to be redrawn with the new widths.
    if (GetParent(hwnd) != nullptr) {
        InvalidateRect(GetParent(hwnd), nullptr, TRUE);
    }
}

void EndTrack(HWND hwnd, Header& h)
{
    if (h.tracking >= 0) {
        // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED, which leads
        // back here; the nested call then finds nothing to do.
        h.tracking = -1;
        // When the drag ends because another window took the capture, that capture must be left
        // alone.
        if (GetCapture() == hwnd) {
            ReleaseCapture();
        }
    }
}

}  // namespace

LRESULT HeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        Headers().Create(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    Header* h = Headers().Of(hwnd);
    // Messages can come before WM_NCCREATE, such as WM_GETMINMAXINFO, and have no state to work on
    // yet.
    if (h == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // An item index only for the HDM_ messages that take one; the other cases do not use it.
    int index = static_cast<int>(wParam);
    switch (message) {
    case WM_NCDESTROY: Headers().Drop(hwnd); return DefWindowProcW(hwnd, message, wParam, lParam);
    case HDM_GETITEMCOUNT: return static_cast<LRESULT>(h->items.size());
    case HDM_INSERTITEMW: return Insert(hwnd, *h, index, reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_DELETEITEM:
        if (!IsValid(*h, index)) {
            return FALSE;
        }
        h->items.erase(h->items.begin() + index);
        InvalidateControl(hwnd);
        return TRUE;
    case HDM_GETITEMW:
        if (!IsValid(*h, index) || lParam == 0) {
            return FALSE;
        }
        Fill(h->items[static_cast<size_t>(index)], *reinterpret_cast<HDITEMW*>(lParam));
        return TRUE;
    case HDM_SETITEMW:
        if (!IsValid(*h, index) || lParam == 0) {
            return FALSE;
        }
        Apply(h->items[static_cast<size_t>(index)], *reinterpret_cast<const HDITEMW*>(lParam));
        InvalidateControl(hwnd);
        if (GetParent(hwnd) != nullptr) {
            InvalidateRect(GetParent(hwnd), nullptr, TRUE);
        }
        return TRUE;
    case HDM_GETITEMRECT:
        if (!IsValid(*h, index) || lParam == 0) {
            return FALSE;
        }
        *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, *h, index);
        return TRUE;
    case WM_LBUTTONDOWN: BeginTrack(hwnd, *h, lParam); return 0;
    case WM_MOUSEMOVE: Track(hwnd, *h, lParam); return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: EndTrack(hwnd, *h); return 0;
    // Claims the erasing as done, as Paint covers the whole client area; erasing first would only
    // cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *h); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace winsys
