// Internal: the scroll bars of the window system. Window scroll bars (SB_HORZ, SB_VERT) live in
// the frame; the ScrollBar control (SB_CTL) keeps its own state and draws and tracks itself
// with the same pieces. A press on an arrow or the page area scrolls and repeats while the
// button is held; the thumb follows the pointer with SB_THUMBTRACK and lands with
// SB_THUMBPOSITION; every press ends with SB_ENDSCROLL. The window holds the capture meanwhile.
#pragma once

#include "win/core/WinUser.h"

namespace winsys {

struct ScrollBarState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    bool disabled = false;  // shown without the means to scroll (SIF_DISABLENOSCROLL)
};

// Applies what info's mask names, keeping page within the range and pos within what the page
// leaves; the new position.
int ApplyScrollInfo(ScrollBarState& bar, const SCROLLINFO& info);
// Fills what info's mask asks for; trackPos is the position while the thumb is dragged.
void FillScrollInfo(const ScrollBarState& bar, int trackPos, SCROLLINFO& info);
// Whether the range is larger than the page, so that there is something to scroll.
bool CanScroll(const ScrollBarState& bar);

// Draws a bar into rect of dc: arrows, the page area and the thumb (at the dragged position
// while it is dragged), the pressed part pushed.
void DrawScrollBar(HDC dc, const RECT& rect, bool vertical, HWND hwnd, int bar, const ScrollBarState& state);
// Draws the window scroll bars of a window inside its frame (window coordinates).
void PaintWindowScrollBars(HDC dc, HWND hwnd);
// HTVSCROLL or HTHSCROLL for a screen point on a window scroll bar, else HTNOWHERE.
LRESULT ScrollBarHitTest(HWND hwnd, POINT screen);
// A press of the left button on a bar at a screen point: scrolls and starts tracking.
void StartScrollTracking(HWND hwnd, int bar, POINT screen);
// Mouse input while a bar is tracked; true when the bar took it.
bool TrackScrollBar(UINT message, POINT screen);
// Where a part of a bar lies on the screen: SB_LINEUP and SB_LINEDOWN the arrows, SB_PAGEUP and
// SB_PAGEDOWN the page areas, SB_THUMBTRACK the thumb; false when the bar has no such part.
bool ScrollBarPartRect(HWND hwnd, int bar, int code, RECT& screen);
// Forgets the window scroll bars of a window that is going.
void DropWindowScrollBars(HWND hwnd);

}  // namespace winsys
