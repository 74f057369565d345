// Visual styles: whether the application draws its controls themed, and the themed parts of
// those controls. Classic (not themed) until the application allows themed controls.
#pragma once

#include "com/ComTypes.h"
#include "win/core/WinUser.h"

struct HTHEME__;
using HTHEME = HTHEME__*;

// Application properties that allow visual styles.
#define STAP_ALLOW_NONCLIENT 0x00000001
#define STAP_ALLOW_CONTROLS 0x00000002
#define STAP_ALLOW_WEBCONTENT 0x00000004

// Combo box parts and the states of its drop-down button.
#define CP_DROPDOWNBUTTON 1
#define CBXS_NORMAL 1
#define CBXS_HOT 2
#define CBXS_PRESSED 3
#define CBXS_DISABLED 4

// Sets the properties; themed controls need STAP_ALLOW_CONTROLS (none are set at start).
void SetThemeAppProperties(DWORD flags);
DWORD GetThemeAppProperties();
// TRUE while the application draws themed controls.
BOOL IsAppThemed();
// The theme for the first known class of a ';'-separated list ("COMBOBOX"), compared without
// case; null when the application is not themed or no class is known.
HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList);
HRESULT CloseThemeData(HTHEME theme);
// Draws a part in a state into rect, clipped to clip when given.
HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int partId, int stateId, LPCRECT rect, LPCRECT clip);

// Themes opened and not yet closed, for leak checks in tests.
int AfxOpenThemeCount();
