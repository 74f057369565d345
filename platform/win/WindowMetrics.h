// Internal: the classic look's frame, caption and screen measures used by the window system.
#pragma once

#include "base/Types.h"

namespace winsys {

inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;
inline constexpr int kBorderWidth = 1;
inline constexpr int kClientEdgeWidth = 2;
inline constexpr int kDialogFrameWidth = 3;
inline constexpr int kFrameWidth = 4;
inline constexpr int kCaptionHeight = 19;
inline constexpr int kScrollBarSize = 16;
inline constexpr int kMinTrackWidth = 112;
// Equals the caption plus a sizing frame above and below: 19 + 2 * 4 = 27.
inline constexpr int kMinTrackHeight = 27;
inline constexpr int kMinimizedWidth = 160;
inline constexpr int kDoubleClickTime = 500;
inline constexpr int kDoubleClickDistance = 4;

inline void OffsetRectBy(RECT& r, LONG dx, LONG dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

// The right and bottom edges are exclusive, so equal edges mean empty, as do reversed ones.
inline bool RectIsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

inline RECT RectUnion(const RECT& a, const RECT& b)
{
    // Empty rectangles are skipped because their coordinates would stretch the result: joining
    // {0,0,0,0} with {50,50,60,60} gives the latter, not {0,0,60,60}.
    if (RectIsEmpty(a)) {
        return b;
    }
    if (RectIsEmpty(b)) {
        return a;
    }
    return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
            a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

}  // namespace winsys

namespace winsys {

// A negative d shrinks the rectangle. There is no lower limit, so shrinking a 1-pixel square by 1
// reverses its edges, which RectIsEmpty reports as empty.
inline void InflateBy(RECT& r, LONG d)
{
    r.left -= d;
    r.top -= d;
    r.right += d;
    r.bottom += d;
}

}  // namespace winsys
