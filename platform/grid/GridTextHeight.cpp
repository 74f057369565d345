/*
 * Selects the font into the window's DC, reads tmHeight, and restores the DC before releasing it.
 */
#include "grid/GridTextHeight.h"

int GridTextHeight(HWND hwnd, HFONT font)
{
    HDC dc = ::GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ::ReleaseDC(hwnd, dc);
    return static_cast<int>(metrics.tmHeight);
}
