// Update regions, WM_PAINT generation, BeginPaint/EndPaint and window device contexts.
#include "win/core/WindowPainting.h"

#include "win/core/DisplayBackend.h"
#include "win/core/WindowMetrics.h"
#include "win/core/WindowObject.h"
#include "win/core/WindowSurface.h"

#include "base/WinRect.h"

#include <algorithm>

namespace winsys {

// Rectangles that do not meet would give crossed edges, such as left 20 and right 10, so such a
// result is replaced by all zeros.
static RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return RectIsEmpty(r) ? RECT{} : r;
}

static RECT ClientOf(HWND hwnd)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    return client;
}

static void AddUpdate(Window& w, const RECT& r, bool erase)
{
    // The update region is a single bounding rectangle, so two small areas in opposite corners
    // make everything between them due for painting as well. A request to erase, once made, stays
    // until the region is validated or painted.
    w.update = RectUnion(w.update, r);
    w.needsPaint = true;
    w.needsErase = w.needsErase || erase;
}

// Marks a window and, as far as flags say, its children as needing paint.
static void Invalidate(HWND hwnd, const RECT* rect, UINT flags)
{
    Window& w = Get(hwnd);
    RECT client = ClientOf(hwnd);
    RECT r = rect != nullptr ? Intersect(*rect, client) : client;
    // A pending frame asks for painting even if the client area is empty, because BeginPaint is
    // what sends WM_NCPAINT.
    if ((flags & RDW_FRAME) != 0) {
        w.needsFrame = true;
        w.needsPaint = true;
    }
    if (!RectIsEmpty(r)) {
        AddUpdate(w, r, (flags & RDW_ERASE) != 0);
    }
    // RDW_ALLCHILDREN takes precedence. Without it, children are included unless RDW_NOCHILDREN is
    // given or the parent has WS_CLIPCHILDREN and so does not paint over them.
    bool children = (flags & RDW_ALLCHILDREN) != 0 ||
                    ((flags & RDW_NOCHILDREN) == 0 && (w.style & WS_CLIPCHILDREN) == 0);
    if (!children || RectIsEmpty(r)) {
        return;
    }
    for (HWND child : w.children) {
        const Window& c = Get(child);
        if ((c.style & WS_VISIBLE) != 0 && !RectIsEmpty(Intersect(c.rect, r))) {
            // A child that the area merely touches is marked as a whole, frame included, since a
            // null rectangle is passed on.
            Invalidate(child, nullptr, flags | RDW_FRAME);
        }
    }
}

static void Validate(HWND hwnd, const RECT* rect, bool children)
{
    Window& w = Get(hwnd);
    // One rectangle cannot have a part cut out of it, so it is cleared just when fully covered.
    // With 0,0,50,50 pending, validating 0,0,50,40 changes nothing.
    bool covers = rect == nullptr || (rect->left <= w.update.left && rect->top <= w.update.top &&
                                      rect->right >= w.update.right && rect->bottom >= w.update.bottom);
    if (covers) {
        w.update = RECT{};
        // A frame that is still to be drawn keeps the window due for painting.
        w.needsPaint = w.needsFrame;
        w.needsErase = false;
    }
    if (children) {
        for (HWND child : w.children) {
            Validate(child, nullptr, true);
        }
    }
}

static HWND FindPaintable(HWND hwnd)
{
    const Window& w = Get(hwnd);
    // A hidden window, or one with redraw off, holds back its whole subtree.
    if ((w.style & WS_VISIBLE) == 0 || !w.redraw) {
        return nullptr;
    }
    if (w.needsPaint) {
        return hwnd;
    }
    // Parents come before children, and children from the bottom of the z-order up, so that what
    // lies on top is painted last.
    for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
        if (HWND found = FindPaintable(*it); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

HWND NextWindowToPaint(HWND filter)
{
    if (filter != nullptr) {
        // FindPaintable looks downwards from the filter, so hidden ancestors must be checked here.
        // A dead handle also counts as not visible and gives null.
        return IsWindowVisible(filter) ? FindPaintable(filter) : nullptr;
    }
    for (HWND top : GetState().topLevel) {
        if (HWND found = FindPaintable(top); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

LRESULT DefEraseBackground(HWND hwnd, HDC dc)
{
    HBRUSH brush = Get(hwnd).cls->info.hbrBackground;
    if (brush == nullptr || dc == nullptr) {
        // A result of 0 makes BeginPaint set fErase, which leaves the background to the painting
        // code.
        return 0;
    }
    FillWithBrush(dc, ClientOf(hwnd), brush);
    return 1;
}

LRESULT DefPaint(HWND hwnd)
{
    PAINTSTRUCT ps{};
    // The pair does the default work without drawing content: BeginPaint has the frame and
    // background drawn and clears the pending state, and EndPaint presents the area.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

static void PaintNow(HWND hwnd)
{
    for (HWND next = NextWindowToPaint(hwnd); next != nullptr; next = NextWindowToPaint(hwnd)) {
        SendMessageW(next, WM_PAINT, 0, 0);
        if (IsWindow(next)) {
            Validate(next, nullptr, false);
            // Validate leaves needsPaint set while a frame is pending. Both flags are cleared so
            // that a handler that never calls BeginPaint is not found again for ever.
            Get(next).needsPaint = false;
            Get(next).needsFrame = false;
        }
    }
}

}  // namespace winsys

using namespace winsys;

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase)
{
    UINT flags = RDW_INVALIDATE | (erase ? static_cast<UINT>(RDW_ERASE) : 0U);
    // A null handle marks all top-level windows with their frames and children.
    if (hwnd == nullptr) {
        for (HWND top : GetState().topLevel) {
            Invalidate(top, nullptr, flags | RDW_FRAME | RDW_ALLCHILDREN);
        }
        return TRUE;
    }
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    Invalidate(hwnd, rect, flags);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect)
{
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    Validate(hwnd, rect, false);
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    if (w->needsPaint && IsWindowVisible(hwnd)) {
        SendMessageW(hwnd, WM_PAINT, 0, 0);
        if (IsWindow(hwnd)) {
            Validate(hwnd, nullptr, false);
            Get(hwnd).needsPaint = false;
        }
    }
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, void*, UINT flags)
{
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    if ((flags & RDW_INVALIDATE) != 0) {
        Invalidate(hwnd, rect, flags);
    }
    if ((flags & RDW_VALIDATE) != 0) {
        Validate(hwnd, rect, (flags & RDW_ALLCHILDREN) != 0);
    }
    if ((flags & RDW_UPDATENOW) != 0) {
        // With RDW_ALLCHILDREN the whole tree below the window is painted until nothing is
        // pending; otherwise just the window itself.
        if ((flags & RDW_ALLCHILDREN) != 0) {
            PaintNow(hwnd);
        } else {
            UpdateWindow(hwnd);
        }
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    if (rect != nullptr) {
        *rect = w->update;
    }
    // If only the frame is pending the rectangle is empty, and the answer is FALSE although a
    // WM_PAINT is due.
    return w->needsPaint && !RectIsEmpty(w->update) ? TRUE : FALSE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    Window* w = Find(hwnd);
    if (w == nullptr || paint == nullptr) {
        return nullptr;
    }
    if (w->needsFrame) {
        w->needsFrame = false;
        SendMessageW(hwnd, WM_NCPAINT, 1, 0);
    }
    // The record is looked up again, since the WM_NCPAINT handler has run in between.
    Window& win = Get(hwnd);
    RECT update = win.update;
    *paint = PAINTSTRUCT{};
    paint->rcPaint = update;
    paint->hdc = AcquireDC(hwnd, false, &update);
    bool erase = win.needsErase;
    // The pending state is cleared before WM_ERASEBKGND is sent, so that anything its handler
    // invalidates is not wiped here.
    win.update = RECT{};
    win.needsPaint = false;
    win.needsErase = false;
    if (erase) {
        paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0 ? TRUE : FALSE;
    }
    return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (paint != nullptr && paint->hdc != nullptr) {
        ReleaseAcquiredDC(paint->hdc);
    }
    Window* w = Find(hwnd);
    if (w != nullptr && paint != nullptr && !RectIsEmpty(paint->rcPaint)) {
        // The painted part of the client area, in the coordinates of the top-level window.
        const Window& top = Get(GetAncestor(hwnd, GA_ROOT));
        POINT origin = ClientOrigin(*w);
        RECT changed = paint->rcPaint;
        // With a client origin of 114,143 and the top-level window at 100,100, the area moves by
        // 14,43.
        OffsetRect(&changed, origin.x - top.rect.left, origin.y - top.rect.top);
        Display().Present(top.handle, changed);
    }
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    return hwnd != nullptr && !IsWindow(hwnd) ? nullptr : AcquireDC(hwnd, false, nullptr);
}

HDC GetWindowDC(HWND hwnd)
{
    return hwnd != nullptr && !IsWindow(hwnd) ? nullptr : AcquireDC(hwnd, true, nullptr);
}

int ReleaseDC(HWND hwnd, HDC dc)
{
    if (!ReleaseAcquiredDC(dc)) {
        return 0;
    }
    // Drawing outside WM_PAINT (frames, captions, tracking feedback) reaches the display too.
    if (Window* w = Find(hwnd); w != nullptr) {
        const Window& top = Get(GetAncestor(hwnd, GA_ROOT));
        RECT area{};
        // What was drawn is not recorded, so the whole window rectangle is presented, shifted to
        // the top-level window's own coordinates.
        GetWindowRect(hwnd, &area);
        OffsetRect(&area, -top.rect.left, -top.rect.top);
        Display().Present(top.handle, area);
    }
    return 1;
}
