/*
 * Checks the row, then turns its code point into a string through a zero-terminated buffer.
 */
#include "controls/IconTable.h"

#include "base/CInvalidArgException.h"

CString GetIconGlyph(int row)
{
    if (row < 0 || row >= kIconCount) {
        AfxThrowInvalidArgException();
    }
    const WCHAR glyph[] = {static_cast<WCHAR>(g_IconTable[row].codePoint), 0};
    return CString(glyph);
}
