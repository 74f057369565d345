#include "editor/CSelectPageDlg.h"

#include "editor/PagePrompt.h"
#include "element/CXmlDocument.h"
#include "element/ModuleMain.h"
#include "resources/ResourceIds.h"

#include "base/ScopeExit.h"
#include "win/afx/CDataExchange.h"
#include "win/afx/CWinApp.h"

#include <vector>

// The resizable base has no run-time class of its own: the chain goes on from CDialog.
IMPLEMENT_DYNAMIC(CSelectPageDlg, CDialog)

namespace {

constexpr const WCHAR* kProfileSection = u"Settings";
constexpr const WCHAR* kProfileEntry = u"LastExpanded";

// Tree images, in image-list order.
enum TreeImage { siteImage = 0, pageImage = 1, folderImage = 2 };
constexpr UINT kTreeIcons[] = {IDI_WEB_SITE, IDI_PAGE, IDI_FOLDER};

const ResizeMapEntry kResizeMap[] = {
    {IDC_SITE_TREE, RESIZE_SIZE_X | RESIZE_SIZE_Y},
    {IDOK, RESIZE_MOVE_X | RESIZE_MOVE_Y},
    {IDCANCEL, RESIZE_MOVE_X | RESIZE_MOVE_Y},
    {-1, 0},
};

bool IsFolder(const CXmlElement& element)
{
    return element.m_Name.CompareNoCase(u"folder") == 0;
}

CXmlElement* ElementOf(const NMTREEVIEW& notify)
{
    return reinterpret_cast<CXmlElement*>(notify.itemNew.lParam);
}

}  // namespace

BEGIN_MESSAGE_MAP(CSelectPageDlg, CDialogResize)
ON_NOTIFY(NM_DBLCLK, IDC_SITE_TREE, &CSelectPageDlg::OnDblclkTree)
ON_NOTIFY(TVN_ITEMEXPANDED, IDC_SITE_TREE, &CSelectPageDlg::OnItemexpandedTree)
ON_NOTIFY(TVN_SELCHANGED, IDC_SITE_TREE, &CSelectPageDlg::OnSelchangedTree)
END_MESSAGE_MAP()

CSelectPageDlg::CSelectPageDlg(CWnd* pParent) : CDialogResize(IDD_SELECT_PAGE, pParent)
{
    if (CWinApp* app = AfxGetApp()) {
        m_hIcon = app->LoadIcon(IDI_WEB_SITE);
    }
}

CSelectPageDlg::~CSelectPageDlg()
{
    // Icons loaded here are copies of the resource; the window that showed it is gone by now.
    if (m_hIcon != nullptr) {
        DestroyIcon(m_hIcon);
    }
}

void CSelectPageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogResize::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SITE_TREE, m_Tree);
}

const ResizeMapEntry* CSelectPageDlg::GetResizeMap() const
{
    return kResizeMap;
}

BOOL CSelectPageDlg::OnInitDialog()
{
    CDialogResize::OnInitDialog();
    InitResizing(TRUE, TRUE, WS_CLIPCHILDREN | WS_THICKFRAME);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    CreateImageList();

    HTREEITEM site = m_Tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, u"Web Site", siteImage,
                                       siteImage, 0, 0, 0, TVI_ROOT, TVI_LAST);
    if (m_SiteStructure != nullptr) {
        FillTree(&m_SiteStructure->m_Root, site);
    }
    m_Tree.Expand(site, TVE_EXPAND);
    ShowStartItem();
    return TRUE;
}

void CSelectPageDlg::CreateImageList()
{
    m_ImageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    for (UINT id : kTreeIcons) {
        HICON icon = LoadIconW(GetModuleInstance(), MAKEINTRESOURCEW(id));
        m_ImageList.Add(icon);
        DestroyIcon(icon);  // the list keeps its own copy
    }
    m_Tree.SetImageList(&m_ImageList, TVSIL_NORMAL);
}

// Depth first, each child's subtree complete before the next child, with a stack of its own so
// that a deeply nested site cannot exhaust the thread's stack.
void CSelectPageDlg::FillTree(CXmlElement* element, HTREEITEM parent)
{
    struct Level {
        CXmlElement* element;
        HTREEITEM item;
        CXmlElement* next;  // the child to insert next
    };
    std::vector<Level> levels{{element, parent, m_SiteStructure->GetFirstChild(element)}};
    while (!levels.empty()) {
        Level& level = levels.back();
        CXmlElement* child = level.next;
        if (child == nullptr) {
            levels.pop_back();
            continue;
        }
        level.next = m_SiteStructure->GetNextChild(level.element);
        if (HTREEITEM item = InsertElementItem(child, level.item)) {
            levels.push_back({child, item, m_SiteStructure->GetFirstChild(child)});
        }
    }
}

HTREEITEM CSelectPageDlg::InsertElementItem(CXmlElement* element, HTREEITEM parent)
{
    element->m_Name.MakeLower();
    const bool folder = element->m_Name == u"folder";
    if (!folder && element->m_Name != u"page") {
        return nullptr;
    }
    const int image = folder ? folderImage : pageImage;
    return m_Tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, element->GetAttribute(u"name"),
                             image, image, 0, 0, reinterpret_cast<LPARAM>(element), parent, TVI_LAST);
}

// Showing the start item opens every folder above it. Each of those expansions is remembered as
// the user's are, but the profile is written once, with the last of them: a page deep in the site
// would otherwise write it once per level.
void CSelectPageDlg::ShowStartItem()
{
    std::optional<CString> lastExpanded;
    {
        m_heldExpansion = &lastExpanded;
        const ScopeExit release([this] { m_heldExpansion = nullptr; });
        OpenStartItem();
    }
    if (lastExpanded) {
        RememberExpanded(*lastExpanded);
    }
}

// With a current page, that page is selected; without one, the item last expanded is shown open.
void CSelectPageDlg::OpenStartItem()
{
    if (!m_CurrentPage.IsEmpty() && m_CurrentPage != kChoosePagePrompt) {
        if (HTREEITEM current = FindItemByText(m_CurrentPage)) {
            m_Tree.SelectItem(current);
        }
        return;
    }
    CWinApp* app = AfxGetApp();
    const CString lastExpanded = app != nullptr ? app->GetProfileString(kProfileSection, kProfileEntry) : CString();
    if (HTREEITEM item = FindItemByText(lastExpanded)) {
        m_Tree.EnsureVisible(item);
        m_Tree.Expand(item, TVE_EXPAND);
    }
}

HTREEITEM CSelectPageDlg::FindItemByText(const CString& text) const
{
    if (text.IsEmpty()) {
        return nullptr;
    }
    HTREEITEM item = m_Tree.GetRootItem();
    while (item != nullptr) {
        if (m_Tree.GetItemText(item).CompareNoCase(text) == 0) {
            return item;
        }
        if (HTREEITEM child = m_Tree.GetChildItem(item)) {
            item = child;
            continue;
        }
        HTREEITEM next = nullptr;
        for (HTREEITEM up = item; up != nullptr && next == nullptr; up = m_Tree.GetParentItem(up)) {
            next = m_Tree.GetNextSiblingItem(up);
        }
        item = next;
    }
    return nullptr;
}

void CSelectPageDlg::OnOK()
{
    HTREEITEM selected = m_Tree.GetSelectedItem();
    if (selected == nullptr || selected == m_Tree.GetRootItem()) {
        return;
    }
    m_SelectedElement = reinterpret_cast<CXmlElement*>(m_Tree.GetItemData(selected));
    if (m_SelectedElement != nullptr && !IsFolder(*m_SelectedElement)) {
        CDialogResize::OnOK();
    }
}

void CSelectPageDlg::OnDblclkTree(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    OnOK();
    *pResult = 0;
}

void CSelectPageDlg::OnItemexpandedTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto& notify = *reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    HTREEITEM item = notify.itemNew.hItem;
    if (item != nullptr && (notify.itemNew.state & TVIS_EXPANDED) != 0 && item != m_Tree.GetRootItem()) {
        if (m_heldExpansion != nullptr) {
            *m_heldExpansion = m_Tree.GetItemText(item);
        } else {
            RememberExpanded(m_Tree.GetItemText(item));
        }
    }
    *pResult = 0;
}

void CSelectPageDlg::RememberExpanded(const CString& text)
{
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileString(kProfileSection, kProfileEntry, text);
    }
}

void CSelectPageDlg::OnSelchangedTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto& notify = *reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    const CXmlElement* element = ElementOf(notify);
    if ((notify.itemNew.state & TVIS_SELECTED) != 0 && element != nullptr) {
        if (CWnd* ok = GetDlgItem(IDOK)) {
            ok->EnableWindow(!IsFolder(*element));
        }
    }
    *pResult = 0;
}
