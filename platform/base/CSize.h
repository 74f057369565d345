// An extent (cx, cy) with the usual arithmetic.
#pragma once

#include "base/Types.h"

// Adds constructors, comparison and arithmetic to the plain SIZE structure, component by
// component. The compound operators change the object, the others return a new one, and nothing
// stops an extent from becoming negative.
class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    constexpr CSize(SIZE initSize) : SIZE(initSize) {}  // NOLINT: implicit as in the class library
    // Explicit, so a position turns into an extent only where the caller writes the conversion.
    constexpr explicit CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}

    constexpr bool operator==(SIZE other) const { return cx == other.cx && cy == other.cy; }
    constexpr bool operator!=(SIZE other) const { return !(*this == other); }
    constexpr CSize& operator+=(SIZE other)
    {
        cx += other.cx;
        cy += other.cy;
        return *this;
    }
    constexpr CSize& operator-=(SIZE other)
    {
        cx -= other.cx;
        cy -= other.cy;
        return *this;
    }
    constexpr void SetSize(int x, int y)
    {
        cx = x;
        cy = y;
    }

    constexpr CSize operator+(SIZE other) const { return CSize(cx + other.cx, cy + other.cy); }
    constexpr CSize operator-(SIZE other) const { return CSize(cx - other.cx, cy - other.cy); }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
};
