// The list box: sorted insertion, searching, selection by the program and by the user.
#include "ControlTestParent.h"

#include "win/afx/CListBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Exercises list boxes through the CListBox wrapper and through plain LB_ messages, checking
// order, searches, selection and item data. Each test creates its own list as a child of the
// fixture's ControlTestParent, whose events list shows which notifications the parent received.
// Tests that attach a CListBox detach it again at the end, as the wrapper only borrows the window.
constexpr RECT kListRect{10, 10, 160, 150};

class ListBoxTest : public ::testing::Test {
protected:
    ControlTestParent parent;
};

// Wraps the fetch into a value, so that an item's text can stand directly inside an expectation.
CString TextAt(const CListBox& box, int index)
{
    CString text;
    box.GetText(index, text);
    return text;
}

}  // namespace

TEST_F(ListBoxTest, SortedListsInsertInOrderWithoutRegardToCase)
{
    CListBox box;
    ASSERT_TRUE(box.Attach(parent.CreateControl(WC_LISTBOX, LBS_SORT | LBS_NOTIFY | WS_VSCROLL, kListRect)));
    // Added out of order and in mixed case. The sorted result is arial, Arial Black, Tahoma,
    // Verdana.
    for (const char16_t* text : {u"Verdana", u"arial", u"Tahoma", u"Arial Black"}) {
        box.AddString(text);
    }
    ASSERT_EQ(box.GetCount(), 4);
    EXPECT_EQ(TextAt(box, 0), CString(u"arial"));
    EXPECT_EQ(TextAt(box, 1), CString(u"Arial Black"));
    EXPECT_EQ(TextAt(box, 3), CString(u"Verdana"));
    // A start of -1 searches from the first item on.
    EXPECT_EQ(box.FindStringExact(-1, u"TAHOMA"), 2);
    // The search begins after the given index. From 0 it therefore finds "Arial Black" at 1, and
    // from 1 it runs past the end and comes round to "arial" at 0.
    EXPECT_EQ(box.SelectString(0, u"ar"), 1);
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_EQ(box.SelectString(1, u"ar"), 0) << "the search wraps around";
    EXPECT_EQ(box.FindString(-1, u"zz"), LB_ERR);
    box.Detach();
}

// Searches and sorting fold case as CString::CompareNoCase does, beyond ASCII too.
TEST_F(ListBoxTest, SearchesFoldCaseAsTheStringComparisonDoes)
{
    CListBox box;
    ASSERT_TRUE(box.Attach(parent.CreateControl(WC_LISTBOX, LBS_SORT, kListRect)));
    for (const char16_t* text : {u"\u00e9t\u00e9", u"\u0430\u0431\u0432", u"\u03b1\u03b2", u"\u0153uvre"}) {
        box.AddString(text);
    }
    struct Case {
        const char16_t* wanted;
        const char16_t* item;
    };
    for (const Case& c : {Case{u"\u00c9T\u00c9", u"\u00e9t\u00e9"}, Case{u"\u0410\u0411\u0412", u"\u0430\u0431\u0432"},
                          Case{u"\u0391\u0392", u"\u03b1\u03b2"}, Case{u"\u0152UVRE", u"\u0153uvre"}}) {
        // First confirms that the string class itself takes the pair as equal, so that a failure
        // below points to the list box.
        ASSERT_EQ(CString(c.wanted).CompareNoCase(c.item), 0);
        const int exact = box.FindStringExact(-1, c.wanted);
        ASSERT_NE(exact, LB_ERR) << CString(c.wanted).ToUtf8();
        EXPECT_EQ(TextAt(box, exact), CString(c.item));
        // One letter is enough as a prefix, because the four items begin with different letters.
        EXPECT_EQ(box.FindString(-1, CString(c.wanted).Left(1)), exact);
    }
    box.Detach();
}

TEST_F(ListBoxTest, AClickSelectsTheItemUnderThePointerAndNotifies)
{
    HWND hwnd = parent.CreateControl(WC_LISTBOX, LBS_NOTIFY, kListRect);
    for (const char16_t* text : {u"one", u"two", u"three"}) {
        SendMessageW(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    RECT item{};
    SendMessageW(hwnd, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    // Drops what the parent recorded during set-up, so that the counts below cover the user's
    // actions only.
    parent.Clear();
    ClickAt(hwnd, POINT{item.left + 4, (item.top + item.bottom) / 2});
    EXPECT_EQ(SendMessageW(hwnd, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(std::count(parent.events.begin(), parent.events.end(), ParentEvent{WM_COMMAND, LBN_SELCHANGE, -1}), 1);
    PressKey(VK_UP);
    EXPECT_EQ(SendMessageW(hwnd, LB_GETCURSEL, 0, 0), 1);
    // The rectangle still belongs to item 2, though the Up key has moved the selection to 1.
    DoubleClickAt(hwnd, POINT{item.left + 4, (item.top + item.bottom) / 2});
    EXPECT_EQ(std::count(parent.events.begin(), parent.events.end(), ParentEvent{WM_COMMAND, LBN_DBLCLK, -1}), 1);
}

TEST_F(ListBoxTest, DeletingKeepsTheSelectionOnItsItem)
{
    HWND hwnd = parent.CreateControl(WC_LISTBOX, 0, kListRect);
    for (const char16_t* text : {u"a", u"b", u"c"}) {
        SendMessageW(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendMessageW(hwnd, LB_SETCURSEL, 2, 0);
    // Deleting returns the number of items left, 2. The selected "c" moves from index 2 to 1 and
    // the selection follows it.
    EXPECT_EQ(SendMessageW(hwnd, LB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(SendMessageW(hwnd, LB_GETCURSEL, 0, 0), 1);
    // This deletes the selected item itself, so no selection remains. The single item left, "b",
    // is at index 0 for the item data check.
    SendMessageW(hwnd, LB_DELETESTRING, 1, 0);
    EXPECT_EQ(SendMessageW(hwnd, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(hwnd, LB_SETITEMDATA, 0, 77), LB_OKAY);
    EXPECT_EQ(SendMessageW(hwnd, LB_GETITEMDATA, 0, 0), 77);
}
