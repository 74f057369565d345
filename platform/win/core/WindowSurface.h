// Internal: device contexts on the picture that holds each top-level window's pixels.
#pragma once

#include "win/core/WinUser.h"

#include <cairo.h>

namespace winsys {

// A device context drawing on hwnd's client area (or whole window), clipped to its visible part
// and, when given, to clip (client coordinates). Null when nothing can be drawn.
HDC AcquireDC(HWND hwnd, bool wholeWindow, const RECT* clip);
// Gives back a context from AcquireDC; false when dc did not come from it.
bool ReleaseAcquiredDC(HDC dc);
// Drops the picture of a top-level window that is going away.
void DropSurface(HWND hwnd);
// The picture of a top-level window, sized to it.
cairo_surface_t* TopLevelSurface(HWND top);
// Fills rect (in the context's coordinates) with a brush, or with a system colour index + 1.
void FillWithBrush(HDC dc, const RECT& rect, HBRUSH brush);

}  // namespace winsys
