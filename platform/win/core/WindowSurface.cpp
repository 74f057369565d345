// Each top-level window keeps a picture of its own pixels; window device contexts draw on the
// part of that picture that belongs to their window, clipped to what of it is visible.
#include "win/core/WindowSurface.h"

#include "gdi/GdiInternals.h"
#include "win/core/WindowMetrics.h"
#include "win/core/WindowObject.h"

#include <algorithm>
#include <map>
#include <set>

namespace winsys {

namespace {

// Hands out device contexts that draw into one cairo image per top-level window, kept by window
// handle. AcquireDC finds the root window, gets its image from SurfaceOfTop and passes on an
// origin and a clip in the image's coordinates, so a child draws straight into its root's picture.
// Contexts made this way are remembered in AcquiredDCs until ReleaseAcquiredDC deletes them.
// DropSurface removes the image when its window goes.
std::map<HWND, gdi::SurfaceHolder>& Surfaces()
{
    static std::map<HWND, gdi::SurfaceHolder> surfaces;
    return surfaces;
}

std::set<HDC>& AcquiredDCs()
{
    static std::set<HDC> dcs;
    return dcs;
}

RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return RectIsEmpty(r) ? RECT{} : r;
}

// The picture of a top-level window, made again when the window's size changed.
cairo_surface_t* SurfaceOfTop(HWND top)
{
    RECT r{};
    GetWindowRect(top, &r);
    int width = std::max(1, static_cast<int>(r.right - r.left));
    int height = std::max(1, static_cast<int>(r.bottom - r.top));
    gdi::SurfaceHolder& surface = Surfaces()[top];
    if (surface != nullptr && (cairo_image_surface_get_width(surface.get()) != width ||
                               cairo_image_surface_get_height(surface.get()) != height)) {
        // The old pixels are not copied, so a resized window starts with a blank picture and has
        // to be painted again.
        surface.reset();
    }
    if (surface == nullptr) {
        surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    }
    return surface.get();
}

RECT ClientInScreen(HWND hwnd)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT origin = ClientOrigin(Get(hwnd));
    OffsetRectBy(client, origin.x, origin.y);
    return client;
}

// The screen area where hwnd's drawing can show: its own rectangle inside every ancestor's client area.
RECT VisibleArea(HWND hwnd, bool wholeWindow)
{
    RECT area{};
    if (wholeWindow) {
        GetWindowRect(hwnd, &area);
    } else {
        area = ClientInScreen(hwnd);
    }
    for (HWND up = GetAncestor(hwnd, GA_PARENT); up != nullptr; up = GetAncestor(up, GA_PARENT)) {
        area = Intersect(area, ClientInScreen(up));
    }
    return IsWindowVisible(hwnd) ? area : RECT{};
}

}  // namespace

HDC AcquireDC(HWND hwnd, bool wholeWindow, const RECT* clip)
{
    if (hwnd == nullptr) {
        HDC screen = gdi::CreateScreenDC();
        AcquiredDCs().insert(screen);
        return screen;
    }
    HWND top = GetAncestor(hwnd, GA_ROOT);
    RECT topRect{};
    GetWindowRect(top, &topRect);
    RECT self{};
    if (wholeWindow) {
        GetWindowRect(hwnd, &self);
    } else {
        self = ClientInScreen(hwnd);
    }
    RECT area = VisibleArea(hwnd, wholeWindow);
    if (clip != nullptr) {
        // The clip is relative to the corner of self, so with wholeWindow it counts from the
        // window's corner, not from the client area's.
        RECT extra = *clip;
        OffsetRectBy(extra, self.left, self.top);
        area = Intersect(area, extra);
    }
    // From screen to picture coordinates: with the root at (100, 50) and the client origin at
    // (130, 90), origin becomes (30, 40), and the clip shifts by the same (-100, -50).
    OffsetRectBy(area, -topRect.left, -topRect.top);
    POINT origin{self.left - topRect.left, self.top - topRect.top};
    HDC dc = gdi::CreateSurfaceDC(SurfaceOfTop(top), origin, area);
    if (dc != nullptr) {
        AcquiredDCs().insert(dc);
        if (Window* w = Find(hwnd); w != nullptr && w->font != nullptr) {
            SelectObject(dc, w->font);
        }
    }
    return dc;
}

bool ReleaseAcquiredDC(HDC dc)
{
    // The erase doubles as the ownership test, so a second release of the same context returns
    // false and deletes nothing.
    if (AcquiredDCs().erase(dc) == 0) {
        return false;
    }
    DeleteDC(dc);
    return true;
}

void DropSurface(HWND hwnd)
{
    // Child windows have no entry here, and erasing a missing key does nothing.
    Surfaces().erase(hwnd);
}

void FillWithBrush(HDC dc, const RECT& rect, HBRUSH brush)
{
    FillRect(dc, &rect, brush);
}

cairo_surface_t* TopLevelSurface(HWND top)
{
    return SurfaceOfTop(top);
}

}  // namespace winsys
