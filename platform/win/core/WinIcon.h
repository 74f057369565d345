// Icons: pictures with transparency, loaded from a module's icon resources, drawn into device
// contexts, held by image lists and given to windows as their big and small icons.
#pragma once

#include "win/core/WinUser.h"

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;  // may be null when hbmColor carries transparency in its alpha
    HBITMAP hbmColor;
};
using PICONINFO = ICONINFO*;

#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
#define ICON_SMALL 0
#define ICON_BIG 1
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003

// The icon of that name from the module's RT_GROUP_ICON resources, or null. An icon resource
// holds one packed device-independent bitmap; 32-bit ones keep their alpha as transparency.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
#define LoadIcon LoadIconW
// A new icon holding a copy of the colour bitmap (and of the mask's transparency, when given).
HICON CreateIconIndirect(PICONINFO info);
BOOL DestroyIcon(HICON icon);
// Fills info with new copies of the icon's bitmaps, which the caller deletes.
BOOL GetIconInfo(HICON icon, PICONINFO info);
// Draws the icon at (x, y), scaled to cx by cy (0: its own size).
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFree, UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

// Icons that are not yet destroyed, for leak checks in tests.
int AfxLiveIconCount();
