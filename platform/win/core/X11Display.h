// The display of an X11 desktop, reached through xcb: each top-level window is an X window at
// its place and size showing the pixels of the window's surface, and pointer, keyboard, focus
// and close requests from the server become the window system's input.
#pragma once

#include "win/core/DisplayBackend.h"

#include <memory>
#include <string>

namespace winsys {

class X11Display : public DisplayBackend {
public:
    // Connects to the named display (empty: the one in DISPLAY); throws CDisplayException when
    // no connection can be made.
    explicit X11Display(const std::string& name = std::string());
    ~X11Display() override;
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    // Throws CDisplayException once the connection to the server is lost.
    bool WaitForInput(DWORD timeout) override;
    void WindowCreated(HWND top) override;
    void WindowMoved(HWND top, const RECT& rect) override;
    void WindowShown(HWND top, bool visible) override;
    void WindowActivated(HWND top) override;
    void WindowDestroyed(HWND top) override;
    void Present(HWND top, const RECT& changed) override;
    SIZE ScreenSize() const override;
    void GrabPointer(HWND capture) override;
    bool TypedText(const MSG& keyDown, std::u16string& text) override;
    int ScreenDpi() const override;
    // The desktop's CLIPBOARD selection.
    ClipboardStore& Clipboard() override;

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

}  // namespace winsys
