// Internal: frame, caption and screen measures and small rectangle helpers of the window system.
#pragma once

#include "base/Types.h"
#include "gdi/WinGdi.h"

namespace winsys {

// The classic look's measures, as the system metrics give them.
inline int ScreenWidth()
{
    return GetSystemMetrics(SM_CXSCREEN);
}
inline int ScreenHeight()
{
    return GetSystemMetrics(SM_CYSCREEN);
}
// The horizontal measure serves both directions: FrameInsets adds it on all four sides.
inline int BorderWidth()
{
    return GetSystemMetrics(SM_CXBORDER);
}
inline int ClientEdgeWidth()
{
    return GetSystemMetrics(SM_CXEDGE);
}
inline int DialogFrameWidth()
{
    return GetSystemMetrics(SM_CXDLGFRAME);
}
inline int FrameWidth()
{
    return GetSystemMetrics(SM_CXFRAME);
}
inline int CaptionHeight()
{
    return GetSystemMetrics(SM_CYCAPTION);
}
// The width of a vertical bar is also used as the height of a horizontal one.
inline int ScrollBarSize()
{
    return GetSystemMetrics(SM_CXVSCROLL);
}
inline int MinTrackWidth()
{
    return GetSystemMetrics(SM_CXMINTRACK);
}
inline int MinTrackHeight()
{
    return GetSystemMetrics(SM_CYMINTRACK);
}
inline int DoubleClickDistance()
{
    return GetSystemMetrics(SM_CXDOUBLECLK);
}
inline constexpr int kMinimizedWidth = 160;
inline constexpr int kDoubleClickTime = 500;

inline void OffsetRectBy(RECT& r, LONG dx, LONG dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

// Rectangles with crossed edges count as empty too, not just those of zero size.
inline bool RectIsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// An empty rectangle adds nothing, so its corner does not stretch the result: all zeros joined
// with 50,50,60,60 gives 50,50,60,60. AddUpdate relies on this for its first rectangle.
inline RECT RectUnion(const RECT& a, const RECT& b)
{
    if (RectIsEmpty(a)) {
        return b;
    }
    if (RectIsEmpty(b)) {
        return a;
    }
    return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top, a.right > b.right ? a.right : b.right,
            a.bottom > b.bottom ? a.bottom : b.bottom};
}

}  // namespace winsys

namespace winsys {

// A negative d shrinks: 0,0,10,10 by -1 becomes 1,1,9,9. Nothing stops the edges from crossing.
inline void InflateBy(RECT& r, LONG d)
{
    r.left -= d;
    r.top -= d;
    r.right += d;
    r.bottom += d;
}

}  // namespace winsys
