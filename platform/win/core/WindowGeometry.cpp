// Window geometry, showing, hiding and enabling.
#include "win/core/DisplayBackend.h"
#include "win/core/WindowMetrics.h"
#include "win/core/WindowObject.h"

#include <algorithm>

namespace winsys {

// The border and the edge add up to one width used on all four sides; the caption then adds to the
// top, and the scroll bars to the right and bottom. With a frame of 4, a client edge of 2, a
// caption of 19 and a vertical bar of 16, the result is left 6, top 25, right 22, bottom 6.
RECT FrameInsets(DWORD style, DWORD exStyle)
{
    RECT in{};
    int border = 0;
    if ((style & WS_THICKFRAME) != 0) {
        border = FrameWidth();
    } else if ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
        border = DialogFrameWidth();
    } else if ((style & WS_BORDER) != 0) {
        border = BorderWidth();
    }
    if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
        border += ClientEdgeWidth();
    } else if ((exStyle & WS_EX_STATICEDGE) != 0) {
        border += BorderWidth();
    }
    in = {border, border, border, border};
    // Both bits of WS_CAPTION must be set, otherwise a window with just a border would be given
    // room for a caption.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        in.top += CaptionHeight();
    }
    if ((style & WS_VSCROLL) != 0) {
        in.right += ScrollBarSize();
    }
    if ((style & WS_HSCROLL) != 0) {
        in.bottom += ScrollBarSize();
    }
    return in;
}

// A child's rectangle is relative to its parent's client area, so the origins are summed up the
// parent chain. A top-level window at 100,100 with insets 4 and 23 has its origin at 104,123; a
// borderless child at 10,20 in it has 114,143.
POINT ClientOrigin(const Window& w)
{
    RECT in = FrameInsets(w.style, w.exStyle);
    POINT p{w.rect.left + in.left, w.rect.top + in.top};
    if (w.parent != nullptr) {
        POINT base = ClientOrigin(Get(w.parent));
        p.x += base.x;
        p.y += base.y;
    }
    return p;
}

// Tracking limits concern windows with a sizing frame and overlapped ones, that is, those that are
// neither popup nor child.
static bool UsesMinMax(DWORD style)
{
    return (style & WS_THICKFRAME) != 0 || (style & (WS_POPUP | WS_CHILD)) == 0;
}

// Asks the window for its tracking limits, as the default handling of a position change does.
static void ClampToTrackSize(HWND hwnd, WINDOWPOS& pos)
{
    MINMAXINFO mmi{};
    mmi.ptMaxSize = {ScreenWidth(), ScreenHeight()};
    // The largest size is the screen plus a frame on either side, so that a window can cover the
    // screen with its frame outside it. These defaults are filled in before the message, and the
    // window procedure changes those it wants different.
    mmi.ptMaxTrackSize = {ScreenWidth() + 2 * FrameWidth(), ScreenHeight() + 2 * FrameWidth()};
    mmi.ptMinTrackSize = {MinTrackWidth(), MinTrackHeight()};
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    // std::clamp requires that the lower bound does not exceed the upper one, so the maximum is
    // raised to the minimum if a window answers with crossed limits. With a minimum of 300 and a
    // maximum of 200, the width becomes 300.
    pos.cx = std::clamp(pos.cx, static_cast<int>(mmi.ptMinTrackSize.x),
                        std::max(static_cast<int>(mmi.ptMinTrackSize.x), static_cast<int>(mmi.ptMaxTrackSize.x)));
    pos.cy = std::clamp(pos.cy, static_cast<int>(mmi.ptMinTrackSize.y),
                        std::max(static_cast<int>(mmi.ptMinTrackSize.y), static_cast<int>(mmi.ptMaxTrackSize.y)));
}

LRESULT DefWindowPosChanging(HWND hwnd, WINDOWPOS& pos)
{
    const Window& w = Get(hwnd);
    // Maximised and minimised windows are left out, because ChangeSizeState works out their sizes
    // itself and the limits could undo them.
    if ((pos.flags & SWP_NOSIZE) == 0 && UsesMinMax(w.style) && (w.style & (WS_MAXIMIZE | WS_MINIMIZE)) == 0) {
        ClampToTrackSize(hwnd, pos);
    }
    return 0;
}

LRESULT DefWindowPosChanged(HWND hwnd, const WINDOWPOS& pos)
{
    const Window& w = Get(hwnd);
    // SetWindowPos adds SWP_NOMOVE and SWP_NOSIZE when nothing changed, so a window hears of a
    // move or a new size when there was one.
    if ((pos.flags & SWP_NOMOVE) == 0) {
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(w.rect.left, w.rect.top));
    }
    // The WM_MOVE handler may have destroyed the window, so the handle is tested before the record
    // is read again.
    if ((pos.flags & SWP_NOSIZE) == 0 && IsWindow(hwnd)) {
        RECT client{};
        GetClientRect(hwnd, &client);
        WPARAM type = (w.style & WS_MAXIMIZE) != 0   ? SIZE_MAXIMIZED
                      : (w.style & WS_MINIMIZE) != 0 ? SIZE_MINIMIZED
                                                     : SIZE_RESTORED;
        SendMessageW(hwnd, WM_SIZE, type, MAKELPARAM(client.right, client.bottom));
    }
    return 0;
}

// The rectangle is in the parent's client coordinates, the form in which a child's record keeps
// it. Top-level windows have no parent to repaint.
static void InvalidateInParent(const Window& w, const RECT& rect)
{
    if (w.parent != nullptr) {
        InvalidateRect(w.parent, &rect, TRUE);
    }
}

static void ApplyZOrder(Window& w, HWND after)
{
    auto& list = w.parent != nullptr ? Get(w.parent).children : GetState().topLevel;
    // The window is taken out first so that it is never listed twice. In a list A, B, C, placing A
    // after C gives B, C, A.
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        list.insert(list.begin(), w.handle);
    } else if (after == HWND_BOTTOM) {
        list.push_back(w.handle);
    } else {
        auto it = std::find(list.begin(), list.end(), after);
        // If the window to follow is not among the siblings, this one goes to the bottom.
        list.insert(it == list.end() ? list.end() : it + 1, w.handle);
    }
}

}  // namespace winsys

using namespace winsys;

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    Window* w = Find(hwnd);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = w->rect;
    // A child's stored rectangle is relative to its parent's client area and has to be shifted to
    // the screen; a top-level window's is in screen coordinates already.
    if (w->parent != nullptr) {
        POINT base = ClientOrigin(Get(w->parent));
        OffsetRectBy(*rect, base.x, base.y);
    }
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    Window* w = Find(hwnd);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    RECT in = FrameInsets(w->style, w->exStyle);
    // A window smaller than its own frame would come out negative: 10 wide with insets of 6 and 6
    // gives -2, which is raised to 0 below.
    int width = (w->rect.right - w->rect.left) - in.left - in.right;
    int height = (w->rect.bottom - w->rect.top) - in.top - in.bottom;
    *rect = {0, 0, std::max(width, 0), std::max(height, 0)};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    Window* w = Find(hwnd);
    if (w == nullptr || point == nullptr) {
        return FALSE;
    }
    POINT origin = ClientOrigin(*w);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    Window* w = Find(hwnd);
    if (w == nullptr || point == nullptr) {
        return FALSE;
    }
    POINT origin = ClientOrigin(*w);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    // A null or dead handle stands for the screen, with its origin at 0,0.
    POINT a = from != nullptr && IsWindow(from) ? ClientOrigin(Get(from)) : POINT{0, 0};
    POINT b = to != nullptr && IsWindow(to) ? ClientOrigin(Get(to)) : POINT{0, 0};
    // From an origin of 114,143 to one of 104,123 the shift is 10,20, so the point 1,1 becomes
    // 11,21. The shift is also returned, with x in the low word and y in the high word.
    LONG dx = a.x - b.x;
    LONG dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    // Parts the caller does not want changed are filled with the present values. The
    // WM_WINDOWPOSCHANGING handler then sees real numbers, and the rectangle can be set from pos
    // without further cases.
    if ((flags & SWP_NOMOVE) != 0) {
        pos.x = w->rect.left;
        pos.y = w->rect.top;
    }
    if ((flags & SWP_NOSIZE) != 0) {
        pos.cx = w->rect.right - w->rect.left;
        pos.cy = w->rect.bottom - w->rect.top;
    }
    if ((flags & SWP_NOSENDCHANGING) == 0) {
        // The handler gets a pointer to pos and may alter position, size and flags, so the code
        // after this reads pos.flags and not the flags argument.
        SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    }
    // The handler may also have destroyed the window, which would leave the earlier pointer
    // dangling.
    w = Find(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    RECT old = w->rect;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    w->rect = {pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    if ((pos.flags & SWP_SHOWWINDOW) != 0) {
        w->style |= WS_VISIBLE;
    }
    if ((pos.flags & SWP_HIDEWINDOW) != 0) {
        w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    }
    if ((pos.flags & SWP_NOZORDER) == 0) {
        ApplyZOrder(*w, pos.hwndInsertAfter);
    }
    bool moved = old.left != w->rect.left || old.top != w->rect.top;
    bool sized = (old.right - old.left) != (w->rect.right - w->rect.left) ||
                 (old.bottom - old.top) != (w->rect.bottom - w->rect.top);
    bool visibleNow = (w->style & WS_VISIBLE) != 0;
    if ((pos.flags & SWP_NOREDRAW) == 0 && (moved || sized || wasVisible != visibleNow)) {
        // The old place is invalidated so that the parent repaints what the window covered there.
        // The new place follows if the window is visible, together with its frame and children.
        InvalidateInParent(*w, old);
        if (visibleNow) {
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            InvalidateInParent(*w, w->rect);
        }
    }
    // The display is told of top-level windows that are fully created; a child reaches it as part
    // of the picture of its top-level window.
    if ((w->style & WS_CHILD) == 0 && w->created) {
        if (moved || sized) {
            Display().WindowMoved(hwnd, w->rect);
        }
        if (wasVisible != visibleNow) {
            Display().WindowShown(hwnd, visibleNow);
        }
    }
    // These flags tell DefWindowPosChanged what really happened: a window that was resized but
    // kept its corner gets WM_SIZE and no WM_MOVE.
    if (!moved) {
        pos.flags |= SWP_NOMOVE;
    }
    if (!sized) {
        pos.flags |= SWP_NOSIZE;
    }
    SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0U : static_cast<UINT>(SWP_NOREDRAW));
    return SetWindowPos(hwnd, nullptr, x, y, width, height, flags);
}

static BOOL ChangeSizeState(HWND hwnd, DWORD state)
{
    Window& w = Get(hwnd);
    bool wasVisible = (w.style & WS_VISIBLE) != 0;
    // The rectangle is saved just when leaving the normal state. A window that is maximised, then
    // minimised, then restored thus returns to its normal place and not to the maximised one.
    if ((w.style & (WS_MAXIMIZE | WS_MINIMIZE)) == 0) {
        w.restore = w.rect;
    }
    RECT target = w.restore;
    if (state == WS_MAXIMIZE) {
        RECT in = FrameInsets(w.style, w.exStyle);
        // The frame is pushed off the screen on all sides: with a border of 4 on a screen of 1024
        // by 768, the window runs from -4,-4 to 1028,772. The left inset serves for each side
        // because the top one includes the caption.
        target = {-in.left, -in.left, ScreenWidth() + in.left, ScreenHeight() + in.left};
    } else if (state == WS_MINIMIZE) {
        target = {w.rect.left, w.rect.top, w.rect.left + kMinimizedWidth,
                  w.rect.top + CaptionHeight() + 2 * FrameWidth()};
    }
    // The style has to change before SetWindowPos, since DefWindowPosChanging reads it to skip the
    // tracking limits and DefWindowPosChanged to choose the WM_SIZE type. A state of 0 clears both
    // bits and means restored.
    w.style = (w.style & ~static_cast<DWORD>(WS_MAXIMIZE | WS_MINIMIZE)) | state;
    SetWindowPos(hwnd, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                 SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    return wasVisible ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int command)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    switch (command) {
    case SW_MAXIMIZE: return ChangeSizeState(hwnd, WS_MAXIMIZE);
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: return ChangeSizeState(hwnd, WS_MINIMIZE);
    case SW_RESTORE:
        // Restoring a window that is in its normal state is treated as a plain show.
        if ((w->style & (WS_MAXIMIZE | WS_MINIMIZE)) != 0) {
            return ChangeSizeState(hwnd, 0);
        }
        break;
    default: break;
    }
    bool show = command != SW_HIDE;
    // Nothing is sent if the window is already shown or hidden as asked. The return value is the
    // earlier visibility, not success.
    if (show != wasVisible) {
        SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
        bool activate = show && (Get(hwnd).style & WS_CHILD) == 0 && command != SW_SHOWNA &&
                        command != SW_SHOWNOACTIVATE;
        if (!activate) {
            flags |= SWP_NOACTIVATE;
        }
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags);
        // SetWindowPos sends messages whose handlers may destroy the window, so the handle is
        // tested before activation.
        if (activate && IsWindow(hwnd)) {
            SetActiveWindow(hwnd);
        }
    }
    return wasVisible ? TRUE : FALSE;
}

// A window counts as visible if it and its whole chain of parents have WS_VISIBLE; a child with
// the style inside a hidden dialog gives FALSE. A dead handle ends the loop at once with FALSE.
BOOL IsWindowVisible(HWND hwnd)
{
    for (Window* w = Find(hwnd); w != nullptr; w = Find(w->parent)) {
        if ((w->style & WS_VISIBLE) == 0) {
            return FALSE;
        }
        if (w->parent == nullptr) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w != nullptr && (w->style & WS_MINIMIZE) != 0;
}

BOOL IsZoomed(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w != nullptr && (w->style & WS_MAXIMIZE) != 0;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    // If the window is already in the state asked for, no message is sent and nothing is
    // repainted. The result tells whether the window was disabled before, not whether the call
    // worked.
    if (wasDisabled == (enable == FALSE)) {
        return wasDisabled ? TRUE : FALSE;
    }
    if (enable) {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        w->style |= WS_DISABLED;
        // A disabled window cannot keep the focus. A control of it may, until another window
        // takes the activation: a dialog then keeps it to give back when it is active again.
        if (GetState().focus == hwnd) {
            SetFocus(nullptr);
        }
    }
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w != nullptr && (w->style & WS_DISABLED) == 0;
}

// The right and bottom edges are outside: from 0 to 10, 9 is a hit and 10 is not. Two windows side
// by side therefore never both claim the pixel at their common edge.
static bool Contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Deepest visible window under a screen point, looking through children in z-order.
static HWND HitChild(HWND parent, POINT screen)
{
    for (HWND child : Get(parent).children) {
        const Window& c = Get(child);
        RECT r{};
        // The child's own record is relative to its parent, so the screen rectangle is fetched to
        // compare it with a screen point.
        GetWindowRect(child, &r);
        if ((c.style & WS_VISIBLE) != 0 && Contains(r, screen)) {
            // The first match in z-order settles it: the search goes down into this child and does
            // not return to siblings below it.
            HWND deeper = HitChild(child, screen);
            return deeper != nullptr ? deeper : child;
        }
    }
    return nullptr;
}

HWND WindowFromPoint(POINT screenPoint)
{
    for (HWND top : GetState().topLevel) {
        const Window& w = Get(top);
        if ((w.style & WS_VISIBLE) != 0 && Contains(w.rect, screenPoint)) {
            HWND child = HitChild(top, screenPoint);
            return child != nullptr ? child : top;
        }
    }
    return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint)
{
    Window* w = Find(parent);
    if (w == nullptr) {
        return nullptr;
    }
    RECT client{};
    GetClientRect(parent, &client);
    // A point outside the client area gives null, while a point inside it that no child covers
    // gives the parent itself.
    if (!Contains(client, clientPoint)) {
        return nullptr;
    }
    for (HWND child : w->children) {
        // Child rectangles are in the parent's client coordinates and compare directly with the
        // point. Just the direct children are looked at, hidden ones included.
        if (Contains(Get(child).rect, clientPoint)) {
            return child;
        }
    }
    return parent;
}
