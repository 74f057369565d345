// Internal: the window system's own record of each window and of the input state.
// Only platform/win includes this; everything else goes through the handle API.
#pragma once

#include "win/core/WinUser.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace winsys {

// A zero-terminated text as a string; null is empty.
inline std::u16string TextOf(LPCWSTR text)
{
    return text != nullptr ? std::u16string(text) : std::u16string();
}

struct WindowClass {
    std::u16string name;
    WNDCLASSW info{};
};

struct Window {
    HWND handle = nullptr;
    const WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    std::u16string text;
    DWORD style = 0;
    DWORD scrollBarStyles = 0;  // WS_VSCROLL and WS_HSCROLL as created: the bars a control may show
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    LONG_PTR msgResult = 0;
    HWND parent = nullptr;           // children: the parent; top-level windows: none
    HWND owner = nullptr;            // top-level windows: the owner
    HWND lastActivePopup = nullptr;  // the window of this one's owner group that was active last
    std::vector<HWND> children;      // z-order, topmost first
    RECT rect{};                     // window rectangle in the parent's client coordinates (screen for top-level)
    RECT update{};                   // pending update region, client coordinates
    RECT restore{};                  // window rectangle to return to from maximised or minimised
    bool needsPaint = false;
    bool needsErase = false;
    bool needsFrame = false;
    bool redraw = true;
    bool destroying = false;
    bool created = false;
    HFONT font = nullptr;
};

struct State {
    std::map<std::u16string, std::unique_ptr<WindowClass>> classes;  // keyed by lower-case name
    std::map<UINT_PTR, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevel;  // z-order, topmost first
    UINT_PTR nextHandle = 0x10000;
    std::deque<MSG> queue;
    bool quitPosted = false;
    int quitCode = 0;
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;
    POINT cursor{};
    DWORD lastPos = 0;
    LONG lastTime = 0;
    DWORD clock = 0;
    BYTE keys[256]{};
    int sendDepth = 0;     // window procedures running for SendMessage, nested
    int postedDepth = -1;  // the depth at which the procedure for the dispatched posted message runs
    // Called with a new window before its first message, so that a class-library object can attach.
    std::function<void(HWND)> createHook;
};

State& GetState();
// The record for a live handle, or null.
Window* Find(HWND hwnd);
// The record for a live handle; throws on a dead one (internal callers only).
Window& Get(HWND hwnd);

// Size of the frame and caption around the client area of a window with these styles.
RECT FrameInsets(DWORD style, DWORD exStyle);
// Client-area origin of a window in screen coordinates.
POINT ClientOrigin(const Window& w);
// Default handling of position changes: tracking limits, then WM_MOVE and WM_SIZE.
LRESULT DefWindowPosChanging(HWND hwnd, WINDOWPOS& pos);
LRESULT DefWindowPosChanged(HWND hwnd, const WINDOWPOS& pos);
// Whether the window procedure that runs now was called for a posted message that
// DispatchMessage delivers (rather than for one sent to it).
bool InPostedMessage();

// Registers the dialog class, then runs every class registrar, before the first class lookup.
void EnsureSystemClasses();
// Adds a function that registers the window classes of a layer above the core; it runs with the
// first class lookup (at once when that has passed).
void AddSystemClassRegistrar(void (*registrar)());

LRESULT DefDlgProcW(HWND, UINT, WPARAM, LPARAM);

}  // namespace winsys
