// Internal to the platform layer: the cairo pixels behind device contexts and bitmaps.
// Module code never includes this header.
#pragma once

#include "gdi/SurfaceHolder.h"
#include "gdi/WinGdi.h"

#include <cairo.h>

#include <cstddef>

namespace gdi {

// The image surface (ARGB32, premultiplied) a context draws on; null when it has none
// (the screen context). Flush before reading its data, mark it dirty after writing.
cairo_surface_t* SurfaceOf(HDC dc);
// The image surface of a bitmap; null for a handle that is not a live bitmap.
cairo_surface_t* SurfaceOf(HBITMAP bitmap);
// Where the context's (0, 0) lies on its surface.
POINT OriginOf(HDC dc);
// A cairo context that draws as dc draws: translated to its origin and clipped to its
// clip rectangle. Null when dc has no pixels.
ContextHolder CreateCairoFor(HDC dc);

// A device context on an existing surface (a window's picture): origin is where the context's
// (0, 0) lies on the surface, clip (surface coordinates) bounds every drawing. The context keeps
// a reference to the surface until DeleteDC.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const RECT& clip);
// The screen's context: the screen's measures and density, no pixels. Freed with DeleteDC.
HDC CreateScreenDC();
// A new bitmap holding a reference to an ARGB32 image surface.
HBITMAP CreateBitmapFromSurface(cairo_surface_t* surface);
// A new opaque 32-bit bitmap from a packed device-independent bitmap (BITMAPINFOHEADER, colour
// table, rows) of 1, 4, 8, 24 or 32 bits, uncompressed; null when the data is not one.
HBITMAP BitmapFromPackedDib(const void* data, std::size_t size);
// PNG bytes decoded as an ARGB32 image surface (premultiplied; opaque pictures get their alpha
// set); null when they do not decode.
SurfaceHolder DecodePngSurface(const void* data, std::size_t size);

}  // namespace gdi
