// Internal: the big and small icons that windows keep.
#pragma once

#include "win/core/WinIcon.h"

namespace winsys {

// Default handling of WM_SETICON and WM_GETICON: a window keeps one big and one small icon.
LRESULT DefIconMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace winsys
