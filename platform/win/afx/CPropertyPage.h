// One page of a property sheet: a child dialog made when its tab is first shown, told by the
// sheet when it becomes active or inactive and when the user applies or cancels.
#pragma once

#include "win/afx/CDialog.h"
#include "win/comctl/PropSheet.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    // A page on a template given directly, with a tab caption.
    void ConstructIndirect(const DLGTEMPLATEDATA* lpDialogTemplate, LPCWSTR lpszCaption);

    PROPSHEETPAGE m_psp;  // flags such as PSP_HASHELP; the template and caption

    // Notifications from the sheet. OnSetActive and OnKillActive exchange data (after the first
    // activation, and into the members); OnApply calls OnOK; OnReset calls OnCancel.
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    void OnOK() override;
    void OnCancel() override;

    // Enables the sheet's Apply button while the page has changes.
    void SetModified(BOOL bChanged = TRUE);

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Internal to the sheet: the template to make the page's window from and its caption.
    const DLGTEMPLATEDATA* PageTemplate() const;
    CString PageCaption() const;

private:
    BOOL m_bFirstSetActive = TRUE;
    CString m_strCaption;
};
