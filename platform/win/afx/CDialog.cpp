/*
 * Runs template-based dialogs, modal and modeless, through one creation path, CreateIndirect.
 * DoModal finds the template, lets PreModal choose the owner, and creates the window inside
 * RunModalWindow. WM_INITDIALOG then leads to OnInitDialog, which fills the controls; OnOK reads
 * them back before EndDialog stops the loop with its result. PostModal undoes PreModal's disabling
 * however the run ends.
 */
#include "win/afx/CDialog.h"

#include "win/afx/AfxWinState.h"

#include "base/ScopeExit.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_pParentWnd(pParentWnd), m_nIDHelp(nIDTemplate)
{}

// Only the pointer is kept, so a name given as a string must stay valid until the template has
// been looked up.
CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{}

CDialog::~CDialog()
{
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
}

const DLGTEMPLATEDATA* CDialog::FindTemplate() const
{
    // A template set by InitModalIndirect takes precedence over a resource name.
    if (m_lpDialogTemplate != nullptr) {
        return m_lpDialogTemplate;
    }
    return AfxFindDialogTemplate(m_lpszTemplateName);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    const DLGTEMPLATEDATA* t = AfxFindDialogTemplate(lpszTemplateName);
    return t != nullptr && CreateIndirect(t, pParentWnd);
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATEDATA* lpDialogTemplate, CWnd* pParentWnd)
{
    if (lpDialogTemplate == nullptr) {
        return FALSE;
    }
    HWND parent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    // The hook ties the window being created to this object, so messages sent during creation,
    // WM_INITDIALOG among them, can reach its handlers. It is removed straight after the call,
    // whether or not a window was made.
    AfxHookWindowCreate(this);
    HWND hwnd = ::CreateDialogIndirectParamW(nullptr, lpDialogTemplate, parent, nullptr, 0);
    AfxUnhookWindowCreate();
    return hwnd != nullptr ? TRUE : FALSE;
}

BOOL CDialog::InitModalIndirect(const DLGTEMPLATEDATA* lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr ? TRUE : FALSE;
}

HWND CDialog::PreModal()
{
    CWnd* owner = GetSafeOwner(m_pParentWnd, &m_hWndTop);
    return owner != nullptr ? owner->m_hWnd : nullptr;
}

void CDialog::PostModal()
{
    // The window may have been destroyed during the run, and the handle is null when nothing was
    // disabled.
    if (::IsWindow(m_hWndTop)) {
        ::EnableWindow(m_hWndTop, TRUE);
    }
    m_hWndTop = nullptr;
}

INT_PTR CDialog::DoModal()
{
    const DLGTEMPLATEDATA* t = FindTemplate();
    if (t == nullptr) {
        return -1;
    }
    HWND owner = PreModal();
    // Set up before the run, so that a failed creation or an exception also enables the top window
    // again.
    ScopeExit postModal([this] { PostModal(); });
    return RunModalWindow(owner, [&] { return CreateIndirect(t, FromHandle(owner)); });
}

void CDialog::EndDialog(int nResult)
{
    // Only a modal run has a loop to end; a modeless dialog skips this step.
    if (ContinueModal()) {
        EndModalLoop(nResult);
    }
    ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    // If the controls cannot be filled, the dialog closes at once and a modal run yields -1.
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    // Failed validation keeps the dialog open for correction.
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::NextDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

// The last argument, 1, makes WM_NEXTDLGCTL take wParam as a window handle; with 0, as in
// NextDlgCtrl and PrevDlgCtrl, wParam is a direction.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), 1);
}

void CDialog::SetDefID(UINT nID)
{
    ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const
{
    // The low word is the button's identifier; the high word is DC_HASDEFID when there is one, and
    // the whole value is 0 otherwise.
    return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0));
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    return m_hWnd != nullptr && PreTranslateInput(pMsg);
}
