// The system's tooltip control: tools are rectangles of windows with a text each; mouse
// messages relayed to the control show the text of the tool under the pointer beside it once the
// pointer has rested there for the initial delay (the reshow delay when moving on from a shown
// tip), and hide it after the pop-up time, when the pointer leaves, or at a click or key.
#include "win/comctl/CommCtrl.h"
#include "win/comctl/CommonControlProcs.h"
#include "win/controls/ControlState.h"
#include "win/controls/ControlSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace winsys {

namespace {

// Keeps one ToolTip state per control window and drives it from relayed messages and two timers.
// ToolTipProc creates the state at WM_NCCREATE and drops it at WM_NCDESTROY; in between, Relay
// looks up the tool under the pointer and Hover arms the show timer. OnTimer then calls Show,
// which arms the pop timer, while CancelPending, Hide and Dismiss undo those steps. The state
// refers to tools by their index in the vector, with -1 for none, so removing a tool has to reset
// those indices.
constexpr int kTipPadding = 3;
constexpr int kPointerGap = 20;  // the tip stands this far below the pointer

struct Tool {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT flags = 0;
    RECT rect{};
    std::u16string text;
};

// Delays in milliseconds; the defaults follow the double-click time.
constexpr int kDefaultInitialDelay = 500;
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;

// The initialisers give 500, 5000 and 100 ms; DelayTime reads them back from a fresh Delays to
// reset a value.
struct Delays {
    int initial = kDefaultInitialDelay;
    int autoPop = 10 * kDefaultInitialDelay;
    int reshow = kDefaultInitialDelay / 5;
};

// At most one of shown and pending is set at a time: Hover hides the shown tip before it sets
// pending, and OnTimer clears pending before it calls Show.
struct ToolTip {
    std::vector<Tool> tools;
    bool active = true;
    int shown = -1;
    int pending = -1;    // the tool under the pointer whose tip waits for its delay
    POINT pendingAt{};   // where the pointer was, on the screen
    int dismissed = -1;  // popped or clicked: its tip stays away until the pointer leaves it
    Delays delays;
};

ControlStates<ToolTip>& ToolTips()
{
    static ControlStates<ToolTip> states;
    return states;
}

bool SameTool(const Tool& tool, const TOOLINFOW& info)
{
    return tool.hwnd == info.hwnd && tool.id == info.uId;
}

// Gives the first tool that matches both window and id, or -1 for no match or a null info.
int FindTool(const ToolTip& t, const TOOLINFOW* info)
{
    if (info == nullptr) {
        return -1;
    }
    auto it = std::find_if(t.tools.begin(), t.tools.end(), [&](const Tool& tool) { return SameTool(tool, *info); });
    return it != t.tools.end() ? static_cast<int>(it - t.tools.begin()) : -1;
}

bool Contains(const Tool& tool, HWND hwnd, POINT p)
{
    // With TTF_IDISHWND the id is itself a window handle and the tool covers that whole window, so
    // its rectangle is not looked at. Otherwise the right and bottom edges lie outside: a tool
    // from 10 to 20 contains 10 but not 20.
    if ((tool.flags & TTF_IDISHWND) != 0) {
        return reinterpret_cast<HWND>(tool.id) == hwnd;
    }
    return tool.hwnd == hwnd && p.x >= tool.rect.left && p.x < tool.rect.right && p.y >= tool.rect.top &&
           p.y < tool.rect.bottom;
}

void Hide(HWND hwnd, ToolTip& t)
{
    KillTimer(hwnd, kPopTimer);
    if (t.shown >= 0) {
        t.shown = -1;
        ShowWindow(hwnd, SW_HIDE);
    }
}

void CancelPending(HWND hwnd, ToolTip& t)
{
    KillTimer(hwnd, kShowTimer);
    t.pending = -1;
}

// Hides the tip and keeps it away while the pointer stays on that tool.
void Dismiss(HWND hwnd, ToolTip& t)
{
    // Read before the two calls below, which set both indices to -1.
    t.dismissed = t.shown >= 0 ? t.shown : t.pending;
    CancelPending(hwnd, t);
    Hide(hwnd, t);
}

void Show(HWND hwnd, ToolTip& t, int index, POINT screen)
{
    const Tool& tool = t.tools[static_cast<size_t>(index)];
    t.shown = index;
    // The window text carries the tip's text to Paint, which reads it back from the window and
    // needs no access to the tool.
    SetWindowTextW(hwnd, tool.text.c_str());
    HFONT font = ControlFont(hwnd);
    // A text 80 pixels wide gives 80 + 6 + 2 = 88: padding on both sides and two pixels more, as
    // the frame is drawn inside the client area.
    int width = TextWidth(font, tool.text) + 2 * kTipPadding + 2;
    int height = FontLineHeight(font) + 2 * kTipPadding;
    // SWP_NOACTIVATE here and SW_SHOWNA below keep the focus in the window the user is working in.
    SetWindowPos(hwnd, HWND_TOPMOST, screen.x, screen.y + kPointerGap, width, height, SWP_NOACTIVATE);
    ShowWindow(hwnd, SW_SHOWNA);
    InvalidateControl(hwnd);
    SetTimer(hwnd, kPopTimer, static_cast<UINT>(t.delays.autoPop), nullptr);
}

// The pointer rests on a tool: its tip shows after the initial delay, or the shorter reshow
// delay when another tip is showing.
void Hover(HWND hwnd, ToolTip& t, int index, POINT screen)
{
    // Further moves over the same tool end here, so they neither restart the timer nor change
    // pendingAt.
    if (index == t.shown || index == t.pending || index == t.dismissed) {
        return;
    }
    // Must be read before Hide, which clears shown; afterwards the shorter reshow delay would
    // never be chosen.
    const bool moving = t.shown >= 0;
    Hide(hwnd, t);
    t.dismissed = -1;
    t.pending = index;
    t.pendingAt = screen;
    SetTimer(hwnd, kShowTimer, static_cast<UINT>(moving ? t.delays.reshow : t.delays.initial), nullptr);
}

void OnTimer(HWND hwnd, ToolTip& t, UINT_PTR id)
{
    // A timer set by SetTimer keeps firing until killed, and each of these should act once.
    KillTimer(hwnd, id);
    if (id == kPopTimer) {
        Dismiss(hwnd, t);
    } else if (id == kShowTimer && t.pending >= 0 && t.active) {
        const int index = t.pending;
        t.pending = -1;
        Show(hwnd, t, index, t.pendingAt);
    }
}

LRESULT DelayTime(ToolTip& t, WPARAM which, int value)
{
    const Delays defaults;
    // Any negative value restores the default of the chosen delay.
    const bool reset = value < 0;
    switch (which) {
    case TTDT_AUTOMATIC: {
        const int initial = reset ? kDefaultInitialDelay : value;
        // One value sets all three in fixed proportion: 400 gives 400 initial, 4000 auto-pop and
        // 80 reshow.
        t.delays = {initial, 10 * initial, initial / 5};
        return 0;
    }
    case TTDT_INITIAL: t.delays.initial = reset ? defaults.initial : value; return 0;
    case TTDT_AUTOPOP: t.delays.autoPop = reset ? defaults.autoPop : value; return 0;
    case TTDT_RESHOW: t.delays.reshow = reset ? defaults.reshow : value; return 0;
    default: return 0;
    }
}

LRESULT GetDelayTime(const ToolTip& t, WPARAM which)
{
    switch (which) {
    case TTDT_INITIAL: return t.delays.initial;
    case TTDT_AUTOPOP: return t.delays.autoPop;
    case TTDT_RESHOW: return t.delays.reshow;
    default: return 0;
    }
}

void Relay(HWND hwnd, ToolTip& t, const MSG* msg)
{
    if (msg == nullptr) {
        return;
    }
    // Of the messages other than moves, only button presses and key presses matter; the rest leave
    // the tip as it is.
    if (msg->message != WM_MOUSEMOVE) {
        bool press = msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_KEYDOWN;
        if (press) {
            Dismiss(hwnd, t);
        }
        return;
    }
    // The position is in client coordinates of the window the message was meant for, as the tools'
    // rectangles are; it becomes a screen position only for placing the tip.
    POINT p{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    auto it = std::find_if(t.tools.begin(), t.tools.end(),
                           [&](const Tool& tool) { return Contains(tool, msg->hwnd, p); });
    int index = it != t.tools.end() ? static_cast<int>(it - t.tools.begin()) : -1;
    if (index < 0 || !t.active) {
        CancelPending(hwnd, t);
        Hide(hwnd, t);
        // The pointer has left the tools, or the control is inactive, so a tip dismissed earlier
        // may show again on the next visit.
        t.dismissed = -1;
        return;
    }
    POINT screen = p;
    ClientToScreen(msg->hwnd, &screen);
    Hover(hwnd, t, index, screen);
}

void Paint(HWND hwnd)
{
    PaintClient(hwnd, [&](HDC dc, const RECT& client) {
        FillSysColor(dc, client, COLOR_INFOBK);
        FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
        // Holds up to 511 characters and the terminating null; a longer text is cut when drawn.
        WCHAR text[512] = {};
        GetWindowTextW(hwnd, text, 512);
        SelectObject(dc, ControlFont(hwnd));
        RECT inner{client.left + kTipPadding, client.top, client.right - kTipPadding, client.bottom};
        DrawTextColored(dc, text, inner, DT_SINGLELINE | DT_VCENTER, COLOR_INFOTEXT);
    });
}

// Messages that name a tool by a TOOLINFOW in lParam.
LRESULT OnToolInfoMessage(HWND hwnd, ToolTip& t, UINT message, WPARAM wParam, TOOLINFOW* info)
{
    // An index of 0 or more also proves that info is not null, which the cases below rely on;
    // adding a tool checks the pointer itself, since it expects no match.
    int index = FindTool(t, info);
    switch (message) {
    case TTM_ADDTOOLW:
        if (info == nullptr) {
            return FALSE;
        }
        t.tools.push_back({info->hwnd, info->uId, info->uFlags, info->rect, TextOf(info->lpszText)});
        return TRUE;
    case TTM_DELTOOLW:
        if (index >= 0) {
            // Erasing moves later tools down by one, so shown, pending and dismissed are all
            // cleared first; otherwise they could name the wrong tool or one past the end.
            CancelPending(hwnd, t);
            Hide(hwnd, t);
            t.dismissed = -1;
            t.tools.erase(t.tools.begin() + index);
        }
        return 0;
    case TTM_NEWTOOLRECTW:
        if (index >= 0) {
            t.tools[static_cast<size_t>(index)].rect = info->rect;
        }
        return 0;
    case TTM_UPDATETIPTEXTW:
        if (index >= 0) {
            t.tools[static_cast<size_t>(index)].text = TextOf(info->lpszText);
        }
        return 0;
    case TTM_GETTEXTW:
        if (index >= 0) {
            CopyTextOut(t.tools[static_cast<size_t>(index)].text, info->lpszText, static_cast<int>(wParam));
        }
        return 0;
    default: return 0;
    }
}

LRESULT OnToolMessage(HWND hwnd, ToolTip& t, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(t.tools.size());
    case TTM_ACTIVATE:
        t.active = wParam != 0;
        if (!t.active) {
            CancelPending(hwnd, t);
            Hide(hwnd, t);
        }
        return 0;
    case TTM_POP: Dismiss(hwnd, t); return 0;
    // The low word is taken as signed, so 0xFFFF becomes -1 and asks for the default.
    case TTM_SETDELAYTIME: return DelayTime(t, wParam, static_cast<int>(static_cast<short>(LOWORD(lParam))));
    case TTM_GETDELAYTIME: return GetDelayTime(t, wParam);
    case TTM_RELAYEVENT: Relay(hwnd, t, reinterpret_cast<const MSG*>(lParam)); return 0;
    default: return OnToolInfoMessage(hwnd, t, message, wParam, reinterpret_cast<TOOLINFOW*>(lParam));
    }
}

// Has to list each message that OnToolMessage and OnToolInfoMessage handle; one left out would go
// to DefWindowProcW instead.
bool IsToolMessage(UINT m)
{
    return m == TTM_ADDTOOLW || m == TTM_DELTOOLW || m == TTM_NEWTOOLRECTW || m == TTM_UPDATETIPTEXTW ||
           m == TTM_GETTEXTW || m == TTM_GETTOOLCOUNT || m == TTM_ACTIVATE || m == TTM_POP || m == TTM_RELAYEVENT ||
           m == TTM_SETDELAYTIME || m == TTM_GETDELAYTIME;
}

}  // namespace

LRESULT ToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        ToolTips().Create(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    ToolTip* t = ToolTips().Of(hwnd);
    // Messages that come before WM_NCCREATE or after WM_NCDESTROY find no state.
    if (t == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (IsToolMessage(message)) {
        return OnToolMessage(hwnd, *t, message, wParam, lParam);
    }
    switch (message) {
    case WM_NCDESTROY: ToolTips().Drop(hwnd); return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_TIMER: OnTimer(hwnd, *t, static_cast<UINT_PTR>(wParam)); return 0;
    // Lets the mouse through to the window of the same thread beneath, so the tip doesn't take the
    // pointer away from the tool it describes.
    case WM_NCHITTEST: return HTTRANSPARENT;
    // Paint fills the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace winsys
