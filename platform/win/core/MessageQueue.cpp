// Sent and posted messages, the queue, default handling, focus, capture and activation.
#include "win/core/DisplayBackend.h"
#include "win/core/ScrollBars.h"
#include "win/core/WindowIcons.h"
#include "win/core/WindowMetrics.h"
#include "win/core/WindowObject.h"
#include "win/core/WindowPainting.h"
#include "win/core/WindowSizing.h"
#include "win/core/WindowTimers.h"

#include "base/ScopeExit.h"
#include "base/WinError.h"

#include <algorithm>

namespace winsys {

// True while the window procedure called directly by DispatchMessageW runs. A message sent from
// inside it raises sendDepth above postedDepth, so the answer is false until that send returns.
bool InPostedMessage()
{
    const State& state = GetState();
    return state.sendDepth == state.postedDepth;
}

static bool Accepts(const MSG& m, HWND hwnd, UINT filterMin, UINT filterMax)
{
    bool windowOk = hwnd == nullptr || m.hwnd == hwnd || IsChild(hwnd, m.hwnd);
    // A range of 0 to 0 means no filter; otherwise both ends are included.
    bool rangeOk = (filterMin == 0 && filterMax == 0) || (m.message >= filterMin && m.message <= filterMax);
    return windowOk && rangeOk;
}

static DWORD PackPoint(POINT p)
{
    // Each coordinate keeps its low 16 bits, so (-1, 5) becomes 0x0005FFFF. Readers must
    // sign-extend the halves to get negative positions back.
    return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

static void NoteRetrieved(const MSG& m)
{
    State& state = GetState();
    state.lastPos = PackPoint(m.pt);
    state.lastTime = static_cast<LONG>(m.time);
}

static bool TakePosted(MSG& out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove)
{
    State& state = GetState();
    // Takes the oldest message that passes the filter. Those skipped keep their places in the
    // queue.
    auto it = std::find_if(state.queue.begin(), state.queue.end(),
                           [&](const MSG& m) { return Accepts(m, hwnd, filterMin, filterMax); });
    if (it == state.queue.end()) {
        return false;
    }
    out = *it;
    if (remove) {
        state.queue.erase(it);
    }
    return true;
}

static bool TakeQuit(MSG& out, bool remove)
{
    State& state = GetState();
    // Quitting is a flag, not a queued message, so it is seen only when no posted message matches.
    // It passes whatever window and range the caller asked for.
    if (!state.quitPosted) {
        return false;
    }
    out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0, state.clock, state.cursor};
    if (remove) {
        state.quitPosted = false;
    }
    return true;
}

static bool TakePaint(MSG& out, HWND hwnd)
{
    // Paint messages are not stored but made up on demand from the windows that need painting.
    // There is nothing to remove: the message comes back until the window is validated.
    HWND target = NextWindowToPaint(hwnd);
    if (target == nullptr) {
        return false;
    }
    State& state = GetState();
    out = MSG{target, WM_PAINT, 0, 0, state.clock, state.cursor};
    return true;
}

static LRESULT DefText(Window& w, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        w.text = TextOf(reinterpret_cast<LPCWSTR>(lParam));
        // WS_CAPTION consists of two bits, so the whole mask is compared; a window with only a
        // border has no title to redraw.
        if ((w.style & WS_CAPTION) == WS_CAPTION) {
            RedrawWindow(w.handle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        }
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        int max = static_cast<int>(wParam);
        if (buffer == nullptr || max <= 0) {
            return 0;
        }
        // The buffer size counts the terminator. With max = 5, the text "Window" is cut to "Wind"
        // and 4 is returned.
        int n = std::min(static_cast<int>(w.text.size()), max - 1);
        std::copy_n(w.text.c_str(), n, buffer);
        buffer[n] = 0;
        return n;
    }
    default: return static_cast<LRESULT>(w.text.size());
    }
}

static LRESULT DefActivate(HWND hwnd, WPARAM wParam)
{
    State& state = GetState();
    // Focus already on the window or a descendant is left there, so activation does not pull it
    // away from a control.
    bool focusInside = state.focus != nullptr && (state.focus == hwnd || IsChild(hwnd, state.focus));
    if (LOWORD(wParam) != WA_INACTIVE && !focusInside) {
        SetFocus(hwnd);
    }
    return 0;
}

// The caption shows whether its window is active.
static void RedrawCaption(HWND hwnd)
{
    // An empty client rectangle limits the redraw to the frame, leaving the client area valid.
    static const RECT kNoClientArea{};
    if (IsWindow(hwnd)) {
        RedrawWindow(hwnd, &kNoClientArea, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
    }
}

static LRESULT DefMouseWheelOrKeys(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND parent = GetParent(hwnd);
    Window* w = Find(hwnd);
    // An unhandled wheel message climbs from child to parent until a procedure consumes it. The
    // style test stops it at a top-level window, for which GetParent can return the owner.
    if (message == WM_MOUSEWHEEL && parent != nullptr && w != nullptr && (w->style & WS_CHILD) != 0) {
        return SendMessageW(parent, message, wParam, lParam);
    }
    return 0;
}

}  // namespace winsys

using namespace winsys;

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        return 0;
    }
    switch (message) {
    // Zero here would make window creation fail.
    case WM_NCCREATE: return TRUE;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return DefText(*w, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING: return DefWindowPosChanging(hwnd, *reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_WINDOWPOSCHANGED: return DefWindowPosChanged(hwnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_ERASEBKGND: return DefEraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: return DefPaint(hwnd);
    case WM_NCPAINT: PaintFrame(hwnd); return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SETICON:
    case WM_GETICON: return DefIconMessage(hwnd, message, wParam, lParam);
    case WM_SETREDRAW: w->redraw = wParam != 0; return 0;
    case WM_SETFONT: w->font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_ACTIVATE: return DefActivate(hwnd, wParam);
    case WM_NCHITTEST: return DefHitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDOWN:
        if (wParam == HTVSCROLL || wParam == HTHSCROLL) {
            StartScrollTracking(hwnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ,
                                POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        return DefNcLButtonDown(hwnd, static_cast<int>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONUP: return DefNcLButtonUp(hwnd, static_cast<int>(wParam));
    case WM_SYSCOMMAND: return DefSysCommand(hwnd, wParam);
    case WM_MOUSEWHEEL: return DefMouseWheelOrKeys(hwnd, message, wParam, lParam);
    default: return 0;
    }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc != nullptr ? proc(hwnd, message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        return 0;
    }
    State& state = GetState();
    ++state.sendDepth;
    // The guard lowers the depth even when the procedure throws. The procedure may destroy the
    // window, so w must not be used after the call.
    ScopeExit done([&state] { --state.sendDepth; });
    return CallWindowProcW(w->proc, hwnd, message, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null window is allowed: the message is queued for the message loop itself, and
    // DispatchMessageW ignores it.
    if (hwnd != nullptr && !IsWindow(hwnd)) {
        return FALSE;
    }
    State& state = GetState();
    // Time and pointer position are those of posting, not of retrieval.
    state.queue.push_back(MSG{hwnd, message, wParam, lParam, state.clock, state.cursor});
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    State& state = GetState();
    state.quitPosted = true;
    state.quitCode = exitCode;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    MSG m{};
    bool remove = (removeFlags & PM_REMOVE) != 0;
    auto inRange = [&](UINT message) {
        return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
    };
    // The order is the priority: posted messages, then quit, then painting, then timers.
    // Short-circuiting matters, since a later source must not be consumed once an earlier one has
    // filled m.
    bool found = TakePosted(m, hwnd, filterMin, filterMax, remove) || TakeQuit(m, remove) ||
                 (inRange(WM_PAINT) && TakePaint(m, hwnd)) || (inRange(WM_TIMER) && TakeDueTimer(m, hwnd, remove));
    if (!found) {
        return FALSE;
    }
    NoteRetrieved(m);
    if (msg != nullptr) {
        *msg = m;
    }
    return TRUE;
}

// Waits on the display until input may have arrived or the next timer falls due.
static bool WaitOnDisplay()
{
    DWORD due = 0;
    // The signed difference survives wrap-around of the clock: due 5 with the clock at 0xFFFFFFFB
    // gives 10. A timer already past due gives a negative value, which becomes a wait of 0.
    DWORD timeout = NextTimerDue(due) ? std::max<LONG>(static_cast<LONG>(due - GetState().clock), 0) : INFINITE;
    return Display().WaitForInput(timeout);
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    // Nowhere to put the message: an error, as the original reports it, and the queue is left.
    if (msg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // A successful wait only means that input may have arrived, and it may not pass the filter, so
    // the queue is examined again each time.
    while (!PeekMessageW(msg, hwnd, filterMin, filterMax, PM_REMOVE)) {
        // When the display says nothing can arrive (as without one, where timers fall due only
        // when the clock is moved on), an empty queue ends the loop as WM_QUIT would.
        if (!WaitOnDisplay()) {
            State& state = GetState();
            *msg = MSG{nullptr, WM_QUIT, 0, 0, state.clock, state.cursor};
            return FALSE;
        }
    }
    return msg->message != WM_QUIT ? TRUE : FALSE;
}

BOOL WaitMessage()
{
    MSG msg{};
    // A message already present ends the wait at once and stays in the queue.
    return PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) || WaitOnDisplay() ? TRUE : FALSE;
}

static WCHAR CharForKey(UINT vk, bool shift, bool control)
{
    if (vk == VK_RETURN) {
        return control ? u'\n' : u'\r';
    }
    // Tested before control, so these keys type the same character with Ctrl held.
    if (vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE || vk == VK_SPACE) {
        return static_cast<WCHAR>(vk);
    }
    if (control) {
        // Control with a letter types the control character (Ctrl+A is 1), as editing keys use.
        return vk >= 'A' && vk <= 'Z' ? static_cast<WCHAR>(vk - 'A' + 1) : 0;
    }
    if (vk >= 'A' && vk <= 'Z') {
        // Lower case lies 32 above the key code: 'A' is 65 and 'a' is 97. Zero, returned at the
        // end, means that the key types nothing.
        return static_cast<WCHAR>(shift ? vk : vk + ('a' - 'A'));
    }
    if (vk >= '0' && vk <= '9') {
        return static_cast<WCHAR>(vk);
    }
    return 0;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    State& state = GetState();
    std::u16string text;
    // The display's answer comes first because it knows the keyboard layout. If it returns true
    // with empty text, the key types nothing and CharForKey is not tried.
    if (!Display().TypedText(*msg, text)) {
        bool shift = (state.keys[VK_SHIFT] & 0x80) != 0;
        bool control = (state.keys[VK_CONTROL] & 0x80) != 0;
        WCHAR ch = CharForKey(static_cast<UINT>(msg->wParam), shift, control);
        text = ch != 0 ? std::u16string(1, ch) : std::u16string();
    }
    if (text.empty()) {
        return FALSE;
    }
    UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // Pushing to the front in reverse keeps the text in order and ahead of everything already
    // queued: for "ab", b goes in first and a lands before it. A character outside the basic plane
    // arrives as two messages.
    for (auto ch = text.rbegin(); ch != text.rend(); ++ch) {
        state.queue.push_front(MSG{msg->hwnd, charMessage, *ch, msg->lParam, msg->time, msg->pt});
    }
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg)
{
    // A timer message handled by DispatchTimerProc does not reach the window procedure.
    if (msg == nullptr || DispatchTimerProc(*msg) || msg->hwnd == nullptr) {
        return 0;
    }
    State& state = GetState();
    int outerPosted = state.postedDepth;
    // SendMessageW is about to raise sendDepth to this value, which is how InPostedMessage
    // recognises the call. A message loop run inside a handler at depth 1 sets 2 here, and the
    // guard puts 1 back afterwards.
    state.postedDepth = state.sendDepth + 1;
    ScopeExit done([&state, outerPosted] { state.postedDepth = outerPosted; });
    LRESULT result = SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    // Without this, a handler that does not validate its window would be sent WM_PAINT endlessly.
    // The handler may also have destroyed the window, hence the check.
    if (msg->message == WM_PAINT && IsWindow(msg->hwnd)) {
        ValidateRect(msg->hwnd, nullptr);
    }
    return result;
}

DWORD GetMessagePos()
{
    return GetState().lastPos;
}

LONG GetMessageTime()
{
    return GetState().lastTime;
}

short GetKeyState(int virtualKey)
{
    BYTE k = GetState().keys[virtualKey & 0xFF];
    // Bit 0x80 of the table marks a key held down and bit 1 its toggle state. A value of 0x81
    // becomes 0x8001, which is negative as a short.
    return static_cast<short>((k & 0x80) != 0 ? 0x8000 | (k & 1) : (k & 1));
}

HWND SetFocus(HWND hwnd)
{
    State& state = GetState();
    HWND old = state.focus;
    if (hwnd == old) {
        return old;
    }
    if (hwnd != nullptr && !IsWindow(hwnd)) {
        return nullptr;
    }
    if (hwnd != nullptr) {
        HWND root = GetAncestor(hwnd, GA_ROOT);
        if (root != state.active) {
            // Activation sends WM_ACTIVATE, whose default handling may itself move the focus. If
            // it already landed on hwnd, the notifications have been sent; otherwise old is read
            // again so that the right window is told it loses the focus.
            SetActiveWindow(root);
            if (state.focus == hwnd) {
                return old;
            }
            old = state.focus;
        }
    }
    // Set before either message is sent, so handlers calling GetFocus see the new window.
    state.focus = hwnd;
    if (old != nullptr && IsWindow(old)) {
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    // The WM_KILLFOCUS handler may have moved the focus on or destroyed the window; then it gets
    // no WM_SETFOCUS.
    if (hwnd != nullptr && state.focus == hwnd && IsWindow(hwnd)) {
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetFocus()
{
    return GetState().focus;
}

HWND SetCapture(HWND hwnd)
{
    State& state = GetState();
    HWND old = state.capture;
    // A null or dead window releases the capture instead.
    state.capture = IsWindow(hwnd) ? hwnd : nullptr;
    Display().GrabPointer(state.capture);
    if (old != nullptr && old != state.capture && IsWindow(old)) {
        SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(state.capture));
    }
    return old;
}

BOOL ReleaseCapture()
{
    State& state = GetState();
    HWND old = state.capture;
    // Cleared before the notification, so a handler that calls ReleaseCapture again finds no
    // capture and causes no second message.
    state.capture = nullptr;
    Display().GrabPointer(nullptr);
    if (old != nullptr && IsWindow(old)) {
        SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture()
{
    return GetState().capture;
}

HWND SetActiveWindow(HWND hwnd)
{
    State& state = GetState();
    HWND old = state.active;
    HWND root = hwnd != nullptr ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    if (root == old) {
        return old;
    }
    state.active = root;
    // Follows the chain of owners upwards, so that the window and each owner above it remember it
    // as the popup last active.
    for (Window* w = Find(root); w != nullptr; w = Find(w->owner)) {
        w->lastActivePopup = root;
    }
    Display().WindowActivated(root);
    RedrawCaption(old);
    RedrawCaption(root);
    if (old != nullptr && IsWindow(old)) {
        SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(root));
        // The focus is cleared here only when no window becomes active. Otherwise the WM_ACTIVATE
        // sent below lets the new window take it.
        if (state.focus != nullptr && (state.focus == old || IsChild(old, state.focus)) && root == nullptr) {
            SetFocus(nullptr);
        }
    }
    // The deactivation handler may have activated another window or destroyed this one, so the
    // state is checked again.
    if (root != nullptr && IsWindow(root) && state.active == root) {
        SendMessageW(root, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    }
    return old;
}

HWND GetActiveWindow()
{
    return GetState().active;
}

HWND GetForegroundWindow()
{
    // The window system knows only its own windows, so the active one also counts as the
    // foreground window.
    return GetState().active;
}
