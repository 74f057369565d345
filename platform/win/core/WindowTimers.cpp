// SetTimer and KillTimer: timers of windows and of the thread on the input clock.
#include "win/core/WindowTimers.h"

#include "win/core/WindowObject.h"

#include <algorithm>
#include <vector>

namespace winsys {

namespace {

// Keeps the timers in one list and turns them into WM_TIMER on request; nothing here fires by
// itself. TakeDueTimer builds the message for the timer that fell due first and restarts its
// period when asked to remove it, and DispatchTimerProc then runs the procedure such a message
// carries. Times are 32-bit values of State::clock and are compared by signed difference, so their
// order survives a wrap of the clock.
struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    DWORD due = 0;
    TIMERPROC proc = nullptr;
};

std::vector<Timer>& Timers()
{
    static std::vector<Timer> timers;
    return timers;
}

// The first thread timer id; window timers keep the ids their windows gave them.
constexpr UINT_PTR kFirstThreadTimerId = 0x7F00;

DWORD Now()
{
    return GetState().clock;
}

// Whether a time lies at or before now, across the wrap of the 32-bit clock.
bool IsDue(DWORD due)
{
    // With the clock at 5 and due at 0xFFFFFFFB the difference is 10, so the timer is due although
    // its number is larger.
    return static_cast<LONG>(Now() - due) >= 0;
}

std::vector<Timer>::iterator FindTimer(HWND hwnd, UINT_PTR id)
{
    return std::find_if(Timers().begin(), Timers().end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

UINT_PTR NewThreadTimerId()
{
    UINT_PTR id = kFirstThreadTimerId;
    while (FindTimer(nullptr, id) != Timers().end()) {
        ++id;
    }
    return id;
}

bool IsFor(const Timer& t, HWND hwnd)
{
    return hwnd == nullptr || t.hwnd == hwnd || (t.hwnd != nullptr && IsChild(hwnd, t.hwnd));
}

}  // namespace

bool TakeDueTimer(MSG& out, HWND hwnd, bool remove)
{
    auto first = Timers().end();
    for (auto it = Timers().begin(); it != Timers().end(); ++it) {
        if (IsFor(*it, hwnd) && IsDue(it->due) &&
            (first == Timers().end() || static_cast<LONG>(it->due - first->due) < 0)) {
            first = it;
        }
    }
    if (first == Timers().end()) {
        return false;
    }
    const State& state = GetState();
    out = MSG{first->hwnd, WM_TIMER, first->id, reinterpret_cast<LPARAM>(first->proc), state.clock, state.cursor};
    if (remove) {
        // Counted from now, not from the old due time: a 100 ms timer due at 1000 and taken at
        // 1350 is next due at 1450, and the missed periods are dropped.
        first->due = Now() + first->elapse;
    }
    return true;
}

bool NextTimerDue(DWORD& due)
{
    if (Timers().empty()) {
        return false;
    }
    auto soonest = std::min_element(Timers().begin(), Timers().end(), [](const Timer& a, const Timer& b) {
        return static_cast<LONG>(a.due - b.due) < 0;
    });
    due = soonest->due;
    return true;
}

bool DispatchTimerProc(const MSG& msg)
{
    if (msg.message != WM_TIMER || msg.lParam == 0) {
        return false;
    }
    // Only a procedure that a live timer holds is called: the message may have been posted by anyone.
    auto it = FindTimer(msg.hwnd, static_cast<UINT_PTR>(msg.wParam));
    if (it != Timers().end() && reinterpret_cast<LPARAM>(it->proc) == msg.lParam) {
        // Copied first, since the procedure may set or kill timers and so invalidate the iterator.
        TIMERPROC proc = it->proc;
        proc(msg.hwnd, WM_TIMER, msg.wParam, Now());
    }
    // A message whose timer is gone still counts as handled, so it is swallowed.
    return true;
}

void KillWindowTimers(HWND hwnd)
{
    std::erase_if(Timers(), [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace winsys

using namespace winsys;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    if (hwnd != nullptr && !IsWindow(hwnd)) {
        return 0;
    }
    auto it = FindTimer(hwnd, id);
    if (hwnd == nullptr && it == Timers().end()) {
        id = NewThreadTimerId();
    }
    // The upper limit, 0x7FFFFFFF, keeps a new due time in the future under the signed comparison;
    // an elapse of 0 becomes 10.
    elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    const Timer timer{hwnd, id, elapse, Now() + elapse, proc};
    if (it != Timers().end()) {
        *it = timer;
    } else {
        Timers().push_back(timer);
    }
    // Zero would mean failure, so a window timer with id 0 reports 1 while it stays stored, and
    // can be killed, under 0.
    return hwnd != nullptr && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto it = FindTimer(hwnd, id);
    if (it == Timers().end()) {
        return FALSE;
    }
    Timers().erase(it);
    return TRUE;
}

DWORD GetTickCount()
{
    return Now();
}
