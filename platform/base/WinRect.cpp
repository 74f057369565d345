/*
 * Rectangle arithmetic in which the left and top edges belong to the rectangle and the right and
 * bottom edges do not. A null pointer gives FALSE, except in IsRectEmpty, which counts it as
 * empty. Intersection and union rest on that emptiness test and store an empty rectangle when they
 * return FALSE for valid pointers.
 */
#include "base/WinRect.h"

#include <algorithm>

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (rect == nullptr)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL WINAPI CopyRect(LPRECT dst, LPCRECT src)
{
    if (dst == nullptr || src == nullptr)
        return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL WINAPI IsRectEmpty(LPCRECT rect)
{
    // Equal or reversed edges in one direction are enough: 5,5,5,9 is empty although it is 4 high.
    return rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL WINAPI EqualRect(LPCRECT a, LPCRECT b)
{
    if (a == nullptr || b == nullptr)
        return FALSE;
    // Compares the edges alone, so two empty rectangles at different places are not equal.
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy)
{
    if (rect == nullptr)
        return FALSE;
    return SetRect(rect, rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy);
}

BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy)
{
    if (rect == nullptr)
        return FALSE;
    // Negative amounts shrink and may reverse the edges: 0..10 with dx -6 becomes 6..4, which
    // counts as empty.
    return SetRect(rect, rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy);
}

BOOL WINAPI PtInRect(LPCRECT rect, POINT point)
{
    // Of two rectangles side by side, a point on the shared edge belongs to the right or lower
    // one.
    return rect != nullptr && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}

BOOL WINAPI IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b)
{
    if (dst == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    // Built in a local, so dst may be a or b. For 0..10 and 10..20 both edges come out as 10, so
    // touching rectangles do not intersect.
    const RECT common{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                      std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(&common)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = common;
    return TRUE;
}

BOOL WINAPI UnionRect(LPRECT dst, LPCRECT a, LPCRECT b)
{
    if (dst == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    const bool aEmpty = IsRectEmpty(a);
    const bool bEmpty = IsRectEmpty(b);
    if (aEmpty && bEmpty) {
        SetRectEmpty(dst);
        return FALSE;
    }
    // An empty rectangle adds nothing: 0,0,0,0 joined with 50,50,60,60 stays 50,50,60,60 and is
    // not stretched to the origin.
    if (aEmpty || bEmpty) {
        *dst = aEmpty ? *b : *a;
        return TRUE;
    }
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    return TRUE;
}
