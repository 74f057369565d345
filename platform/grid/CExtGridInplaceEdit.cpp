/*
 * Gives the view first refusal of keys: PreTranslateMessage passes it the editing keys and each
 * typed character, and what it does not take goes on to the edit control.
 */
#include "grid/CExtGridInplaceEdit.h"

#include "grid/CExtPropertyGridWnd.h"

BEGIN_MESSAGE_MAP(CExtGridInplaceEdit, CEdit)
ON_WM_GETDLGCODE()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

constexpr UINT kEditorId = 200;  // clear of IDOK and IDCANCEL

bool IsEditorKey(UINT nKey)
{
    switch (nKey) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_TAB:
    case VK_UP:
    case VK_DOWN:
    case VK_F4: return true;
    default: return false;
    }
}

}  // namespace

BOOL CExtGridInplaceEdit::Create(const RECT& rect, bool bReadOnly, HFONT hFont)
{
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | (bReadOnly ? ES_READONLY : 0);
    if (!CEdit::Create(dwStyle, rect, &m_view, kEditorId)) {
        return FALSE;
    }
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    return TRUE;
}

BOOL CExtGridInplaceEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd != m_hWnd) {
        return FALSE;
    }
    if (pMsg->message == WM_KEYDOWN && IsEditorKey(static_cast<UINT>(pMsg->wParam))) {
        m_view.OnEditorKey(static_cast<UINT>(pMsg->wParam), GetKeyState(VK_SHIFT) < 0);
        // TRUE stops translation as well as dispatch, so Enter, Tab and Escape produce no WM_CHAR.
        return TRUE;
    }
    if (pMsg->message == WM_CHAR && m_view.OnEditorChar(static_cast<WCHAR>(pMsg->wParam))) {
        return TRUE;
    }
    return FALSE;
}

UINT CExtGridInplaceEdit::OnGetDlgCode()
{
    // Keeps the edit control's own flags and adds those that stop a dialog from using Tab, Enter
    // and the arrows itself.
    return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTTAB;
}

void CExtGridInplaceEdit::OnKillFocus(CWnd* pNewWnd)
{
    // The edit control finishes its own focus handling before the view reacts.
    Default();
    m_view.OnEditorFocusLost(pNewWnd != nullptr ? pNewWnd->m_hWnd : nullptr);
}
