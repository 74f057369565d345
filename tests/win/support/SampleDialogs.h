// Sample dialog templates and dialog classes shared by the dialog, sheet and snapshot tests.
#pragma once

#include "WindowTestSupport.h"

#include "win/afx/CButton.h"
#include "win/afx/CDialog.h"
#include "win/afx/CEdit.h"

#include <vector>

enum SampleId {
    IDC_TITLE = 5038,
    IDC_DESCRIPTION = 5009,
    IDC_PAGE_NAME = 434,
    IDC_SELECT = 192,
    IDC_LINK_TYPE = 148,
    IDC_SWATCH = 153,
};

// Both templates use Arial (Liberation Sans), so that their pictures are the same everywhere.
// "Sample Panel": a title edit, a multi-line description without ES_WANTRETURN, a read-only
// edit, a Select button that opens the nested dialog, OK (default) and Cancel.
extern const DLGTEMPLATEDATA kSamplePanelTemplate;
// "Nested": one edit (IDC_TITLE), OK and Cancel.
extern const DLGTEMPLATEDATA kNestedTemplate;

class CSamplePanelDlg : public CDialog {
public:
    explicit CSamplePanelDlg(CWnd* pParent = nullptr);

    CString m_Title;
    CString m_Description;
    CString m_PageName;
    int m_SelectResult = 0;     // what the nested dialog returned
    CString m_NestedTitle;      // what the nested dialog's edit held on OK
    bool m_OpenNested = false;  // the nested dialog opens a further nested dialog itself

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelect();
    DECLARE_MESSAGE_MAP()
};

class CNestedDlg : public CDialog {
public:
    explicit CNestedDlg(CWnd* pParent = nullptr, bool openNested = false);

    CString m_Title;
    bool m_OpenNested;
    INT_PTR m_InnerResult = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelect();
    DECLARE_MESSAGE_MAP()
};
