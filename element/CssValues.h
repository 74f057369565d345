// Value texts and declaration lines of the element's published style sheet.
#pragma once

#include "base/CString.h"

// "#RRGGBB" in upper-case hexadecimal; the top byte of the colour is ignored.
CString ColorToHex(COLORREF color);
// "rgba(r,g,b,a)" with the alpha (0 to 255) as a fraction with two decimals.
CString ColorToRgba(COLORREF color, int alpha);
CString IntToText(int value);
// The value with at most the given decimals, trailing zeros and a bare point dropped.
CString FloatToText(float value, int decimals);
// CSS pixel size for a font size in points, without the unit.
CString PointsToPixelsText(int points);
// One "text-align" declaration line: 1 center, 2 right, 3 justify, anything else left.
CString MakeTextAlignCss(int alignment);
// The -webkit-, -moz- and plain forms of a declaration, one line each.
CString MakePrefixedCss(const WCHAR* declaration);
