// The Style page's property grid: hands every value that the user edits or resets to the
// page, and lets the Delete key reach the grid's in-place editors.
#pragma once

#include "grid/CExtPropertyGridCtrl.h"

class CPropertyGridCtrl : public CExtPropertyGridCtrl {
public:
    CPropertyGridCtrl() = default;
    ~CPropertyGridCtrl() override = default;

    // Delete goes through the dialog-message processing of the grid's own window first, so
    // an in-place editor receives it; everything else as the base does.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // After an edit: the page is offered the item.
    void OnValueNotify(CExtPropertyGridWnd* pView, CExtPropertyItem* pItem) override;
    // The base's reset, then the page is offered the item, or its enclosing values.
    void OnValueChanged(CExtPropertyGridWnd* pView, CExtPropertyItem* pItem) override;

    // Offers the item, then each enclosing value, to the parent page until it takes one;
    // TRUE when it did.
    bool NotifyParentPage(CExtPropertyItem* pItem);

protected:
    DECLARE_MESSAGE_MAP()

private:
    bool OfferToPage(CExtPropertyItem* pItem);
};
