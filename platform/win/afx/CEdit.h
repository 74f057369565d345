// The class library's edit control.
#pragma once

#include "win/afx/CWnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    ~CEdit() override = default;

    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Selection: start and end character positions (end one past the last selected).
    void GetSel(int& nStartChar, int& nEndChar) const;
    DWORD GetSel() const;
    // -1 as start removes the selection; -1 as end selects to the end.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    // bCanUndo FALSE: the replacement cannot be undone and empties the undo buffer.
    void ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo = FALSE);
    void Clear();  // deletes the selection

    // The clipboard and one level of undo (a second Undo redoes).
    void Copy();
    void Cut();
    void Paste();
    BOOL Undo();
    BOOL CanUndo() const;
    void EmptyUndoBuffer();

    int GetLineCount() const;
    int LineIndex(int nLine = -1) const;
    int LineLength(int nLine = -1) const;
    int LineFromChar(int nIndex = -1) const;
    int GetLine(int nIndex, LPWSTR lpszBuffer, int nMaxLength) const;
    int GetFirstVisibleLine() const;

    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    void SetLimitText(UINT nMax);
    void LimitText(int nChars = 0);
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
};
