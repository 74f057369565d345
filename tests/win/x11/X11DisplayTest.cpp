// Dialogs on a real X server through the X11 display: the tests start Xvfb themselves and act as
// the person at it with xdotool, then check what the dialog returned and that its X window is gone.
#include "SampleDialogs.h"
#include "X11DisplayFixture.h"

#include "win/core/CDisplayException.h"
#include "win/core/X11Keys.h"

#include "win/afx/CToolTipCtrl.h"
#include "win/testing/UiDriver.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// In screen coordinates; all zero when the call fails, as the rectangle is not filled in then.
RECT WindowRectOf(HWND hwnd)
{
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return r;
}

// Written as the "x y" that xdotool's mousemove takes: a control from (100, 40) to (150, 54) gives
// "125 47".
std::string CentreOf(HWND hwnd)
{
    RECT r = WindowRectOf(hwnd);
    return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
}

constexpr int IDC_COLOURS = 100;
const LPCWSTR kColours[] = {u"Red", u"Green", u"Blue"};
// The combo box's height of 60 takes in its dropped list, so it may overlap the button at y 30
// while the list is closed.
const DLGITEMDATA kListItems[] = {
    {u"ComboBox", nullptr, IDC_COLOURS, 7, 7, 80, 60,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0, kColours, 3},
    {WC_BUTTON, u"OK", IDOK, 7, 30, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, nullptr, 0},
};
// "List": a dropped-list combo box and OK.
const DLGTEMPLATEDATA kListTemplate = {DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                       0,
                                       20,
                                       20,
                                       120,
                                       60,
                                       u"List",
                                       8,
                                       u"Arial",
                                       kListItems,
                                       static_cast<int>(std::size(kListItems))};

// All four edges have to agree to the pixel; there is no tolerance.
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(X11DisplayTest, APersonTypesClicksAndPressesOkOnTheScreen)
{
    CNestedDlg dlg;
    // Filled in by the script and checked after DoModal, when the dialog no longer exists.
    std::vector<ScreenWindow> seen;
    int differentPixels = -1;
    RECT placed{};
    AfxAttachModalScript([&](CWnd* window) {
        ::GetWindowRect(window->m_hWnd, &placed);
        // A connection for the length of the script; it is closed again before the windows left on
        // the server are counted.
        ServerView view(m_server->Name());
        seen = view.Windows(1);
        // -1 when there is not exactly one window, so the check for 0 below cannot pass without a
        // comparison.
        differentPixels = seen.size() == 1 ? view.DifferentPixels(seen[0], window->m_hWnd) : -1;
        // Shift+1 types "!" in the server's layout; BackSpace takes the "o" back.
        m_person->Start({"mousemove " + CentreOf(::GetDlgItem(window->m_hWnd, IDC_TITLE)), "click 1", "type Hello",
                         "key BackSpace", "type p!", "mousemove " + CentreOf(::GetDlgItem(window->m_hWnd, IDOK)),
                         "click 1"});
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(m_person->Finish(), "");
    // "Hello" loses its "o" to BackSpace and gains "p!".
    EXPECT_EQ(dlg.m_Title, CString(u"Hellp!"));
    // An ASSERT, because the first element is read next.
    ASSERT_EQ(seen.size(), 1U);
    // No window manager runs on this server, so the X window has to be exactly where the dialog
    // believes it is.
    EXPECT_EQ(seen[0].rect.left, placed.left);
    EXPECT_EQ(seen[0].rect.top, placed.top);
    EXPECT_EQ(seen[0].rect.right, placed.right);
    EXPECT_EQ(seen[0].rect.bottom, placed.bottom);
    EXPECT_FALSE(seen[0].overrideRedirect);
    EXPECT_EQ(differentPixels, 0) << "the dialog's picture did not reach the screen";
    EXPECT_EQ(m_server->WindowCount(), 0) << "an X window was left behind";
}

TEST_F(X11DisplayTest, ClosingFromTheWindowManagerIsCancel)
{
    CNestedDlg dlg;
    AfxAttachModalScript([&](CWnd*) {
        ServerView view(m_server->Name());
        std::vector<ScreenWindow> windows = view.Windows(1);
        ASSERT_EQ(windows.size(), 1U);
        // The server passes this on as a window manager's close button would send it; the dialog
        // is to answer as if Cancel had been pressed.
        view.RequestClose(windows[0].id);
        m_person->Start({});  // stops the server if the dialog stays open
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(X11DisplayTest, PopupsAreLeftAloneByTheWindowManagerAndOwnedWindowsAreTransient)
{
    HWND owner = MakeOwnerWindow();
    // The two owned windows differ in what decides their treatment: this one has a caption, while
    // the popup is a bare bordered tool window.
    HWND owned = ::CreateWindowExW(0, WC_DIALOG, u"Owned", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 200, 150,
                                   owner, nullptr, nullptr, nullptr);
    HWND popup = ::CreateWindowExW(WS_EX_TOOLWINDOW, WC_DIALOG, u"", WS_POPUP | WS_BORDER | WS_VISIBLE, 300, 320, 90,
                                   60, owner, nullptr, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    ServerView view(m_server->Name());
    // Owner, owned window and popup.
    const std::vector<ScreenWindow> windows = view.Windows(3);
    // X ids and window handles are not linked here, so windows are matched by their rectangles,
    // which have to differ among the three. No match gives an entry with id 0.
    auto at = [&](HWND hwnd) {
        RECT r{};
        ::GetWindowRect(hwnd, &r);
        for (const ScreenWindow& w : windows) {
            if (w.rect.left == r.left && w.rect.top == r.top && w.rect.right == r.right && w.rect.bottom == r.bottom) {
                return w;
            }
        }
        return ScreenWindow{};
    };
    ScreenWindow ownerWindow = at(owner);
    // Without this an owner that was not found would have id 0, and a missing transient hint, also
    // 0, would seem to match it.
    ASSERT_NE(ownerWindow.id, 0U) << "the owner is not on the screen at its place";
    EXPECT_FALSE(ownerWindow.overrideRedirect);
    EXPECT_EQ(at(owned).transientFor, ownerWindow.id);
    EXPECT_FALSE(at(owned).overrideRedirect);
    EXPECT_TRUE(at(popup).overrideRedirect);
    ::DestroyWindow(owner);
    EXPECT_EQ(m_server->WindowCount(), 0) << "owned windows were left behind with their owner";
}

TEST_F(X11DisplayTest, KeysEndTheDialog)
{
    struct Case {
        const char* key;
        INT_PTR result;
        const char16_t* title;
    };
    // The same typing ends both ways: Return stores "abc" in the dialog's member, while Escape
    // leaves it empty.
    const Case cases[] = {{"Return", IDOK, u"abc"}, {"Escape", IDCANCEL, u""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CNestedDlg dlg;
        AfxAttachModalScript([&](CWnd*) { m_person->Start({"type abc", std::string("key ") + c.key}); });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(m_person->Finish(), "");
        EXPECT_EQ(dlg.m_Title, CString(c.title));
        // Finish has ended this person's part, so the next round gets a new one. TearDown finishes
        // the last.
        m_person = std::make_unique<Person>(*m_server);
    }
    EXPECT_EQ(m_server->WindowCount(), 0);
}

TEST_F(X11DisplayTest, DeadKeysAndComposeSequencesTypeTheirCharacter)
{
    if (!ProgramInstalled("setxkbmap")) {
        GTEST_SKIP() << "setxkbmap is not installed (scripts/setup.sh installs it): compose is not tested";
    }
    // A layout with dead keys, and Right Alt as the compose key; the display follows the change.
    ASSERT_TRUE(m_server->Run("setxkbmap -layout us -variant intl -option compose:ralt"));
    CNestedDlg dlg;
    AfxAttachModalScript([&](CWnd*) {
        // A cancelled sequence types nothing, not even the key that cancelled it.
        m_person->Start({"key dead_acute e", "key Multi_key o c", "key dead_acute q", "type x",
                         "key Multi_key shift+a shift+e", "key Return"});
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(m_person->Finish(), "");
    EXPECT_EQ(dlg.m_Title, CString(u"\u00E9\u00A9x\u00C6"));
}

// The nested dialog, shown without a modal loop, with the X focus; another program's window can
// take the focus from it.
class X11FocusTest : public X11DisplayTest {
protected:
    void SetUp() override
    {
        X11DisplayTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so a fatal failure
        // has to be asked for as well as a skip.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(m_dlg.CreateIndirect(&kNestedTemplate));
        m_dlg.ShowWindow(SW_SHOW);
        m_view = std::make_unique<ServerView>(m_server->Name());
        const std::vector<ScreenWindow> windows = m_view->Windows(1);
        ASSERT_EQ(windows.size(), 1U);
        m_window = windows[0].id;
        // The focus arrives as an event some time after the window is mapped. The tests start from
        // a dialog that is known to have it.
        ASSERT_TRUE(PumpUntil([&] { return m_view->InputFocus() == m_window; })) << "the dialog did not take the focus";
    }
    void TearDown() override
    {
        // Destroyed before the base TearDown puts the former display back. The handle is null when
        // SetUp stopped early.
        if (m_dlg.m_hWnd != nullptr) {
            m_dlg.DestroyWindow();
        }
        X11DisplayTest::TearDown();
    }

    CDialog m_dlg;
    std::unique_ptr<ServerView> m_view;
    xcb_window_t m_window = 0;
};

TEST_F(X11FocusTest, LosingTheFocusToAnotherProgramDeactivatesAndItsReturnRestoresTheFocusedControl)
{
    // Not the first control, so that the one restored is seen to be the one left.
    HWND ok = ::GetDlgItem(m_dlg, IDOK);
    ::SetFocus(ok);
    // Made on the test's own connection, so to the display it is a window of another program.
    xcb_window_t other = m_view->MakeWindow();
    m_view->Focus(other);
    EXPECT_TRUE(PumpUntil([] { return ::GetActiveWindow() == nullptr; }));
    EXPECT_EQ(::GetFocus(), nullptr);
    // Leaves time for a display that wrongly grabs the focus back to do so before the check.
    Pump(200);
    EXPECT_EQ(m_view->InputFocus(), other) << "the focus was taken back from the other program";
    m_view->Focus(m_window);
    EXPECT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == m_dlg.m_hWnd; }));
    EXPECT_EQ(::GetFocus(), ok);
}

TEST_F(X11FocusTest, KeysReleasedWhileAnotherProgramHadTheFocusAreUpOnItsReturn)
{
    ASSERT_TRUE(m_server->XdoTool("keydown shift"));
    // A negative state means that the key is down. Waiting for it makes sure that the press was
    // seen before the focus leaves.
    ASSERT_TRUE(PumpUntil([] { return ::GetKeyState(VK_SHIFT) < 0; }));
    m_view->Focus(m_view->MakeWindow());
    // The key may be released after this alone: earlier, the dialog would still see the release
    // and the test would prove nothing.
    ASSERT_TRUE(PumpUntil([] { return ::GetActiveWindow() == nullptr; }));
    // The release goes to the other program.
    ASSERT_TRUE(m_server->XdoTool("keyup shift"));
    m_view->Focus(m_window);
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == m_dlg.m_hWnd; }));
    EXPECT_GE(::GetKeyState(VK_SHIFT), 0);
    // A lower-case "a" in the field shows that the stale Shift does not reach the typed character
    // either.
    ASSERT_TRUE(m_server->XdoTool("type a"));
    HWND title = ::GetDlgItem(m_dlg, IDC_TITLE);
    EXPECT_TRUE(PumpUntil([&] { return ::GetWindowTextLengthW(title) > 0; }));
    EXPECT_EQ(UiDriver::GetText(title), CString(u"a"));
}

TEST_F(X11FocusTest, AHeldKeyRepeatsAsPressesAloneUntilItIsReleased)
{
    // xdotool holds the key while the test waits for it: the server repeats it meanwhile.
    ASSERT_TRUE(m_server->XdoTool("keydown a sleep 1.2 keyup a"));
    std::vector<MSG> strokes;
    // A release has to be the last stroke recorded: a repeat that wrongly reports one stops the
    // loop early or shows up in the checks below.
    auto released = [&] { return !strokes.empty() && strokes.back().message == WM_KEYUP; };
    // Does the work of PumpUntil by hand, up to 100 rounds of 50 ms, because each message has to
    // be noted before it is dispatched.
    for (int round = 0; round < 100 && !released(); ++round) {
        m_display->WaitForInput(50);
        MSG msg{};
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The virtual key is 'A' for the small letter too; the case is settled when the key is
            // translated to a character.
            if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == 'A') {
                strokes.push_back(msg);
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    ASSERT_TRUE(released());
    // The least that shows a repeat is a press, a second press and the release.
    ASSERT_GE(strokes.size(), 3U) << "the key did not repeat";
    // An X server reports a repeat as a release and a press by default, while Windows programs
    // expect presses alone. Every stroke but the last therefore has to be a press.
    for (size_t i = 0; i + 1 < strokes.size(); ++i) {
        EXPECT_EQ(strokes[i].message, static_cast<UINT>(WM_KEYDOWN)) << i;
        // Bit 30 tells whether the key was already down: clear on the first press and set on all
        // that follow.
        EXPECT_EQ((strokes[i].lParam & (1L << 30)) != 0, i > 0) << "the repeat bit, press " << i;
    }
    // Delivers characters that are still in the queue before the text is read.
    Pump(0);
    // One letter for each press: five strokes, of which the last is the release, leave "aaaa".
    EXPECT_EQ(UiDriver::GetText(::GetDlgItem(m_dlg, IDC_TITLE)), CString(std::u16string(strokes.size() - 1, u'a')));
}

TEST_F(X11DisplayTest, MovesAndSizesOnTheServerAreFollowedAndListsDropAtTheNewPlace)
{
    CDialog dlg;
    // The template has WS_VISIBLE, so the window is on the screen without a call to ShowWindow.
    ASSERT_TRUE(dlg.CreateIndirect(&kListTemplate));
    ServerView view(m_server->Name());
    std::vector<ScreenWindow> windows = view.Windows(1);
    ASSERT_EQ(windows.size(), 1U);
    const std::string id = std::to_string(windows[0].id);
    ASSERT_TRUE(m_server->XdoTool("windowmove " + id + " 400 300"));
    EXPECT_TRUE(PumpUntil([&] { return WindowRectOf(dlg).left == 400 && WindowRectOf(dlg).top == 300; }));
    ASSERT_TRUE(m_server->XdoTool("windowsize " + id + " 420 260"));
    // The place is kept and the size is new: 400 + 420 = 820 and 300 + 260 = 560.
    EXPECT_TRUE(PumpUntil([&] { return WindowRectOf(dlg).right == 820 && WindowRectOf(dlg).bottom == 560; }));
    RECT client{};
    ::GetClientRect(dlg, &client);
    EXPECT_GT(client.right, 400) << "the dialog did not hear of its new size";
    // Time for an unwanted answer: a display that sent the new place back to the server would move
    // the window again.
    Pump(200);
    windows = view.Windows(1);
    ASSERT_EQ(windows.size(), 1U);
    EXPECT_TRUE(SameRect(windows[0].rect, RECT{400, 300, 820, 560})) << "the window was placed again on the server";
    // The list drops under the field where the field now is on the screen.
    HWND combo = ::GetDlgItem(dlg, IDC_COLOURS);
    // Read after the move, as both the click and the list's expected place depend on it.
    const RECT field = WindowRectOf(combo);
    EXPECT_GE(field.left, 400);
    ASSERT_TRUE(m_server->XdoTool("mousemove " + CentreOf(combo) + " click 1"));
    EXPECT_TRUE(PumpUntil([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }))
        << "the click did not reach the field at its new place";
    // The dialog and the dropped list, which is told apart by being the one the window manager is
    // to leave alone.
    windows = view.Windows(2);
    auto list = std::find_if(windows.begin(), windows.end(), [](const ScreenWindow& w) { return w.overrideRedirect; });
    ASSERT_NE(list, windows.end()) << "the dropped list is not on the screen";
    EXPECT_EQ(list->rect.left, field.left);
    EXPECT_EQ(list->rect.top, field.bottom);
    dlg.DestroyWindow();
}

// The nested dialog with a tip on its OK button, which is relayed the dialog's mouse messages as
// the class library's tips are.
class CTippedDlg : public CNestedDlg {
public:
    BOOL OnInitDialog() override
    {
        BOOL result = CNestedDlg::OnInitDialog();
        // After the base class, so that the OK button exists when the tip is attached to it.
        m_tip.Create(this);
        m_tip.AddTool(GetDlgItem(IDOK), u"Keeps the title");
        return result;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Messages can pass through here before OnInitDialog has made the tip. The message goes on
        // to the base class in either case, so relaying it takes nothing from the dialog.
        if (m_tip.GetSafeHwnd() != nullptr) {
            m_tip.RelayEvent(pMsg);
        }
        return CNestedDlg::PreTranslateMessage(pMsg);
    }

private:
    CToolTipCtrl m_tip;
};

// A tip is a popup of its own on the screen: it shows once the pointer rests on its tool (the
// hover delay runs while the loop waits on the server), goes when the pointer leaves the tool, and
// its X window goes with the dialog that owns it.
TEST_F(X11DisplayTest, ATipShowsWhileThePointerRestsOnItsToolAndGoesWithItsDialog)
{
    CTippedDlg dlg;
    std::vector<ScreenWindow> resting;
    std::vector<ScreenWindow> left;
    RECT okButton{};
    AfxAttachModalScript([&](CWnd* window) {
        // Taken while the dialog exists; the checks that use it come after it has gone.
        okButton = WindowRectOf(::GetDlgItem(window->m_hWnd, IDOK));
        const std::string onOk = CentreOf(::GetDlgItem(window->m_hWnd, IDOK));
        const std::string onTitle = CentreOf(::GetDlgItem(window->m_hWnd, IDC_TITLE));
        // The walk goes on after the script has returned, as the tip needs the modal loop to run.
        // The two places are therefore captured by value, while what is captured by reference
        // belongs to the test and outlives the walk.
        m_person->StartWalk([&, onOk, onTitle]() -> std::string {
            ServerView view(m_server->Name());
            if (!m_server->XdoTool("mousemove " + onOk)) {
                return "mousemove " + onOk;
            }
            // Waits for the dialog and its tip, up to 100 tries of 50 ms, which leaves room for
            // the hover delay.
            resting = view.Windows(2);
            if (!m_server->XdoTool("mousemove " + onTitle)) {
                return "mousemove " + onTitle;
            }
            left = view.Windows(1);
            // Escape ends the dialog. The walk returns an empty text for success, otherwise the
            // step that failed, and Finish passes that on.
            return m_server->XdoTool("key Escape") ? "" : "key Escape";
        });
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Finished before the lists are read, since the walk is what fills them.
    EXPECT_EQ(m_person->Finish(), "");
    auto tip = std::find_if(resting.begin(), resting.end(), [](const ScreenWindow& w) { return w.overrideRedirect; });
    ASSERT_NE(tip, resting.end()) << "no tip on the screen while the pointer rested on its tool";
    EXPECT_GT(tip->rect.top, (okButton.top + okButton.bottom) / 2) << "the tip is not below the pointer";
    EXPECT_EQ(left.size(), 1U) << "the tip stayed on the screen after the pointer left its tool";
    EXPECT_EQ(m_server->WindowCount(), 0) << "the tip's X window outlived its dialog";
}

TEST_F(X11DisplayTest, UnderAWindowManagerItsMovesAreFollowedToo)
{
    if (!ProgramInstalled("openbox")) {
        GTEST_SKIP() << "openbox is not installed (scripts/setup.sh installs it): moves by a window manager are not "
                        "tested";
    }
    // Started before the dialog is made, so the window is managed from the first time it is shown.
    WindowManager manager(*m_server);
    ASSERT_TRUE(manager.Running()) << "openbox is installed but did not take charge of the screen";
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&kListTemplate));
    ServerView view(m_server->Name());
    xcb_window_t window = 0;
    // Inside a frame the window's own geometry is relative to the frame, so ScreenRect, which
    // translates it to the root window, is compared.
    auto followed = [&] { return SameRect(WindowRectOf(dlg), view.ScreenRect(window)); };
    // The window manager puts the window in a frame and may place it anew.
    ASSERT_TRUE(PumpUntil([&] { return (window = view.Named("List")) != 0 && view.Framed(window); }));
    // A window manager may place the window in several steps; the place is compared once that has
    // settled.
    Pump(300);
    EXPECT_TRUE(PumpUntil(followed)) << "the window manager's placing was not followed";
    const RECT placed = view.ScreenRect(window);
    ASSERT_TRUE(m_server->XdoTool("windowmove " + std::to_string(window) + " 400 300"));
    // Both parts are needed: the rectangles already agreed before the move, so agreement alone
    // would pass at once. The exact place is not checked, because the frame may shift it.
    EXPECT_TRUE(PumpUntil([&] { return !SameRect(view.ScreenRect(window), placed) && followed(); }))
        << "the move was not followed";
    const RECT moved = view.ScreenRect(window);
    Pump(300);
    // A display that answered each move with one of its own would keep pushing the window along by
    // the frame's offset.
    EXPECT_TRUE(SameRect(view.ScreenRect(window), moved)) << "the window went on moving";
    HWND combo = ::GetDlgItem(dlg, IDC_COLOURS);
    const RECT field = WindowRectOf(combo);
    ASSERT_TRUE(m_server->XdoTool("mousemove " + CentreOf(combo) + " click 1"));
    EXPECT_TRUE(PumpUntil([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }))
        << "the click did not reach the field at its new place";
    // The window manager keeps small windows of its own that no window manager places either.
    std::vector<ScreenWindow> windows = view.Windows();
    // The number of windows is not known here, so the list is picked out by having the field's
    // width as well.
    auto list = std::find_if(windows.begin(), windows.end(), [&](const ScreenWindow& w) {
        return w.overrideRedirect && w.rect.right - w.rect.left == field.right - field.left;
    });
    ASSERT_NE(list, windows.end()) << "the dropped list is not on the screen";
    EXPECT_EQ(list->rect.left, field.left);
    EXPECT_EQ(list->rect.top, field.bottom);
    dlg.DestroyWindow();
}

TEST_F(X11DisplayTest, AServerThatDiesEndsTheDialogWithAMessage)
{
    CNestedDlg dlg;
    // The connection breaks while the modal loop runs, without a paste or another request from the
    // test under way.
    AfxAttachModalScript([&](CWnd*) { m_server->Kill(); });
    EXPECT_EQ(ReportOfDyingModal(dlg), CString(u"The connection to the display was lost."));
    // The exception leaves DoModal, and the dialog's window still has to be gone by then.
    EXPECT_EQ(::IsWindow(dlg.m_hWnd), FALSE);
}

}  // namespace

namespace {

TEST(X11Keys, KeysymsBecomeVirtualKeys)
{
    // Letters of either case give the upper-case key code, and the left and right variants of a
    // key share one code. A character that is not a key of its own, such as "!" or an accented
    // letter, gives 0.
    const std::pair<uint32_t, UINT> cases[] = {
        {'a', 'A'},
        {'z', 'Z'},
        {'Q', 'Q'},
        {'7', '7'},
        {0xFFBE /* F1 */, VK_F1},
        {0xFFC1 /* F4 */, VK_F4},
        {0xFF0D /* Return */, VK_RETURN},
        {0xFE20 /* ISO_Left_Tab */, VK_TAB},
        {0xFFE1 /* Shift_L */, VK_SHIFT},
        {0xFFE4 /* Control_R */, VK_CONTROL},
        {0xFF51 /* Left */, VK_LEFT},
        {0xFFFF /* Delete */, VK_DELETE},
        {'!', 0},
        {0x00E9 /* eacute */, 0},
    };
    for (const auto& [keysym, virtualKey] : cases) {
        EXPECT_EQ(winsys::VirtualKeyOfKeysym(keysym), virtualKey) << std::hex << keysym;
    }
}

TEST(X11Keys, DensityComesFromXftDpiElseFromTheScreenSize)
{
    struct Case {
        const char* resources;
        int pixels;
        int millimetres;
        int dpi;
    };
    // The screen's density is pixels * 25.4 / millimetres: 2560 over 338 mm is 192.4, taken as
    // 192, and 1280 over 338 mm is 96.2, taken as 96. A fraction in the resource is dropped in the
    // same way, 120.4 to 120. A width of 0 mm must not be divided by and gives 96.
    const Case cases[] = {
        {"Xft.dpi:\t144\n", 1280, 338, 144},    {"Xcursor.size: 24\nXft.dpi: 120.4\nXft.hinting: 1\n", 1280, 338, 120},
        {"MyXft.dpi: 200\n", 1280, 338, 96},                     // another resource's name ending the same way
        {"Xft.dpi: nonsense\n", 1920, 508, 96},                  // unreadable: the screen's size tells
        {"Xft.dpi: 0\n", 2560, 338, 192},       {"", 0, 0, 96},  // nothing tells: the usual density
    };
    for (const Case& c : cases) {
        EXPECT_EQ(winsys::DpiOfResources(c.resources, c.pixels, c.millimetres), c.dpi) << c.resources;
    }
}

}  // namespace
