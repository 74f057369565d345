/*
 * Keeps the stores in the combo box itself, the name as an item's text and the store as its data
 * pointer, so there is no second list to keep in step. A pick by the user and a CB_SETCURSEL
 * message both end in the grid's SetActiveStore. Create must succeed before a store is inserted,
 * and a listed store must stay alive while it can be selected.
 */
#include "grid/CExtPropertyGridComboBoxBar.h"

#include "base/CInvalidArgException.h"
#include "base/CRect.h"
#include "grid/CExtPropertyGridCtrl.h"
#include "grid/CExtPropertyStore.h"
#include "grid/GridTextHeight.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CExtPropertyGridComboBoxBar, CWnd)

namespace {

constexpr UINT kComboId = 100;  // clear of IDOK and IDCANCEL, which a search through the dialog may meet
constexpr int kPadding = 2;
constexpr int kDropHeight = 120;

}  // namespace

BEGIN_MESSAGE_MAP(CExtPropertyGridComboBoxBar, CWnd)
ON_WM_SIZE()
ON_CBN_SELCHANGE(kComboId, &CExtPropertyGridComboBoxBar::OnStoreSelected)
ON_MESSAGE(CB_SETCURSEL, &CExtPropertyGridComboBoxBar::OnSetCurSel)
END_MESSAGE_MAP()

BOOL CExtPropertyGridComboBoxBar::Create(CExtPropertyGridCtrl* pGridCtrl, const RECT& rect, UINT nID, HFONT hFont)
{
    m_pGridCtrl = pGridCtrl;
    m_hFont = hFont;
    LPCWSTR className = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (!CWnd::Create(className, u"", WS_CHILD | WS_VISIBLE, rect, pGridCtrl, nID)) {
        return FALSE;
    }
    // A drop-down combo box's height includes its opened list, hence 120 pixels for a field that
    // is much lower.
    const CRect combo(kPadding, kPadding, rect.right - rect.left - kPadding, kPadding + kDropHeight);
    if (!m_combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, combo, this, kComboId)) {
        return FALSE;
    }
    m_combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    return TRUE;
}

int CExtPropertyGridComboBoxBar::InsertStore(CExtPropertyStore* pStore, int nPos)
{
    if (pStore == nullptr) {
        AfxThrowInvalidArgException();
    }
    if (nPos < 0 || nPos > GetStoreCount()) {
        nPos = GetStoreCount();
    }
    // The combo box takes the name as it is now; a later change of the store's name does not reach
    // the list.
    const int nIndex = m_combo.InsertString(nPos, pStore->GetName());
    m_combo.SetItemDataPtr(nIndex, pStore);
    // Counted after the insertion, so 1 means that this store is the first; later ones leave the
    // selection alone.
    if (GetStoreCount() == 1) {
        SelectStore(0);
    }
    return nIndex;
}

int CExtPropertyGridComboBoxBar::GetStoreCount() const
{
    return m_combo.GetCount();
}

CExtPropertyStore* CExtPropertyGridComboBoxBar::GetStoreAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetStoreCount()) {
        return nullptr;
    }
    return static_cast<CExtPropertyStore*>(m_combo.GetItemDataPtr(nIndex));
}

int CExtPropertyGridComboBoxBar::SelectStore(int nIndex)
{
    // -1 passes: the combo box clears its selection, GetStoreAt gives null and the grid is left
    // without a store.
    if (nIndex < -1 || nIndex >= GetStoreCount()) {
        return CB_ERR;
    }
    m_combo.SetCurSel(nIndex);
    // Setting the selection by code sends no CBN_SELCHANGE, so the grid must be told here.
    m_pGridCtrl->SetActiveStore(GetStoreAt(nIndex));
    return nIndex;
}

int CExtPropertyGridComboBoxBar::GetSelectedIndex() const
{
    return m_combo.GetCurSel();
}

int CExtPropertyGridComboBoxBar::GetIdealHeight() const
{
    return FieldHeight() + 2 * kPadding;
}

int CExtPropertyGridComboBoxBar::FieldHeight() const
{
    return GridTextHeight(m_hWnd, m_hFont) + 8;
}

void CExtPropertyGridComboBoxBar::OnSize(UINT, int cx, int)
{
    // WM_SIZE can arrive while the bar's window is being created, before the combo box exists.
    if (m_combo.m_hWnd != nullptr) {
        m_combo.MoveWindow(kPadding, kPadding, std::max(0, cx - 2 * kPadding), kDropHeight);
    }
}

void CExtPropertyGridComboBoxBar::OnStoreSelected()
{
    m_pGridCtrl->SetActiveStore(GetStoreAt(m_combo.GetCurSel()));
}

LRESULT CExtPropertyGridComboBoxBar::OnSetCurSel(WPARAM wParam, LPARAM)
{
    // Sent to the combo box instead, this message would move the selection without changing the
    // grid's store.
    return SelectStore(static_cast<int>(wParam));
}
