// The class library's dialog: a window made from a dialog template, modal (DoModal) or
// modeless (Create), with data exchange on initialisation and on OK.
#pragma once

#include "win/afx/CWnd.h"
#include "win/core/DialogTemplate.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless dialogs.
    using CWnd::Create;
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const DLGTEMPLATEDATA* lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // Modal dialogs: a template given directly instead of by resource name.
    BOOL InitModalIndirect(const DLGTEMPLATEDATA* lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // Runs the dialog with its owner disabled; IDOK, IDCANCEL, an EndDialog value, or -1 when
    // the dialog could not be made.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    DECLARE_MESSAGE_MAP()

protected:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    // The owner a modal run disables; null for none. Also disables the top-level window at the
    // end of the owner chain (m_hWndTop), which PostModal enables again.
    virtual HWND PreModal();
    virtual void PostModal();
    // Finds the template named by m_lpszTemplateName among the registered resources.
    const DLGTEMPLATEDATA* FindTemplate() const;

    LPCWSTR m_lpszTemplateName = nullptr;                 // resource name or MAKEINTRESOURCE id
    const DLGTEMPLATEDATA* m_lpDialogTemplate = nullptr;  // template given directly
    CWnd* m_pParentWnd = nullptr;
    HWND m_hWndTop = nullptr;  // disabled by PreModal for the run
    UINT m_nIDHelp = 0;
};
