/*
 * Keeps the panels in the list control while the page is open: the item data of each row points to
 * a heap CProduct that the row owns. InsertRow hands a panel over to its row, and
 * OnDeleteitemPanelList frees it when the row goes, so code that deletes a row must not touch its
 * panel afterwards. Add, edit and clone work on copies in the dialog and change the list only
 * after OK. m_Panels is read once on opening and written only by OnApply.
 */
#include "editor/CVendrelPage1.h"

#include "editor/CAddProductDlg.h"
#include "element/Utilities.h"
#include "resources/ResourceIds.h"

#include "win/afx/CDataExchange.h"
#include "win/comctl/CommCtrl.h"
#include "win/comctl/PropSheet.h"

IMPLEMENT_DYNCREATE(CVendrelPage1, CPropertyPage)

namespace {

// The values serve both as insertion positions and as subitem indices, so they must stay
// consecutive from 0.
enum Column { titleColumn = 0, descriptionColumn = 1, dateColumn = 2 };

// The seven values that the Add Panel dialog edits, which it and the panel hold under the same
// names; the panel's others stay as they are.
template <class To, class From>
void CopyEditedFields(To& to, const From& from)
{
    // Used in both directions: panel to dialog before it opens, dialog to panel after OK. A field
    // added here must exist under the same name in both types.
    to.m_Title = from.m_Title;
    to.m_Description = from.m_Description;
    to.m_Icon = from.m_Icon;
    to.m_Date = from.m_Date;
    to.m_ButtonText = from.m_ButtonText;
    to.m_IconColor = from.m_IconColor;
    to.m_Url = from.m_Url;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVendrelPage1, CPropertyPage)
ON_COMMAND(IDHELP, &CVendrelPage1::OnHelp)
ON_BN_CLICKED(IDC_ADD_PANEL, &CVendrelPage1::OnAddPanel)
ON_BN_CLICKED(IDC_REMOVE_PANEL, &CVendrelPage1::OnRemovePanel)
ON_BN_CLICKED(IDC_MOVE_PANEL_UP, &CVendrelPage1::OnMovePanelUp)
ON_BN_CLICKED(IDC_MOVE_PANEL_DOWN, &CVendrelPage1::OnMovePanelDown)
ON_NOTIFY(LVN_DELETEITEM, IDC_PANEL_LIST, &CVendrelPage1::OnDeleteitemPanelList)
ON_BN_CLICKED(IDC_EDIT_PANEL, &CVendrelPage1::OnEditPanel)
ON_NOTIFY(NM_DBLCLK, IDC_PANEL_LIST, &CVendrelPage1::OnDblclkPanelList)
ON_BN_CLICKED(IDC_CLONE_PANEL, &CVendrelPage1::OnClonePanel)
END_MESSAGE_MAP()

CVendrelPage1::CVendrelPage1() : CPropertyPage(IDD_PANELS) {}

CVendrelPage1::~CVendrelPage1() = default;

void CVendrelPage1::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PANEL_LIST, m_PanelList);
}

BOOL CVendrelPage1::OnInitDialog()
{
    // The base call attaches m_PanelList through DoDataExchange, so it must precede any use of the
    // list.
    CPropertyPage::OnInitDialog();
    m_PanelList.InsertColumn(titleColumn, u"Title", LVCFMT_LEFT);
    m_PanelList.InsertColumn(descriptionColumn, u"Description", LVCFMT_LEFT);
    m_PanelList.InsertColumn(dateColumn, u"Sub title", LVCFMT_LEFT);
    m_PanelList.SetExtendedStyle(m_PanelList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    for (INT_PTR i = 0; i < m_Panels.GetSize(); ++i) {
        // The row gets its own copy, so edits stay out of m_Panels until OnApply.
        InsertRow(static_cast<int>(i), TextsOf(m_Panels[i]), new CProduct(m_Panels[i]));
    }
    AutoSizeListColumns(m_PanelList);
    return TRUE;
}

BOOL CVendrelPage1::OnApply()
{
    // Panels are copied by value and the rows keep theirs, so the page can be edited further after
    // Apply.
    m_Panels.RemoveAll();
    m_Panels.SetSize(m_PanelList.GetItemCount());
    for (int row = 0; row < m_PanelList.GetItemCount(); ++row) {
        m_Panels[row] = *PanelOf(row);
    }
    return CPropertyPage::OnApply();
}

BOOL CVendrelPage1::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The sheet's Help button arrives as this notification and the IDHELP command through OnHelp;
    // both open the same help file.
    if (header != nullptr && header->code == static_cast<UINT>(PSN_HELP)) {
        OpenHelpFile();
    }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

void CVendrelPage1::OnHelp()
{
    OpenHelpFile();
}

int CVendrelPage1::FirstSelectedRow() const
{
    // Starting at -1 includes row 0 in the search.
    return m_PanelList.GetNextItem(-1, LVNI_SELECTED);
}

CProduct* CVendrelPage1::PanelOf(int row) const
{
    // The row must exist, and the pointer is only lent: it is valid until the row is deleted.
    return reinterpret_cast<CProduct*>(m_PanelList.GetItemData(row));
}

void CVendrelPage1::ShowTexts(int row, const CProduct& panel)
{
    m_PanelList.SetItemText(row, titleColumn, panel.m_Title);
    m_PanelList.SetItemText(row, descriptionColumn, panel.m_Description);
    m_PanelList.SetItemText(row, dateColumn, panel.m_Date);
}

int CVendrelPage1::InsertRow(int index, const RowTexts& texts, CProduct* panel)
{
    const int row = m_PanelList.InsertItem(index, texts.title);
    // Without a row no delete notification will ever come, so the panel has to be freed here.
    // Callers must not use it after a failed insertion.
    if (row < 0) {
        delete panel;
        return row;
    }
    m_PanelList.SetItemText(row, descriptionColumn, texts.description);
    m_PanelList.SetItemText(row, dateColumn, texts.date);
    m_PanelList.SetItemData(row, reinterpret_cast<DWORD_PTR>(panel));
    return row;
}

CVendrelPage1::RowTexts CVendrelPage1::TextsOf(const CProduct& panel)
{
    return {panel.m_Title, panel.m_Description, panel.m_Date};
}

void CVendrelPage1::AppendPanelFrom(const CAddProductDlg& dlg)
{
    // Values other than the seven edited ones stay as the CProduct constructor sets them.
    auto* panel = new CProduct;
    CopyEditedFields(*panel, dlg);
    InsertRow(m_PanelList.GetItemCount(), TextsOf(*panel), panel);
}

void CVendrelPage1::OnAddPanel()
{
    CAddProductDlg dlg;
    dlg.m_SiteStructure = m_SiteStructure;
    // The dialog's own colour starts at 0, so a temporary panel supplies the default colour of a
    // new one.
    dlg.m_IconColor = CProduct().m_IconColor;
    if (dlg.DoModal() == IDOK) {
        AppendPanelFrom(dlg);
    }
}

void CVendrelPage1::OnEditPanel()
{
    const int row = FirstSelectedRow();
    if (row < 0) {
        return;
    }
    CProduct* panel = PanelOf(row);
    CAddProductDlg dlg;
    dlg.m_SiteStructure = m_SiteStructure;
    // The dialog edits copies, so Cancel leaves the row's panel untouched.
    CopyEditedFields(dlg, *panel);
    if (dlg.DoModal() == IDOK) {
        CopyEditedFields(*panel, dlg);
        ShowTexts(row, *panel);
    }
}

void CVendrelPage1::OnClonePanel()
{
    const int row = FirstSelectedRow();
    if (row < 0) {
        return;
    }
    CAddProductDlg dlg;
    dlg.m_SiteStructure = m_SiteStructure;
    CopyEditedFields(dlg, *PanelOf(row));
    // Only the dialog's copy is renamed: "News" is offered as "Copy of News" while the source row
    // keeps its title.
    dlg.m_Title = u"Copy of " + dlg.m_Title;
    if (dlg.DoModal() == IDOK) {
        AppendPanelFrom(dlg);
    }
}

void CVendrelPage1::OnRemovePanel()
{
    // Rows below a deleted one move up, so the search starts afresh each time: with rows 1 and 3
    // selected, row 1 goes first and the other is then found at 2.
    for (int row = FirstSelectedRow(); row >= 0; row = FirstSelectedRow()) {
        m_PanelList.DeleteItem(row);
    }
}

void CVendrelPage1::MoveRow(int from, int to)
{
    // Texts and panel are copied before DeleteItem, because deleting the row frees its panel
    // through the notification.
    const RowTexts texts{m_PanelList.GetItemText(from, titleColumn), m_PanelList.GetItemText(from, descriptionColumn),
                         m_PanelList.GetItemText(from, dateColumn)};
    auto* copy = new CProduct(*PanelOf(from));
    m_PanelList.DeleteItem(from);
    // The target index counts after the removal. Moving row 2 to 3 first shifts old row 3 up to 2,
    // so inserting at 3 lands just below it.
    if (const int row = InsertRow(to, texts, copy); row >= 0) {
        // Selecting the new row lets repeated clicks on the button go on moving the same panel.
        m_PanelList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void CVendrelPage1::OnMovePanelUp()
{
    const int row = FirstSelectedRow();
    // Excludes the top row as well as -1 for no selection.
    if (row > 0) {
        MoveRow(row, row - 1);
    }
}

void CVendrelPage1::OnMovePanelDown()
{
    const int row = FirstSelectedRow();
    // The last row has nowhere to go, and in an empty list the first test already fails.
    if (row >= 0 && row < m_PanelList.GetItemCount() - 1) {
        MoveRow(row, row + 1);
    }
}

void CVendrelPage1::OnDeleteitemPanelList(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // The list view sends this notification while the row still exists, so its item data can still
    // be read.
    delete PanelOf(notify->iItem);
    *pResult = 0;
}

void CVendrelPage1::OnDblclkPanelList(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    // Edits the first selected row, wherever the click fell; with no selection nothing opens.
    OnEditPanel();
    *pResult = 0;
}
