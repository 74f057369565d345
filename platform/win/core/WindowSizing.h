// Internal: hit testing of the frame and dragging of a window's frame or caption with the mouse.
#pragma once

#include "win/core/WinUser.h"

namespace winsys {

LRESULT DefHitTest(HWND hwnd, POINT screen);
// Starts dragging the frame edge or caption named by the hit code; the mouse then moves it.
LRESULT DefNcLButtonDown(HWND hwnd, int hit, POINT screen);
// A button release on a caption button: close, maximise or restore, minimise.
LRESULT DefNcLButtonUp(HWND hwnd, int hit);
// The window commands of the caption buttons (SC_CLOSE, SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE).
LRESULT DefSysCommand(HWND hwnd, WPARAM command);
// Mouse input while a drag runs; true when the drag took the event.
bool TrackDrag(UINT message, POINT screen);

}  // namespace winsys
