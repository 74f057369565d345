/*
 * Wraps a system list box, sending one message for each operation and returning the control's own
 * result. Items, their data and the selection are stored in the control, not in the object. An
 * invalid index typically yields LB_ERR (-1), which callers must check for themselves.
 */
#include "win/afx/CListBox.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {

LPARAM TextParam(LPCWSTR text)
{
    return reinterpret_cast<LPARAM>(text);
}

}  // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const
{
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}

int CListBox::GetCurSel() const
{
    // For a list with multiple selection this is the item with the focus, whether selected or not;
    // GetSel tells about a single item.
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}

int CListBox::SetCurSel(int nSelect)
{
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}

int CListBox::GetSel(int nIndex) const
{
    return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex)));
}

int CListBox::SetSel(int nIndex, BOOL bSelect)
{
    // LB_SETSEL takes the flag in wParam and the index in lParam, the reverse of the order used by
    // the other indexed messages here.
    return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
}

int CListBox::GetSelCount() const
{
    // Meant for lists with multiple selection; a single-selection list answers LB_ERR.
    return static_cast<int>(SendMessage(LB_GETSELCOUNT));
}

int CListBox::AddString(LPCWSTR lpszItem)
{
    // With LBS_SORT the item goes to its sorted place, so use the returned index rather than
    // assuming the end.
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, TextParam(lpszItem)));
}

int CListBox::InsertString(int nIndex, LPCWSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), TextParam(lpszItem)));
}

int CListBox::DeleteString(UINT nIndex)
{
    // The result is the number of items left, and the items after the deleted one move down by one
    // index.
    return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex));
}

void CListBox::ResetContent()
{
    SendMessage(LB_RESETCONTENT);
}

int CListBox::GetText(int nIndex, LPWSTR lpszBuffer) const
{
    return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    int length = GetTextLen(nIndex);
    // LB_ERR for a bad index is negative; the caller's string is emptied rather than left with its
    // old text.
    if (length < 0) {
        rString = CString();
        return;
    }
    // One more than the length leaves room for the terminator: a text of 5 characters takes a
    // buffer of 6 and is released with length 5.
    GetText(nIndex, rString.GetBuffer(length + 1));
    rString.ReleaseBuffer(length);
}

int CListBox::GetTextLen(int nIndex) const
{
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
}

int CListBox::FindString(int nStartAfter, LPCWSTR lpszItem) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), TextParam(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, LPCWSTR lpszFind) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), TextParam(lpszFind)));
}

int CListBox::SelectString(int nStartAfter, LPCWSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), TextParam(lpszItem)));
}

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    // LB_ERR becomes a value with every bit set, which cannot be told apart from item data of -1.
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}

int CListBox::GetTopIndex() const
{
    return static_cast<int>(SendMessage(LB_GETTOPINDEX));
}

int CListBox::SetTopIndex(int nIndex)
{
    return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
}
