// Internal: update regions, paint messages and device contexts of windows.
#pragma once

#include "win/core/WinUser.h"

namespace winsys {

// The first visible window (within filter, when given) with a pending update, parents before children.
HWND NextWindowToPaint(HWND filter);
LRESULT DefEraseBackground(HWND hwnd, HDC dc);
LRESULT DefPaint(HWND hwnd);
// Where the caption button named by HTCLOSE, HTMAXBUTTON or HTMINBUTTON lies, in window
// coordinates; false when the window has no such button.
bool CaptionButtonRect(HWND hwnd, int hit, RECT& out);
// Paints the frame and caption of a window, as the default handling of WM_NCPAINT does.
void PaintFrame(HWND hwnd);

}  // namespace winsys
