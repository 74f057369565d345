// Property sheets: tabs and buttons, pages made when first shown, OnApply on OK for the pages
// that were shown, Cancel, Help to the active page, and data exchange through the pages.
#include "SampleDialogs.h"
#include "win/afx/CDataExchange.h"
#include "win/afx/CPropertySheet.h"
#include "win/comctl/TabControl.h"
#include "win/testing/UiDriver.h"

#include <string>

namespace {

using SheetTest = WindowTest;

constexpr int IDC_NAME = 1001;
constexpr int IDC_SIZE = 1002;

// IDC_NAME and 1239 are the ids the tests look up to find the edit box and the button. The count
// of 3 at the end of kFirstPage has to match the number of entries here.
const DLGITEMDATA kFirstItems[] = {
    {WC_STATIC, u"Name:", -1, 7, 9, 40, 8, WS_CHILD | WS_VISIBLE, 0, nullptr, 0},
    {WC_EDIT, nullptr, IDC_NAME, 50, 7, 120, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0,
     nullptr, 0},
    {WC_BUTTON, u"&Remove", 1239, 50, 24, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, nullptr, 0},
};
const DLGTEMPLATEDATA kFirstPage = {
    DS_SETFONT | WS_CHILD | WS_CAPTION, 0, 0, 0, 180, 80, u"Panels", 8, u"Arial", kFirstItems, 3};

const DLGITEMDATA kSecondItems[] = {
    {WC_STATIC, u"Size:", -1, 7, 9, 40, 8, WS_CHILD | WS_VISIBLE, 0, nullptr, 0},
    {WC_EDIT, nullptr, IDC_SIZE, 50, 7, 40, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, nullptr, 0},
};
const DLGTEMPLATEDATA kSecondPage = {
    DS_SETFONT | WS_CHILD | WS_CAPTION, 0, 0, 0, 160, 60, u"Style", 8, u"Arial", kSecondItems, 2};

// One log shared by both page classes and by all tests in the process. It is never emptied on its
// own, so a test that compares it must clear it before its sheet runs.
std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

class CFirstPage : public CPropertyPage {
public:
    CFirstPage() { ConstructIndirect(&kFirstPage, nullptr); }
    CString m_Name;
    int m_Help = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_Name); }
    BOOL OnInitDialog() override
    {
        Events().push_back("init 1");
        return CPropertyPage::OnInitDialog();
    }
    // The entry is written before the base class runs, so the log records that the page was asked
    // to apply, whatever the base class then returns.
    BOOL OnApply() override
    {
        Events().push_back("apply 1");
        return CPropertyPage::OnApply();
    }
    // Cancelling is logged only for a page that gets this call; the Cancel test relies on a page
    // that was never shown leaving no entry.
    void OnReset() override { Events().push_back("reset 1"); }
    // As the editor's Panels page: help on the sheet's help notification and on the IDHELP
    // command, so that a press that reached both would count twice.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header != nullptr && header->code == static_cast<UINT>(PSN_HELP)) {
            ++m_Help;
        }
        return CPropertyPage::OnNotify(wParam, lParam, pResult);
    }
    // Adds to the same counter as OnNotify, so a single press that came by both routes would leave
    // m_Help at 2 instead of 1.
    void OnHelp() { ++m_Help; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFirstPage, CPropertyPage)
ON_COMMAND(IDHELP, &CFirstPage::OnHelp)
END_MESSAGE_MAP()

class CSecondPage : public CPropertyPage {
public:
    CSecondPage() { ConstructIndirect(&kSecondPage, nullptr); }
    // 12 is the starting value that OkAppliesOnlyThePagesThatWereShown expects to find unchanged,
    // because a page without a window has no text to read back.
    int m_Size = 12;
    BOOL m_Refuse = FALSE;
    int m_Help = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_SIZE, m_Size); }
    BOOL OnInitDialog() override
    {
        Events().push_back("init 2");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnApply() override
    {
        Events().push_back("apply 2");
        return !m_Refuse && CPropertyPage::OnApply();
    }
    // As the editor's Style page: help on the class library's help command only.
    void OnHelp() { ++m_Help; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSecondPage, CPropertyPage)
ON_COMMAND(ID_HELP, &CSecondPage::OnHelp)
END_MESSAGE_MAP()

// A sheet with the flags the editor uses and two pages, the first with help.
struct SampleSheet {
    CPropertySheet sheet{u"Vendrel"};
    CFirstPage first;
    CSecondPage second;
    // The flags are added with |= so that those set by the constructors stay. Only the first page
    // gets PSP_HASHELP, which is why Help is greyed on the second. AddPage order gives the tab
    // indexes: first is 0, second is 1.
    SampleSheet()
    {
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
        first.m_psp.dwFlags |= PSP_HASHELP;
        sheet.AddPage(&first);
        sheet.AddPage(&second);
    }
};

// Returns the middle of a tab in the tab control's own client coordinates. A tab from 2 to 52
// across and 2 to 22 down gives (27, 12).
POINT TabPoint(HWND tabs, int index)
{
    RECT r{};
    ::SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Goes through a real click instead of setting the active page directly, so the sheet's own page
// change runs and can also be refused, as AFailedExchangeKeepsThePageAndTheSheetOpen needs.
void ClickTab(HWND sheet, int index)
{
    HWND tabs = ::GetDlgItem(sheet, AFX_IDC_TAB_CONTROL);
    UiDriver::Click(tabs, TabPoint(tabs, index));
}

}  // namespace

TEST_F(SheetTest, HasTabsOkCancelAndHelpButNoApply)
{
    SampleSheet s;
    // The script has to be registered before DoModal, which does not return until the sheet
    // closes. The script must therefore end by pressing a button that closes it.
    UiDriver::OnNextModal([&](CWnd* wnd) {
        EXPECT_EQ(UiDriver::GetText(*wnd), CString(u"Vendrel"));
        EXPECT_EQ(::SendDlgItemMessageW(*wnd, AFX_IDC_TAB_CONTROL, TCM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_NE(::GetDlgItem(*wnd, IDOK), nullptr);
        EXPECT_NE(::GetDlgItem(*wnd, IDCANCEL), nullptr);
        EXPECT_NE(::GetDlgItem(*wnd, IDHELP), nullptr);
        EXPECT_EQ(::GetDlgItem(*wnd, ID_APPLY_NOW), nullptr);
        // 0x280 is PSH_NOAPPLYNOW (0x80) together with PSH_HASHELP (0x200). Masking first lets
        // other flags be set without failing the check.
        EXPECT_EQ(s.sheet.m_psh.dwFlags & 0x280U, 0x280U);
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
}

TEST_F(SheetTest, SecondPageIsMadeOnlyWhenItsTabIsOpened)
{
    SampleSheet s;
    Events().clear();
    UiDriver::OnNextModal([&](CWnd* wnd) {
        EXPECT_NE(s.first.m_hWnd, nullptr);
        EXPECT_EQ(s.second.m_hWnd, nullptr);
        ClickTab(*wnd, 1);
        EXPECT_NE(s.second.m_hWnd, nullptr);
        EXPECT_TRUE(::IsWindowVisible(s.second));
        EXPECT_FALSE(::IsWindowVisible(s.first));
        EXPECT_EQ(s.sheet.GetActiveIndex(), 1);
        // Going back hides the second page but does not undo its having been shown, so OK still
        // applies it and "apply 2" appears in the log.
        ClickTab(*wnd, 0);
        UiDriver::PressButton(*wnd, IDOK);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDOK);
    EXPECT_EQ(Events(), (std::vector<std::string>{"init 1", "init 2", "apply 1", "apply 2"}));
    // The page's window is gone once DoModal returns, while the page object and its members live
    // on in s and can still be read.
    EXPECT_EQ(s.first.m_hWnd, nullptr);
}

TEST_F(SheetTest, OkAppliesOnlyThePagesThatWereShown)
{
    SampleSheet s;
    s.first.m_Name = u"before";
    Events().clear();
    UiDriver::OnNextModal([](CWnd* wnd) {
        UiDriver::Click(UiDriver::FindControl(*wnd, IDC_NAME));
        // End puts the caret behind the existing text, whatever the click did to the caret or
        // selection, so typing appends: "before" becomes "before after". Return then acts as OK.
        UiDriver::PressKey(VK_END);
        UiDriver::TypeText(u" after");
        UiDriver::PressKey(VK_RETURN);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDOK);
    EXPECT_EQ(Events(), (std::vector<std::string>{"init 1", "apply 1"}));
    EXPECT_EQ(s.first.m_Name, CString(u"before after"));
    EXPECT_EQ(s.second.m_Size, 12);
}

TEST_F(SheetTest, CancelAndEscapeResetThePagesAndKeepTheMembers)
{
    SampleSheet s;
    // Set before DoModal so that the first exchange fills the edit box with it. The typed "lost"
    // changes only the control, and Escape ends the sheet without copying it back to the member.
    s.first.m_Name = u"kept";
    Events().clear();
    UiDriver::OnNextModal([](CWnd* wnd) {
        UiDriver::Click(UiDriver::FindControl(*wnd, IDC_NAME));
        UiDriver::TypeText(u"lost");
        UiDriver::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
    // The second page was never opened, so it gets neither an init nor a reset.
    EXPECT_EQ(Events(), (std::vector<std::string>{"init 1", "reset 1"}));
    EXPECT_EQ(s.first.m_Name, CString(u"kept"));
}

TEST_F(SheetTest, HelpGoesToTheActivePageAndFollowsItsFlag)
{
    SampleSheet s;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        HWND help = ::GetDlgItem(*wnd, IDHELP);
        EXPECT_TRUE(::IsWindowEnabled(help));
        UiDriver::Click(help);
        ClickTab(*wnd, 1);
        // The same button is checked again after the page change: it follows the flag of the page
        // now active, and the second page has no PSP_HASHELP here.
        EXPECT_FALSE(::IsWindowEnabled(help));
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(s.first.m_Help, 1);
}

TEST_F(SheetTest, OnePressOfHelpOpensHelpOnceOnEitherPage)
{
    SampleSheet s;
    // Set after AddPage but before DoModal, and the test expects the Help button to honour it.
    // This gives both pages help, each answering a different command: IDHELP on the first, ID_HELP
    // on the second.
    s.second.m_psp.dwFlags |= PSP_HASHELP;
    bool ran = false;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        ran = true;
        HWND help = ::GetDlgItem(*wnd, IDHELP);
        UiDriver::Click(help);
        // Both counters are checked after each press, so help sent to the wrong page shows as well
        // as help sent twice.
        EXPECT_EQ(s.first.m_Help, 1);
        EXPECT_EQ(s.second.m_Help, 0);
        ClickTab(*wnd, 1);
        ASSERT_TRUE(::IsWindowEnabled(help));
        UiDriver::Click(help);
        EXPECT_EQ(s.first.m_Help, 1);
        EXPECT_EQ(s.second.m_Help, 1);
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(ran);
}

TEST_F(SheetTest, ClicksOnAPageReachItsControlsThroughTheTabControl)
{
    SampleSheet s;
    // The checks sit inside the script, so without this flag a script that never ran would let the
    // test pass.
    bool ran = false;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        ran = true;
        HWND name = ::GetDlgItem(s.first, IDC_NAME);
        HWND remove = ::GetDlgItem(s.first, 1239);
        UiDriver::Click(remove);
        // Two different controls are clicked in turn, so focus that was already on one of them by
        // default cannot satisfy both checks.
        EXPECT_TRUE(UiDriver::IsFocused(remove));
        UiDriver::Click(name);
        EXPECT_TRUE(UiDriver::IsFocused(name));
        ClickTab(*wnd, 1);
        EXPECT_EQ(s.sheet.GetActiveIndex(), 1) << "the tabs still take their clicks";
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    s.sheet.DoModal();
    EXPECT_TRUE(ran);
}

TEST_F(SheetTest, AFailedExchangeKeepsThePageAndTheSheetOpen)
{
    SampleSheet s;
    bool stillOpen = false;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        ClickTab(*wnd, 1);
        HWND size = UiDriver::FindControl(*wnd, IDC_SIZE);
        ::SetWindowTextW(size, u"not a number");
        ClickTab(*wnd, 0);
        EXPECT_EQ(s.sheet.GetActiveIndex(), 1);
        UiDriver::PressButton(*wnd, IDOK);
        // Taken while the script still runs, since the sheet's window no longer exists after
        // DoModal. The second OK, with "14" in the box, passes the exchange and ends the loop.
        stillOpen = ::IsWindowVisible(*wnd) != FALSE;
        ::SetWindowTextW(size, u"14");
        UiDriver::PressButton(*wnd, IDOK);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDOK);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(s.second.m_Size, 14);
}

TEST_F(SheetTest, CtrlTabMovesToTheNextPage)
{
    SampleSheet s;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        // The last two arguments are Shift and Ctrl: this is Ctrl+Tab, and the later call with
        // both set is Ctrl+Shift+Tab, which goes back.
        UiDriver::PressKey(VK_TAB, false, true);
        EXPECT_EQ(s.sheet.GetActiveIndex(), 1);
        UiDriver::PressKey(VK_TAB, true, true);
        EXPECT_EQ(s.sheet.GetActiveIndex(), 0);
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
}

TEST_F(SheetTest, SheetOpensADialogThatOpensAnother)
{
    SampleSheet s;
    CString seen;
    UiDriver::OnNextModal([&](CWnd* sheet) {
        // Each level registers the script for the next one before opening it. The order is sheet,
        // dialog, inner, and they close in reverse.
        UiDriver::OnNextModal([&](CWnd* dialog) {
            UiDriver::OnNextModal([](CWnd* inner) {
                UiDriver::Click(UiDriver::FindControl(*inner, IDC_TITLE));
                UiDriver::TypeText(u"deep");
                UiDriver::PressButton(*inner, IDOK);
            });
            UiDriver::Click(UiDriver::FindControl(*dialog, IDC_SELECT));
            // The click on Select returns only after the inner dialog has closed, so its text is
            // already in the control. It must be read before Cancel destroys the dialog.
            seen = UiDriver::GetText(UiDriver::FindControl(*dialog, IDC_PAGE_NAME));
            UiDriver::PressButton(*dialog, IDCANCEL);
        });
        CSamplePanelDlg dlg(CWnd::FromHandle(*sheet));
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // The sheet was the dialog's parent and must be enabled again here, or the OK press that
        // follows could not be relied on to end it.
        EXPECT_TRUE(::IsWindowEnabled(*sheet));
        UiDriver::PressButton(*sheet, IDOK);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDOK);
    EXPECT_EQ(seen, CString(u"deep"));
}
