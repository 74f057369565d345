/*
 * Works with two numberings: moving and first-letter search follow the list's displayed order,
 * while selection by cell index and the posted result use the index kept as item data. The mouse
 * handlers only post results to the view's window; they do not close the list.
 */
#include "grid/CExtGridInplaceList.h"

#include "base/CPoint.h"
#include "base/CRect.h"
#include "grid/GridPopupResult.h"

BEGIN_MESSAGE_MAP(CExtGridInplaceList, CListBox)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CExtGridInplaceList::CreatePopup(const RECT& screenRect, DWORD dwListStyle, HFONT hFont)
{
    if (!CreateEx(WS_EX_TOOLWINDOW, u"ListBox", u"", dwListStyle | WS_POPUP | WS_BORDER | WS_VSCROLL, screenRect.left,
                  screenRect.top, screenRect.right - screenRect.left, screenRect.bottom - screenRect.top, m_hWndView,
                  nullptr)) {
        return FALSE;
    }
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    ShowWindow(SW_SHOWNA);
    SetCapture();
    return TRUE;
}

void CExtGridInplaceList::AddItem(LPCWSTR strText, int nCellIndex)
{
    // A sorted list may place the item anywhere, so the data must go to the position that
    // AddString returns.
    const int nItem = AddString(strText);
    SetItemData(nItem, static_cast<DWORD_PTR>(nCellIndex));
}

void CExtGridInplaceList::SelectCellIndex(int nCellIndex)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (static_cast<int>(GetItemData(i)) == nCellIndex) {
            SetCurSel(i);
            return;
        }
    }
    SetCurSel(-1);
}

int CExtGridInplaceList::SelectedCellIndex() const
{
    const int nItem = GetCurSel();
    return nItem < 0 ? -1 : static_cast<int>(GetItemData(nItem));
}

void CExtGridInplaceList::MoveSelection(int nDelta)
{
    const int nCount = GetCount();
    if (nCount == 0) {
        return;
    }
    // With nothing selected, any delta selects the first item. Otherwise the target is clamped:
    // with 5 items and item 3 selected, +4 gives 7 and so 4.
    const int nItem = GetCurSel() < 0 ? 0 : GetCurSel() + nDelta;
    SetCurSel(nItem < 0 ? 0 : (nItem >= nCount ? nCount - 1 : nItem));
}

bool CExtGridInplaceList::SelectByFirstLetter(WCHAR ch)
{
    const CString letter(ch);
    const int nCount = GetCount();
    for (int step = 1; step <= nCount; ++step) {
        // Starts after the selected item and ends on it, so a lone match is found again. With none
        // selected among 4 items, the first step gives (-1 + 1 + 4) % 4 = 0. An empty list never
        // reaches the division.
        const int nItem = (GetCurSel() + step + nCount) % nCount;
        CString text;
        GetText(nItem, text);
        if (!text.IsEmpty() && text.Left(1).CompareNoCase(letter) == 0) {
            SetCurSel(nItem);
            return true;
        }
    }
    return false;
}

void CExtGridInplaceList::OnLButtonDown(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
        Report(GridPopupDismissed, 0);
        return;
    }
    // The list box selects the item under the pointer here; OnLButtonUp reads that selection.
    Default();
    SetCapture();  // the list keeps the capture until the button comes up
}

void CExtGridInplaceList::OnLButtonUp(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point) && GetCurSel() >= 0) {
        Report(GridPopupListItem, SelectedCellIndex());
    }
}

void CExtGridInplaceList::Report(WPARAM code, LPARAM value) const
{
    ::PostMessageW(m_hWndView, WM_GRID_POPUP_RESULT, code, value);
}
