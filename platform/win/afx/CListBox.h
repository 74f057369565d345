// The class library's list box: items with texts and data, sorted with LBS_SORT, and the
// selection.
#pragma once

#include "win/afx/CWnd.h"
#include "win/comctl/CommCtrl.h"

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    ~CListBox() override = default;

    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int GetCurSel() const;
    // -1 clears the selection, and the result is then LB_ERR although nothing went wrong.
    int SetCurSel(int nSelect);
    int GetSel(int nIndex) const;
    int SetSel(int nIndex, BOOL bSelect = TRUE);  // lists with multiple selection; -1: every item
    int GetSelCount() const;
    int AddString(LPCWSTR lpszItem);
    // -1 appends the item; unlike AddString, this does not sort, even with LBS_SORT.
    int InsertString(int nIndex, LPCWSTR lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    // The buffer must hold GetTextLen(nIndex) characters and a terminator, since no size is
    // passed.
    int GetText(int nIndex, LPWSTR lpszBuffer) const;
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    // Matches the beginning of an item's text, ignoring case, and wraps around; -1 searches from
    // the first item.
    int FindString(int nStartAfter, LPCWSTR lpszItem) const;
    int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCWSTR lpszItem);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
};
