// Edits and the clipboard as users expect of every text field: cut, copy and paste by message and
// by key (Ctrl+X/C/V, Shift+Delete, Ctrl+Insert, Shift+Insert), select all, and one level of undo,
// in single- and multi-line edits; one clipboard for the whole process.
#include "SampleDialogs.h"
#include "TestPrinters.h"
#include "base/WinMemory.h"
#include "win/afx/CEdit.h"
#include "win/testing/UiDriver.h"

#include <cstring>

namespace {

// Checks cut, copy, paste and undo in edits against the clipboard of the process. The fixture
// builds a new dialog and replaces the clipboard's content before each test, so that nothing
// carries over from an earlier one. Tests then act by keys, window messages or CEdit calls and
// compare the edit's text with what OnClipboard reads back. The key tests run twice, with the
// control id as parameter, and the other tests name their controls directly.
constexpr int IDC_SINGLE = 10;
constexpr int IDC_MULTI = 11;
constexpr int IDC_READONLY = 12;
constexpr int IDC_PASSWORD = 13;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;

// The read-only edit takes its text from the template, since keys cannot put it there. IDC_MULTI
// wants Return for itself and has no ES_AUTOHSCROLL, so its long lines wrap.
const DLGITEMDATA kEditItems[] = {
    {WC_EDIT, nullptr, IDC_SINGLE, 7, 7, 120, 12, kChild | ES_AUTOHSCROLL, 0, nullptr, 0},
    {WC_EDIT, nullptr, IDC_MULTI, 7, 24, 120, 40, kChild | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, nullptr,
     0},
    {WC_EDIT, u"fixed text", IDC_READONLY, 7, 70, 120, 12, kChild | ES_READONLY, 0, nullptr, 0},
    {WC_EDIT, nullptr, IDC_PASSWORD, 7, 86, 120, 12, kChild | ES_PASSWORD, 0, nullptr, 0},
};
const DLGTEMPLATEDATA kEditTemplate = {DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                       0,
                                       0,
                                       0,
                                       140,
                                       105,
                                       u"Edits",
                                       8,
                                       u"Arial",
                                       kEditItems,
                                       static_cast<int>(std::size(kEditItems))};

// Puts a text on the clipboard as another program would.
void PutOnClipboard(const std::u16string& text)
{
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it. The test goes on
    // with the failure recorded.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // CF_UNICODETEXT ends with a zero unit, so "beta" takes (4 + 1) * 2 = 10 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), text.c_str(), bytes);
    GlobalUnlock(block);
    // Once this succeeds the block belongs to the clipboard, which is why it is not freed here. It
    // was unlocked before being handed over.
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
    CloseClipboard();
}

// Returns an empty string both when the clipboard cannot be opened and when the lock yields no
// text, so a comparison with a non-empty text fails in either case.
std::u16string OnClipboard()
{
    std::u16string text;
    if (OpenClipboard(nullptr)) {
        if (const auto* units = static_cast<const char16_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)))) {
            // Copies the text while the clipboard is open, because the block is the clipboard's
            // and the pointer must not be used after closing.
            text = units;
        }
        CloseClipboard();
    }
    return text;
}

// Serves plain and parameterised tests alike. Googletest does not let TEST_F and TEST_P share a
// suite name, so the key tests use the alias EditKeysTest. GetParam is for those tests only.
class EditClipboardTest : public WindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(m_dlg.CreateIndirect(&kEditTemplate));
        UiDriver::Pump();
        PutOnClipboard(u"");
    }
    HWND Item(int id) const { return ::GetDlgItem(m_dlg, id); }
    CString Text(int id) const { return UiDriver::GetText(Item(id)); }
    DWORD Selection(int id) const { return static_cast<DWORD>(::SendMessageW(Item(id), EM_GETSEL, 0, 0)); }
    void Select(int id, int start, int end) const { ::SendMessageW(Item(id), EM_SETSEL, start, end); }
    void Ctrl(UINT key) { UiDriver::PressKey(key, false, true); }
    void Shift(UINT key) { UiDriver::PressKey(key, true, false); }

    CDialog m_dlg;
};

using EditKeysTest = EditClipboardTest;

}  // namespace

TEST_P(EditKeysTest, CopyCutAndPasteByTheirKeys)
{
    const int id = GetParam();
    UiDriver::Click(Item(id));
    UiDriver::TypeText(u"alpha beta");
    Select(id, 6, 10);
    Ctrl('C');
    EXPECT_EQ(OnClipboard(), u"beta");
    EXPECT_EQ(Text(id), CString(u"alpha beta")) << "copying leaves the text";
    // End drops the selection, so the paste inserts at offset 10 instead of replacing "beta". The
    // caret then stands at 10 + 4 = 14.
    UiDriver::PressKey(VK_END);
    Ctrl('V');
    EXPECT_EQ(Text(id), CString(u"alpha betabeta"));
    EXPECT_EQ(Selection(id), MAKELONG(14, 14)) << "the caret follows the pasted text";
    // Characters 0 to 6 are "alpha " with its space. Cutting them leaves "betabeta", and the paste
    // at the start puts the text back together.
    Select(id, 0, 6);
    Ctrl('X');
    EXPECT_EQ(Text(id), CString(u"betabeta"));
    EXPECT_EQ(OnClipboard(), u"alpha ");
    UiDriver::PressKey(VK_HOME);
    Shift(VK_INSERT);
    EXPECT_EQ(Text(id), CString(u"alpha betabeta"));
    Select(id, 0, 5);
    Ctrl(VK_INSERT);
    EXPECT_EQ(OnClipboard(), u"alpha");
    Shift(VK_DELETE);
    EXPECT_EQ(Text(id), CString(u" betabeta"));
    EXPECT_EQ(OnClipboard(), u"alpha");
}

TEST_P(EditKeysTest, CtrlASelectsAllAndCtrlZUndoesThenRedoes)
{
    const int id = GetParam();
    UiDriver::Click(Item(id));
    UiDriver::TypeText(u"one");
    Ctrl('A');
    EXPECT_EQ(Selection(id), MAKELONG(0, 3));
    // Typing over the selection makes one change out of the removal of "one" and the three new
    // letters. One Ctrl+Z therefore takes it back whole.
    UiDriver::TypeText(u"two");
    EXPECT_EQ(Text(id), CString(u"two"));
    Ctrl('Z');
    EXPECT_EQ(Text(id), CString(u"one")) << "the typed run goes back as one change";
    EXPECT_EQ(Selection(id), MAKELONG(0, 3)) << "with the selection it replaced";
    Ctrl('Z');
    EXPECT_EQ(Text(id), CString(u"two")) << "a second undo redoes";
    PutOnClipboard(u"pasted");
    Ctrl('A');
    Ctrl('V');
    EXPECT_EQ(Text(id), CString(u"pasted"));
    // The message form of undo must act as Ctrl+Z does. The paste replaced the whole text, so
    // undoing it brings "two" back.
    EXPECT_TRUE(::SendMessageW(Item(id), EM_UNDO, 0, 0));
    EXPECT_EQ(Text(id), CString(u"two"));
}

INSTANTIATE_TEST_SUITE_P(SingleAndMultiLine, EditKeysTest, ::testing::Values(IDC_SINGLE, IDC_MULTI),
                         [](const ::testing::TestParamInfo<int>& param) {
                             // Googletest puts this name into the test's name, so it must be
                             // unique and made of letters, digits or underscores.
                             return param.param == IDC_SINGLE ? "SingleLine" : "MultiLine";
                         });

// The same clipboard text goes to both edits. The single-line one keeps what stands before the
// first break and drops the rest.
TEST_F(EditClipboardTest, PastedLineBreaksStayInMultiLineEditsAndEndTheTextInSingleLineOnes)
{
    PutOnClipboard(u"first\r\nsecond");
    ::SendMessageW(Item(IDC_MULTI), WM_PASTE, 0, 0);
    ::SendMessageW(Item(IDC_SINGLE), WM_PASTE, 0, 0);
    EXPECT_EQ(Text(IDC_MULTI), CString(u"first\r\nsecond"));
    EXPECT_EQ(::SendMessageW(Item(IDC_MULTI), EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(Text(IDC_SINGLE), CString(u"first"));
}

TEST_F(EditClipboardTest, UndoFollowsTheClassLibraryCallsAndEndsWithANewText)
{
    CEdit edit;
    edit.Attach(Item(IDC_MULTI));
    EXPECT_FALSE(edit.CanUndo());
    // TRUE makes the replacement undoable, FALSE further down does not.
    edit.ReplaceSel(u"kept", TRUE);
    EXPECT_TRUE(edit.CanUndo());
    // Cuts "ke" out of "kept", and the undo must restore both the letters and their selection.
    edit.SetSel(0, 2);
    edit.Cut();
    EXPECT_EQ(Text(IDC_MULTI), CString(u"pt"));
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(Text(IDC_MULTI), CString(u"kept"));
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(0, 2))) << "the cut text is selected again";
    // The undo left 0 to 2 selected. Without moving the caret to the end, the "!" would replace
    // "ke".
    edit.SetSel(4, 4);
    edit.ReplaceSel(u"!", FALSE);
    EXPECT_FALSE(edit.CanUndo()) << "a replacement that cannot be undone empties the buffer";
    edit.SetSel(0, -1);
    edit.Copy();
    // Clear deletes the selection without touching the clipboard, so the paste that follows still
    // finds the "kept!" that Copy put there.
    edit.Clear();
    EXPECT_EQ(Text(IDC_MULTI), CString(u""));
    edit.Paste();
    EXPECT_EQ(Text(IDC_MULTI), CString(u"kept!"));
    edit.SetWindowText(u"new");
    EXPECT_FALSE(edit.CanUndo()) << "a new text has nothing to undo";
    EXPECT_FALSE(edit.Undo());
    // Makes an undoable change first, so that EmptyUndoBuffer has something to drop.
    edit.ReplaceSel(u"x", TRUE);
    edit.EmptyUndoBuffer();
    EXPECT_FALSE(edit.CanUndo());
    edit.Detach();
}

TEST_F(EditClipboardTest, ReadOnlyEditsOnlyCopyAndPasswordsAreNeverCopied)
{
    PutOnClipboard(u"outside");
    Select(IDC_READONLY, 0, 5);
    // The casts give the list one element type, which the range loop needs to deduce it. None of
    // the four messages may change the text, and of them cutting still copies the selected
    // "fixed".
    for (UINT message : {static_cast<UINT>(WM_PASTE), static_cast<UINT>(WM_CUT), static_cast<UINT>(WM_CLEAR),
                         static_cast<UINT>(WM_UNDO)}) {
        ::SendMessageW(Item(IDC_READONLY), message, 0, 0);
        EXPECT_EQ(Text(IDC_READONLY), CString(u"fixed text")) << message;
    }
    EXPECT_EQ(OnClipboard(), u"fixed") << "cutting a read-only text copies it";

    // Puts a known text back, so that a password reaching the clipboard would show as a change
    // from "outside".
    PutOnClipboard(u"outside");
    UiDriver::Click(Item(IDC_PASSWORD));
    UiDriver::TypeText(u"secret");
    Ctrl('A');
    Ctrl('C');
    Ctrl('X');
    EXPECT_EQ(OnClipboard(), u"outside");
    EXPECT_EQ(Text(IDC_PASSWORD), CString(u"secret"));
}

TEST_F(EditClipboardTest, OneClipboardServesEveryWindowOfTheProcess)
{
    ::SetWindowTextW(Item(IDC_SINGLE), u"shared");
    // An end of -1 selects up to the end of the text. The selection stays in place for the paste
    // further down, where a paste that deleted it before failing would lose "shared".
    Select(IDC_SINGLE, 0, -1);
    ::SendMessageW(Item(IDC_SINGLE), WM_COPY, 0, 0);
    CDialog other;
    ASSERT_TRUE(other.CreateIndirect(&kEditTemplate));
    ::SendMessageW(::GetDlgItem(other, IDC_MULTI), WM_PASTE, 0, 0);
    EXPECT_EQ(UiDriver::GetText(::GetDlgItem(other, IDC_MULTI)), CString(u"shared"));
    EXPECT_EQ(GetClipboardOwner(), Item(IDC_SINGLE)) << "the edit that copied owns the clipboard";
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    // Just the format that was stored is offered: no CF_TEXT version is derived from the Unicode
    // one.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "open once at a time";
    ::SendMessageW(Item(IDC_SINGLE), WM_PASTE, 0, 0);
    EXPECT_EQ(Text(IDC_SINGLE), CString(u"shared")) << "nothing pasted (or lost) while another holds it open";
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr) << "closed";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr) << "closed";
    // The failed SetClipboardData did not take the block over, so it is still the test's to free.
    // GlobalFree returns null on success and the handle itself on failure, which is what the
    // second call below must give.
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr) << "a freed block cannot be reached";
    EXPECT_EQ(GlobalFree(block), block);
}
