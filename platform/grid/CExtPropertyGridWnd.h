// A view of a property grid: the store's categories as rows that fold and unfold and its
// values as rows with a name column and a value column split by a movable divider, a
// selection moved by keys and mouse, a vertical scroll bar, and in-place editing of the
// selected value's cell.
#pragma once

#include "grid/CExtGridCell.h"
#include "grid/GridRowList.h"
#include "win/afx/CWnd.h"

#include <memory>
#include <set>
#include <vector>

class CExtPropertyGridCtrl;
class CExtPropertyStore;
class CExtPropertyValue;
class CExtGridInplaceEdit;
class CExtGridInplaceList;
class CExtGridColorPopup;

class CExtPropertyGridWnd : public CWnd {
    DECLARE_DYNAMIC(CExtPropertyGridWnd)

public:
    CExtPropertyGridWnd();
    ~CExtPropertyGridWnd() override;

    // Creates the view as a child of the grid control, which it reports to.
    using CWnd::Create;
    BOOL Create(CExtPropertyGridCtrl* pGridCtrl, const RECT& rect, UINT nID);

    // Sorted insertion of categories and of values (both on by default); a change rebuilds
    // the rows.
    void SetSortedCategories(bool bSorted);
    bool IsSortedCategories() const { return m_options.bSortCategories; }
    void SetSortedValues(bool bSorted);
    bool IsSortedValues() const { return m_options.bSortValues; }

    // The store shown (null: none); the rows start unfolded, at the top, with nothing selected.
    void ShowStore(CExtPropertyStore* pStore);
    CExtPropertyStore* GetStore() const { return m_pStore; }
    // Rebuilds the rows from the store (keeping the selected item where it still shows) and
    // repaints. Ends an edit in progress without taking it.
    void RefreshRows();

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // Null outside the rows.
    CExtPropertyItem* GetRowItem(int nRow) const;
    int GetSelectedRow() const { return m_nSelected; }
    CExtPropertyItem* GetSelectedItem() const { return GetRowItem(m_nSelected); }
    // Selects the row (-1: none) and scrolls it into view; an edit in progress is taken first.
    void SelectRow(int nRow);
    int GetTopRow() const { return m_nTopRow; }
    // Scrolls so that nRow is the first row shown, within the scrolling range.
    void SetTopRow(int nRow);
    // Rows that fit whole in the view.
    int GetPageRowCount() const;
    int GetRowHeight() const { return m_nRowHeight; }

    // Folding of categories (and of values with children).
    bool IsFolded(const CExtPropertyItem* pItem) const { return m_folded.count(pItem) != 0; }
    void SetFolded(const CExtPropertyItem* pItem, bool bFolded);

    // The divider between the name and the value column, in client x; kept inside the view.
    int GetDividerPos() const;
    void SetDividerPos(int x);

    // For tests and scripts: the row of the item named strName whose parent is named
    // strParentName (exact comparison), or -1; and a shown row's rectangles in client
    // coordinates, FALSE for a row out of view.
    int FindRow(LPCWSTR strParentName, LPCWSTR strName) const;
    BOOL GetRowRect(int nRow, RECT* pRect) const;
    BOOL GetValueRect(int nRow, RECT* pRect) const;
    // The vertical scroll bar (a child scroll-bar control).
    HWND GetScrollBarWnd() const { return m_hWndScrollBar; }

    // In-place editing of the selected value row. BeginEdit opens the cell's editor (a tick
    // box toggles at once); EndEdit takes (bCommit) or drops what was edited.
    bool BeginEdit();
    void EndEdit(bool bCommit);
    bool IsEditing() const { return m_editCell != nullptr; }
    // The editor's window (null when the editor has none) and the cell being edited.
    CWnd* GetEditorWnd() const;
    CExtGridCell* GetEditCell() const { return m_editCell.get(); }

    // The open drop-down list or colour popup of the editor, or null.
    CExtGridInplaceList* GetDropDownList() const;
    CExtGridColorPopup* GetColorPopup() const;

    // Called by the editor's text field: Enter commits (or chooses the list's item), Escape
    // closes a drop-down or cancels, Tab commits and moves on (Shift+Tab stays), F4 opens or
    // closes the drop-down, Up and Down step, pick or move through the list.
    void OnEditorKey(UINT nChar, bool bShift);
    // TRUE when the view took the character (pick lists and an open list).
    bool OnEditorChar(WCHAR ch);
    // The focus went to hWndNewFocus: anything but the view and its drop-downs commits.
    void OnEditorFocusLost(HWND hWndNewFocus);

protected:
    DECLARE_MESSAGE_MAP()

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    LRESULT OnGetDlgCodeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnPopupResult(WPARAM wParam, LPARAM lParam);
    LRESULT OnRetire(WPARAM wParam, LPARAM lParam);

private:
    enum class ButtonPart { none, spinUp, spinDown, dropDown, ellipsis };

    CExtPropertyValue* SelectedValue() const;
    RECT RowsRect() const;
    int RowAtPoint(POINT point) const;
    RECT FoldBoxRect(int nRow) const;
    RECT CheckBoxRect(int nRow) const;
    RECT ButtonRect(int nRow) const;
    RECT EditorRect(int nRow) const;
    ButtonPart ButtonPartAt(int nRow, POINT point) const;
    int MaxTopRow() const;
    void UpdateScrollBar();
    void EnsureVisible(int nRow);
    void ToggleFold(int nRow);
    void MoveSelection(int nRow);
    void PaintRow(HDC dc, int nRow, const RECT& rowRect);
    void PaintValue(HDC dc, const CExtGridCell& cell, RECT valueRect, bool bEditing);
    void PaintButton(HDC dc, GridCellEditor kind, const RECT& buttonRect);
    void PressButton(ButtonPart part);
    // Presses the button of the cell being edited under point; FALSE when there is none.
    bool PressEditorButtonAt(CPoint point);
    void ToggleCheck();
    void StepEditCell(bool bUp);
    void DropList();
    void DropColors();
    void ClosePopups();
    void MoveInEditor(int nDelta);
    void ChooseListItem(int nCellIndex);
    void ChooseColor(COLORREF color);
    void AskForColor();
    void ShowEditText();
    void TakeEditorText();
    void CommitEditCell(CExtPropertyValue* pValue, CExtGridCellPtr edited);
    HFONT Font() const;

    CExtPropertyGridCtrl* m_pGridCtrl = nullptr;
    CExtPropertyStore* m_pStore = nullptr;
    GridRowOptions m_options;
    std::set<const CExtPropertyItem*> m_folded;
    std::vector<GridRow> m_rows;
    int m_nSelected = -1;
    int m_nTopRow = 0;
    int m_nRowHeight = 18;
    int m_nDivider = -1;  // -1: half the width, until the user moves it
    bool m_bDraggingDivider = false;
    HFONT m_hFont = nullptr;
    HWND m_hWndScrollBar = nullptr;

    // The edit in progress: the value, a copy of its current cell, and the editor windows.
    CExtPropertyValue* m_pEditValue = nullptr;
    CExtGridCellPtr m_editCell;
    std::unique_ptr<CExtGridInplaceEdit> m_editor;
    std::unique_ptr<CExtGridInplaceList> m_list;
    std::unique_ptr<CExtGridColorPopup> m_colors;
    bool m_bEnding = false;  // EndEdit is running
    bool m_bModal = false;   // the colour dialog is open
    // Editor windows already destroyed, whose objects go once their handlers have returned.
    std::vector<std::unique_ptr<CWnd>> m_retired;
};
