// A rectangle with the class library's operations; see WinRect.h for the conventions.
#pragma once

#include "base/CPoint.h"
#include "base/CSize.h"
#include "base/WinRect.h"

#include <algorithm>

// Adds value-style operations to the plain RECT structure, so that a rectangle can be built,
// moved, resized, combined and compared in expressions. Simple arithmetic is done in place, while
// tests and changes that the platform defines go to its global functions of the same names. The
// overloads taking points, sizes or rectangles unpack their argument and end in one basic form,
// and the binary operators work on a fresh rectangle and leave their operands alone.
class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& src) : RECT(src) {}  // NOLINT: implicit as in the class library
    // Reads through the pointer at once, so src must not be null.
    constexpr explicit CRect(LPCRECT src) : RECT(*src) {}
    // The far edges are sums: point (10, 20) with size (30, 40) gives right 40 and bottom 60.
    constexpr CRect(POINT point, SIZE size) : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Negative while left > right; NormalizeRect puts the edges in order first.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    // Rounded towards the top left, as integer halves are.
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Hands out the object itself, so a platform function given a CRect writes straight into it.
    operator LPRECT() { return this; }         // NOLINT
    operator LPCRECT() const { return this; }  // NOLINT

    // The leading :: is needed: without it the name would mean this member, which hides the global
    // function.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // All four coordinates are zero.
    constexpr BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
    BOOL EqualRect(LPCRECT other) const { return ::EqualRect(this, other); }

    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT src) { ::CopyRect(this, src); }
    // Swaps the edges where left > right or top > bottom.
    void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }

    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Shifts by the difference to the wanted corner, which keeps the size: with left 10 and x 25
    // both vertical edges move by 15.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void MoveToX(int x) { MoveToXY(x, top); }
    void MoveToY(int y) { MoveToXY(left, y); }

    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // Positive amounts push each edge outwards: (10, 10, 20, 20) by 1, 2, 3, 4 becomes (9, 8, 23,
    // 24).
    void InflateRect(int l, int t, int r, int b) { SetRect(left - l, top - t, right + r, bottom + b); }
    void InflateRect(LPCRECT by) { InflateRect(by->left, by->top, by->right, by->bottom); }
    // Deflating is inflating by the negated amounts, so negative arguments make the rectangle
    // grow.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(LPCRECT by) { DeflateRect(by->left, by->top, by->right, by->bottom); }

    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }

    constexpr bool operator==(const RECT& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    constexpr bool operator!=(const RECT& other) const { return !(*this == other); }
    CRect& operator+=(POINT point)
    {
        OffsetRect(point);
        return *this;
    }
    CRect& operator-=(POINT point)
    {
        OffsetRect(-point.x, -point.y);
        return *this;
    }
    CRect& operator&=(const RECT& other)
    {
        // This rectangle is both the first source and the target; the BOOL result is dropped.
        IntersectRect(this, &other);
        return *this;
    }
    CRect& operator|=(const RECT& other)
    {
        UnionRect(this, &other);
        return *this;
    }
    CRect operator+(POINT point) const
    {
        CRect moved(*this);
        return moved += point;
    }
    CRect operator-(POINT point) const
    {
        CRect moved(*this);
        return moved -= point;
    }
    CRect operator&(const RECT& other) const
    {
        CRect common;
        common.IntersectRect(this, &other);
        return common;
    }
    CRect operator|(const RECT& other) const
    {
        CRect both;
        both.UnionRect(this, &other);
        return both;
    }
};
