// Dialogs on templates: creation order, data exchange, keyboard handling, the modal loop with
// its owner, and nested modal dialogs driven by scripts.
#include "MessageLog.h"
#include "SampleDialogs.h"
#include "base/WinResource.h"
#include "win/afx/CWinApp.h"
#include "win/afx/CWinThread.h"
#include "win/testing/UiDriver.h"

namespace {

// Records the messages that reach a dialog object, and its end.
class CLoggingDlg : public CSamplePanelDlg {
public:
    // Messages in order of arrival, repeats included.
    std::vector<UINT> seen;
    bool postNcDestroyCalled = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the base class handles it, so a message that is sent during that
        // handling comes later in the list.
        seen.push_back(message);
        return CSamplePanelDlg::WindowProc(message, wParam, lParam);
    }
    // Sets a flag and frees nothing, since the tests keep the dialog on the stack.
    void PostNcDestroy() override { postNcDestroyCalled = true; }
};

// Keeps the order and the repeats of seen; the order of interesting doesn't matter. Create, paint,
// show filtered by {show, create} gives create, show.
std::vector<UINT> Filter(const std::vector<UINT>& seen, const std::vector<UINT>& interesting)
{
    std::vector<UINT> out;
    for (UINT m : seen) {
        if (std::find(interesting.begin(), interesting.end(), m) != interesting.end()) {
            out.push_back(m);
        }
    }
    return out;
}

using DialogTest = WindowTest;

}  // namespace

// The filtered list must match in full, so a second WM_SHOWWINDOW would fail the test just as a
// missing one would. After DoModal the object has let go of its window handle.
TEST_F(DialogTest, ModalDialogGetsItsMessagesInTheLibrarysOrder)
{
    CLoggingDlg dlg;
    UiDriver::OnNextModal([](CWnd* wnd) { UiDriver::PressButton(*wnd, IDOK); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    std::vector<UINT> expected = {WM_NCCREATE, WM_CREATE, WM_INITDIALOG, WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY};
    EXPECT_EQ(Filter(dlg.seen, {WM_NCCREATE, WM_CREATE, WM_INITDIALOG, WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY}),
              expected);
    EXPECT_TRUE(dlg.postNcDestroyCalled);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, DataExchangeGoesBothWays)
{
    CSamplePanelDlg dlg;
    dlg.m_Title = u"Old title";
    dlg.m_Description = u"Line one";
    CString seenAtStart;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        HWND title = UiDriver::FindControl(*wnd, IDC_TITLE);
        // Read before any typing, this proves the way from member to control. The members checked
        // after DoModal prove the way back.
        seenAtStart = UiDriver::GetText(title);
        UiDriver::Click(title);
        // The click may put the caret inside the text. End moves it behind "Old title", so that
        // the typed text is appended.
        UiDriver::PressKey(VK_END);
        UiDriver::TypeText(u" and new");
        UiDriver::PressButton(*wnd, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seenAtStart, CString(u"Old title"));
    EXPECT_EQ(dlg.m_Title, CString(u"Old title and new"));
    EXPECT_EQ(dlg.m_Description, CString(u"Line one"));
}

// The typed text reaches the edit but not the member, because Cancel ends the dialog without
// copying the controls back.
TEST_F(DialogTest, CancelLeavesTheMembersAsTheyWere)
{
    CSamplePanelDlg dlg;
    dlg.m_Title = u"Keep";
    UiDriver::OnNextModal([](CWnd* wnd) {
        UiDriver::Click(UiDriver::FindControl(*wnd, IDC_TITLE));
        UiDriver::TypeText(u"typed");
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_Title, CString(u"Keep"));
}

TEST_F(DialogTest, TabMovesThroughTheTabStopsInTemplateOrder)
{
    CSamplePanelDlg dlg;
    std::vector<int> order;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        // The first entry is where the focus stands before any key. Six tabs and one step back
        // bring the list to eight.
        order.push_back(::GetDlgCtrlID(::GetFocus()));
        for (int i = 0; i < 6; ++i) {
            UiDriver::PressKey(VK_TAB);
            order.push_back(::GetDlgCtrlID(::GetFocus()));
        }
        // The second argument holds Shift, so this steps backwards. From the first control it
        // wraps round to Cancel, just as the sixth tab wrapped from Cancel to the title.
        UiDriver::PressKey(VK_TAB, true);
        order.push_back(::GetDlgCtrlID(::GetFocus()));
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(order, (std::vector<int>{IDC_TITLE, IDC_DESCRIPTION, IDC_PAGE_NAME, IDC_SELECT, IDOK, IDCANCEL, IDC_TITLE,
                                       IDCANCEL}));
}

TEST_F(DialogTest, TabIntoAnEditSelectsItsText)
{
    CSamplePanelDlg dlg;
    dlg.m_Description = u"abc";
    DWORD selection = 0;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        UiDriver::PressKey(VK_TAB);
        // The message goes to the focused window, so the check also fails if Tab landed on another
        // control.
        selection = static_cast<DWORD>(UiDriver::FindControl(*wnd, IDC_DESCRIPTION) != nullptr
                                           ? ::SendMessageW(::GetFocus(), EM_GETSEL, 0, 0)
                                           : 0);
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // EM_GETSEL returns the start in the low word and the end in the high word: 0 and 3 cover all
    // of "abc".
    EXPECT_EQ(selection, MAKELONG(0, 3));
}

// One key press: the control that has the focus, the key with or without Ctrl, and the result
// DoModal should give.
struct KeyCase {
    const char* name;
    int focusId;
    UINT key;
    bool control;
    INT_PTR expected;
};

class DialogKeys : public ::testing::TestWithParam<KeyCase> {
protected:
    // This fixture derives from gtest's parameter class and not from WindowTest, so it resets the
    // window system itself.
    void TearDown() override { ResetWindowSystem(); }
};

TEST_P(DialogKeys, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    const KeyCase& c = GetParam();
    CSamplePanelDlg dlg;
    // WM_NEXTDLGCTL with TRUE takes a window handle and moves the default button along with the
    // focus, which a bare SetFocus would not do. The script presses no button afterwards: the key
    // alone has to end the dialog.
    UiDriver::OnNextModal([&](CWnd* wnd) {
        ::SendMessageW(*wnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(UiDriver::FindControl(*wnd, c.focusId)), TRUE);
        UiDriver::PressKey(c.key, false, c.control);
    });
    EXPECT_EQ(dlg.DoModal(), c.expected);
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Keys, DialogKeys,
                         ::testing::Values(KeyCase{"EnterInEdit", IDC_TITLE, VK_RETURN, false, IDOK},
                                           KeyCase{"EnterInMultiLine", IDC_DESCRIPTION, VK_RETURN, false, IDOK},
                                           KeyCase{"EnterOnCancel", IDCANCEL, VK_RETURN, false, IDCANCEL},
                                           KeyCase{"EscapeInEdit", IDC_TITLE, VK_ESCAPE, false, IDCANCEL},
                                           KeyCase{"EscapeInMultiLine", IDC_DESCRIPTION, VK_ESCAPE, false, IDCANCEL},
                                           KeyCase{"SpaceOnOk", IDOK, VK_SPACE, false, IDOK}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(DialogTest, CtrlEnterInAMultiLineEditStartsANewLine)
{
    CSamplePanelDlg dlg;
    UiDriver::OnNextModal([](CWnd* wnd) {
        UiDriver::Click(UiDriver::FindControl(*wnd, IDC_DESCRIPTION));
        UiDriver::TypeText(u"one");
        // The third argument holds Ctrl. This Enter goes into the text as "\r\n", while the plain
        // one below presses the default button and ends the dialog.
        UiDriver::PressKey(VK_RETURN, false, true);
        UiDriver::TypeText(u"two");
        UiDriver::PressKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_Description, CString(u"one\r\ntwo"));
}

TEST_F(DialogTest, ModalLoopDisablesTheOwnerUntilItEnds)
{
    HWND owner = MakeOwnerWindow();
    CSamplePanelDlg dlg(CWnd::FromHandle(owner));
    // Starts as TRUE, so the test fails if the script never runs.
    BOOL ownerEnabledInside = TRUE;
    HWND dialogOwner = nullptr;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        ownerEnabledInside = ::IsWindowEnabled(owner);
        dialogOwner = ::GetWindow(*wnd, GW_OWNER);
        UiDriver::PressButton(*wnd, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_EQ(dialogOwner, owner);
    // The owner must be enabled again and also be the active window, or the user would be left in
    // another window.
    EXPECT_TRUE(::IsWindowEnabled(owner));
    EXPECT_EQ(::GetActiveWindow(), owner);
}

TEST_F(DialogTest, ClicksOnTheDisabledOwnerDoNothing)
{
    HWND owner = MakeOwnerWindow();
    // For a child window the menu argument carries the control id, here 77.
    HWND button = CreateWindowExW(0, WC_BUTTON, u"Owner button", WS_CHILD | WS_VISIBLE, 10, 10, 80, 24, owner,
                                  reinterpret_cast<HMENU>(77), nullptr, nullptr);
    CSamplePanelDlg dlg(CWnd::FromHandle(owner));
    UiDriver::OnNextModal([&](CWnd* wnd) {
        UiDriver::MouseDown(button, POINT{5, 5});
        // Checked while the mouse button is still down, because a released button would look
        // unpushed anyway. The button itself is enabled; the click is stopped by its disabled
        // owner.
        EXPECT_EQ(::SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
        EXPECT_NE(::GetFocus(), button);
        UiDriver::MouseUp();
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// With no script queued, DoModal returns by itself as if cancelled, so a test that forgets its
// script doesn't hang. The owner is enabled again in this case too.
TEST_F(DialogTest, ModalLoopWithoutScriptEndsAsCancel)
{
    HWND owner = MakeOwnerWindow();
    CSamplePanelDlg dlg(CWnd::FromHandle(owner));
    dlg.m_Title = u"unchanged";
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_Title, CString(u"unchanged"));
    EXPECT_TRUE(::IsWindowEnabled(owner));
}

TEST_F(DialogTest, ScriptsDriveNestedModalDialogs)
{
    CSamplePanelDlg dlg;
    dlg.m_OpenNested = true;
    // Each script queues the next one just before the click that opens the next dialog. That click
    // returns when the nested dialog has ended, so the lines after it already see its result:
    // "about" goes from the inner dialog to the middle one's title, and from there to the outer
    // page name.
    UiDriver::OnNextModal([](CWnd* outer) {
        UiDriver::OnNextModal([](CWnd* middle) {
            UiDriver::OnNextModal([](CWnd* inner) {
                EXPECT_FALSE(::IsWindowEnabled(UiDriver::FindWindowByCaption(u"Sample Panel")));
                UiDriver::Click(UiDriver::FindControl(*inner, IDC_TITLE));
                UiDriver::TypeText(u"about");
                UiDriver::PressButton(*inner, IDOK);
            });
            UiDriver::Click(UiDriver::FindControl(*middle, IDC_SELECT));
            EXPECT_EQ(UiDriver::GetText(UiDriver::FindControl(*middle, IDC_TITLE)), CString(u"about"));
            UiDriver::PressButton(*middle, IDOK);
        });
        UiDriver::Click(UiDriver::FindControl(*outer, IDC_SELECT));
        EXPECT_EQ(UiDriver::GetText(UiDriver::Find(u"Sample Panel", IDC_PAGE_NAME)), CString(u"about"));
        UiDriver::PressButton(*outer, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_SelectResult, IDOK);
    EXPECT_EQ(dlg.m_PageName, CString(u"about"));
    // Zero shows that all three scripts were used, with none left to start in a later test.
    EXPECT_EQ(AfxPendingModalScripts(), 0);
}

// The nested dialog takes the cancel path while the outer script carries on and still ends with
// OK.
TEST_F(DialogTest, NestedDialogWithoutScriptCancelsAndTheOuterGoesOn)
{
    CSamplePanelDlg dlg;
    UiDriver::OnNextModal([](CWnd* outer) {
        UiDriver::Click(UiDriver::FindControl(*outer, IDC_SELECT));
        UiDriver::PressButton(*outer, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_SelectResult, IDCANCEL);
}

TEST_F(DialogTest, DialogUnitsFollowTheDialogFont)
{
    SIZE units = AfxGetDialogBaseUnits(u"Arial", 8);
    ASSERT_GT(units.cx, 0);
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&kSamplePanelTemplate));
    RECT client{};
    ::GetClientRect(dlg, &client);
    // Horizontal units are quarters of the base width, and adding 2 rounds to the nearest pixel.
    // With a base width of 5, 230 units are 287.5 pixels and give 288.
    EXPECT_EQ(client.right, (230 * units.cx + 2) / 4);
    EXPECT_EQ(client.bottom, (124 * units.cy + 4) / 8);
    // The window rectangle arrives in screen coordinates and is mapped to the dialog's client area
    // before it is compared.
    RECT ok{};
    ::GetWindowRect(::GetDlgItem(dlg, IDOK), &ok);
    ::MapWindowPoints(nullptr, dlg, reinterpret_cast<LPPOINT>(&ok), 2);
    EXPECT_EQ(ok.left, (118 * units.cx + 2) / 4);
    // The edges are rounded one by one and then subtracted. With a base height of 13, the bottom
    // at 118 gives 192 and the top at 104 gives 169, so the button is 23 high.
    EXPECT_EQ(ok.bottom - ok.top, (118 * units.cy + 4) / 8 - (104 * units.cy + 4) / 8);
}

// Registers the sample template under a number, so that a dialog can find it by id instead of by
// pointer.
AFX_RESOURCE(RT_DIALOG, MAKEINTRESOURCEW(31292), &kSamplePanelTemplate, sizeof(kSamplePanelTemplate))

TEST_F(DialogTest, TemplatesComeFromTheModulesResources)
{
    CDialog dlg(31292);
    CString caption;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        caption = UiDriver::GetText(*wnd);
        UiDriver::PressButton(*wnd, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(caption, CString(u"Sample Panel"));
    // No resource has this id, so DoModal returns -1 without running a modal loop and needs no
    // script.
    CDialog missing(4711);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogTest, DialogWithoutParentIsOwnedByTheMainWindow)
{
    CWinApp app(u"wintest");
    EXPECT_EQ(AfxGetThread(), &app);
    EXPECT_EQ(AfxGetApp(), &app);
    HWND main = MakeOwnerWindow();
    CWnd mainWnd;
    mainWnd.Attach(main);
    // The dialog below is built without a parent, so the application's main window is what it
    // finds as its owner.
    app.m_pMainWnd = &mainWnd;
    EXPECT_EQ(AfxGetThread()->GetMainWnd(), &mainWnd);
    HWND owner = nullptr;
    BOOL mainEnabled = TRUE;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        owner = ::GetWindow(*wnd, GW_OWNER);
        mainEnabled = ::IsWindowEnabled(main);
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    CSamplePanelDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(owner, main);
    EXPECT_FALSE(mainEnabled);
    // Without this the destructor of mainWnd would destroy a window that it didn't create.
    mainWnd.Detach();
}

TEST_F(DialogTest, MnemonicsPressTheirButtons)
{
    CSamplePanelDlg dlg;
    int afterAlt = 0;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        // The fourth argument holds Alt. The mnemonic works from inside an edit and opens a nested
        // dialog, which has no script and so comes back as IDCANCEL.
        UiDriver::PressKey('S', false, false, true);
        afterAlt = dlg.m_SelectResult;
        // Cleared so that the next presses can be told apart from the first.
        dlg.m_SelectResult = 0;
        // Without Alt the edit takes the key as text, so the button must not react.
        UiDriver::PressKey('S');
        EXPECT_EQ(dlg.m_SelectResult, 0);
        EXPECT_EQ(UiDriver::GetText(UiDriver::FindControl(*wnd, IDC_TITLE)), CString(u"s"));
        ::SendMessageW(*wnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(UiDriver::FindControl(*wnd, IDOK)), TRUE);
        // With the focus on a button, which takes no text, the plain letter works as a mnemonic.
        UiDriver::PressKey('S');
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(afterAlt, IDCANCEL);
    EXPECT_EQ(dlg.m_SelectResult, IDCANCEL);
}

TEST_F(DialogTest, TheCloseBoxCancels)
{
    CSamplePanelDlg dlg;
    UiDriver::OnNextModal([](CWnd* wnd) {
        UiDriver::ClickCaptionButton(*wnd, HTCLOSE);
        // The click has already ended the loop's condition, although DoModal returns only after
        // the script.
        EXPECT_FALSE(wnd->ContinueModal());
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}
