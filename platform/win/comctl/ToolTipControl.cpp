// The system's tooltip control: tools are rectangles of windows with a text each; mouse
// messages relayed to the control show the text of the tool under the pointer beside it.
#include "win/comctl/CommCtrl.h"
#include "win/comctl/CommonControlProcs.h"
#include "win/controls/ControlState.h"
#include "win/controls/ControlSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace winsys {

namespace {

constexpr int kTipPadding = 3;
constexpr int kPointerGap = 20;  // the tip stands this far below the pointer

struct Tool {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT flags = 0;
    RECT rect{};
    std::u16string text;
};

struct ToolTip {
    std::vector<Tool> tools;
    bool active = true;
    int shown = -1;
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
    if ((tool.flags & TTF_IDISHWND) != 0) {
        return reinterpret_cast<HWND>(tool.id) == hwnd;
    }
    return tool.hwnd == hwnd && p.x >= tool.rect.left && p.x < tool.rect.right && p.y >= tool.rect.top &&
           p.y < tool.rect.bottom;
}

void Hide(HWND hwnd, ToolTip& t)
{
    if (t.shown >= 0) {
        t.shown = -1;
        ShowWindow(hwnd, SW_HIDE);
    }
}

void Show(HWND hwnd, ToolTip& t, int index, POINT screen)
{
    const Tool& tool = t.tools[static_cast<size_t>(index)];
    t.shown = index;
    SetWindowTextW(hwnd, tool.text.c_str());
    HFONT font = ControlFont(hwnd);
    int width = TextWidth(font, tool.text) + 2 * kTipPadding + 2;
    int height = FontLineHeight(font) + 2 * kTipPadding;
    SetWindowPos(hwnd, HWND_TOPMOST, screen.x, screen.y + kPointerGap, width, height, SWP_NOACTIVATE);
    ShowWindow(hwnd, SW_SHOWNA);
    InvalidateControl(hwnd);
}

void Relay(HWND hwnd, ToolTip& t, const MSG* msg)
{
    if (msg == nullptr) {
        return;
    }
    if (msg->message != WM_MOUSEMOVE) {
        bool press = msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_KEYDOWN;
        if (press) {
            Hide(hwnd, t);
        }
        return;
    }
    POINT p{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    auto it = std::find_if(t.tools.begin(), t.tools.end(), [&](const Tool& tool) { return Contains(tool, msg->hwnd, p); });
    int index = it != t.tools.end() ? static_cast<int>(it - t.tools.begin()) : -1;
    if (index < 0 || !t.active) {
        Hide(hwnd, t);
    } else if (index != t.shown) {
        POINT screen = p;
        ClientToScreen(msg->hwnd, &screen);
        Show(hwnd, t, index, screen);
    }
}

void Paint(HWND hwnd)
{
    PaintClient(hwnd, [&](HDC dc, const RECT& client) {
        FillSysColor(dc, client, COLOR_INFOBK);
        FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
        WCHAR text[512] = {};
        GetWindowTextW(hwnd, text, 512);
        SelectObject(dc, ControlFont(hwnd));
        RECT inner{client.left + kTipPadding, client.top, client.right - kTipPadding, client.bottom};
        DrawTextColored(dc, text, inner, DT_SINGLELINE | DT_VCENTER, COLOR_INFOTEXT);
    });
}

LRESULT OnToolMessage(HWND hwnd, ToolTip& t, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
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
            Hide(hwnd, t);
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
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(t.tools.size());
    case TTM_ACTIVATE:
        t.active = wParam != 0;
        if (!t.active) {
            Hide(hwnd, t);
        }
        return 0;
    case TTM_POP:
        Hide(hwnd, t);
        return 0;
    case TTM_RELAYEVENT:
        Relay(hwnd, t, reinterpret_cast<const MSG*>(lParam));
        return 0;
    default: return 0;
    }
}

bool IsToolMessage(UINT m)
{
    return m == TTM_ADDTOOLW || m == TTM_DELTOOLW || m == TTM_NEWTOOLRECTW || m == TTM_UPDATETIPTEXTW ||
           m == TTM_GETTEXTW || m == TTM_GETTOOLCOUNT || m == TTM_ACTIVATE || m == TTM_POP || m == TTM_RELAYEVENT;
}

}  // namespace

LRESULT ToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        ToolTips().Create(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    ToolTip* t = ToolTips().Of(hwnd);
    if (t == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (IsToolMessage(message)) {
        return OnToolMessage(hwnd, *t, message, wParam, lParam);
    }
    switch (message) {
    case WM_NCDESTROY:
        ToolTips().Drop(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace winsys
