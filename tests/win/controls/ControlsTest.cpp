// The basic controls as a user meets them: edits (typing, Backspace and Delete, selection,
// read-only, scrolling, wrapping), buttons (click, drag off, Space, check boxes, radio groups),
// labels that let clicks through, and combo boxes with initial items from the template.
#include "SampleDialogs.h"
#include "win/afx/CDataExchange.h"
#include "win/afx/CEdit.h"
#include "win/testing/UiDriver.h"

namespace {

// Drives real dialog controls built from an in-memory template and checks their text, selection,
// state and notifications. The fixture creates a new dialog for each test, which then acts through
// UiDriver or plain window messages and reads the result back by control id. Button notifications
// travel as WM_COMMAND to the dialog, whose OnCommand override keeps the ids for the test to
// compare. The ids tie both sides together: a test reaches a template control only through the id
// its template row gives it.
constexpr int IDC_SINGLE = 10;
constexpr int IDC_MULTI = 11;
constexpr int IDC_READONLY = 12;
constexpr int IDC_PUSH = 13;
constexpr int IDC_CHECK = 14;
constexpr int IDC_RADIO1 = 15;
constexpr int IDC_RADIO2 = 16;
constexpr int IDC_COMBO = 17;
constexpr int IDC_WRAP = 18;

// The order matters: the index exchange test expects index 1 to be "Internal web page". The
// combo's template row carries the count 2 by hand, so a new entry needs that number changed too.
const LPCWSTR kLinkTypes[] = {u"Web site", u"Internal web page"};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// WS_GROUP on "One" starts the radio group and WS_GROUP on the combo ends it, so checking "Two"
// clears just "One". IDC_MULTI has ES_AUTOHSCROLL and keeps long lines whole, while IDC_WRAP lacks
// it and must wrap. ES_WANTRETURN makes Return a line break instead of a press of the dialog's
// default button.
const DLGITEMDATA kControlItems[] = {
    {WC_EDIT, nullptr, IDC_SINGLE, 7, 7, 60, 12, kChild | WS_BORDER | ES_AUTOHSCROLL, 0, nullptr, 0},
    {WC_EDIT, nullptr, IDC_MULTI, 7, 24, 80, 30,
     kChild | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN, 0, nullptr, 0},
    {WC_EDIT, u"fixed", IDC_READONLY, 7, 58, 60, 12, kChild | WS_BORDER | ES_READONLY, 0, nullptr, 0},
    {WC_BUTTON, u"Push", IDC_PUSH, 100, 7, 50, 14, kChild | BS_PUSHBUTTON, 0, nullptr, 0},
    {WC_BUTTON, u"Check", IDC_CHECK, 100, 24, 60, 10, kChild | BS_AUTOCHECKBOX, 0, nullptr, 0},
    {WC_BUTTON, u"One", IDC_RADIO1, 100, 38, 60, 10, kChild | WS_GROUP | BS_AUTORADIOBUTTON, 0, nullptr, 0},
    {WC_BUTTON, u"Two", IDC_RADIO2, 100, 50, 60, 10, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 0, nullptr, 0},
    {u"ComboBox", nullptr, IDC_COMBO, 100, 64, 70, 50, kChild | WS_GROUP | CBS_DROPDOWNLIST | WS_VSCROLL, 0, kLinkTypes,
     2},
    {WC_EDIT, nullptr, IDC_WRAP, 7, 74, 50, 30, kChild | WS_BORDER | ES_MULTILINE, 0, nullptr, 0},
};
// The item count comes from std::size, so a new row in kControlItems is picked up without a change
// here.
const DLGTEMPLATEDATA kControlsTemplate = {DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                           0,
                                           0,
                                           0,
                                           180,
                                           110,
                                           u"Controls",
                                           8,
                                           u"Arial",
                                           kControlItems,
                                           static_cast<int>(std::size(kControlItems))};

class ControlsTest : public WindowTest {
protected:
    // The base set-up runs first. A failed ASSERT_TRUE here makes the test body be skipped, so
    // tests may take the dialog as existing. Pump then handles waiting messages before the test
    // acts.
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(m_dlg.CreateIndirect(&kControlsTemplate));
        UiDriver::Pump();
    }
    HWND Item(int id) const { return ::GetDlgItem(m_dlg, id); }
    CString Text(int id) const { return UiDriver::GetText(Item(id)); }
    // With null pointers EM_GETSEL packs the start into the low word and the end into the high
    // word, so MAKELONG(1, 3) means characters 1 and 2 are selected. Equal halves mean a bare
    // caret.
    DWORD Selection(int id) const { return static_cast<DWORD>(::SendMessageW(Item(id), EM_GETSEL, 0, 0)); }

    class CCountingDlg : public CDialog {
    public:
        std::vector<int> clicks;

    protected:
        // Notes the id before CDialog handles the command, so the record does not depend on what
        // the base class does with it. The message still goes on, which keeps the dialog's normal
        // handling.
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
        {
            if (HIWORD(wParam) == BN_CLICKED) {
                clicks.push_back(LOWORD(wParam));
            }
            return CDialog::OnCommand(wParam, lParam);
        }
    } m_dlg;
};

}  // namespace

// "hello" loses its last letter to Backspace and its first to Delete, which leaves "ell".
TEST_F(ControlsTest, TypingBackspaceAndDeleteEditTheText)
{
    UiDriver::Click(Item(IDC_SINGLE));
    UiDriver::TypeText(u"hello");
    UiDriver::PressKey(VK_BACK);
    UiDriver::PressKey(VK_HOME);
    UiDriver::PressKey(VK_DELETE);
    EXPECT_EQ(Text(IDC_SINGLE), CString(u"ell"));
    UiDriver::PressKey(VK_END);
    // The second argument holds Shift. The anchor stays at 3 while the caret moves to 1, and
    // EM_GETSEL reports the smaller offset first. Typing X then replaces the two selected letters,
    // giving "eX".
    UiDriver::PressKey(VK_LEFT, true);
    UiDriver::PressKey(VK_LEFT, true);
    EXPECT_EQ(Selection(IDC_SINGLE), MAKELONG(1, 3));
    UiDriver::TypeText(u"X");
    EXPECT_EQ(Text(IDC_SINGLE), CString(u"eX"));
}

TEST_F(ControlsTest, BackspaceAndDeleteTakeALineBreakAsOneCharacter)
{
    UiDriver::Click(Item(IDC_MULTI));
    UiDriver::TypeText(u"ab");
    UiDriver::PressKey(VK_RETURN);
    UiDriver::TypeText(u"cd");
    EXPECT_EQ(Text(IDC_MULTI), CString(u"ab\r\ncd"));
    // Home goes to the start of the second line, offset 4 in "ab\r\ncd". Backspace there has to
    // take both the \n and the \r, as one left behind would show in the text.
    UiDriver::PressKey(VK_HOME);
    UiDriver::PressKey(VK_BACK);
    EXPECT_EQ(Text(IDC_MULTI), CString(u"abcd"));
    ::SetWindowTextW(Item(IDC_MULTI), u"ab\r\ncd");
    ::SendMessageW(Item(IDC_MULTI), EM_SETSEL, 2, 2);
    // The caret at 2 stands between "b" and \r, so this is the same break removed from its other
    // side.
    UiDriver::PressKey(VK_DELETE);
    EXPECT_EQ(Text(IDC_MULTI), CString(u"abcd"));
}

// Typing and Backspace leave the text alone, yet End still moves the caret to 5, the length of
// "fixed".
TEST_F(ControlsTest, ReadOnlyEditIgnoresTypingButMovesItsCaret)
{
    UiDriver::Click(Item(IDC_READONLY));
    UiDriver::TypeText(u"zz");
    UiDriver::PressKey(VK_BACK);
    UiDriver::PressKey(VK_END);
    EXPECT_EQ(Text(IDC_READONLY), CString(u"fixed"));
    EXPECT_EQ(Selection(IDC_READONLY), MAKELONG(5, 5));
}

TEST_F(ControlsTest, ClickPlacesTheCaretAtTheNearestCharacter)
{
    ::SetWindowTextW(Item(IDC_SINGLE), u"wwwwwwww");
    RECT r = UiDriver::GetClientRectOf(Item(IDC_SINGLE));
    UiDriver::Click(Item(IDC_SINGLE), POINT{1, r.bottom / 2});
    EXPECT_EQ(Selection(IDC_SINGLE), MAKELONG(0, 0));
    UiDriver::Click(Item(IDC_SINGLE), POINT{r.right - 1, r.bottom / 2});
    // The low word is the selection's start. At 8, the length of the text, the end can only be 8
    // as well, so this is a caret behind the last letter.
    EXPECT_EQ(LOWORD(Selection(IDC_SINGLE)), 8);
}

TEST_F(ControlsTest, LongTextScrollsHorizontallyAndManyLinesVertically)
{
    CEdit single;
    // The dialog owns the control and the CEdit only borrows its handle. Detach gives it back
    // before the wrapper goes out of scope.
    single.Attach(Item(IDC_SINGLE));
    UiDriver::Click(single);
    UiDriver::TypeText(u"a rather long line of text that cannot fit into the field");
    RECT r = UiDriver::GetClientRectOf(single);
    // The first characters have scrolled out: a click at the left edge lands well inside the text.
    UiDriver::Click(single, POINT{2, r.bottom / 2});
    EXPECT_GT(LOWORD(single.GetSel()), 10);
    single.Detach();
    CEdit multi;
    multi.Attach(Item(IDC_MULTI));
    UiDriver::Click(multi);
    for (int i = 0; i < 8; ++i) {
        UiDriver::TypeText(u"line");
        UiDriver::PressKey(VK_RETURN);
    }
    // Eight rounds of text and Return leave the caret on an empty ninth line, which counts too.
    EXPECT_EQ(multi.GetLineCount(), 9);
    EXPECT_GT(multi.GetFirstVisibleLine(), 0);
    // The third argument holds Ctrl: Ctrl+Home goes to the start of the text, not just of the
    // line, and must scroll the first line back into view.
    UiDriver::PressKey(VK_HOME, false, true);
    EXPECT_EQ(multi.GetFirstVisibleLine(), 0);
    multi.Detach();
}

// Wrapping shows in the line count only. The text read back must hold no breaks that were not put
// in.
TEST_F(ControlsTest, MultiLineEditWithoutHorizontalScrollWrapsWords)
{
    ::SetWindowTextW(Item(IDC_WRAP), u"one two three four five six");
    EXPECT_GT(::SendMessageW(Item(IDC_WRAP), EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_EQ(Text(IDC_WRAP), CString(u"one two three four five six"));
}

TEST_F(ControlsTest, ButtonClicksOnlyWhenReleasedOverIt)
{
    HWND push = Item(IDC_PUSH);
    UiDriver::MouseDown(push, POINT{3, 3});
    EXPECT_NE(::SendMessageW(push, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    // The coordinates are relative to the button, so -20, -20 lies outside it while the mouse
    // button is still down. The pushed look must go, and the release there must send no click.
    UiDriver::MoveMouse(push, POINT{-20, -20});
    EXPECT_EQ(::SendMessageW(push, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    UiDriver::MouseUp();
    EXPECT_TRUE(m_dlg.clicks.empty());
    UiDriver::Click(push);
    // The click left the focus on the button, so Space reaches it and adds the second entry to
    // clicks.
    UiDriver::PressKey(VK_SPACE);
    EXPECT_EQ(m_dlg.clicks, (std::vector<int>{IDC_PUSH, IDC_PUSH}));
    EXPECT_EQ(::GetFocus(), push);
}

TEST_F(ControlsTest, MiddleClicksLeaveButtonsEditsAndCombosAsTheyAre)
{
    ::SetWindowTextW(Item(IDC_SINGLE), u"alpha beta");
    ::SendMessageW(Item(IDC_SINGLE), EM_SETSEL, 2, 4);
    // The left click gives the edit the focus and replaces the selection 2 to 4. The selection is
    // therefore read after it, as the state the middle clicks must keep.
    UiDriver::Click(Item(IDC_SINGLE));
    DWORD selection = Selection(IDC_SINGLE);
    for (int id : {IDC_PUSH, IDC_CHECK, IDC_SINGLE, IDC_COMBO}) {
        RECT r = UiDriver::GetClientRectOf(Item(id));
        UiDriver::Click(Item(id), POINT{3, r.bottom / 2}, VK_MBUTTON);
        // The second click at the same point would also bring out a reaction to a double click.
        UiDriver::Click(Item(id), POINT{3, r.bottom / 2}, VK_MBUTTON);
    }
    EXPECT_TRUE(m_dlg.clicks.empty());
    EXPECT_EQ(UiDriver::GetCheck(Item(IDC_CHECK)), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(Selection(IDC_SINGLE), selection);
    EXPECT_EQ(Text(IDC_SINGLE), CString(u"alpha beta"));
    EXPECT_FALSE(::SendMessageW(Item(IDC_COMBO), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(::GetFocus(), Item(IDC_SINGLE));
}

TEST_F(ControlsTest, CheckBoxesToggleAndRadioButtonsClearTheirGroup)
{
    UiDriver::Click(Item(IDC_CHECK));
    EXPECT_EQ(UiDriver::GetCheck(Item(IDC_CHECK)), static_cast<UINT>(BST_CHECKED));
    UiDriver::Click(Item(IDC_CHECK));
    EXPECT_EQ(UiDriver::GetCheck(Item(IDC_CHECK)), static_cast<UINT>(BST_UNCHECKED));
    // "One" is checked first, so finding it unchecked later shows that "Two" cleared it and not
    // that it was never set.
    UiDriver::Click(Item(IDC_RADIO1));
    UiDriver::Click(Item(IDC_RADIO2));
    EXPECT_EQ(UiDriver::GetCheck(Item(IDC_RADIO1)), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(UiDriver::GetCheck(Item(IDC_RADIO2)), static_cast<UINT>(BST_CHECKED));
}

TEST_F(ControlsTest, ComboItemsFromTheTemplateAndIndexExchange)
{
    EXPECT_EQ(::SendMessageW(Item(IDC_COMBO), CB_GETCOUNT, 0, 0), 2);
    int index = 1;
    // FALSE carries the variable into the control, so index 1 selects the second item. The TRUE
    // exchange below goes the other way and overwrites the 1 with the combo's new selection, 0.
    CDataExchange load(&m_dlg, FALSE);
    DDX_CBIndex(&load, IDC_COMBO, index);
    EXPECT_EQ(Text(IDC_COMBO), CString(u"Internal web page"));
    ::SendMessageW(Item(IDC_COMBO), CB_SETCURSEL, 0, 0);
    CDataExchange save(&m_dlg, TRUE);
    DDX_CBIndex(&save, IDC_COMBO, index);
    EXPECT_EQ(index, 0);
}

// The label is raised to the top of the z-order over the push button. A static without SS_NOTIFY
// is transparent to hit testing, so the click must still reach the button below.
TEST_F(ControlsTest, LabelsLetClicksThroughToTheDialog)
{
    HWND label = ::CreateWindowExW(0, WC_STATIC, u"Label", WS_CHILD | WS_VISIBLE, 0, 0, 400, 400, m_dlg, nullptr,
                                   nullptr, nullptr);
    ::SetWindowPos(label, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UiDriver::Click(Item(IDC_PUSH));
    EXPECT_EQ(m_dlg.clicks, (std::vector<int>{IDC_PUSH}));
}

TEST_F(ControlsTest, DoubleClickSelectsAWord)
{
    ::SetWindowTextW(Item(IDC_SINGLE), u"alpha beta");
    RECT r = UiDriver::GetClientRectOf(Item(IDC_SINGLE));
    UiDriver::DoubleClick(Item(IDC_SINGLE), POINT{3, r.bottom / 2});
    // Offsets 0 to 5 cover "alpha" without the space that follows it.
    EXPECT_EQ(Selection(IDC_SINGLE), MAKELONG(0, 5));
}
