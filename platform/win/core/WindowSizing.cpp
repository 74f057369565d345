// Frame hit testing and dragging a window's frame or caption with the mouse.
#include "win/core/WindowSizing.h"

#include "win/core/ScrollBars.h"
#include "win/core/WindowMetrics.h"
#include "win/core/WindowObject.h"
#include "win/core/WindowPainting.h"

#include <algorithm>

namespace winsys {

namespace {

// Turns mouse positions into frame hit codes, and those codes into moving, resizing or window
// commands. DefHitTest names the part under the pointer; DefNcLButtonDown takes such a code and
// opens a drag, while DefNcLButtonUp turns a release on a caption button into WM_SYSCOMMAND, which
// DefSysCommand carries out. The running drag lives in g_drag, so one drag exists at a time and
// TrackDrag does nothing until it is filled. Mouse moves are measured from the start point and
// start rectangle, not from the previous move, so clamping leaves no error behind.
struct Drag {
    HWND hwnd = nullptr;
    int hit = HTNOWHERE;
    POINT start{};
    RECT startRect{};
};

// A null hwnd means no drag is running.
Drag g_drag;

bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Corners are tested first and reach grip pixels along both of their edges. With a frame 4 wide
// and a grip of 24, a point 2 below the top and 10 from the left is both top and nearLeft, which
// gives HTTOPLEFT rather than HTTOP.
int EdgeHit(const RECT& r, POINT p, int grip)
{
    bool left = p.x < r.left + FrameWidth();
    bool right = p.x >= r.right - FrameWidth();
    bool top = p.y < r.top + FrameWidth();
    bool bottom = p.y >= r.bottom - FrameWidth();
    bool nearLeft = p.x < r.left + grip;
    bool nearRight = p.x >= r.right - grip;
    bool nearTop = p.y < r.top + grip;
    bool nearBottom = p.y >= r.bottom - grip;
    if ((top && nearLeft) || (left && nearTop)) {
        return HTTOPLEFT;
    }
    if ((top && nearRight) || (right && nearTop)) {
        return HTTOPRIGHT;
    }
    if ((bottom && nearLeft) || (left && nearBottom)) {
        return HTBOTTOMLEFT;
    }
    if ((bottom && nearRight) || (right && nearBottom)) {
        return HTBOTTOMRIGHT;
    }
    if (left) {
        return HTLEFT;
    }
    if (right) {
        return HTRIGHT;
    }
    if (top) {
        return HTTOP;
    }
    return bottom ? HTBOTTOM : HTNOWHERE;
}

bool MovesLeft(int hit)
{
    return hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
}
bool MovesRight(int hit)
{
    return hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
}
bool MovesTop(int hit)
{
    return hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
}
bool MovesBottom(int hit)
{
    return hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
}

MINMAXINFO TrackLimits(HWND hwnd)
{
    MINMAXINFO mmi{};
    mmi.ptMaxSize = {ScreenWidth(), ScreenHeight()};
    // Leaves room for the frame to hang over the screen on both sides. The window may replace
    // these defaults when it gets the message.
    mmi.ptMaxTrackSize = {ScreenWidth() + 2 * FrameWidth(), ScreenHeight() + 2 * FrameWidth()};
    mmi.ptMinTrackSize = {MinTrackWidth(), MinTrackHeight()};
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return mmi;
}

// One axis of the dragged rectangle, clamped with the edge that does not move as the anchor.
void SizeAxis(LONG& low, LONG& high, bool movesLow, bool movesHigh, LONG delta, LONG minSize, LONG maxSize)
{
    if (!movesLow && !movesHigh) {
        return;
    }
    if (movesLow) {
        low += delta;
    }
    if (movesHigh) {
        high += delta;
    }
    // std::clamp needs an upper bound no lower than the lower one, hence the std::max; when the
    // two limits conflict, the minimum wins. Dragging the low edge of 100..300 by 150 with a
    // minimum of 120 leaves 50, clamped to 120, so low becomes 180 and high stays at 300.
    LONG size = std::clamp(high - low, minSize, std::max(minSize, maxSize));
    if (movesLow) {
        low = high - size;
    } else {
        high = low + size;
    }
}

}  // namespace

LRESULT DefHitTest(HWND hwnd, POINT screen)
{
    const Window& w = Get(hwnd);
    RECT r{};
    GetWindowRect(hwnd, &r);
    if (!Inside(r, screen)) {
        return HTNOWHERE;
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT local = screen;
    ScreenToClient(hwnd, &local);
    if (Inside(client, local)) {
        return HTCLIENT;
    }
    if (LRESULT bar = ScrollBarHitTest(hwnd, screen); bar != HTNOWHERE) {
        return bar;
    }
    if ((w.style & WS_THICKFRAME) != 0 && (w.style & WS_MAXIMIZE) == 0) {
        // Edges are tested before the caption, so the topmost strip of a sizable window resizes it
        // instead of moving it.
        int edge = EdgeHit(r, screen, CaptionHeight() + FrameWidth());
        if (edge != HTNOWHERE) {
            return edge;
        }
    }
    RECT in = FrameInsets(w.style, w.exStyle);
    // WS_CAPTION is made of two style bits, one of them WS_BORDER, so a plain non-zero test would
    // take a bordered window for one with a caption.
    bool inCaption = (w.style & WS_CAPTION) == WS_CAPTION && screen.y < r.top + in.top;
    if (!inCaption) {
        return HTBORDER;
    }
    POINT inWindow{screen.x - r.left, screen.y - r.top};
    for (int button : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
        RECT box{};
        if (CaptionButtonRect(hwnd, button, box) && Inside(box, inWindow)) {
            return button;
        }
    }
    return HTCAPTION;
}

LRESULT DefNcLButtonUp(HWND hwnd, int hit)
{
    const Window& w = Get(hwnd);
    switch (hit) {
    case HTCLOSE: return SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    case HTMAXBUTTON:
        if ((w.style & WS_MAXIMIZEBOX) != 0) {
            return SendMessageW(hwnd, WM_SYSCOMMAND, (w.style & WS_MAXIMIZE) != 0 ? SC_RESTORE : SC_MAXIMIZE, 0);
        }
        return 0;
    case HTMINBUTTON:
        if ((w.style & WS_MINIMIZEBOX) != 0) {
            return SendMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        }
        return 0;
    default: return 0;
    }
}

LRESULT DefSysCommand(HWND hwnd, WPARAM command)
{
    // The low four bits of a WM_SYSCOMMAND code are reserved for the system: 0xF063 becomes
    // 0xF060, which is SC_CLOSE.
    switch (command & 0xFFF0) {
    case SC_CLOSE: return SendMessageW(hwnd, WM_CLOSE, 0, 0);
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    default: return 0;
    }
}

LRESULT DefNcLButtonDown(HWND hwnd, int hit, POINT screen)
{
    const Window& w = Get(hwnd);
    // Relies on the sizing codes from HTLEFT to HTBOTTOMRIGHT being consecutive.
    bool sizing = hit >= HTLEFT && hit <= HTBOTTOMRIGHT && (w.style & WS_THICKFRAME) != 0;
    bool moving = hit == HTCAPTION && (w.style & WS_MAXIMIZE) == 0;
    if (!sizing && !moving) {
        return 0;
    }
    g_drag = Drag{hwnd, hit, screen, w.rect};
    SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    return 0;
}

bool TrackDrag(UINT message, POINT screen)
{
    if (g_drag.hwnd == nullptr) {
        return false;
    }
    if (!IsWindow(g_drag.hwnd)) {
        g_drag = Drag{};
        return false;
    }
    HWND hwnd = g_drag.hwnd;
    if (message == WM_LBUTTONUP) {
        // Cleared before the message goes out, so mouse input handled inside WM_EXITSIZEMOVE no
        // longer counts as part of the drag.
        g_drag = Drag{};
        SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
        return true;
    }
    if (message != WM_MOUSEMOVE) {
        // Other messages passed in during a drag are swallowed.
        return true;
    }
    LONG dx = screen.x - g_drag.start.x;
    LONG dy = screen.y - g_drag.start.y;
    RECT r = g_drag.startRect;
    if (g_drag.hit == HTCAPTION) {
        OffsetRectBy(r, dx, dy);
        SetWindowPos(hwnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    MINMAXINFO mmi = TrackLimits(hwnd);
    SizeAxis(r.left, r.right, MovesLeft(g_drag.hit), MovesRight(g_drag.hit), dx, mmi.ptMinTrackSize.x,
             mmi.ptMaxTrackSize.x);
    SizeAxis(r.top, r.bottom, MovesTop(g_drag.hit), MovesBottom(g_drag.hit), dy, mmi.ptMinTrackSize.y,
             mmi.ptMaxTrackSize.y);
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

}  // namespace winsys
