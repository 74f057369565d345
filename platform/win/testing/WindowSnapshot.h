// Pictures of windows: any visible window, with its children and its frame, painted afresh and
// copied out as a bitmap or written to a PNG file.
#pragma once

#include "win/core/WinUser.h"

// A new 32-bit bitmap of the window as it is on screen; the caller deletes it. Null when the
// window is not visible.
HBITMAP AFXAPI AfxSnapshotWindow(HWND hwnd);
// Writes the window's picture as a PNG file ('\' or '/' in the path); FALSE when it cannot.
BOOL AFXAPI AfxSnapshotWindowPng(HWND hwnd, LPCWSTR path);
