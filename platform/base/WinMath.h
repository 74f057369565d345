// Integer arithmetic helpers of the original platform.
#pragma once

#include "base/Types.h"

// a * b / c with a 64-bit product, rounded half away from zero; -1 when c is 0 or the
// result does not fit in 32 bits.
int WINAPI MulDiv(int a, int b, int c);
