/*
 * Adding, changing, reading and deleting a tool all fill a TOOLINFOW through ToolOf and send it to
 * the tooltip window, which holds the tools itself; no list is kept here. A window and an id
 * together name a tool, so a later call must describe it as it was added. Create has to succeed
 * first, because the other methods send to that window.
 */
#include "win/afx/CToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

// A null rect selects the whole-window form, where the window's handle serves as the id and
// nIDTool is ignored; otherwise nIDTool is the id.
TOOLINFOW ToolOf(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT rect)
{
    TOOLINFOW info{};
    info.cbSize = sizeof(TOOLINFOW);
    info.hwnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    if (rect == nullptr) {
        info.uFlags = TTF_IDISHWND;
        info.uId = reinterpret_cast<UINT_PTR>(info.hwnd);
    } else {
        info.uId = nIDTool;
        info.rect = *rect;
    }
    return info;
}

}  // namespace

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    HWND owner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    return CreateEx(WS_EX_TOOLWINDOW, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, 0, 0, 0, 0, owner, nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCWSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    RECT whole{};
    TOOLINFOW info = ToolOf(pWnd, nIDTool, lpRectTool);
    info.lpszText = const_cast<LPWSTR>(lpszText);
    if (lpRectTool == nullptr && pWnd != nullptr) {
        pWnd->GetClientRect(&whole);
        info.rect = whole;
    }
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    RECT any{};
    // A nonzero id needs the rectangle form, and the empty rectangle only selects it: id 5 gives
    // uId 5, while id 0 gives the window's handle.
    TOOLINFOW info = ToolOf(pWnd, nIDTool, nIDTool != 0 ? &any : nullptr);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    RECT any{};
    TOOLINFOW info = ToolOf(pWnd, nIDTool, nIDTool != 0 ? &any : nullptr);
    info.lpszText = const_cast<LPWSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    constexpr int kMax = 512;
    RECT any{};
    TOOLINFOW info = ToolOf(pWnd, nIDTool, nIDTool != 0 ? &any : nullptr);
    WCHAR buffer[kMax] = {};
    info.lpszText = buffer;
    // The buffer's size goes in wParam to bound the copy, and the zeroed buffer yields an empty
    // string when nothing is copied.
    SendMessage(TTM_GETTEXTW, kMax, reinterpret_cast<LPARAM>(&info));
    str = buffer;
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT));
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate));
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

void CToolTipCtrl::Pop()
{
    SendMessage(TTM_POP);
}

void CToolTipCtrl::SetDelayTime(UINT nDelay)
{
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay));
}

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    // The time travels in the low word alone, so 500 arrives as 500 but a value above 65535 loses
    // its upper bits.
    SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0));
}

int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const
{
    return static_cast<int>(SendMessage(TTM_GETDELAYTIME, dwDuration));
}
