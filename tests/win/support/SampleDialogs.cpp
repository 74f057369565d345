/*
 * Defines two dialogs as in-memory templates and the classes that run them. Select in the sample
 * panel runs the nested dialog modally and, on OK, copies its title into the panel's page name;
 * the nested dialog can open one more of its kind in the same way. Text moves between edits and
 * members through DoDataExchange, in the direction given to UpdateData.
 */
#include "SampleDialogs.h"

#include "win/afx/CDataExchange.h"

namespace {

constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The order of the items is also the tab order. Positions and sizes are in dialog units, and the
// labels and the group box use the id -1 because no code looks them up.
const DLGITEMDATA kSamplePanelItems[] = {
    {WC_BUTTON, u"General", -1, 6, 4, 218, 92, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, nullptr, 0},
    {WC_STATIC, u"Title:", -1, 12, 16, 44, 12, kLabelStyle, 0, nullptr, 0},
    {WC_EDIT, nullptr, IDC_TITLE, 60, 16, 156, 12, kEditStyle, 0, nullptr, 0},
    {WC_STATIC, u"Description:", -1, 12, 33, 44, 12, kLabelStyle, 0, nullptr, 0},
    {WC_EDIT, nullptr, IDC_DESCRIPTION, 60, 33, 156, 36,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, nullptr, 0},
    {WC_STATIC, u"Page:", -1, 12, 76, 44, 12, kLabelStyle, 0, nullptr, 0},
    {WC_EDIT, nullptr, IDC_PAGE_NAME, 60, 76, 100, 12, kEditStyle | ES_READONLY, 0, nullptr, 0},
    {WC_BUTTON, u"&Select...", IDC_SELECT, 166, 75, 50, 14, kButtonStyle, 0, nullptr, 0},
    {WC_BUTTON, u"OK", IDOK, 118, 104, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, nullptr, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 174, 104, 50, 14, kButtonStyle, 0, nullptr, 0},
};

const DLGITEMDATA kNestedItems[] = {
    {WC_EDIT, nullptr, IDC_TITLE, 8, 8, 120, 12, kEditStyle, 0, nullptr, 0},
    {WC_BUTTON, u"&Select...", IDC_SELECT, 8, 26, 50, 14, kButtonStyle, 0, nullptr, 0},
    {WC_BUTTON, u"OK", IDOK, 24, 46, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, nullptr, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 80, 46, 50, 14, kButtonStyle, 0, nullptr, 0},
};

constexpr DWORD kDialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

}  // namespace

// The size leaves a margin of 6 units around the contents: Cancel ends at 174 + 50 = 224 of 230
// across and at 104 + 14 = 118 of 124 down.
const DLGTEMPLATEDATA kSamplePanelTemplate = {kDialogStyle,
                                              0,
                                              0,
                                              0,
                                              230,
                                              124,
                                              u"Sample Panel",
                                              8,
                                              u"Arial",
                                              kSamplePanelItems,
                                              static_cast<int>(std::size(kSamplePanelItems))};

// Keeps the same margin of 6: Cancel ends at 80 + 50 = 130 of 136 and at 46 + 14 = 60 of 66.
const DLGTEMPLATEDATA kNestedTemplate = {
    kDialogStyle, 0, 0, 0, 136, 66, u"Nested", 8, u"Arial", kNestedItems, static_cast<int>(std::size(kNestedItems))};

BEGIN_MESSAGE_MAP(CSamplePanelDlg, CDialog)
ON_BN_CLICKED(IDC_SELECT, &CSamplePanelDlg::OnSelect)
END_MESSAGE_MAP()

CSamplePanelDlg::CSamplePanelDlg(CWnd* pParent)
{
    InitModalIndirect(&kSamplePanelTemplate, pParent);
}

void CSamplePanelDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TITLE, m_Title);
    DDX_Text(pDX, IDC_DESCRIPTION, m_Description);
    DDX_Text(pDX, IDC_PAGE_NAME, m_PageName);
}

void CSamplePanelDlg::OnSelect()
{
    CNestedDlg nested(this, m_OpenNested);
    m_SelectResult = static_cast<int>(nested.DoModal());
    // On Cancel only m_SelectResult changes; the title and page name keep their earlier values.
    // The nested object outlives its window, so its m_Title can still be read here.
    if (m_SelectResult == IDOK) {
        m_NestedTitle = nested.m_Title;
        m_PageName = nested.m_Title;
        // FALSE copies from the members to the controls, so m_PageName has to be set before this
        // call.
        UpdateData(FALSE);
    }
}

BEGIN_MESSAGE_MAP(CNestedDlg, CDialog)
ON_BN_CLICKED(IDC_SELECT, &CNestedDlg::OnSelect)
END_MESSAGE_MAP()

CNestedDlg::CNestedDlg(CWnd* pParent, bool openNested) : m_OpenNested(openNested)
{
    InitModalIndirect(&kNestedTemplate, pParent);
}

void CNestedDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TITLE, m_Title);
}

void CNestedDlg::OnSelect()
{
    if (m_OpenNested) {
        // The inner dialog gets the default openNested of false, so its own Select button does
        // nothing and the nesting ends there.
        CNestedDlg inner(this);
        m_InnerResult = inner.DoModal();
        if (m_InnerResult == IDOK) {
            m_Title = inner.m_Title;
            UpdateData(FALSE);
        }
    }
}
