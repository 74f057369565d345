// A point (x, y) with the usual arithmetic; sizes move points.
#pragma once

#include "base/CSize.h"

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int initX, int initY) : POINT{initX, initY} {}
    constexpr CPoint(POINT initPt) : POINT(initPt) {}  // NOLINT: implicit as in the class library
    constexpr explicit CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
    // From a packed message parameter: signed x in the low word, y in the high word.
    constexpr explicit CPoint(LPARAM dwPoint)
        : POINT{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(dwPoint))),
                static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(dwPoint)))}
    {}

    constexpr void Offset(int xOffset, int yOffset)
    {
        x += xOffset;
        y += yOffset;
    }
    constexpr void Offset(POINT point) { Offset(point.x, point.y); }
    constexpr void Offset(SIZE size) { Offset(size.cx, size.cy); }
    constexpr void SetPoint(int X, int Y)
    {
        x = X;
        y = Y;
    }

    constexpr bool operator==(POINT other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(POINT other) const { return !(*this == other); }
    constexpr CPoint& operator+=(SIZE size)
    {
        Offset(size);
        return *this;
    }
    constexpr CPoint& operator-=(SIZE size)
    {
        Offset(-size.cx, -size.cy);
        return *this;
    }
    constexpr CPoint& operator+=(POINT point)
    {
        Offset(point);
        return *this;
    }
    constexpr CPoint& operator-=(POINT point)
    {
        Offset(-point.x, -point.y);
        return *this;
    }

    constexpr CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    constexpr CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    constexpr CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // The distance between two points is a size.
    constexpr CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
};
