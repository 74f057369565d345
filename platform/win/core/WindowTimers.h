// Internal: the timers of the window system, which fall due on the input clock (State::clock)
// and turn into WM_TIMER when the queue holds nothing else.
#pragma once

#include "win/core/WinUser.h"

namespace winsys {

// The WM_TIMER of the timer that fell due first, for hwnd and its children (all windows and
// the thread's timers for null). With remove the timer's next period starts now.
bool TakeDueTimer(MSG& out, HWND hwnd, bool remove);
// When the next timer falls due; false when there is no timer.
bool NextTimerDue(DWORD& due);
// WM_TIMER that carries a timer procedure: calls it when a live timer has that procedure and
// says whether the message was one of these.
bool DispatchTimerProc(const MSG& msg);
// Kills the timers of a window that is going.
void KillWindowTimers(HWND hwnd);

}  // namespace winsys
