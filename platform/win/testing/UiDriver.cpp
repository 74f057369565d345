/*
 * Plays the part of a user for tests: handles come from lookups, input goes in through the Input
 * functions, and the queue is pumped so that handlers run before control returns. A lookup that
 * finds nothing leaves a note in one static string shared by all lookups, and an action or query
 * given the null handle throws std::logic_error with that note. Mouse gestures are put together
 * from a move, a press and a release, with a pump after each so that the program reacts to one
 * before the next.
 */
#include "win/testing/UiDriver.h"

#include "win/afx/CWnd.h"
#include "win/core/ScrollBars.h"
#include "win/core/SystemInput.h"
#include "win/core/WindowPainting.h"
#include "win/core/WindowTimers.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace {

bool TextIs(HWND hwnd, LPCWSTR text)
{
    return UiDriver::GetText(hwnd) == CString(text);
}

// Goes through the top-level windows from the top of the z-order down, so the first visible match
// is the topmost.
HWND FindTop(bool (*matches)(HWND, LPCWSTR), LPCWSTR what)
{
    for (HWND top = ::FindWindowExW(nullptr, nullptr, nullptr, nullptr); top != nullptr;
         top = ::FindWindowExW(nullptr, top, nullptr, nullptr)) {
        if (::IsWindowVisible(top) && matches(top, what)) {
            return top;
        }
    }
    return nullptr;
}

bool ClassIs(HWND hwnd, LPCWSTR className)
{
    WCHAR name[256] = {};
    ::GetClassNameW(hwnd, name, 256);
    return CString(name).CompareNoCase(className) == 0;
}

// What the last lookup that found nothing looked for, so that an action on the null it returned
// can name it; empty after a lookup that found its window.
std::string& LastMiss()
{
    static std::string miss;
    return miss;
}

HWND NoteLookup(HWND found, const std::string& what)
{
    LastMiss() = found != nullptr ? std::string() : what;
    return found;
}

std::string CaptionOf(HWND hwnd)
{
    // FindControl and FindControlByText build their note even for a null or dead parent, so this
    // answers with words where GetText would throw.
    if (!::IsWindow(hwnd)) {
        return "a window that is not there";
    }
    CString text;
    CWnd(hwnd).GetWindowText(text);
    return "\"" + text.ToUtf8() + "\"";
}

// Fails an action whose window is not there, naming what was looked for when known.
HWND Require(HWND hwnd, const char* action, bool liveOnly = true)
{
    // A null handle fails in either mode. With liveOnly false a handle whose window has been
    // destroyed passes, which lets IsVisible, IsEnabled and IsFocused be asked about a window that
    // has closed.
    if (hwnd != nullptr && (!liveOnly || ::IsWindow(hwnd))) {
        return hwnd;
    }
    std::string what = hwnd != nullptr      ? "the window is gone"
                       : LastMiss().empty() ? "no window (null handle)"
                                            : LastMiss() + " is not there";
    throw std::logic_error(std::string("UiDriver::") + action + ": " + what);
}

// Tests a child before its own children, and those before the next sibling, so the first match in
// that order wins where several share an id or text. The value travels as an INT_PTR, an id or a
// text pointer, because a plain function pointer cannot carry captures.
HWND FindDescendant(HWND parent, bool (*matches)(HWND, INT_PTR), INT_PTR what)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (matches(child, what)) {
            return child;
        }
        if (HWND deeper = FindDescendant(child, matches, what); deeper != nullptr) {
            return deeper;
        }
    }
    return nullptr;
}

}  // namespace

HWND UiDriver::FindWindowByCaption(LPCWSTR caption)
{
    return NoteLookup(FindTop(&TextIs, caption), "window \"" + CString(caption).ToUtf8() + "\"");
}

HWND UiDriver::FindWindowByClass(LPCWSTR className)
{
    return NoteLookup(FindTop(&ClassIs, className), "window of class " + CString(className).ToUtf8());
}

HWND UiDriver::FindControl(HWND parent, int id)
{
    HWND found = FindDescendant(
        parent, [](HWND h, INT_PTR wanted) { return ::GetDlgCtrlID(h) == static_cast<int>(wanted); }, id);
    return NoteLookup(found, "control " + std::to_string(id) + " in " + CaptionOf(parent));
}

HWND UiDriver::FindControlByText(HWND parent, LPCWSTR text)
{
    HWND found = FindDescendant(
        parent, [](HWND h, INT_PTR wanted) { return TextIs(h, reinterpret_cast<LPCWSTR>(wanted)); },
        reinterpret_cast<INT_PTR>(text));
    return NoteLookup(found, "control \"" + CString(text).ToUtf8() + "\" in " + CaptionOf(parent));
}

HWND UiDriver::Find(LPCWSTR caption, int id)
{
    HWND top = FindWindowByCaption(caption);
    // Skipping FindControl when the window is missing keeps the note on the caption, which is the
    // real miss.
    return top != nullptr ? FindControl(top, id) : nullptr;
}

POINT UiDriver::CentreOf(HWND hwnd)
{
    RECT r{};
    ::GetClientRect(hwnd, &r);
    return POINT{(r.right - r.left) / 2, (r.bottom - r.top) / 2};
}

void UiDriver::Click(HWND target)
{
    Click(target, CentreOf(Require(target, "Click")));
}

void UiDriver::Click(HWND target, POINT client, UINT button)
{
    // Checking here makes the error name Click and not MouseDown. MouseUp takes no target, since
    // the press has been pumped by then and its handlers may have destroyed the window.
    MouseDown(Require(target, "Click"), client, button);
    MouseUp(button);
}

void UiDriver::DoubleClick(HWND target)
{
    DoubleClick(target, CentreOf(Require(target, "DoubleClick")));
}

void UiDriver::DoubleClick(HWND target, POINT client)
{
    Click(target, client);
    Click(target, client);
}

void UiDriver::MouseDown(HWND target, POINT client, UINT button)
{
    // The button event carries no position, so the pointer has to be there first.
    MoveMouse(Require(target, "MouseDown"), client);
    InputMouseButton(button, true);
    Pump();
}

void UiDriver::MouseUp(UINT button)
{
    InputMouseButton(button, false);
    Pump();
}

void UiDriver::TurnWheel(HWND target, POINT client, int notches)
{
    MoveMouse(target, client);
    InputMouseWheel(notches * WHEEL_DELTA);
    Pump();
}

void UiDriver::MoveMouse(HWND target, POINT client)
{
    ::ClientToScreen(Require(target, "MoveMouse"), &client);
    MoveMouseTo(client);
}

void UiDriver::MoveMouseTo(POINT screen)
{
    InputMouseMove(screen);
    Pump();
}

void UiDriver::TurnWheel(HWND target, int notches)
{
    TurnWheel(target, CentreOf(Require(target, "TurnWheel")), notches);
}

bool UiDriver::ClickScrollBar(HWND hwnd, int bar, int part)
{
    if (!PressScrollBar(hwnd, bar, part)) {
        return false;
    }
    MouseUp();
    return true;
}

bool UiDriver::PressScrollBar(HWND hwnd, int bar, int part)
{
    RECT r{};
    if (!winsys::ScrollBarPartRect(Require(hwnd, "PressScrollBar"), bar, part, r)) {
        return false;
    }
    MoveMouseTo(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    InputMouseButton(VK_LBUTTON, true);
    Pump();
    return true;
}

bool UiDriver::DragThumb(HWND hwnd, int bar, int pixels)
{
    RECT r{};
    if (!winsys::ScrollBarPartRect(Require(hwnd, "DragThumb"), bar, SB_THUMBTRACK, r)) {
        return false;
    }
    const bool vertical = bar == SB_VERT || (bar == SB_CTL && (::GetWindowLongPtrW(hwnd, GWL_STYLE) & SBS_VERT) != 0);
    POINT from{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    MoveMouseTo(from);
    InputMouseButton(VK_LBUTTON, true);
    Pump();
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step) {
        // Each position is reckoned from the start, so rounding does not add up and the last step
        // lands on pixels exactly: 10 gives 2, 5, 7 and 10.
        const int along = pixels * step / kSteps;
        MoveMouseTo(vertical ? POINT{from.x, from.y + along} : POINT{from.x + along, from.y});
    }
    MouseUp();
    return true;
}

// The right and bottom of a RECT lie just outside it, hence the - 1: a window from 0 to 200 is
// gripped at 199. Other hit codes, HTCAPTION among them, give a point 8 pixels below the top edge,
// at mid-width.
static POINT EdgePoint(const RECT& r, int hit)
{
    LONG midX = (r.left + r.right) / 2;
    LONG midY = (r.top + r.bottom) / 2;
    switch (hit) {
    case HTLEFT: return {r.left, midY};
    case HTRIGHT: return {r.right - 1, midY};
    case HTTOP: return {midX, r.top};
    case HTBOTTOM: return {midX, r.bottom - 1};
    case HTTOPLEFT: return {r.left, r.top};
    case HTTOPRIGHT: return {r.right - 1, r.top};
    case HTBOTTOMLEFT: return {r.left, r.bottom - 1};
    case HTBOTTOMRIGHT: return {r.right - 1, r.bottom - 1};
    default: return {midX, r.top + 8};
    }
}

void UiDriver::DragFrame(HWND top, int hit, int dx, int dy)
{
    RECT r{};
    ::GetWindowRect(Require(top, "DragFrame"), &r);
    POINT start = EdgePoint(r, hit);
    MoveMouseTo(start);
    InputMouseButton(VK_LBUTTON, true);
    Pump();
    MoveMouseTo(POINT{start.x + dx, start.y + dy});
    MouseUp();
}

void UiDriver::ClickCaptionButton(HWND top, int hit)
{
    RECT button{};
    if (!winsys::CaptionButtonRect(Require(top, "ClickCaptionButton"), hit, button)) {
        throw std::logic_error("UiDriver::ClickCaptionButton: " + CaptionOf(top) + " has no such caption button");
    }
    // The button's rectangle counts from the window's corner, so the window's screen position is
    // added: 170 to 190 in a window at 100 gives x = 280.
    RECT window = GetScreenRect(top);
    MoveMouseTo(POINT{window.left + (button.left + button.right) / 2, window.top + (button.top + button.bottom) / 2});
    InputMouseButton(VK_LBUTTON, true);
    Pump();
    MouseUp();
}

void UiDriver::KeyDown(UINT virtualKey)
{
    InputKey(virtualKey, true);
    Pump();
}

void UiDriver::KeyUp(UINT virtualKey)
{
    InputKey(virtualKey, false);
    Pump();
}

void UiDriver::PressKey(UINT virtualKey, bool shift, bool control, bool alt)
{
    const std::pair<bool, UINT> modifiers[] = {{shift, VK_SHIFT}, {control, VK_CONTROL}, {alt, VK_MENU}};
    // Modifiers go down before the key and come up after it, so the key is handled while they are
    // held; the last Pump deals with their release.
    for (const auto& [held, key] : modifiers) {
        if (held) {
            InputKey(key, true);
        }
    }
    KeyDown(virtualKey);
    KeyUp(virtualKey);
    for (const auto& [held, key] : modifiers) {
        if (held) {
            InputKey(key, false);
        }
    }
    Pump();
}

void UiDriver::TypeText(LPCWSTR text)
{
    for (const WCHAR* p = text; p != nullptr && *p != 0; ++p) {
        InputChar(*p);
        Pump();
    }
}

void UiDriver::ActivateApp(BOOL active)
{
    InputActivateApp(active);
    Pump();
}

CString UiDriver::GetText(HWND hwnd)
{
    CString text;
    CWnd(Require(hwnd, "GetText")).GetWindowText(text);
    return text;
}

BOOL UiDriver::IsVisible(HWND hwnd)
{
    return ::IsWindowVisible(Require(hwnd, "IsVisible", false));
}

BOOL UiDriver::IsEnabled(HWND hwnd)
{
    return ::IsWindowEnabled(Require(hwnd, "IsEnabled", false));
}

BOOL UiDriver::IsFocused(HWND hwnd)
{
    return ::GetFocus() == Require(hwnd, "IsFocused", false);
}

UINT UiDriver::GetCheck(HWND hwnd)
{
    return static_cast<UINT>(::SendMessageW(Require(hwnd, "GetCheck"), BM_GETCHECK, 0, 0));
}

RECT UiDriver::GetScreenRect(HWND hwnd)
{
    RECT r{};
    ::GetWindowRect(Require(hwnd, "GetScreenRect"), &r);
    return r;
}

RECT UiDriver::GetClientRectOf(HWND hwnd)
{
    RECT r{};
    ::GetClientRect(Require(hwnd, "GetClientRectOf"), &r);
    return r;
}

void UiDriver::Pump()
{
    AfxPumpUntilIdle();
}

void UiDriver::Wait(DWORD milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    Pump();
    DWORD due = 0;
    // Tick counts wrap, so times are compared by the sign of their difference. With the clock at
    // 0xFFFFFFF0 and 100 ms to wait, end is 0x54; a timer due at 0x10 leaves 0x44, which is not
    // negative, and is still served.
    while (winsys::NextTimerDue(due) && static_cast<LONG>(end - due) >= 0) {
        const DWORD now = GetTickCount();
        // Without this way out the loop would go round for ever with waits of 0.
        if (static_cast<LONG>(due - now) <= 0 && !PeekMessageW(nullptr, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE)) {
            break;  // due but not to be had: nothing more can fire
        }
        InputWait(static_cast<LONG>(due - now) > 0 ? due - now : 0);
        Pump();
    }
    // Spends what the timers left over: Wait(100) with a timer every 30 ms stops at 30, 60 and 90
    // and then waits 10.
    InputWait(end - GetTickCount());
    Pump();
}

void UiDriver::OnNextModal(ModalScriptFn script)
{
    AfxAttachModalScript(std::move(script));
}

void UiDriver::PressButton(HWND dialog, int id)
{
    // A missing button leaves a note in FindControl and a null for Click, whose error then names
    // the id and the dialog's caption.
    Click(FindControl(Require(dialog, "PressButton"), id));
}
