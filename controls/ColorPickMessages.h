// The messages between the colour popup, the colour button and the button's parent. Each
// carries a colour in wParam; lParam is 0 from the popup and the button's control id from the
// button.
#pragma once

#include "win/core/WinUser.h"

#define WM_COLORPICK_CHANGE (WM_USER + 1001)  // the colour under the popup's highlight changed
#define WM_COLORPICK_OPEN (WM_USER + 1002)    // the popup opened, with the button's colour
#define WM_COLORPICK_CLOSE (WM_USER + 1003)   // the popup closed, with the button's new colour
#define WM_COLORPICK_ACCEPT (WM_USER + 1004)  // a colour was accepted
#define WM_COLORPICK_CANCEL (WM_USER + 1005)  // cancelled, with the colour from before the popup
