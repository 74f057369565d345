/*
 * Edits its members through the data exchange, except the icon, whose name SelectIcon and
 * OnSelchangeIcon carry between m_Icon and the combo box. On opening, the URL alone decides
 * between web address and internal page, and ShowLinkMode shows the matching controls. The
 * handlers that change the link first pull all controls into the members with UpdateData(TRUE),
 * change the members, then push everything back with UpdateData(FALSE); without the pull, text
 * typed so far in the other fields would be lost.
 */
#include "editor/CAddProductDlg.h"

#include "controls/IconTable.h"
#include "editor/CSelectPageDlg.h"
#include "editor/PagePrompt.h"
#include "element/CXmlElement.h"
#include "resources/ResourceIds.h"

#include "win/afx/CDataExchange.h"

namespace {

// The values are the item positions in the link type combo box, so they serve both as CB_SETCURSEL
// arguments and as m_LinkType.
enum LinkType { webSite = 0, internalPage = 1 };

// Since "(None)" takes position 0, the icon of table row n is item n + 1.
constexpr int kNoIcon = 0;  // the "(None)" item

}  // namespace

BEGIN_MESSAGE_MAP(CAddProductDlg, CDialog)
ON_CBN_SELCHANGE(IDC_PANEL_ICON, &CAddProductDlg::OnSelchangeIcon)
ON_CBN_SELCHANGE(IDC_LINK_TYPE, &CAddProductDlg::OnSelchangeLinkTo)
ON_BN_CLICKED(IDC_SELECT_PAGE, &CAddProductDlg::OnSelectPage)
END_MESSAGE_MAP()

CAddProductDlg::CAddProductDlg(CWnd* pParent)
    : CDialog(IDD_ADD_PANEL, pParent), m_Date(u"28/03/2018"), m_Description(u"Description of the product")
{}

CAddProductDlg::~CAddProductDlg() = default;

void CAddProductDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_URL, m_UrlEdit);
    DDX_Text(pDX, IDC_PANEL_DATE, m_Date);
    DDX_Text(pDX, IDC_PANEL_DESCRIPTION, m_Description);
    DDX_Text(pDX, IDC_BUTTON_TEXT, m_ButtonText);
    DDX_Text(pDX, IDC_PANEL_TITLE, m_Title);
    DDX_Control(pDX, IDC_ICON_COLOR, m_IconColorPicker);
    DDX_Control(pDX, IDC_PANEL_ICON, m_IconCombo);
    DDX_Text(pDX, IDC_PAGE_NAME, m_PageName);
    DDX_CBIndex(pDX, IDC_LINK_TYPE, m_LinkType);
    DDX_Text(pDX, IDC_URL, m_Url);
    DDX_PickedColor(pDX, IDC_ICON_COLOR, m_IconColor);
}

BOOL CAddProductDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches m_IconCombo and m_UrlEdit; the
    // steps below need both.
    CDialog::OnInitDialog();
    // Index -1 means the selection field, not a list row: the icon combo box takes its closed
    // height from a reference combo box.
    const auto fieldHeight = SendDlgItemMessage(IDC_ICON_HEIGHT_REFERENCE, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1));
    m_IconCombo.SetItemHeight(-1, static_cast<UINT>(fieldHeight));
    FillIconList();
    SelectIcon();
    TakeLinkModeFromUrl();
    // An empty URL matches no case of TakeLinkModeFromUrl, so the link type handler sets up the
    // controls and the starting URL instead.
    if (m_Url.IsEmpty()) {
        OnSelchangeLinkTo();
    }
    return TRUE;
}

void CAddProductDlg::OnOK()
{
    CDialog::OnOK();
}

// "(None)" and every icon name, in table order, painted once at the end.
void CAddProductDlg::FillIconList()
{
    m_IconCombo.SetRedraw(FALSE);
    m_IconCombo.AddString(u"(None)");
    for (const IconTableEntry& icon : g_IconTable) {
        m_IconCombo.AddString(icon.name);
    }
    m_IconCombo.SetRedraw(TRUE);
    m_IconCombo.Invalidate();
}

// The first item after "(None)" whose text begins with the name, without regard to case; an
// empty name would match the first icon, so it selects "(None)" like a name that matches none.
void CAddProductDlg::SelectIcon()
{
    // The search starts after item 0 and wraps round, so "(None)" is compared last.
    if (m_Icon.IsEmpty() || m_IconCombo.SelectString(kNoIcon, m_Icon) == CB_ERR) {
        m_IconCombo.SetCurSel(kNoIcon);
    }
}

// A URL with a scheme is a web address; one with "./" names an internal page, shown by its file
// name without the extension; any other keeps the link type the dialog was given.
void CAddProductDlg::TakeLinkModeFromUrl()
{
    if (m_Url.Find(u':') >= 0) {
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the controls are switched by hand. m_LinkType
        // follows at the next UpdateData(TRUE).
        SendDlgItemMessage(IDC_LINK_TYPE, CB_SETCURSEL, webSite);
        ShowLinkMode(webSite);
        return;
    }
    SetDlgItemText(IDC_PAGE_NAME, kChoosePagePrompt);
    if (m_Url.Find(u"./") >= 0) {
        // "./pages/about.html" has its last slash at 7, which leaves "about.html"; the dot at 5
        // then cuts it to "about".
        m_PageName = m_Url.Mid(m_Url.ReverseFind(u'/') + 1);
        if (const int dot = m_PageName.ReverseFind(u'.'); dot >= 0) {
            m_PageName = m_PageName.Left(dot);
        }
        SendDlgItemMessage(IDC_LINK_TYPE, CB_SETCURSEL, internalPage);
        ShowLinkMode(internalPage);
        SetDlgItemText(IDC_PAGE_NAME, m_PageName);
    }
}

void CAddProductDlg::ShowLinkMode(int linkType)
{
    const int pageControls = linkType == internalPage ? SW_SHOW : SW_HIDE;
    GetDlgItem(IDC_SELECT_PAGE)->ShowWindow(pageControls);
    GetDlgItem(IDC_PAGE_NAME)->ShowWindow(pageControls);
    m_UrlEdit.ShowWindow(linkType == internalPage ? SW_HIDE : SW_SHOW);
}

void CAddProductDlg::OnSelchangeIcon()
{
    const int selected = m_IconCombo.GetCurSel();
    // Covers both "(None)" and CB_ERR (-1), which means no selection.
    if (selected <= kNoIcon) {
        m_Icon.Empty();
    } else {
        m_IconCombo.GetLBText(selected, m_Icon);
    }
}

void CAddProductDlg::OnSelchangeLinkTo()
{
    UpdateData(TRUE);
    if (m_LinkType == webSite) {
        if (m_Url.Find(u"./") < 0) {
            m_Url = u"http://";
        }
        ShowLinkMode(webSite);
    } else if (m_LinkType == internalPage) {
        ShowLinkMode(internalPage);
        // An internal link has no URL until OnSelectPage supplies one.
        m_Url.Empty();
        m_PageName = kChoosePagePrompt;
    }
    // Focus goes to the control just shown, as the other mode's control is now hidden.
    if (m_LinkType == internalPage) {
        GetDlgItem(IDC_SELECT_PAGE)->SetFocus();
    } else {
        m_UrlEdit.SetFocus();
    }
    UpdateData(FALSE);
}

void CAddProductDlg::OnSelectPage()
{
    UpdateData(TRUE);
    CSelectPageDlg selectPage;
    selectPage.m_SiteStructure = m_SiteStructure;
    selectPage.m_CurrentPage = m_PageName;
    // Leaving here pushes nothing back, so the controls keep what they show.
    if (selectPage.DoModal() != IDOK || selectPage.m_SelectedElement == nullptr) {
        return;
    }
    // The name is only for display; the link itself is the url attribute.
    m_PageName = selectPage.m_SelectedElement->GetAttribute(u"name");
    m_Url = selectPage.m_SelectedElement->GetAttribute(u"url");
    m_LinkType = internalPage;
    UpdateData(FALSE);
}
