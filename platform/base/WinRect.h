// The flat rectangle functions. A rectangle holds the points left <= x < right,
// top <= y < bottom; it is empty when it holds none.
#pragma once

#include "base/Types.h"

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL WINAPI SetRectEmpty(LPRECT rect);
BOOL WINAPI CopyRect(LPRECT dst, LPCRECT src);
BOOL WINAPI IsRectEmpty(LPCRECT rect);
BOOL WINAPI EqualRect(LPCRECT a, LPCRECT b);
BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy);
BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy);
BOOL WINAPI PtInRect(LPCRECT rect, POINT point);
// The common part of a and b; an empty rectangle and FALSE when there is none.
BOOL WINAPI IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b);
// The smallest rectangle holding a and b, empty ones left out; FALSE when both are empty.
BOOL WINAPI UnionRect(LPRECT dst, LPCRECT a, LPCRECT b);
