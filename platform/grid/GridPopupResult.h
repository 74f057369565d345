// What a drop-down of an in-place editor reports to its view. The drop-downs post it, so
// that the view closes them outside their own message handlers.
#pragma once

#include "win/core/WinUser.h"

// wParam: one of the GridPopupResult codes; lParam: the chosen item's index or colour.
constexpr UINT WM_GRID_POPUP_RESULT = WM_USER + 0x7E0;
// The view destroys the editor windows it retired.
constexpr UINT WM_GRID_RETIRE = WM_USER + 0x7E1;

enum GridPopupResult : WPARAM {
    GridPopupDismissed = 0,   // clicked outside: the edit goes on
    GridPopupListItem = 1,    // a list item: lParam is the cell's item index
    GridPopupColor = 2,       // a colour: lParam is the COLORREF
    GridPopupMoreColors = 3,  // the colour dialog is wanted
};
