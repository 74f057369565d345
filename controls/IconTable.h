// The editor's icons: one row per icon of the icon font, with its name (without the "fa-"
// prefix) and the code point of its glyph, in the fixed order of the editor's icon list.
#pragma once

#include "base/CString.h"

struct IconTableEntry {
    LPCWSTR name;    // lower case, words joined by "-"
    UINT codePoint;  // in the private use area, U+F000 to U+F2B4
};

constexpr int kIconCount = 636;

extern const IconTableEntry g_IconTable[kIconCount];

// The glyph of a row as a one-character text; a row outside the table raises the
// invalid-argument exception.
CString GetIconGlyph(int row);
