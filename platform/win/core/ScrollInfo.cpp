// The scroll-bar API: the range, page and position of a scroll-bar control, which keeps them
// itself (SBM_SETSCROLLINFO, SBM_GETSCROLLINFO).
#include "base/WinError.h"
#include "win/core/WinUser.h"

namespace {

bool IsControlBar(HWND hwnd, int bar, const void* info)
{
    if (bar == SB_CTL && IsWindow(hwnd) && info != nullptr) {
        return true;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

} // namespace

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (!IsControlBar(hwnd, bar, info)) {
        return 0;
    }
    return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(info)));
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    if (!IsControlBar(hwnd, bar, info)) {
        return FALSE;
    }
    return static_cast<BOOL>(SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}
