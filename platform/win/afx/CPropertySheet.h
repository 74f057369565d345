// A property sheet: tabs over pages, with OK, Cancel, Apply (unless PSH_NOAPPLYNOW) and Help
// (with PSH_HASHELP, enabled on pages with PSP_HASHELP). A page's window is made when its tab
// is first shown; OK applies every page that was shown.
#pragma once

#include "win/afx/CPropertyPage.h"

#include <vector>

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    PROPSHEETHEADER m_psh;  // flags (PSH_NOAPPLYNOW, PSH_HASHELP, ...), caption, start page

    void AddPage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    int GetPageIndex(const CPropertyPage* pPage) const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCWSTR lpszText);
    // Acts as a click on PSBTN_OK, PSBTN_CANCEL, PSBTN_APPLYNOW or PSBTN_HELP.
    void PressButton(int nButton);

    // Runs the sheet with its owner disabled; IDOK or IDCANCEL, -1 when it could not be made.
    virtual INT_PTR DoModal();
    void EndDialog(int nEndID);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    DECLARE_MESSAGE_MAP()

protected:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnInitDialog();
    void OnOK();
    void OnCancel();
    void OnHelp();
    void OnApplyNow();
    void OnTabChanging(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageUnchanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnPressButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurrentPage(WPARAM wParam, LPARAM lParam);

private:
    LRESULT NotifyPage(CPropertyPage* pPage, UINT code);
    BOOL CreatePageWindow(CPropertyPage* pPage);
    BOOL ShowPage(int nPage);
    BOOL ApplyShownPages();
    void Layout();
    void UpdateButtons();

    CWnd* m_pParentWnd = nullptr;
    CString m_strCaption;
    std::vector<CPropertyPage*> m_pages;
    std::vector<CPropertyPage*> m_changed;
    int m_nActive = -1;
    RECT m_pageRect{};
};
