// The list cell: finding and selecting items, free text and first-letter selection.
#include "TestPrinters.h"
#include "base/ThrowsInvalidArg.h"
#include "grid/CExtGridCellComboBox.h"

#include <gtest/gtest.h>

namespace {

// Gives the list that several tests share; their expected indices rely on this order: left is 0,
// center 1 and right 2.
void AddAlignments(CExtGridCellComboBox& cell)
{
    for (const WCHAR* option : {u"left", u"center", u"right"}) {
        cell.AddString(option);
    }
}

TEST(ComboBoxCell, FindAndSelectByText)
{
    struct Case {
        const WCHAR* text;
        int found;     // FindStringExact and SelectString
        int selected;  // GetCurSel afterwards, starting from item 2
    };
    // Case is ignored, but the whole text must match: "righ" is too short, and the trailing space
    // in "right " counts. A miss gives -1 and leaves item 2 selected.
    const Case cases[] = {
        {u"left", 0, 0},    {u"LEFT", 0, 0}, {u"Center", 1, 1}, {u"righ", -1, 2},
        {u"right ", -1, 2}, {u"", -1, 2},    {u"lefty", -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        CExtGridCellComboBox cell;
        AddAlignments(cell);
        // No row that matches names item 2, so a selection that moved can be told from one that
        // stayed.
        cell.SetCurSel(2);
        EXPECT_EQ(cell.FindStringExact(c.text), c.found);
        EXPECT_EQ(cell.SelectString(c.text), c.found);
        EXPECT_EQ(cell.GetCurSel(), c.selected);
    }
}

TEST(ComboBoxCell, FindReturnsTheFirstOfEqualItems)
{
    CExtGridCellComboBox cell;
    cell.AddString(u"Arial");
    cell.AddString(u"arial");
    // Both items match when case is ignored, and the lower index wins.
    EXPECT_EQ(cell.FindStringExact(u"ARIAL"), 0);
}

TEST(ComboBoxCell, SelectByIndex)
{
    struct Case {
        int index;
        int selected;
    };
    // The list has the indices 0 to 2. One past the end and any negative index clear the
    // selection, unlike a failed SelectString, which keeps it.
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{3, -1}, Case{-1, -1}, Case{-5, -1}}) {
        SCOPED_TRACE(c.index);
        CExtGridCellComboBox cell;
        AddAlignments(cell);
        // Starts with an item selected, so that clearing the selection can be seen.
        cell.SetCurSel(1);
        EXPECT_EQ(cell.SetCurSel(c.index), c.selected);
        EXPECT_EQ(cell.GetCurSel(), c.selected);
        EXPECT_EQ(cell.GetText(), c.selected >= 0 ? cell.GetLBText(c.selected) : CString());
    }
}

TEST(ComboBoxCell, InsertKeepsTheSelectedItemAndAppendsPastTheEnd)
{
    CExtGridCellComboBox cell;
    AddAlignments(cell);
    cell.SetCurSel(1);
    // The new item goes in front of the selected one, which moves from index 1 to 2. The selection
    // has to follow the item and not keep its number.
    EXPECT_EQ(cell.InsertString(0, u"first", 11), 0);
    // The list holds 4 items by now, so the index past the end appends at 4. After that, -1
    // appends at 5.
    EXPECT_EQ(cell.InsertString(99, u"last", 12), 4);
    EXPECT_EQ(cell.InsertString(-1, u"end", 13), 5);
    EXPECT_EQ(cell.AddString(u"more"), 6);
    EXPECT_EQ(cell.GetCurSel(), 2);
    EXPECT_EQ(cell.GetText(), CString(u"center"));
    EXPECT_EQ(cell.GetLBText(4), CString(u"last"));
    EXPECT_EQ(cell.GetItemData(0), 11);
    // An item added without data reads as 0.
    EXPECT_EQ(cell.GetItemData(6), 0);
    // Seven items have the indices 0 to 6, so 7 is the first one past the end. Reading outside the
    // list throws, whereas selecting outside it only clears the selection.
    EXPECT_TRUE(ThrowsInvalidArg([&] { cell.GetLBText(7); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { cell.GetItemData(-1); }));
}

TEST(ComboBoxCell, FreeTextUnlessFirstLetterSelection)
{
    CExtGridCellComboBox links;
    for (const WCHAR* target : {u"_blank", u"_self", u"_parent", u"_top"}) {
        links.AddString(target);
    }
    // Text that matches no item is kept as free text, and the selection becomes -1.
    EXPECT_TRUE(links.SetText(u"frame2"));
    EXPECT_EQ(links.GetCurSel(), -1);
    EXPECT_EQ(links.GetText(), CString(u"frame2"));
    // Text that matches an item when case is ignored selects it, and the cell then shows the
    // list's spelling and not the typed one.
    EXPECT_TRUE(links.SetText(u"_SELF"));
    EXPECT_EQ(links.GetCurSel(), 1);
    EXPECT_EQ(links.GetText(), CString(u"_self"));
    EXPECT_TRUE(links.SetText(u""));
    EXPECT_EQ(links.GetText(), CString());

    CExtGridCellComboBox picks;
    AddAlignments(picks);
    // In this mode the cell takes only texts from its list. Others are refused and leave the
    // selection alone.
    picks.EnableFirstLetterSelection();
    picks.SetCurSel(2);
    EXPECT_FALSE(picks.SetText(u"middle"));
    EXPECT_EQ(picks.GetCurSel(), 2);
    EXPECT_TRUE(picks.SetText(u"Left"));
    EXPECT_EQ(picks.GetCurSel(), 0);
}

TEST(ComboBoxCell, FirstLetterSelectsTheNextMatchAndWraps)
{
    CExtGridCellComboBox cell;
    for (const WCHAR* option : {u"left", u"center", u"right", u"Centre", u"cap"}) {
        cell.AddString(option);
    }
    struct Step {
        WCHAR letter;
        bool found;
        int selected;
    };
    // The steps share one cell, so each starts from the selection the previous step left. The
    // search begins after the selected item and ignores case: from 1, 'c' goes to 3, then 4, then
    // round to 1. A miss such as 'x' keeps the selection, and a full round may end on the item it
    // started from.
    const Step steps[] = {
        {u'c', true, 1},  {u'C', true, 3},  {u'c', true, 4}, {u'c', true, 1},  // wraps past the end
        {u'x', false, 1}, {u'r', true, 2},  {u'R', true, 2},                   // the only match stays
        {u'l', true, 0},  {u' ', false, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "letter " << static_cast<char>(step.letter));
        EXPECT_EQ(cell.SelectByFirstLetter(step.letter), step.found);
        EXPECT_EQ(cell.GetCurSel(), step.selected);
    }
}

TEST(ComboBoxCell, FirstLetterWithoutSelectionStartsAtTheTopAndEmptyListFindsNothing)
{
    CExtGridCellComboBox sizes;
    for (const WCHAR* size : {u"6", u"8", u"10", u"12", u"18"}) {
        sizes.AddString(size);
    }
    // With nothing selected the search starts at index 0. The items 10, 12 and 18 all begin with
    // '1', and the first of them has index 2.
    EXPECT_TRUE(sizes.SelectByFirstLetter(u'1'));
    EXPECT_EQ(sizes.GetCurSel(), 2);

    CExtGridCellComboBox empty;
    EXPECT_FALSE(empty.SelectByFirstLetter(u'a'));
    EXPECT_EQ(empty.GetCurSel(), -1);
}

}  // namespace
