/*
 * Runs a tabbed dialog whose pages are child dialogs of one frame window. DoModal creates the
 * frame, WM_INITDIALOG fills the tabs, computes the layout and shows the start page, and later
 * switches go through ShowPage. The sheet speaks to its pages with WM_NOTIFY through NotifyPage,
 * and pages report edits back with PSM_CHANGED and PSM_UNCHANGED. The handlers share m_nActive,
 * the index of the shown page or -1 for none, and m_changed, the pages with unapplied edits.
 */
#include "win/afx/CPropertySheet.h"

#include "win/comctl/TabControl.h"

#include "base/ScopeExit.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::HandleInitDialog)
ON_COMMAND(IDOK, &CPropertySheet::OnOK)
ON_COMMAND(IDCANCEL, &CPropertySheet::OnCancel)
ON_COMMAND(IDHELP, &CPropertySheet::OnHelp)
ON_COMMAND(ID_APPLY_NOW, &CPropertySheet::OnApplyNow)
ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChanging)
ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChange)
ON_MESSAGE(PSM_CHANGED, &CPropertySheet::OnPageChanged)
ON_MESSAGE(PSM_UNCHANGED, &CPropertySheet::OnPageUnchanged)
ON_MESSAGE(PSM_SETCURSEL, &CPropertySheet::OnSetCurSel)
ON_MESSAGE(PSM_PRESSBUTTON, &CPropertySheet::OnPressButton)
ON_MESSAGE(PSM_GETCURRENTPAGEHWND, &CPropertySheet::OnGetCurrentPage)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Sheet frame: positions are set by the layout once the pages' sizes are known.
const DLGITEMDATA kSheetItems[] = {
    {WC_TABCONTROL, nullptr, AFX_IDC_TAB_CONTROL, 0, 0, 10, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, nullptr, 0},
    {WC_BUTTON, u"OK", IDOK, 0, 0, 50, 14, kButton | BS_DEFPUSHBUTTON, 0, nullptr, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 0, 0, 50, 14, kButton, 0, nullptr, 0},
    {WC_BUTTON, u"&Apply", ID_APPLY_NOW, 0, 0, 50, 14, kButton | WS_DISABLED, 0, nullptr, 0},
    {WC_BUTTON, u"Help", IDHELP, 0, 0, 50, 14, kButton, 0, nullptr, 0},
};

// Rounds to the nearest pixel, halves away from zero: Scale(7, 6, 4) is 10.5 and gives 11, where
// integer division would give 10.
int Scale(int value, int numerator, int denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// Leaves the z-order alone, because the dialog's tab order follows it.
void MoveChild(HWND sheet, int id, const RECT& r)
{
    ::SetWindowPos(::GetDlgItem(sheet, id), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CPropertySheet::CPropertySheet() : m_psh{}
{
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
}

CPropertySheet::CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet()
{
    m_strCaption = pszCaption;
    m_psh.pszCaption = m_strCaption;
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
}

// Pages are kept by pointer and never deleted here, so the caller owns them and must keep them
// alive as long as the sheet uses them. With a live window the new tab goes in at the page's own
// index, because tab and page indexes must match.
void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    m_pages.push_back(pPage);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    if (m_hWnd != nullptr) {
        TCITEMW item{TCIF_TEXT, 0, 0, nullptr, 0, -1, 0};
        CString caption = pPage->PageCaption();
        item.pszText = caption.GetBuffer(caption.GetLength());
        SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_INSERTITEMW, m_pages.size() - 1, reinterpret_cast<LPARAM>(&item));
        caption.ReleaseBuffer();
    }
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount()) {
        return;
    }
    CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
    if (page->m_hWnd != nullptr) {
        page->DestroyWindow();
    }
    m_pages.erase(m_pages.begin() + nPage);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
}

int CPropertySheet::GetPageCount() const
{
    return static_cast<int>(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    // Without a window there is no shown page yet, so the page the sheet would start with is the
    // answer.
    return GetPage(m_hWnd != nullptr ? m_nActive : static_cast<int>(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const
{
    return m_hWnd != nullptr ? m_nActive : static_cast<int>(m_psh.nStartPage);
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    // Before the window exists the index is only recorded, unchecked. OnInitDialog clamps it
    // later, so the -1 that GetPageIndex gives for an unknown page opens page 0. With a window,
    // ShowPage rejects the same -1 with FALSE.
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return ShowPage(nPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

void CPropertySheet::SetTitle(LPCWSTR lpszText)
{
    m_strCaption = lpszText;
    m_psh.pszCaption = m_strCaption;
    if (m_hWnd != nullptr) {
        SetWindowText(lpszText);
    }
}

void CPropertySheet::PressButton(int nButton)
{
    SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(nButton));
}

LRESULT CPropertySheet::NotifyPage(CPropertyPage* pPage, UINT code)
{
    // A page whose window was never made has nothing to save or veto. The 0 returned for it reads
    // as consent, which is how ApplyShownPages and OnCancel pass over unseen pages.
    if (pPage == nullptr || pPage->m_hWnd == nullptr) {
        return 0;
    }
    NMHDR header{m_hWnd, 0, code};
    return pPage->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
}

BOOL CPropertySheet::CreatePageWindow(CPropertyPage* pPage)
{
    const DLGTEMPLATEDATA* source = pPage->PageTemplate();
    if (source == nullptr) {
        return FALSE;
    }
    // Works on a copy, so the page's own template keeps its styles. Dropping WS_VISIBLE keeps the
    // new window hidden until ShowPage has activated it, and DS_CONTROL lets the dialog manager
    // treat the page's controls as part of the sheet.
    DLGTEMPLATEDATA child = *source;
    DWORD frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE | WS_DISABLED;
    child.style = (child.style & ~frame) | WS_CHILD | DS_CONTROL;
    child.x = 0;
    child.y = 0;
    if (!pPage->CreateIndirect(&child, this)) {
        return FALSE;
    }
    // Just below the tab control in z-order: the tabs come first in the tab order, then the page.
    pPage->SetWindowPos(GetDlgItem(AFX_IDC_TAB_CONTROL), m_pageRect.left, m_pageRect.top,
                        m_pageRect.right - m_pageRect.left, m_pageRect.bottom - m_pageRect.top, SWP_NOACTIVATE);
    return TRUE;
}

BOOL CPropertySheet::ShowPage(int nPage)
{
    CPropertyPage* next = GetPage(nPage);
    if (next == nullptr) {
        return FALSE;
    }
    CPropertyPage* current = GetPage(m_nActive);
    // The outgoing page is asked before anything changes, so a refusal leaves the sheet as it was.
    // Showing the page that is already active skips this question but still sends it
    // PSN_SETACTIVE.
    if (current != nullptr && current != next) {
        if (NotifyPage(current, PSN_KILLACTIVE) != 0) {
            return FALSE;
        }
        current->ShowWindow(SW_HIDE);
    }
    if (next->m_hWnd == nullptr && !CreatePageWindow(next)) {
        return FALSE;
    }
    // Set before the notification, so a page that calls GetActivePage from OnSetActive finds
    // itself.
    m_nActive = nPage;
    NotifyPage(next, PSN_SETACTIVE);
    // TCM_SETCURSEL raises no TCN_SELCHANGE, so this does not come back through OnTabChange.
    SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_SETCURSEL, static_cast<WPARAM>(nPage));
    next->ShowWindow(SW_SHOW);
    UpdateButtons();
    return TRUE;
}

// Either button may be absent, since OnInitDialog destroys those the sheet's flags exclude. Help
// follows the shown page, while Apply stays enabled as long as one page, shown or not, has
// unapplied edits.
void CPropertySheet::UpdateButtons()
{
    CPropertyPage* page = GetPage(m_nActive);
    CWnd* help = GetDlgItem(IDHELP);
    if (help != nullptr) {
        help->EnableWindow(page != nullptr && (page->m_psp.dwFlags & PSP_HASHELP) != 0);
    }
    CWnd* apply = GetDlgItem(ID_APPLY_NOW);
    if (apply != nullptr) {
        apply->EnableWindow(!m_changed.empty());
    }
}

void CPropertySheet::Layout()
{
    // Every size comes from the dialog units of the sheet's font (the first page's).
    RECT units{0, 0, 4, 8};
    ::MapDialogRect(m_hWnd, &units);
    // ux and uy are the pixels for 4 horizontal and 8 vertical dialog units. With 6 and 13, a page
    // of 200 by 100 units needs 300 by 163 pixels, and a button of 50 by 14 units is 75 by 23. The
    // largest width and height are taken separately, so the area holds pages of different shapes.
    int ux = units.right;
    int uy = units.bottom;
    int pageWidth = 0;
    int pageHeight = 0;
    for (CPropertyPage* page : m_pages) {
        if (const DLGTEMPLATEDATA* t = page->PageTemplate(); t != nullptr) {
            pageWidth = std::max(pageWidth, Scale(t->cx, ux, 4));
            pageHeight = std::max(pageHeight, Scale(t->cy, uy, 8));
        }
    }
    int margin = Scale(7, ux, 4);
    // TCM_ADJUSTRECT with TRUE grows the page area to the whole tab control. Only the resulting
    // size is used, because the rectangle is then moved to the margin; the second call, with
    // FALSE, shrinks the placed control back to the area that CreatePageWindow gives to pages.
    RECT tab{0, 0, pageWidth, pageHeight};
    SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&tab));
    int tabWidth = tab.right - tab.left;
    int tabHeight = tab.bottom - tab.top;
    tab = RECT{margin, margin, margin + tabWidth, margin + tabHeight};
    MoveChild(m_hWnd, AFX_IDC_TAB_CONTROL, tab);
    m_pageRect = tab;
    SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&m_pageRect));
    int buttonWidth = Scale(50, ux, 4);
    int buttonHeight = Scale(14, uy, 8);
    int gap = Scale(4, ux, 4);
    int top = tab.bottom + Scale(7, uy, 8);
    int right = tab.right;
    // Places buttons from the right edge leftwards, so they read OK, Cancel, Apply, Help. The edge
    // moves only for a button that exists, so a destroyed one leaves no hole: with an edge at 500,
    // width 75 and gap 6, Help spans 425 to 500 and the next button ends at 419.
    for (int id : {IDHELP, ID_APPLY_NOW, IDCANCEL, IDOK}) {
        if (GetDlgItem(id) != nullptr) {
            MoveChild(m_hWnd, id, RECT{right - buttonWidth, top, right, top + buttonHeight});
            right -= buttonWidth + gap;
        }
    }
    RECT window{};
    GetWindowRect(&window);
    RECT client{};
    GetClientRect(&client);
    // SetWindowPos takes the outer size, so the border and caption thickness is measured as window
    // size minus client size and added to the content.
    int frameX = (window.right - window.left) - client.right;
    int frameY = (window.bottom - window.top) - client.bottom;
    int width = tab.right + margin + frameX;
    int height = top + buttonHeight + margin + frameY;
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
}

// Forwards to the virtual function, so a derived sheet can override OnInitDialog without a message
// map entry.
LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CPropertySheet::OnInitDialog()
{
    // Unwanted buttons go before Layout, which closes up the row around them. Layout in turn must
    // run before ShowPage, because a page window is placed in the m_pageRect it computes.
    if ((m_psh.dwFlags & PSH_NOAPPLYNOW) != 0) {
        GetDlgItem(ID_APPLY_NOW)->DestroyWindow();
    }
    if ((m_psh.dwFlags & PSH_HASHELP) == 0) {
        GetDlgItem(IDHELP)->DestroyWindow();
    }
    for (size_t i = 0; i < m_pages.size(); ++i) {
        CString caption = m_pages[i]->PageCaption();
        TCITEMW item{TCIF_TEXT, 0, 0, caption.GetBuffer(caption.GetLength()), 0, -1, 0};
        SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        caption.ReleaseBuffer();
    }
    Layout();
    // With three pages a start index of 7 becomes 2. With none the range collapses to 0 and
    // ShowPage returns FALSE, leaving an empty sheet.
    int start = std::clamp(static_cast<int>(m_psh.nStartPage), 0, std::max(GetPageCount() - 1, 0));
    if (ShowPage(start)) {
        HWND first = ::GetNextDlgTabItem(GetPage(start)->m_hWnd, nullptr, FALSE);
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL,
                       reinterpret_cast<WPARAM>(first != nullptr ? first : ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL)),
                       TRUE);
    }
    // FALSE tells the dialog manager that focus is already set; TRUE would let it move the focus
    // to its own choice.
    return FALSE;
}

INT_PTR CPropertySheet::DoModal()
{
    HWND top = nullptr;
    CWnd* ownerWnd = GetSafeOwner(m_pParentWnd, &top);
    HWND owner = ownerWnd != nullptr ? ownerWnd->m_hWnd : nullptr;
    // Runs on every way out, exceptions included. The IsWindow test covers a null handle and a
    // window destroyed while the sheet was running.
    ScopeExit enableTop([top] {
        if (::IsWindow(top)) {
            ::EnableWindow(top, TRUE);
        }
    });
    // The frame borrows the first page's font so that its dialog units agree with the page's;
    // without one it uses 8 point MS Shell Dlg. The 100 by 100 size lasts only until Layout.
    const DLGTEMPLATEDATA* first = m_pages.empty() ? nullptr : m_pages.front()->PageTemplate();
    DLGTEMPLATEDATA frame{DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                          WS_EX_CONTROLPARENT,
                          0,
                          0,
                          100,
                          100,
                          m_psh.pszCaption,
                          first != nullptr && (first->style & DS_SETFONT) != 0 ? first->pointSize : WORD{8},
                          first != nullptr && (first->style & DS_SETFONT) != 0 ? first->faceName : u"MS Shell Dlg",
                          kSheetItems,
                          static_cast<int>(std::size(kSheetItems))};
    return RunModalWindow(owner, [&] {
        // Reset before creation, because WM_INITDIALOG arrives inside CreateDialogIndirectParamW
        // and already calls ShowPage. An index left from an earlier run would be taken for a page
        // to deactivate.
        m_nActive = -1;
        m_changed.clear();
        // The hook ties the new handle to this object while the window is being created, so
        // WM_INITDIALOG reaches the message map above.
        AfxHookWindowCreate(this);
        HWND hwnd = ::CreateDialogIndirectParamW(nullptr, &frame, owner, nullptr, 0);
        AfxUnhookWindowCreate();
        return hwnd != nullptr ? TRUE : FALSE;
    });
}

void CPropertySheet::EndDialog(int nEndID)
{
    EndModalLoop(nEndID);
}

// The shown page saves and validates its controls first, then pages apply in tab order up to the
// first refusal. If the second of three refuses, the first has already applied and the third is
// not asked. PSNRET_INVALID also brings the refusing page to the front. m_changed is cleared only
// when all have accepted, so Apply stays enabled after a failure.
BOOL CPropertySheet::ApplyShownPages()
{
    if (NotifyPage(GetPage(m_nActive), PSN_KILLACTIVE) != 0) {
        return FALSE;
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        LRESULT result = NotifyPage(m_pages[static_cast<size_t>(i)], PSN_APPLY);
        if (result == PSNRET_INVALID || result == PSNRET_INVALID_NOCHANGEPAGE) {
            if (result == PSNRET_INVALID) {
                ShowPage(i);
            }
            return FALSE;
        }
    }
    m_changed.clear();
    UpdateButtons();
    return TRUE;
}

void CPropertySheet::OnOK()
{
    if (ApplyShownPages()) {
        EndDialog(IDOK);
    }
}

void CPropertySheet::OnCancel()
{
    if (NotifyPage(GetPage(m_nActive), PSN_QUERYCANCEL) != 0) {
        return;
    }
    // Pages are reset before EndDialog, while their windows still exist to receive the
    // notification.
    for (CPropertyPage* page : m_pages) {
        NotifyPage(page, PSN_RESET);
    }
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnHelp()
{
    NotifyPage(GetPage(m_nActive), PSN_HELP);
}

void CPropertySheet::OnApplyNow()
{
    ApplyShownPages();
}

void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* pResult)
{
    *pResult = NotifyPage(GetPage(m_nActive), PSN_KILLACTIVE) != 0 ? TRUE : FALSE;
}

void CPropertySheet::OnTabChange(NMHDR*, LRESULT* pResult)
{
    int selected = static_cast<int>(SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_GETCURSEL));
    CPropertyPage* current = GetPage(m_nActive);
    // The tab control has already switched and the old page agreed in OnTabChanging. Setting -1
    // hides it from ShowPage, which would otherwise send it a second PSN_KILLACTIVE.
    if (current != nullptr && selected != m_nActive) {
        current->ShowWindow(SW_HIDE);
        m_nActive = -1;
    }
    ShowPage(selected);
    *pResult = 0;
}

LRESULT CPropertySheet::OnPageChanged(WPARAM wParam, LPARAM)
{
    // The cast drops handles that do not belong to a page, and the search keeps a page that
    // reports several edits listed once.
    CPropertyPage* page = dynamic_cast<CPropertyPage*>(FromHandlePermanent(reinterpret_cast<HWND>(wParam)));
    if (page != nullptr && std::find(m_changed.begin(), m_changed.end(), page) == m_changed.end()) {
        m_changed.push_back(page);
    }
    UpdateButtons();
    return 0;
}

LRESULT CPropertySheet::OnPageUnchanged(WPARAM wParam, LPARAM)
{
    CWnd* page = FromHandlePermanent(reinterpret_cast<HWND>(wParam));
    m_changed.erase(std::remove(m_changed.begin(), m_changed.end(), page), m_changed.end());
    UpdateButtons();
    return 0;
}

LRESULT CPropertySheet::OnSetCurSel(WPARAM wParam, LPARAM)
{
    return ShowPage(static_cast<int>(wParam));
}

LRESULT CPropertySheet::OnPressButton(WPARAM wParam, LPARAM)
{
    switch (wParam) {
    case PSBTN_OK: OnOK(); break;
    case PSBTN_CANCEL: OnCancel(); break;
    case PSBTN_APPLYNOW: OnApplyNow(); break;
    case PSBTN_HELP: OnHelp(); break;
    default: break;
    }
    return 0;
}

LRESULT CPropertySheet::OnGetCurrentPage(WPARAM, LPARAM)
{
    CPropertyPage* page = GetPage(m_nActive);
    return reinterpret_cast<LRESULT>(page != nullptr ? page->m_hWnd : nullptr);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    bool control = ::GetKeyState(VK_CONTROL) < 0;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && control && GetPageCount() > 0) {
        bool back = ::GetKeyState(VK_SHIFT) < 0;
        int count = GetPageCount();
        // Going back adds count - 1 instead of subtracting 1, which keeps the remainder from
        // turning negative: with three pages, back from 0 gives 2, and forward from 2 gives 0.
        int next = (m_nActive + (back ? count - 1 : 1)) % count;
        // Changing the selection by message raises no notifications, so both handlers are called
        // by hand in the order a click would cause. Ctrl+Tab is consumed even when the page
        // refuses to be left.
        NMHDR header{GetDlgItem(AFX_IDC_TAB_CONTROL)->m_hWnd, AFX_IDC_TAB_CONTROL, TCN_SELCHANGING};
        LRESULT refuse = 0;
        OnTabChanging(&header, &refuse);
        if (refuse == 0) {
            SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_SETCURSEL, static_cast<WPARAM>(next));
            OnTabChange(&header, &refuse);
        }
        return TRUE;
    }
    return m_hWnd != nullptr && PreTranslateInput(pMsg);
}
