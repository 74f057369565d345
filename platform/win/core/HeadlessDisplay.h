// The display of a process without a screen: no input ever arrives from it, so waiting ends at
// once with nothing, and what it is told of windows and pixels goes nowhere (the pictures stay
// in the windows' surfaces, where snapshots read them).
#pragma once

#include "win/core/DisplayBackend.h"

namespace winsys {

class HeadlessDisplay : public DisplayBackend {
public:
    bool WaitForInput(DWORD) override { return false; }
    void WindowCreated(HWND) override {}
    void WindowMoved(HWND, const RECT&) override {}
    void WindowShown(HWND, bool) override {}
    void WindowActivated(HWND) override {}
    void WindowDestroyed(HWND) override {}
    void Present(HWND, const RECT&) override {}
    SIZE ScreenSize() const override { return SIZE{1280, 1024}; }
    void GrabPointer(HWND) override {}
};

}  // namespace winsys
