// Internal to platform/gdi: drawing on a device context's pixels.
#pragma once

#include "gdi/GdiObjects.h"
#include "gdi/SurfaceHolder.h"

#include <cstdint>

namespace gdi {

// A cairo context for one drawing call: translated to the context's origin, clipped to where
// the context may draw, aliased as the device draws. Empty when the context has no pixels.
class Painter {
public:
    explicit Painter(const DeviceContext& dc);

    explicit operator bool() const { return m_cr != nullptr; }
    cairo_t* Cairo() const { return m_cr.get(); }
    // Fills a rectangle (logical coordinates) with an opaque colour, exactly on its pixels.
    void Fill(const RECT& rect, COLORREF rgb) const;

private:
    ContextHolder m_cr;
};

void SetSourceColor(cairo_t* cr, COLORREF rgb);

// Direct access to one context's pixels, for reading and single-pixel changes.
class PixelAccess {
public:
    explicit PixelAccess(const DeviceContext& dc);
    ~PixelAccess();
    PixelAccess(const PixelAccess&) = delete;
    PixelAccess& operator=(const PixelAccess&) = delete;

    // The pixel at a logical point, or null where the context may not draw.
    std::uint32_t* At(int x, int y);

private:
    const DeviceContext& m_dc;
    cairo_surface_t* m_surface;
    RECT m_drawable;
    bool m_touched = false;
};

// Conversions between a premultiplied ARGB32 pixel and a colour.
COLORREF PixelColor(std::uint32_t pixel);
std::uint32_t OpaquePixel(COLORREF rgb);

}  // namespace gdi
