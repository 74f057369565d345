// Owns one reference to a cairo surface or context: the reference is dropped on every path out
// of a scope, an exception's included. release() hands the reference on.
#pragma once

#include <cairo.h>

#include <memory>

namespace gdi {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const noexcept { cairo_surface_destroy(surface); }
};

using SurfaceHolder = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

struct ContextRelease {
    void operator()(cairo_t* cr) const noexcept { cairo_destroy(cr); }
};

using ContextHolder = std::unique_ptr<cairo_t, ContextRelease>;

}  // namespace gdi
