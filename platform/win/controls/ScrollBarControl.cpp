// The system's ScrollBar control, as far as dialogs use it: plain bars drawn in the classic look
// and the size grip, which drags the bottom-right corner of its top-level window.
#include "win/controls/ClassicControls.h"
#include "win/controls/ControlSupport.h"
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

void Paint(HWND hwnd)
{
    PaintClient(hwnd, [&](HDC dc, const RECT& r) {
        if (IsSizeBox(hwnd)) {
            PaintGrip(dc, r);
        } else {
            PaintBar(dc, r, (StyleOf(hwnd) & SBS_VERT) != 0);
        }
    });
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
        }
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace winsys
