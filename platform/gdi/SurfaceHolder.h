// Owns one reference to a cairo surface: the reference is dropped on every path out of a
// scope, an exception's included. release() hands the reference on.
#pragma once

#include <cairo.h>

#include <memory>

namespace gdi {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const noexcept { cairo_surface_destroy(surface); }
};

using SurfaceHolder = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

}  // namespace gdi
