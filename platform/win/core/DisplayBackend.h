// The display the window system runs on: where input and the passing of time come from, and
// where top-level windows and the pixels painted into them go. The core tells the back end in use
// what happens to top-level windows and asks it to wait; the headless back end is the default,
// and a back end for a real display implements the same interface.
#pragma once

#include "win/core/WinUser.h"

#include <string>

namespace winsys {

class ClipboardStore;

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;

    // Waits until input may have arrived or, with a timer pending, until timeout milliseconds
    // have passed (INFINITE without a timer). False when nothing can ever arrive: the queue
    // stays as it is and waiting again is pointless.
    virtual bool WaitForInput(DWORD timeout) = 0;

    // Top-level windows: made (still hidden), moved or sized (rect in screen coordinates), shown
    // or hidden, made the active window (null when none is), and destroyed.
    virtual void WindowCreated(HWND top) = 0;
    virtual void WindowMoved(HWND top, const RECT& rect) = 0;
    virtual void WindowShown(HWND top, bool visible) = 0;
    virtual void WindowActivated(HWND top) = 0;
    virtual void WindowDestroyed(HWND top) = 0;
    // Painting changed this part of the top-level window's picture (window coordinates).
    virtual void Present(HWND top, const RECT& changed) = 0;

    // The screen's size in pixels.
    virtual SIZE ScreenSize() const = 0;
    // The pointer goes to the window system alone while a window has the capture (null: released).
    virtual void GrabPointer(HWND capture) = 0;
    // The text that the key press of keyDown (a WM_KEYDOWN or WM_SYSKEYDOWN it posted) typed in
    // the user's keyboard layout; false when the display does not know it and the key's own
    // character stands.
    virtual bool TypedText(const MSG& keyDown, std::u16string& text)
    {
        (void)keyDown;
        (void)text;
        return false;
    }
    // The screen's density in dots per inch; 0 when the display does not tell.
    virtual int ScreenDpi() const { return 0; }
    // What the clipboard holds; by default a store of the process's own, which no other program
    // sees.
    virtual ClipboardStore& Clipboard();
};

// The back end in use.
DisplayBackend& Display();
// Puts a back end in place (null: the headless one again) and takes the screen size from it;
// returns the back end that was in place. The caller keeps ownership.
DisplayBackend* SetDisplay(DisplayBackend* display);
// Puts the X11 back end in place, with the density it reports, when the display setting says
// "x11", or when it does not say "headless" and DISPLAY is set; true when it did. Programs for a
// person call this once at start-up (the host does); test programs never do, so that they stay
// headless whatever their environment holds. Throws CDisplayException when the X11 display was
// asked for and cannot be opened.
bool UseDesktopDisplay();

}  // namespace winsys
