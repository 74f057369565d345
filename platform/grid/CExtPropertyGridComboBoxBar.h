// The grid control's store bar: a child window holding a drop-down list of the property
// stores by name. Selecting a store (by the user, or CB_SETCURSEL sent to the bar) makes
// the grid show it. The bar does not own the stores.
#pragma once

#include "win/afx/CComboBox.h"
#include "win/afx/CWnd.h"

class CExtPropertyGridCtrl;
class CExtPropertyStore;

class CExtPropertyGridComboBoxBar : public CWnd {
    DECLARE_DYNAMIC(CExtPropertyGridComboBoxBar)

public:
    CExtPropertyGridComboBoxBar() = default;
    ~CExtPropertyGridComboBoxBar() override = default;

    using CWnd::Create;
    BOOL Create(CExtPropertyGridCtrl* pGridCtrl, const RECT& rect, UINT nID, HFONT hFont);

    // Lists the store by its name before position nPos (-1 or past the end: at the end) and
    // returns its index; the first store becomes the selected one and is shown. Raises
    // CInvalidArgException for a null store.
    int InsertStore(CExtPropertyStore* pStore, int nPos = -1);
    int GetStoreCount() const;
    // Null outside the list.
    CExtPropertyStore* GetStoreAt(int nIndex) const;
    // Selects the store at nIndex (-1: none) and shows it; returns the index or CB_ERR.
    int SelectStore(int nIndex);
    int GetSelectedIndex() const;
    // The bar's height for its font.
    int GetIdealHeight() const;
    // The drop-down list inside the bar.
    CComboBox& GetComboBox() { return m_combo; }

protected:
    DECLARE_MESSAGE_MAP()
    void OnSize(UINT nType, int cx, int cy);
    void OnStoreSelected();
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);

private:
    int FieldHeight() const;

    CExtPropertyGridCtrl* m_pGridCtrl = nullptr;
    HFONT m_hFont = nullptr;
    CComboBox m_combo;
};
