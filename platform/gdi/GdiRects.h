// Internal to platform/gdi: small rectangle arithmetic on RECT values.
#pragma once

#include "base/Types.h"

#include <algorithm>

namespace gdi {

// Rectangles are half-open: left and top belong to them, right and bottom do not, so equal or
// reversed edges mean empty.
inline bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

inline RECT Intersect(const RECT& a, const RECT& b)
{
    const RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    // Disjoint inputs give all zeros rather than reversed edges.
    return IsEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

inline void Offset(RECT& r, POINT by)
{
    r.left += by.x;
    r.right += by.x;
    r.top += by.y;
    r.bottom += by.y;
}

// Swaps reversed edges: left 30, right 10 becomes 10 to 30.
inline RECT Normalized(const RECT& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

inline bool Contains(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace gdi
