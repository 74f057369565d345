// The colour popup's 140 named colours, in the order of its grid; the names are the cells'
// tooltips.
#pragma once

#include "gdi/WinGdi.h"

struct ColorTableEntry {
    COLORREF color;
    LPCWSTR name;
};

constexpr int kColorCount = 140;

extern const ColorTableEntry g_ColorTable[kColorCount];
