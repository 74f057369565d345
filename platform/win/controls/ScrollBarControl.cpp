// The system's ScrollBar control: horizontal and vertical bars with their range, page and
// position (SBM_ messages, SetScrollInfo with SB_CTL), scrolled by arrows, page area and thumb
// with WM_HSCROLL or WM_VSCROLL to the parent, and by the arrow, page, Home and End keys when it
// has the focus; and the size grip, which drags the bottom-right
// corner of its top-level window.
#include "win/controls/ClassicControls.h"
#include "win/controls/ControlState.h"
#include "win/controls/ControlSupport.h"
#include "win/core/ScrollBars.h"
#include "win/core/WindowMetrics.h"
#include "win/core/WindowObject.h"
#include "win/core/WindowSizing.h"

namespace winsys {

namespace {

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

ControlStates<ScrollBarState>& Bars()
{
    static ControlStates<ScrollBarState> states;
    return states;
}

// The state a bar shows: disabled with its window.
ScrollBarState Shown(HWND hwnd, const ScrollBarState& bar)
{
    ScrollBarState shown = bar;
    shown.disabled = !IsWindowEnabled(hwnd);
    return shown;
}

void Paint(HWND hwnd, const ScrollBarState* bar)
{
    PaintClient(hwnd, [&](HDC dc, const RECT& r) {
        if (IsSizeBox(hwnd) || bar == nullptr) {
            PaintGrip(dc, r);
        } else {
            DrawScrollBar(dc, r, (StyleOf(hwnd) & SBS_VERT) != 0, hwnd, SB_CTL, Shown(hwnd, *bar));
        }
    });
}

LRESULT SetInfo(HWND hwnd, ScrollBarState& bar, const SCROLLINFO& info, bool redraw)
{
    const int pos = ApplyScrollInfo(bar, info);
    if (redraw) {
        InvalidateControl(hwnd);
    }
    return pos;
}

LRESULT OnBarMessage(HWND hwnd, ScrollBarState& bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case SBM_SETSCROLLINFO: {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        return info != nullptr ? SetInfo(hwnd, bar, *info, wParam != 0) : bar.pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (info == nullptr) {
            return FALSE;
        }
        FillScrollInfo(bar, bar.pos, *info);
        return TRUE;
    }
    case SBM_SETPOS: {
        const int previous = bar.pos;
        SetInfo(hwnd, bar, SCROLLINFO{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0}, lParam != 0);
        return previous;
    }
    case SBM_GETPOS: return bar.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        SetInfo(hwnd, bar,
                SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0},
                message == SBM_SETRANGEREDRAW);
        return bar.pos;
    default:  // SBM_GETRANGE
        if (wParam != 0) {
            *reinterpret_cast<int*>(wParam) = bar.min;
        }
        if (lParam != 0) {
            *reinterpret_cast<int*>(lParam) = bar.max;
        }
        return 0;
    }
}

bool IsBarMessage(UINT message)
{
    return message == SBM_SETSCROLLINFO || message == SBM_GETSCROLLINFO || message == SBM_SETPOS ||
           message == SBM_GETPOS || message == SBM_SETRANGE || message == SBM_SETRANGEREDRAW || message == SBM_GETRANGE;
}

// The code a key gives a focused bar: arrows a line, Page Up and Down a page, Home and End the
// ends; 0xFFFF for other keys.
WORD CodeOfKey(WPARAM key)
{
    switch (key) {
    case VK_UP:
    case VK_LEFT: return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return 0xFFFF;
    }
}

// Keys scroll as the mouse does: the code when the key goes down, SB_ENDSCROLL when it comes up.
void OnKey(HWND hwnd, UINT message, WPARAM key)
{
    const WORD code = CodeOfKey(key);
    HWND parent = GetParent(hwnd);
    if (code == 0xFFFF || parent == nullptr) {
        return;
    }
    const UINT scroll = (StyleOf(hwnd) & SBS_VERT) != 0 ? WM_VSCROLL : WM_HSCROLL;
    const WORD sent = message == WM_KEYDOWN ? code : static_cast<WORD>(SB_ENDSCROLL);
    SendMessageW(parent, scroll, MAKEWPARAM(sent, 0), reinterpret_cast<LPARAM>(hwnd));
}

POINT ScreenPoint(HWND hwnd, LPARAM lParam)
{
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd, &p);
    return p;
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
    ScrollBarState* bar = Bars().Of(hwnd);
    if (bar != nullptr && IsBarMessage(message)) {
        return OnBarMessage(hwnd, *bar, message, wParam, lParam);
    }
    switch (message) {
    case WM_CREATE:
        if (IsSizeBox(hwnd)) {
            PlaceSizeBox(hwnd, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
        } else {
            Bars().Create(hwnd);
        }
        return 0;
    case WM_NCDESTROY: Bars().Drop(hwnd); return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: Paint(hwnd, bar); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: return DefProcAndRepaint(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (IsSizeBox(hwnd)) {
            StartGripDrag(hwnd);
        } else {
            StartScrollTracking(hwnd, SB_CTL, ScreenPoint(hwnd, lParam));
        }
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (bar != nullptr) {
            OnKey(hwnd, message, wParam);
        }
        return 0;
    case WM_GETDLGCODE: return bar != nullptr ? DLGC_WANTARROWS : 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace winsys
