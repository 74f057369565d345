// The system's ScrollBar control: bars drawn in the classic look with their range, page and
// position, whose arrows, track and thumb the user clicks and drags (each action reported to the
// parent as WM_VSCROLL or WM_HSCROLL, ended by SB_ENDSCROLL), and the size grip, which drags the
// bottom-right corner of its top-level window.
#include "win/controls/ClassicControls.h"
#include "win/controls/ControlState.h"
#include "win/controls/ControlSupport.h"
#include "win/core/WindowMetrics.h"
#include "win/core/WindowObject.h"
#include "win/core/WindowSizing.h"

#include <algorithm>

namespace winsys {

namespace {

// Range, page, position and a thumb drag in progress.
struct ScrollBarState {
    int nMin = 0;
    int nMax = 100;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
    bool bDragging = false;
    int nDragOffset = 0;  // from the thumb's start to where it was grabbed
};

ControlStates<ScrollBarState>& States()
{
    static ControlStates<ScrollBarState> states;
    return states;
}

ScrollBarState& StateOf(HWND hwnd)
{
    ScrollBarState* state = States().Of(hwnd);
    return state != nullptr ? *state : States().Create(hwnd);
}

// The highest position the range and page allow.
int MaxPosition(const ScrollBarState& s)
{
    const int page = s.nPage == 0 ? 0 : static_cast<int>(s.nPage) - 1;
    return std::max(s.nMin, s.nMax - page);
}

bool IsScrollable(const ScrollBarState& s)
{
    return MaxPosition(s) > s.nMin;
}

// The bar along its length: where the track between the arrows starts and ends.
struct Track {
    int start;
    int end;
};

Track TrackOf(HWND hwnd, bool vertical)
{
    const RECT r = ControlClientRect(hwnd);
    const int length = vertical ? r.bottom - r.top : r.right - r.left;
    const int arrow = std::min(ScrollBarSize(), length / 2);
    return {arrow, length - arrow};
}

Track ThumbOf(const ScrollBarState& s, const Track& track)
{
    const int span = track.end - track.start;
    const int range = s.nMax - s.nMin + 1;
    const int length = s.nPage == 0 ? ScrollBarSize()
                                     : std::max(8, static_cast<int>(static_cast<long long>(span) * s.nPage / range));
    const int thumb = std::min(length, span);
    const int positions = MaxPosition(s) - s.nMin;
    const int offset = positions == 0 ? 0
                                      : static_cast<int>(static_cast<long long>(span - thumb) * (s.nPos - s.nMin) / positions);
    return {track.start + offset, track.start + offset + thumb};
}

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
}

bool IsSizeBox(HWND hwnd)
{
    return (StyleOf(hwnd) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0;
}

// A size box takes the system's size: in the bottom-right corner of the rectangle it was given.
void PlaceSizeBox(HWND hwnd, const CREATESTRUCTW& cs)
{
    if ((cs.style & SBS_SIZEBOXBOTTOMRIGHTALIGN) == 0) {
        return;
    }
    int x = cs.x + cs.cx - ScrollBarSize();
    int y = cs.y + cs.cy - ScrollBarSize();
    SetWindowPos(hwnd, nullptr, x, y, ScrollBarSize(), ScrollBarSize(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void PaintGrip(HDC dc, RECT r)
{
    FillSysColor(dc, r, COLOR_BTNFACE);
    HPEN light = CreatePen(0, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = CreatePen(0, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old = SelectObject(dc, dark);
    for (int d = 3; d < r.right - r.left; d += 4) {
        for (int k = 0; k < 2; ++k) {
            SelectObject(dc, dark);
            MoveToEx(dc, r.right - d + k, r.bottom - 1, nullptr);
            LineTo(dc, r.right, r.bottom - d - 1 + k);
        }
        SelectObject(dc, light);
        MoveToEx(dc, r.right - d - 1, r.bottom - 1, nullptr);
        LineTo(dc, r.right, r.bottom - d - 2);
    }
    SelectObject(dc, old);
    DeleteObject(light);
    DeleteObject(dark);
}

void PaintBar(HDC dc, RECT r, bool vertical)
{
    FillSysColor(dc, r, COLOR_SCROLLBAR);
    RECT first = r;
    RECT last = r;
    if (vertical) {
        first.bottom = first.top + ScrollBarSize();
        last.top = last.bottom - ScrollBarSize();
    } else {
        first.right = first.left + ScrollBarSize();
        last.left = last.right - ScrollBarSize();
    }
    DrawFrameControl(dc, &first, DFC_SCROLL, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT);
    DrawFrameControl(dc, &last, DFC_SCROLL, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
}

void PaintThumb(HDC dc, RECT r, bool vertical, const ScrollBarState& s, const Track& track)
{
    if (!IsScrollable(s)) {
        return;
    }
    const Track thumb = ThumbOf(s, track);
    RECT t = r;
    if (vertical) {
        t.top = r.top + thumb.start;
        t.bottom = r.top + thumb.end;
    } else {
        t.left = r.left + thumb.start;
        t.right = r.left + thumb.end;
    }
    FillSysColor(dc, t, COLOR_BTNFACE);
    DrawEdge(dc, &t, EDGE_RAISED, BF_RECT);
}

bool IsVertical(HWND hwnd)
{
    return (StyleOf(hwnd) & SBS_VERT) != 0;
}

void Paint(HWND hwnd)
{
    PaintClient(hwnd, [&](HDC dc, const RECT& r) {
        if (IsSizeBox(hwnd)) {
            PaintGrip(dc, r);
        } else {
            PaintBar(dc, r, IsVertical(hwnd));
            PaintThumb(dc, r, IsVertical(hwnd), StateOf(hwnd), TrackOf(hwnd, IsVertical(hwnd)));
        }
    });
}

void Notify(HWND hwnd, int code, int position = 0)
{
    HWND parent = GetParent(hwnd);
    if (parent != nullptr) {
        const UINT message = IsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL;
        SendMessageW(parent, message, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(hwnd));
    }
}

LRESULT SetInfo(HWND hwnd, BOOL redraw, const SCROLLINFO& info)
{
    ScrollBarState& s = StateOf(hwnd);
    if ((info.fMask & SIF_RANGE) != 0) {
        s.nMin = info.nMin;
        s.nMax = std::max(info.nMin, info.nMax);
    }
    if ((info.fMask & SIF_PAGE) != 0) {
        s.nPage = std::min<UINT>(info.nPage, static_cast<UINT>(s.nMax - s.nMin + 1));
    }
    if ((info.fMask & SIF_POS) != 0) {
        s.nPos = info.nPos;
    }
    s.nPos = std::clamp(s.nPos, s.nMin, MaxPosition(s));
    if (redraw) {
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return s.nPos;
}

LRESULT GetInfo(HWND hwnd, SCROLLINFO& info)
{
    const ScrollBarState& s = StateOf(hwnd);
    if ((info.fMask & SIF_RANGE) != 0) {
        info.nMin = s.nMin;
        info.nMax = s.nMax;
    }
    if ((info.fMask & SIF_PAGE) != 0) {
        info.nPage = s.nPage;
    }
    if ((info.fMask & SIF_POS) != 0) {
        info.nPos = s.nPos;
    }
    if ((info.fMask & SIF_TRACKPOS) != 0) {
        info.nTrackPos = s.bDragging ? s.nTrackPos : s.nPos;
    }
    return TRUE;
}

int Along(HWND hwnd, LPARAM lParam)
{
    return IsVertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
}

// The position whose thumb starts at `start` along the bar.
int PositionAt(const ScrollBarState& s, const Track& track, int start)
{
    const Track thumb = ThumbOf(s, track);
    const int room = (track.end - track.start) - (thumb.end - thumb.start);
    if (room <= 0) {
        return s.nMin;
    }
    const int offset = std::clamp(start - track.start, 0, room);
    const long long positions = MaxPosition(s) - s.nMin;
    return s.nMin + static_cast<int>((offset * positions + room / 2) / room);
}

void PressBar(HWND hwnd, LPARAM lParam)
{
    ScrollBarState& s = StateOf(hwnd);
    const Track track = TrackOf(hwnd, IsVertical(hwnd));
    const int at = Along(hwnd, lParam);
    if (!IsScrollable(s)) {
        return;
    }
    if (at < track.start) {
        Notify(hwnd, SB_LINEUP);
    } else if (at >= track.end) {
        Notify(hwnd, SB_LINEDOWN);
    } else {
        const Track thumb = ThumbOf(s, track);
        if (at < thumb.start) {
            Notify(hwnd, SB_PAGEUP);
        } else if (at >= thumb.end) {
            Notify(hwnd, SB_PAGEDOWN);
        } else {
            s.bDragging = true;
            s.nDragOffset = at - thumb.start;
            s.nTrackPos = s.nPos;
            SetCapture(hwnd);
            return;
        }
    }
    Notify(hwnd, SB_ENDSCROLL);
}

void DragThumb(HWND hwnd, LPARAM lParam, bool release)
{
    ScrollBarState& s = StateOf(hwnd);
    if (!s.bDragging) {
        return;
    }
    const int position = PositionAt(s, TrackOf(hwnd, IsVertical(hwnd)), Along(hwnd, lParam) - s.nDragOffset);
    if (!release) {
        if (position != s.nTrackPos) {
            s.nTrackPos = position;
            Notify(hwnd, SB_THUMBTRACK, position);
        }
        return;
    }
    s.bDragging = false;
    ReleaseCapture();
    Notify(hwnd, SB_THUMBPOSITION, position);
    Notify(hwnd, SB_ENDSCROLL);
}

void StartGripDrag(HWND hwnd)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    POINT cursor{};
    cursor.x = GET_X_LPARAM(GetMessagePos());
    cursor.y = GET_Y_LPARAM(GetMessagePos());
    if (top != nullptr && !IsZoomed(top)) {
        DefNcLButtonDown(top, HTBOTTOMRIGHT, cursor);
    }
}

}  // namespace

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (IsSizeBox(hwnd)) {
            PlaceSizeBox(hwnd, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
        }
        return 0;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (IsSizeBox(hwnd)) {
            StartGripDrag(hwnd);
        } else {
            PressBar(hwnd, lParam);
        }
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        DragThumb(hwnd, lParam, message == WM_LBUTTONUP);
        return 0;
    case WM_CAPTURECHANGED:
        StateOf(hwnd).bDragging = false;
        return 0;
    case SBM_SETSCROLLINFO:
        return SetInfo(hwnd, static_cast<BOOL>(wParam), *reinterpret_cast<const SCROLLINFO*>(lParam));
    case SBM_GETSCROLLINFO:
        return GetInfo(hwnd, *reinterpret_cast<SCROLLINFO*>(lParam));
    case WM_NCDESTROY:
        States().Drop(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace winsys
