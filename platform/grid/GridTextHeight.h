// The height of a line of text in a font (its metrics' full height), measured on a window.
#pragma once

#include "win/core/WinUser.h"

int GridTextHeight(HWND hwnd, HFONT font);
