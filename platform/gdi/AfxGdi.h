// Class-library extras of the graphics layer: screen density, live-object counts, PNG files.
#pragma once

#include "gdi/WinGdi.h"

#include <vector>

// Pixels per logical inch of the screen, which every device context reports (96 at start). Setting
// it gives the desktop's own non-client metrics again.
void AFXAPI AfxSetScreenDpi(int dpi);
// The screen's size in pixels, as the display reports it (SM_CXSCREEN, SM_CYSCREEN).
void AFXAPI AfxSetScreenSize(SIZE size);
int AFXAPI AfxGetScreenDpi();

// Device contexts and objects made and not yet deleted; stock objects are not counted.
int AFXAPI AfxLiveGdiObjectCount();
// The same for one kind: OBJ_BITMAP, OBJ_BRUSH, OBJ_PEN, OBJ_FONT, OBJ_PAL or OBJ_DC (memory and
// window contexts together).
int AFXAPI AfxLiveGdiObjectCount(DWORD objectType);

// Writes a bitmap as a PNG file (path with '\' or '/'); FALSE when it cannot.
BOOL AFXAPI AfxSaveBitmapPng(HBITMAP bitmap, LPCWSTR path);
// The bitmap as PNG bytes; FALSE when it cannot be encoded.
BOOL AFXAPI AfxEncodeBitmapPng(HBITMAP bitmap, std::vector<BYTE>& bytes);
// Reads a PNG file into a new 32-bit bitmap that the caller deletes; null when it cannot.
HBITMAP AFXAPI AfxLoadBitmapPng(LPCWSTR path);
// The same for PNG bytes in memory.
HBITMAP AFXAPI AfxDecodeBitmapPng(const std::vector<BYTE>& bytes);
