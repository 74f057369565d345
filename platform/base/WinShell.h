// Opening documents and addresses with the program the desktop associates with them.
#pragma once

#include "base/Types.h"

struct HWND__;
using HWND = HWND__*;

#ifndef SW_SHOWNORMAL
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#endif

#define SE_ERR_NOASSOC 31

// With the verb "open" (or none) starts the desktop's opener (xdg-open, or the program
// named by the opener setting) with file as its one argument, in folder dir when given; no
// shell is involved. Returns a value above 32 once started, SE_ERR_NOASSOC when there is
// no opener or the verb is another. Parameters and the show state are not used.
HINSTANCE WINAPI ShellExecuteW(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR dir, int showCmd);
