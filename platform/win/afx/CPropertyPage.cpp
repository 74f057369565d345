/*
 * Translates the sheet's WM_NOTIFY codes into virtual calls, and their BOOL results into the reply
 * codes the sheet tests. Template and caption come from m_psp when its flags say so, otherwise
 * from the named template. Leaving the page saves its controls into the members, and coming back
 * reloads them.
 */
#include "win/afx/CPropertyPage.h"

#include "win/afx/CPropertySheet.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() : m_psp{}
{
    m_psp.dwSize = sizeof(m_psp);
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(MAKEINTRESOURCEW(nIDTemplate), nIDCaption)
{
    m_nIDHelp = nIDTemplate;
}

CPropertyPage::CPropertyPage(LPCWSTR lpszTemplateName, UINT) : CPropertyPage()
{
    m_lpszTemplateName = lpszTemplateName;
    m_psp.pszTemplate = lpszTemplateName;
}

CPropertyPage::~CPropertyPage() = default;

// Both the template and the title are held by pointer. The template must outlive the page's use of
// it, and pszTitle points into m_strCaption, so changing that string means setting pszTitle again.
void CPropertyPage::ConstructIndirect(const DLGTEMPLATEDATA* lpDialogTemplate, LPCWSTR lpszCaption)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_psp.pResource = lpDialogTemplate;
    m_psp.dwFlags |= PSP_DLGINDIRECT;
    if (lpszCaption != nullptr) {
        m_strCaption = lpszCaption;
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
}

const DLGTEMPLATEDATA* CPropertyPage::PageTemplate() const
{
    if ((m_psp.dwFlags & PSP_DLGINDIRECT) != 0 && m_psp.pResource != nullptr) {
        return m_psp.pResource;
    }
    return FindTemplate();
}

CString CPropertyPage::PageCaption() const
{
    if ((m_psp.dwFlags & PSP_USETITLE) != 0 && m_psp.pszTitle != nullptr) {
        return m_psp.pszTitle;
    }
    const DLGTEMPLATEDATA* t = PageTemplate();
    return t != nullptr ? CString(t->caption) : CString();
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation comes right after the window is made, so only later ones refresh the
    // controls from the members.
    if (m_bFirstSetActive) {
        m_bFirstSetActive = FALSE;
    } else {
        UpdateData(FALSE);
    }
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL bChanged)
{
    CWnd* sheet = GetParent();
    if (sheet != nullptr) {
        sheet->SendMessage(bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd));
    }
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    LRESULT result = 0;
    // The vetoes flip here: TRUE from OnKillActive or OnQueryCancel means go ahead and is sent as
    // 0, while FALSE becomes a nonzero refusal. FALSE from OnApply stops the sheet's apply loop
    // without changing the page shown.
    switch (header->code) {
    case PSN_SETACTIVE: result = OnSetActive() ? 0 : -1; break;
    case PSN_KILLACTIVE: result = OnKillActive() ? FALSE : TRUE; break;
    case PSN_APPLY: result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
    case PSN_RESET: OnReset(); break;
    case PSN_QUERYCANCEL: result = OnQueryCancel() ? FALSE : TRUE; break;
    case PSN_HELP: SendMessage(WM_COMMAND, ID_HELP); break;
    default: return CDialog::OnNotify(wParam, lParam, pResult);
    }
    if (pResult != nullptr) {
        *pResult = result;
    }
    return TRUE;
}

BOOL CPropertyPage::PreTranslateMessage(MSG*)
{
    // The sheet's dialog manager handles the keys of the page's controls.
    return FALSE;
}
