// The drop-down list of a list cell's editor: a real list box in a popup window below the
// cell, holding the mouse capture while it is open. Each item's data is the cell's index of
// the item, so a sorted list box (LBS_SORT) still reports the right item. A click on an
// item chooses it, a click outside closes the list.
#pragma once

#include "win/afx/CListBox.h"

class CExtGridInplaceList : public CListBox {
public:
    explicit CExtGridInplaceList(HWND hWndView) : m_hWndView(hWndView) {}
    ~CExtGridInplaceList() override = default;

    // Creates the popup at screenRect with the list box style and takes the capture.
    BOOL CreatePopup(const RECT& screenRect, DWORD dwListStyle, HFONT hFont);
    // Adds an item with the cell's index as its data.
    void AddItem(LPCWSTR strText, int nCellIndex);
    // Selects the item whose data is nCellIndex.
    void SelectCellIndex(int nCellIndex);
    // The cell index of the selected item, or -1.
    int SelectedCellIndex() const;
    // Moves the selection by nDelta items, within the list.
    void MoveSelection(int nDelta);
    // Selects the next item after the selected one, wrapping, whose text begins with ch
    // (without regard to case); FALSE when none does.
    bool SelectByFirstLetter(WCHAR ch);

protected:
    DECLARE_MESSAGE_MAP()
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

private:
    void Report(WPARAM code, LPARAM value) const;

    HWND m_hWndView;
};
