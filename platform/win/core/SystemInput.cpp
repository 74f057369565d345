// Turns input into queued mouse and keyboard messages.
#include "win/core/SystemInput.h"

#include "win/core/ScrollBars.h"
#include "win/core/WindowMetrics.h"
#include "win/core/WindowObject.h"
#include "win/core/WindowSizing.h"

#include <cstdlib>

namespace winsys {

namespace {

// The latest press that may become the first half of a double click. PostClientMouse clears valid
// once the pair is made, so of three quick presses the second is a double click and the third is a
// plain press that starts a new pair.
struct LastClick {
    HWND hwnd = nullptr;
    DWORD time = 0;
    POINT pt{};
    UINT message = 0;
    bool valid = false;
};

LastClick g_lastClick;

// Asks every ancestor too, because a child of a disabled window can itself still be enabled. Null
// passes, as the loop then has nothing to check.
bool EnabledChain(HWND hwnd)
{
    for (HWND h = hwnd; h != nullptr; h = GetAncestor(h, GA_PARENT)) {
        if (!IsWindowEnabled(h)) {
            return false;
        }
    }
    return true;
}

// InputMouseButton updates the key table before it routes, so a press carries its own MK_ bit and
// a release no longer does.
WPARAM MouseKeyFlags()
{
    const State& s = GetState();
    WPARAM flags = 0;
    flags |= (s.keys[VK_LBUTTON] & 0x80) != 0 ? MK_LBUTTON : 0;
    flags |= (s.keys[VK_RBUTTON] & 0x80) != 0 ? MK_RBUTTON : 0;
    flags |= (s.keys[VK_SHIFT] & 0x80) != 0 ? MK_SHIFT : 0;
    flags |= (s.keys[VK_CONTROL] & 0x80) != 0 ? MK_CONTROL : 0;
    flags |= (s.keys[VK_MBUTTON] & 0x80) != 0 ? MK_MBUTTON : 0;
    return flags;
}

// Right and bottom edges lie outside: a rectangle from 0 to 10 holds 0 to 9, so neighbours do not
// both claim a pixel.
bool Contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The deepest visible, enabled child under the pointer, in z-order, passing over windows that
// are transparent to the mouse (group boxes, labels) to those beneath them.
HWND ChildTarget(HWND parent, POINT pt, LRESULT& hit)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        if (!IsWindowVisible(child) || !IsWindowEnabled(child) || !Contains(r, pt)) {
            continue;
        }
        // Descendants are asked before the child itself, and each WM_NCHITTEST overwrites hit, so
        // on return it holds the answer of the window returned.
        if (HWND deeper = ChildTarget(child, pt, hit); deeper != nullptr) {
            return deeper;
        }
        hit = SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
        if (hit != HTTRANSPARENT) {
            return child;
        }
    }
    return nullptr;
}

// The window under the pointer that takes mouse input, and its hit-test code.
HWND HitTarget(POINT pt, LRESULT& hit)
{
    HWND top = WindowFromPoint(pt);
    top = top != nullptr ? GetAncestor(top, GA_ROOT) : nullptr;
    if (top == nullptr) {
        return nullptr;
    }
    if (HWND child = ChildTarget(top, pt, hit); child != nullptr) {
        return child;
    }
    // Asked afresh, since hit may still hold HTTRANSPARENT from a child that was passed over.
    hit = SendMessageW(top, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    return top;
}

// The double-click message of a button press; 0 for presses that never make one.
UINT DoubleClickOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN: return WM_LBUTTONDBLCLK;
    case WM_MBUTTONDOWN: return WM_MBUTTONDBLCLK;
    default: return 0;
    }
}

// A second press of the same button on the same window, soon and near enough to the first.
bool IsDoubleClick(HWND target, UINT message)
{
    const State& s = GetState();
    if (DoubleClickOf(message) == 0 || (Get(target).cls->info.style & CS_DBLCLKS) == 0 || !g_lastClick.valid ||
        g_lastClick.message != message) {
        return false;
    }
    return g_lastClick.hwnd == target && s.clock - g_lastClick.time <= static_cast<DWORD>(kDoubleClickTime) &&
           std::abs(s.cursor.x - g_lastClick.pt.x) <= DoubleClickDistance() &&
           std::abs(s.cursor.y - g_lastClick.pt.y) <= DoubleClickDistance();
}

void PostClientMouse(HWND target, UINT message)
{
    const State& s = GetState();
    POINT local = s.cursor;
    ScreenToClient(target, &local);
    if (IsDoubleClick(target, message)) {
        message = DoubleClickOf(message);
        g_lastClick.valid = false;
    } else if (DoubleClickOf(message) != 0) {
        // A press that fails the double-click test replaces the record, so it can be the first of
        // a new pair. Right presses, moves and releases leave the record alone.
        g_lastClick = LastClick{target, s.clock, s.cursor, message, true};
    }
    PostMessageW(target, message, MouseKeyFlags(), MAKELPARAM(local.x, local.y));
}

void PostNonClientMouse(HWND target, UINT message, LRESULT hit)
{
    // The difference wraps as unsigned and wraps back when added: 0x0201 + (0x00A0 - 0x0200) is
    // 0x00A1, WM_NCLBUTTONDOWN.
    static constexpr UINT kOffset = WM_NCMOUSEMOVE - WM_MOUSEMOVE;
    if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
        POINT pt = GetState().cursor;
        PostMessageW(target, message + kOffset, static_cast<WPARAM>(hit), MAKELPARAM(pt.x, pt.y));
    }
}

void ActivateOnClick(HWND target)
{
    HWND root = GetAncestor(target, GA_ROOT);
    if (root != GetActiveWindow() && IsWindowEnabled(root)) {
        SetActiveWindow(root);
    }
}

void RouteMouse(UINT message)
{
    State& s = GetState();
    // A drag gets the first claim, then a scroll bar; a message that either takes goes no further,
    // not even to the window with the capture.
    if (TrackDrag(message, s.cursor) || TrackScrollBar(message, s.cursor)) {
        return;
    }
    if (s.capture != nullptr) {
        PostClientMouse(s.capture, message);
        return;
    }
    LRESULT hit = HTNOWHERE;
    HWND target = HitTarget(s.cursor, hit);
    if (target == nullptr || !EnabledChain(target)) {
        return;
    }
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
        // Activation is called at once while the press is only queued, so it comes before the
        // target handles the press.
        ActivateOnClick(target);
    }
    if (hit == HTCLIENT) {
        PostClientMouse(target, message);
    } else {
        PostNonClientMouse(target, message, hit);
    }
}

}  // namespace

}  // namespace winsys

using namespace winsys;

void InputMouseMove(POINT screen)
{
    State& s = GetState();
    s.cursor = screen;
    ++s.clock;
    RouteMouse(WM_MOUSEMOVE);
}

void InputMouseButton(UINT button, bool down)
{
    State& s = GetState();
    ++s.clock;
    s.keys[button & 0xFF] = down ? 0x80 : 0;
    UINT pressed = button == VK_LBUTTON ? WM_LBUTTONDOWN : button == VK_MBUTTON ? WM_MBUTTONDOWN : WM_RBUTTONDOWN;
    // Each button's release follows its press in the message numbers.
    RouteMouse(down ? pressed : pressed + 1);
}

void InputKey(UINT virtualKey, bool down)
{
    State& s = GetState();
    ++s.clock;
    BYTE& k = s.keys[virtualKey & 0xFF];
    bool wasDown = (k & 0x80) != 0;
    // Bit 0x80 means held and bit 0 is the toggle, which flips only on a press from the released
    // state. From 0, a press gives 0x81, a repeat keeps 0x81, the release leaves 1 and the next
    // press gives 0x80.
    k = static_cast<BYTE>(down ? (0x80 | ((k & 1) ^ (wasDown ? 0 : 1))) : (k & 1));
    HWND target = s.focus != nullptr ? s.focus : s.active;
    if (target == nullptr) {
        return;
    }
    // With Alt held (and for Alt itself) keys are system keys, as for menus and mnemonics.
    bool alt = (s.keys[VK_MENU] & 0x80) != 0 || virtualKey == VK_MENU;
    // Repeat count 1, bit 30 for a key that was already down, bits 30 and 31 for a release, bit 29
    // for Alt. Without Alt a repeated press gives 0x40000001 and a release 0xC0000001.
    LPARAM lParam = 1 | (wasDown ? (1L << 30) : 0) | (down ? 0 : static_cast<LPARAM>(3UL << 30)) |
                    (alt ? (1L << 29) : 0);
    UINT message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    PostMessageW(target, message, virtualKey, lParam);
}

void InputMouseWheel(int delta)
{
    State& s = GetState();
    ++s.clock;
    LRESULT hit = HTNOWHERE;
    HWND target = s.capture != nullptr ? s.capture : HitTarget(s.cursor, hit);
    if (target == nullptr || !EnabledChain(target)) {
        target = s.focus;
    }
    if (target != nullptr) {
        // Narrowing to short and WORD keeps the sign in the high word: -120 travels as 0xFF88. The
        // position stays in screen coordinates.
        PostMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeyFlags(), static_cast<WORD>(static_cast<short>(delta))),
                     MAKELPARAM(s.cursor.x, s.cursor.y));
    }
}

void InputChar(WCHAR ch)
{
    State& s = GetState();
    ++s.clock;
    HWND target = s.focus != nullptr ? s.focus : s.active;
    if (target != nullptr) {
        PostMessageW(target, WM_CHAR, ch, 1);
    }
}

void InputActivateApp(BOOL active)
{
    State& s = GetState();
    static HWND s_lastActive = nullptr;
    // A copy, because handlers of the messages below can create or destroy windows and so change
    // the list being walked.
    std::vector<HWND> tops = s.topLevel;
    if (!active) {
        s_lastActive = s.active;
        SetActiveWindow(nullptr);
    }
    for (HWND top : tops) {
        SendMessageW(top, WM_ACTIVATEAPP, active, 0);
    }
    if (!active) {
        SetFocus(nullptr);
    } else if (IsWindow(s_lastActive)) {
        // Done after the loop, so windows hear WM_ACTIVATEAPP before one becomes active; on
        // deactivation the active window is cleared before the loop.
        SetActiveWindow(s_lastActive);
    }
}

void InputWait(DWORD milliseconds)
{
    GetState().clock += milliseconds;
}

BOOL GetCursorPos(LPPOINT point)
{
    if (point == nullptr) {
        return FALSE;
    }
    *point = GetState().cursor;
    return TRUE;
}

// Moves the pointer without a WM_MOUSEMOVE or a clock tick, unlike InputMouseMove.
BOOL SetCursorPos(int x, int y)
{
    GetState().cursor = {x, y};
    return TRUE;
}
