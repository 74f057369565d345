/*
 * Carries property changes from the grid to the page that contains it. Both notifications end in
 * OfferToPage, and an item that the page doesn't take is followed by its enclosing values, since
 * the page may handle a compound value as a whole.
 */
#include "editor/CPropertyGridCtrl.h"

#include "editor/CVendrelPage2.h"

#include "grid/CExtPropertyCategory.h"
#include "grid/CExtPropertyValue.h"

BEGIN_MESSAGE_MAP(CPropertyGridCtrl, CExtPropertyGridCtrl)
END_MESSAGE_MAP()

namespace {

bool IsValue(const CExtPropertyItem* pItem)
{
    return pItem != nullptr && pItem->IsKindOf(RUNTIME_CLASS(CExtPropertyValue));
}

}  // namespace

BOOL CPropertyGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    // IsDialogMessage dispatches what it processes, so such a message must not go on to the base;
    // the tests before it keep every other key away.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && IsDialogMessage(pMsg)) {
        return TRUE;
    }
    return CExtPropertyGridCtrl::PreTranslateMessage(pMsg);
}

void CPropertyGridCtrl::OnValueNotify(CExtPropertyGridWnd* /*pView*/, CExtPropertyItem* pItem)
{
    NotifyParentPage(pItem);
}

void CPropertyGridCtrl::OnValueChanged(CExtPropertyGridWnd* pView, CExtPropertyItem* pItem)
{
    CExtPropertyGridCtrl::OnValueChanged(pView, pItem);
    // The climb ends below the nearest category, so a change is never offered outside its own
    // category.
    for (CExtPropertyItem* pCurrent = pItem; pCurrent != nullptr;) {
        if (OfferToPage(pCurrent)) {
            return;
        }
        CExtPropertyItem* pParent = pCurrent->GetParent();
        if (IsValue(pParent) && NotifyParentPage(pParent)) {
            return;
        }
        if (pParent == nullptr || pParent->IsKindOf(RUNTIME_CLASS(CExtPropertyCategory))) {
            return;
        }
        pCurrent = pParent;
    }
}

bool CPropertyGridCtrl::NotifyParentPage(CExtPropertyItem* pItem)
{
    for (CExtPropertyItem* pCurrent = pItem; pCurrent != nullptr; pCurrent = pCurrent->GetParent()) {
        // The starting item is offered whatever its kind; above it, the first item that is not a
        // value ends the climb.
        if (pCurrent != pItem && !IsValue(pCurrent)) {
            return false;
        }
        if (OfferToPage(pCurrent)) {
            return true;
        }
    }
    return false;
}

bool CPropertyGridCtrl::OfferToPage(CExtPropertyItem* pItem)
{
    CWnd* pParent = CWnd::FromHandle(::GetParent(m_hWnd));
    // The run-time class check is what makes the cast below valid, as the grid may have another
    // parent.
    if (pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CVendrelPage2))) {
        return false;  // not on the Style page: nobody takes the item
    }
    return static_cast<CVendrelPage2*>(pParent)->OnPropertyChanged(pItem);
}
