// "Add Panel": edits one panel's title, date line, description, icon and button with its link.
// The link is a web address typed in, or an internal page of the site chosen in "Select Page";
// which of the two is worked out from the URL each time the dialog opens.
#pragma once

#include "controls/CColorPicker.h"
#include "controls/CIconComboBox.h"

#include "base/CString.h"
#include "win/afx/CDialog.h"
#include "win/afx/CEdit.h"

class CXmlDocument;

class CAddProductDlg : public CDialog {
public:
    explicit CAddProductDlg(CWnd* pParent = nullptr);
    ~CAddProductDlg() override;

    CString m_Icon;                           // icon name without "fa-"; empty for none
    COLORREF m_IconColor = 0;                 // set by the caller; passes through unchanged
    CXmlDocument* m_SiteStructure = nullptr;  // handed on to Select Page; not owned
    CEdit m_UrlEdit;
    CString m_Date;
    CString m_Description;
    CString m_ButtonText;
    CString m_Title;
    CColorPicker m_IconColorPicker;  // hidden; carries m_IconColor
    CIconComboBox m_IconCombo;
    CString m_PageName;  // the chosen page's name as shown, or the prompt
    int m_LinkType = 0;  // 0 web site, 1 internal web page
    CString m_Url;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSelchangeIcon();
    void OnSelchangeLinkTo();
    void OnSelectPage();
    DECLARE_MESSAGE_MAP()

private:
    void FillIconList();
    void SelectIcon();
    void TakeLinkModeFromUrl();
    // Shows the controls of one link mode and hides those of the other.
    void ShowLinkMode(int linkType);
};
