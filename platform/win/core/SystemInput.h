// User input as the display would deliver it: each call becomes queued messages for the
// window under the pointer (or with the capture) or with the keyboard focus.
#pragma once

#include "win/core/WinUser.h"

// Moves the pointer to a screen position.
void InputMouseMove(POINT screen);
// Presses or releases VK_LBUTTON, VK_RBUTTON or VK_MBUTTON where the pointer is.
void InputMouseButton(UINT button, bool down);
// Presses or releases a key; Shift and Control change what later keys mean.
void InputKey(UINT virtualKey, bool down);
// Turns the wheel by delta (WHEEL_DELTA a notch, positive away from the user): WM_MOUSEWHEEL to
// the window with the capture, else to the one under the pointer, else to the focus.
void InputMouseWheel(int delta);
// Types one character into the window with the focus.
void InputChar(WCHAR ch);
// The application gains or loses activation, as when the user switches to another program.
void InputActivateApp(BOOL active);
// Advances the input clock, e.g. to separate two clicks that would make a double click.
void InputWait(DWORD milliseconds);
// Pointer position in screen coordinates.
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
