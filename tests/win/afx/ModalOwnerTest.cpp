// Modal dialogs and sheets made without a parent: owned by the last active popup of the main
// window, which stays disabled while they run and gets back its state, the activation and its
// focus when they end, also when an exception ends them.
#include "SampleDialogs.h"
#include "win/afx/CPropertySheet.h"
#include "win/afx/CWinApp.h"
#include "win/testing/UiDriver.h"

#include <stdexcept>

namespace {

constexpr int IDC_ADD = 1001;

const DLGITEMDATA kAddPageItems[] = {
    {WC_EDIT, nullptr, IDC_TITLE, 7, 7, 120, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, nullptr, 0},
    {WC_BUTTON, u"&Add...", IDC_ADD, 7, 24, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, nullptr, 0},
};
const DLGTEMPLATEDATA kAddPage = {
    DS_SETFONT | WS_CHILD | WS_CAPTION, 0, 0, 0, 180, 60, u"Panels", 8, u"Arial", kAddPageItems, 2};

// Select opens a nested dialog without a parent.
class CParentlessNestedDlg : public CNestedDlg {
public:
    INT_PTR m_NestedResult = 0;

protected:
    void OnSelectParentless()
    {
        CNestedDlg inner;
        m_NestedResult = inner.DoModal();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentlessNestedDlg, CNestedDlg)
ON_BN_CLICKED(IDC_SELECT, &CParentlessNestedDlg::OnSelectParentless)
END_MESSAGE_MAP()

// Add opens a dialog without a parent, which can open another one.
class CAddPage : public CPropertyPage {
public:
    CAddPage() { ConstructIndirect(&kAddPage, nullptr); }
    INT_PTR m_AddResult = 0;
    INT_PTR m_NestedResult = 0;

protected:
    void OnAdd()
    {
        CParentlessNestedDlg dlg;
        m_AddResult = dlg.DoModal();
        m_NestedResult = dlg.m_NestedResult;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAddPage, CPropertyPage)
ON_BN_CLICKED(IDC_ADD, &CAddPage::OnAdd)
END_MESSAGE_MAP()

// The host's main window: a modeless dialog with the focus on its Cancel button, which is not
// the first control, so that a focus that merely falls to the first control shows.
class ModalOwnerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_main = ::CreateDialogIndirectParamW(nullptr, &kNestedTemplate, nullptr, nullptr, 0);
        ASSERT_NE(m_main, nullptr);
        ::ShowWindow(m_main, SW_SHOW);
        m_mainFocus = ::GetDlgItem(m_main, IDCANCEL);
        ::SetFocus(m_mainFocus);
        m_mainWnd.Attach(m_main);
        m_app.m_pMainWnd = &m_mainWnd;
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        m_mainWnd.Detach();
        WindowTest::TearDown();
    }
    void ExpectBackAt(HWND top, HWND focus) const
    {
        EXPECT_TRUE(::IsWindowEnabled(top));
        EXPECT_EQ(::GetActiveWindow(), top);
        EXPECT_EQ(::GetFocus(), focus);
    }

    CWinApp m_app{u"ownertest"};
    CWnd m_mainWnd;
    HWND m_main = nullptr;
    HWND m_mainFocus = nullptr;
};

TEST_F(ModalOwnerTest, ThreeParentlessLevelsEachDisableTheirOwnerAndGiveTheFocusBack)
{
    CPropertySheet sheet(u"Properties");
    CAddPage page;
    sheet.AddPage(&page);
    int levelsRun = 0;
    UiDriver::OnNextModal([&](CWnd* sheetWnd) {
        ++levelsRun;
        EXPECT_EQ(::GetWindow(*sheetWnd, GW_OWNER), m_main);
        EXPECT_FALSE(::IsWindowEnabled(m_main));
        HWND add = UiDriver::FindControl(*sheetWnd, IDC_ADD);
        UiDriver::OnNextModal([&, sheetHwnd = sheetWnd->m_hWnd](CWnd* dialog) {
            ++levelsRun;
            EXPECT_EQ(::GetWindow(*dialog, GW_OWNER), sheetHwnd);
            EXPECT_FALSE(::IsWindowEnabled(sheetHwnd));
            EXPECT_FALSE(::IsWindowEnabled(m_main));
            HWND select = UiDriver::FindControl(*dialog, IDC_SELECT);
            UiDriver::OnNextModal([&, dialogHwnd = dialog->m_hWnd](CWnd* inner) {
                ++levelsRun;
                EXPECT_EQ(::GetWindow(*inner, GW_OWNER), dialogHwnd);
                for (HWND disabled : {dialogHwnd, sheetHwnd, m_main}) {
                    EXPECT_FALSE(::IsWindowEnabled(disabled));
                }
                UiDriver::PressButton(*inner, IDCANCEL);
            });
            UiDriver::Click(select);
            ExpectBackAt(*dialog, select);
            EXPECT_FALSE(::IsWindowEnabled(sheetHwnd));
            UiDriver::PressButton(*dialog, IDOK);
        });
        UiDriver::Click(add);
        ExpectBackAt(*sheetWnd, add);
        EXPECT_FALSE(::IsWindowEnabled(m_main));
        UiDriver::PressButton(*sheetWnd, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(levelsRun, 3);
    EXPECT_EQ(page.m_AddResult, IDOK);
    EXPECT_EQ(page.m_NestedResult, IDCANCEL);
    ExpectBackAt(m_main, m_mainFocus);
}

TEST_F(ModalOwnerTest, AnExceptionThatEndsTheRunEnablesTheOwnerAndTheTopLevelWindow)
{
    // A modeless popup of the main window was active last: it owns the dialog, and the main
    // window at the top of the owner chain is disabled as well.
    HWND popup = ::CreateDialogIndirectParamW(nullptr, &kNestedTemplate, m_main, nullptr, 0);
    ASSERT_NE(popup, nullptr);
    ::ShowWindow(popup, SW_SHOW);
    HWND popupFocus = ::GetDlgItem(popup, IDOK);
    ::SetFocus(popupFocus);
    CNestedDlg dlg;
    bool ran = false;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        ran = true;
        EXPECT_EQ(::GetWindow(*wnd, GW_OWNER), popup);
        EXPECT_FALSE(::IsWindowEnabled(popup));
        EXPECT_FALSE(::IsWindowEnabled(m_main));
        throw std::runtime_error("script failed");
    });
    EXPECT_THROW(dlg.DoModal(), std::runtime_error);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    ExpectBackAt(popup, popupFocus);
    EXPECT_TRUE(::IsWindowEnabled(m_main));
}

TEST_F(ModalOwnerTest, AnExceptionInTheInnermostLevelUnwindsEveryLevel)
{
    CPropertySheet sheet(u"Properties");
    CAddPage page;
    sheet.AddPage(&page);
    HWND sheetHwnd = nullptr;
    HWND dialogHwnd = nullptr;
    UiDriver::OnNextModal([&](CWnd* sheetWnd) {
        sheetHwnd = *sheetWnd;
        UiDriver::OnNextModal([&](CWnd* dialog) {
            dialogHwnd = *dialog;
            UiDriver::OnNextModal([](CWnd*) { throw std::runtime_error("out of memory"); });
            UiDriver::Click(UiDriver::FindControl(*dialog, IDC_SELECT));
        });
        UiDriver::Click(UiDriver::FindControl(*sheetWnd, IDC_ADD));
    });
    EXPECT_THROW(sheet.DoModal(), std::runtime_error);
    EXPECT_FALSE(::IsWindow(sheetHwnd));
    EXPECT_FALSE(::IsWindow(dialogHwnd));
    ExpectBackAt(m_main, m_mainFocus);
}

}  // namespace
