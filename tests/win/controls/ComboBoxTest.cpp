// The combo box through its messages and as a user drives it.
#include "ControlTestParent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Combo boxes of several styles are created in a test parent, filled by messages and then driven
// by messages, clicks, keys and the wheel. Results are read in two ways: by asking the combo for
// its selection, texts and heights, and by looking at the commands, measure requests and draw
// requests that reached the parent. Setting the focus or filling the list can itself reach the
// parent, so tests that count requests or notifications clear the record after preparing the
// control. The opened list is a window of its own and is clicked directly.
constexpr RECT kComboRect{10, 10, 160, 200};

// CB_GETLBTEXT copies the whole text without being told the buffer's size, so items read this way
// must stay below 64 characters. The zeroed buffer gives an empty string when the index is bad.
std::u16string ItemText(HWND combo, int index)
{
    WCHAR buffer[64] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

void AddItems(HWND combo, const std::vector<const char16_t*>& texts)
{
    for (const char16_t* text : texts) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
}

int WindowHeight(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r.bottom - r.top;
}

// The opened list is a top-level window and not a child of the combo, so it is looked up from the
// desktop by class. The first match is taken, which is enough as long as one list is open at a
// time; null stands for a closed list.
HWND DroppedList()
{
    return FindWindowExW(nullptr, nullptr, WC_COMBOLBOX, nullptr);
}

// A client rectangle starts at (0, 0), so half its right and bottom edges is the middle, in the
// client coordinates ClickAt is given.
POINT FieldCenter(HWND combo)
{
    RECT r{};
    GetClientRect(combo, &r);
    return {r.right / 2, r.bottom / 2};
}

class ComboBoxTest : public ::testing::Test {
protected:
    ControlTestParent parent;
};

}  // namespace

TEST_F(ComboBoxTest, SelectStringSearchesAfterTheStartItemIgnoringCaseAndWraps)
{
    HWND combo = parent.CreateControl(WC_COMBOBOX, CBS_DROPDOWNLIST, kComboRect);
    AddItems(combo, {u"apple", u"Banana", u"avocado", u"cherry"});
    struct Case {
        int start;
        const char16_t* text;
        LRESULT found;
    };
    // The search begins at the item after start and goes round to start itself; -1 begins at the
    // top. From 0, "A" passes "Banana" and finds "avocado" at 2. From 2, "a" passes "cherry" and
    // wraps to "apple" at 0. From 1, "b" goes all the way round to "Banana" again. An empty text
    // is a prefix of everything, so it finds the first item.
    const Case cases[] = {
        {-1, u"a", 0}, {0, u"A", 2}, {2, u"a", 0}, {1, u"b", 1}, {-1, u"", 0}, {-1, u"AVO", 2}, {3, u"cherry", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)),
                  c.found)
            << "start " << c.start;
        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), c.found);
    }
    EXPECT_EQ(SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"zebra")),
              CB_ERR);
    // The 3 comes from the last row of the table, which selected "cherry".
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3) << "a failed search keeps the selection";
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"BANANA")), 1);
    // The exact search wants the whole text, so a prefix of "Banana" is not enough, while the
    // difference in case in the line before is.
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"ban")),
              CB_ERR);
    // Case folds beyond ASCII as CString::CompareNoCase folds it.
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"\u00e9clair"));
    const LRESULT eclair = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(u"\u00c9CLAIR"));
    EXPECT_NE(eclair, CB_ERR);
    // The prefix search has to fold the accented letter in the same way and arrive at the same
    // item.
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"\u00c9c")),
              eclair);
    EXPECT_TRUE(parent.Only(WM_COMMAND).empty()) << "selection by the program sends no CBN_SELCHANGE";
}

TEST_F(ComboBoxTest, SortedListsOrderWithoutCaseAndUnsortedKeepInsertionOrder)
{
    HWND sorted = parent.CreateControl(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT, kComboRect);
    AddItems(sorted, {u"pear", u"Apple", u"banana"});
    EXPECT_EQ(ItemText(sorted, 0), u"Apple");
    EXPECT_EQ(ItemText(sorted, 1), u"banana");
    EXPECT_EQ(ItemText(sorted, 2), u"pear");
    DestroyWindow(sorted);

    HWND unsorted = parent.CreateControl(WC_COMBOBOX, CBS_DROPDOWNLIST, kComboRect);
    AddItems(unsorted, {u"pear", u"Apple"});
    // Inserting at 1 pushes "Apple" from index 1 to 2.
    SendMessageW(unsorted, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(u"fig"));
    EXPECT_EQ(ItemText(unsorted, 1), u"fig");
    EXPECT_EQ(ItemText(unsorted, 2), u"Apple");
    EXPECT_EQ(SendMessageW(unsorted, CB_GETCOUNT, 0, 0), 3);
}

TEST_F(ComboBoxTest, ItemDataAndSelectionByIndex)
{
    HWND combo = parent.CreateControl(WC_COMBOBOX, CBS_DROPDOWNLIST, kComboRect);
    AddItems(combo, {u"Web site", u"Internal web page"});
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMDATA, 1, 0x1234), TRUE);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), 0x1234);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 5, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 1, 0), 1);
    WCHAR text[32] = {};
    GetWindowTextW(combo, text, 32);
    EXPECT_EQ(std::u16string(text), u"Internal web page");
    // The list has two items, so index 7 is refused.
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 7, 0), CB_ERR);
    // Index -1 clears the selection. CB_ERR is the normal answer to that and no sign of failure,
    // so the next line has to ask for the selection to see the effect.
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    // The later item moves down to index 0.
    SendMessageW(combo, CB_DELETESTRING, 0, 0);
    EXPECT_EQ(ItemText(combo, 0), u"Internal web page");
}

TEST_F(ComboBoxTest, OwnerDrawnVariableItemsAreMeasuredEachAndTheFieldWithMinusOne)
{
    // The handler must be in place before the combo is created, because the field's height is
    // asked for during creation. The field gets 24 and each item 10 plus its index, so every
    // height tells which request it answered: item 2 gets 12.
    parent.answer = [](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
        if (message == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            mis->itemHeight = mis->itemID == static_cast<UINT>(-1) ? 24 : 10 + mis->itemID;
        }
        return 0;
    };
    HWND combo = parent.CreateControl(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                                      kComboRect);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 24);
    // The window is 6 pixels higher than the selection field, here 30 in all; with a field of 30
    // it becomes 36 further down.
    EXPECT_EQ(WindowHeight(combo), 24 + 6);
    AddItems(combo, {u"(None)", u"500px", u"adjust"});
    std::vector<ParentEvent> measured = parent.Only(WM_MEASUREITEM);
    // The third value is the item's index. The field is asked for once at creation, then each item
    // once as it is added.
    std::vector<ParentEvent> expected = {
        {WM_MEASUREITEM, 0, -1}, {WM_MEASUREITEM, 0, 0}, {WM_MEASUREITEM, 0, 1}, {WM_MEASUREITEM, 0, 2}};
    EXPECT_EQ(measured, expected);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 2, 0), 12);

    // As in the measure request, index -1 means the selection field and not an item of the list.
    // Success is answered with 0.
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 30), 0);
    EXPECT_EQ(WindowHeight(combo), 36) << "the selection field's height sets the window's";
}

TEST_F(ComboBoxTest, TheOwnerDrawsTheSelectionFieldWithIndexMinusOneWhenNothingIsSelected)
{
    HWND combo = parent.CreateControl(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, kComboRect);
    AddItems(combo, {u"one", u"two"});
    parent.Clear();
    // RDW_UPDATENOW paints before the call returns, so the draw request is already recorded on the
    // next line.
    RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(parent.drawn.size(), 1U);
    // itemID is unsigned, so it is cast back to be compared with -1.
    EXPECT_EQ(static_cast<int>(parent.drawn[0].itemID), -1);
    EXPECT_EQ(parent.drawn[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_NE(parent.drawn[0].itemState & ODS_COMBOBOXEDIT, 0U);

    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    // The focus is set before the record is cleared, so any drawing it causes is not counted and
    // exactly one request is left.
    SetFocus(combo);
    parent.Clear();
    RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(parent.drawn.size(), 1U);
    EXPECT_EQ(parent.drawn[0].itemID, 1U);
    // The mask picks out the two bits of interest, because the state may carry others such as
    // ODS_COMBOBOXEDIT.
    EXPECT_EQ(parent.drawn[0].itemState & (ODS_SELECTED | ODS_FOCUS), static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
}

TEST_F(ComboBoxTest, WithRedrawOffNothingIsDrawn)
{
    HWND combo = parent.CreateControl(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, kComboRect);
    SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
    parent.Clear();
    AddItems(combo, {u"one", u"two"});
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    UpdateWindow(combo);
    EXPECT_TRUE(parent.drawn.empty());
    SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
    // Turning redraw on again does not count as painting here, so the combo is invalidated and
    // painted explicitly.
    RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(parent.drawn.empty());
}

TEST_F(ComboBoxTest, ClickingDropsAListWindowAndClickingAnItemSelectsItAndCloses)
{
    HWND combo = parent.CreateControl(WC_COMBOBOX, CBS_DROPDOWNLIST, kComboRect);
    AddItems(combo, {u"red", u"green", u"blue"});
    ClickAt(combo, FieldCenter(combo));
    ASSERT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    RECT comboRect{};
    RECT listRect{};
    GetWindowRect(combo, &comboRect);
    GetWindowRect(list, &listRect);
    EXPECT_EQ(listRect.top, comboRect.bottom) << "the list opens below the field";
    EXPECT_EQ(listRect.left, comboRect.left);

    int itemHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    // Aims at the middle of the third row: with a row height of 16 this is 2 * 16 + 8 = 40, inside
    // the row from 32 to 48.
    ClickAt(list, POINT{5, itemHeight * 2 + itemHeight / 2});
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(DroppedList(), nullptr);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    // The order matters to handlers: CBN_SELENDOK announces the choice while the list is closing,
    // and CBN_SELCHANGE follows only after CBN_CLOSEUP. The first entry comes from the click
    // giving the combo the focus.
    std::vector<ParentEvent> expected = {{WM_COMMAND, CBN_SETFOCUS, -1},
                                         {WM_COMMAND, CBN_DROPDOWN, -1},
                                         {WM_COMMAND, CBN_SELENDOK, -1},
                                         {WM_COMMAND, CBN_CLOSEUP, -1},
                                         {WM_COMMAND, CBN_SELCHANGE, -1}};
    EXPECT_EQ(parent.Only(WM_COMMAND), expected);
}

TEST_F(ComboBoxTest, EscapeAndAClickOutsideCloseTheListWithoutChange)
{
    HWND combo = parent.CreateControl(WC_COMBOBOX, CBS_DROPDOWNLIST, kComboRect);
    AddItems(combo, {u"red", u"green"});
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    ClickAt(combo, FieldCenter(combo));
    // Down moves only the highlight while the list is open, and Escape drops that move, so the
    // selection is still 0.
    PressKey(VK_DOWN);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(DroppedList(), nullptr);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);

    ClickAt(combo, FieldCenter(combo));
    ASSERT_NE(DroppedList(), nullptr);
    // The point lies outside the combo, whose rectangle ends at x = 160 and y = 200.
    ClickAt(parent.Handle(), POINT{400, 300});
    EXPECT_EQ(DroppedList(), nullptr);
    // Opening and closing send other commands, so only CBN_SELCHANGE is counted. The record was
    // never cleared, so this covers both ways of closing.
    EXPECT_EQ(std::count(parent.events.begin(), parent.events.end(), ParentEvent{WM_COMMAND, CBN_SELCHANGE, -1}), 0);
}

TEST_F(ComboBoxTest, ArrowKeysAndTypedLettersChangeTheSelectionAndNotify)
{
    HWND combo = parent.CreateControl(WC_COMBOBOX, CBS_DROPDOWNLIST, kComboRect);
    AddItems(combo, {u"alpha", u"beta", u"bravo", u"charlie"});
    SetFocus(combo);
    // Clears the focus notification, which would otherwise be counted among the five at the end.
    parent.Clear();
    PressKey(VK_DOWN);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    // Each letter looks for the next item after the selection that begins with it. From "alpha" it
    // finds "beta" at 1, then "bravo" at 2, then passes "charlie" and "alpha" and returns to
    // "beta".
    TypeChar(u'b');
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    TypeChar(u'B');
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    TypeChar(u'b');
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1) << "the letter search wraps around";
    PressKey(VK_END);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3);
    PressKey(VK_DOWN);
    // The selection went to 0, 1, 2, 1 and 3, five changes. The last Down finds no item after
    // "charlie" and sends nothing.
    EXPECT_EQ(parent.Only(WM_COMMAND).size(), 5U) << "one CBN_SELCHANGE per change, none at the end";
}

TEST_F(ComboBoxTest, TheEditableKindShowsTheSelectedTextInItsEditField)
{
    HWND combo = parent.CreateControl(WC_COMBOBOX, CBS_DROPDOWN | CBS_SORT, kComboRect);
    AddItems(combo, {u"beta", u"alpha"});
    // Sorting puts "alpha" at 0, so index 1 is "beta" although it was added first.
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    WCHAR text[32] = {};
    GetWindowTextW(combo, text, 32);
    EXPECT_EQ(std::u16string(text), u"beta");
    EXPECT_NE(FindWindowExW(combo, nullptr, WC_EDIT, nullptr), nullptr);
}

TEST_F(ComboBoxTest, TheWheelMovesTheSelectionOrScrollsTheOpenList)
{
    // The rectangle is only 80 pixels high, so the twenty items do not fit the opened list and it
    // has something to scroll.
    HWND combo = parent.CreateControl(WC_COMBOBOX, CBS_DROPDOWNLIST, RECT{10, 10, 160, 90});
    for (int i = 0; i < 20; ++i) {
        std::u16string text = u"item " + std::u16string(1, static_cast<char16_t>(u'a' + i));
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // A notch is 120 units and sits in the high word of wParam. The cast to WORD keeps the low 16
    // bits of a negative turn, so -120 travels as 0xFF88 and is read back as a signed number.
    // Negative turns go down the list.
    auto wheel = [combo](int notches) {
        SendMessageW(combo, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(notches * 120)), 0);
    };
    SendMessageW(combo, CB_SETCURSEL, 5, 0);
    wheel(-1);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 6);
    wheel(1);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 5);

    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    ClickAt(combo, FieldCenter(combo));
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    // With the list open, a notch scrolls it by three rows instead of moving the selection. The
    // message still goes to the combo, and the click on the top row shows how far the list moved.
    wheel(-1);
    int itemHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    ClickAt(list, POINT{5, itemHeight / 2});
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3) << "the first row shown is three items down";
}
