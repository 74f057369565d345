// The grid control in a dialog, driven with mouse and keys as a user would: the class that a
// template names, the hidden store bar, edits that are committed or cancelled, reset, the Delete
// key in an editor, reaching the last row, and the picture of an open editor.
#include "GoldenPicture.h"
#include "GridDialog.h"
#include "TestPrinters.h"
#include "WindowTestSupport.h"

#include "base/CRect.h"
#include "grid/CExtGridCellBool.h"
#include "grid/CExtGridCellComboBox.h"
#include "grid/CExtGridCellUpDown.h"
#include "grid/CExtGridInplaceList.h"
#include "grid/CExtPropertyGridComboBoxBar.h"
#include "grid/CExtPropertyValue.h"
#include "win/testing/UiDriver.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Tests build their own store and pass it to Open, which keeps the dialog in m_dialog so that
// TearDown can remove a window the test left open.
class PropertyGridTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_owner = MakeOwnerWindow();
    }

    // Opens the dialog on the store; the test stops when it does not open.
    GridDialog& Open(CExtPropertyStore& store)
    {
        m_dialog = std::make_unique<GridDialog>(&store);
        EXPECT_TRUE(m_dialog->CreateModeless(m_owner));
        EXPECT_TRUE(UiDriver::IsVisible(m_dialog->m_hWnd));
        return *m_dialog;
    }

    CExtPropertyValue* Value(CExtPropertyStore& store, LPCWSTR category, LPCWSTR name)
    {
        auto* pValue = dynamic_cast<CExtPropertyValue*>(store.FindItem(category, name));
        EXPECT_NE(pValue, nullptr);
        return pValue;
    }

    void TearDown() override
    {
        // Some tests destroy the window themselves, which leaves m_hWnd null, and the modal test
        // never calls Open.
        if (m_dialog && m_dialog->m_hWnd != nullptr) {
            m_dialog->DestroyWindow();
        }
        m_dialog.reset();
        WindowTest::TearDown();
    }

    HWND m_owner = nullptr;
    std::unique_ptr<GridDialog> m_dialog;
};

// Reads the current cell, the one that edits change. The cast requires an up-down cell, such as
// Ruler Width or Blur.
LONG IntegerOf(const CExtPropertyValue* pValue)
{
    return static_cast<const CExtGridCellUpDown*>(pValue->GetCurrentCell())->GetValue();
}

TEST_F(PropertyGridTest, TemplateControlIsSubclassedAndTheHiddenBarLeavesNoGap)
{
    {
        const CExtPropertyGridCtrl constructed;  // registers the class, before any window names it
        WNDCLASSW wc{};
        EXPECT_TRUE(GetClassInfoW(nullptr, CExtPropertyGridCtrl::kWindowClassName, &wc));
    }
    auto store = MakeSampleStore();
    GridDialog& dialog = Open(*store);
    // FromHandlePermanent finds wrappers that are attached to a window, not temporary ones, so a
    // match shows that the template's control was subclassed by m_grid.
    ASSERT_EQ(CWnd::FromHandlePermanent(dialog.GetDlgItem(IDC_GRID)->m_hWnd), &dialog.m_grid);

    CExtPropertyGridComboBoxBar* pBar = dialog.m_grid.GetComboBoxBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetStoreCount(), 1);
    EXPECT_EQ(pBar->GetSelectedIndex(), 0);
    EXPECT_EQ(dialog.m_grid.GetActiveStore(), store.get());
    EXPECT_FALSE(pBar->IsWindowVisible());
    CRect view;
    dialog.View().GetWindowRect(&view);
    // In the grid's client coordinates a top of 0 means that the view has taken over the space of
    // the hidden bar.
    dialog.m_grid.ScreenToClient(&view);
    EXPECT_EQ(view.top, 0);

    // Categories in store order, values sorted by name.
    EXPECT_EQ(dialog.View().GetRowCount(), 9);
    // Two categories and seven values make nine rows. Sorted, General's values are Bold, Link
    // Target, Picture, Ruler Color, Ruler Width and Text Alignment in rows 1 to 6, which puts
    // Shadow in row 7. A category is looked up under the store's name, Page.
    EXPECT_EQ(dialog.View().FindRow(u"Page", u"General"), 0);
    EXPECT_EQ(dialog.View().FindRow(u"General", u"Bold"), 1);
    EXPECT_EQ(dialog.View().FindRow(u"General", u"Link Target"), 2);
    EXPECT_EQ(dialog.View().FindRow(u"General", u"Text Alignment"), 6);
    EXPECT_EQ(dialog.View().FindRow(u"Page", u"Shadow"), 7);
}

TEST_F(PropertyGridTest, EnterCommitsOnceAndTheCurrentCellHoldsTheEdit)
{
    auto store = MakeSampleStore();
    GridDialog& dialog = Open(*store);
    CExtPropertyValue* pWidth = Value(*store, u"General", u"Ruler Width");
    ClickValue(dialog.View(), u"General", u"Ruler Width");
    ASSERT_TRUE(dialog.View().IsEditing());
    // Typing replaces the old text: 45 is expected later, not 345 or 453. Nothing is notified
    // until Enter.
    UiDriver::TypeText(u"45");
    EXPECT_TRUE(dialog.m_grid.m_notified.empty());
    UiDriver::PressKey(VK_RETURN);
    EXPECT_FALSE(dialog.View().IsEditing());
    ASSERT_EQ(dialog.m_grid.m_notified.size(), 1u);
    EXPECT_EQ(dialog.m_grid.m_notified[0], pWidth);
    EXPECT_EQ(IntegerOf(pWidth), 45);
    EXPECT_EQ(static_cast<const CExtGridCellUpDown*>(pWidth->GetInitialCell())->GetValue(), 3);
    EXPECT_TRUE(UiDriver::IsVisible(dialog.m_hWnd)) << "Enter in the editor went to the dialog";
}

TEST_F(PropertyGridTest, EscapeCancelsWithoutNotifyingOrClosingTheDialog)
{
    auto store = MakeSampleStore();
    GridDialog& dialog = Open(*store);
    CExtPropertyValue* pWidth = Value(*store, u"General", u"Ruler Width");
    ClickValue(dialog.View(), u"General", u"Ruler Width");
    UiDriver::TypeText(u"99");
    // The editor has to take Escape itself, since a dialog treats an Escape that reaches it as
    // Cancel.
    UiDriver::PressKey(VK_ESCAPE);
    EXPECT_FALSE(dialog.View().IsEditing());
    EXPECT_TRUE(dialog.m_grid.m_notified.empty());
    EXPECT_EQ(IntegerOf(pWidth), 3);
    EXPECT_TRUE(UiDriver::IsVisible(dialog.m_hWnd)) << "Escape in the editor closed the dialog";
}

TEST_F(PropertyGridTest, EscapeInAModalDialogLeavesItRunning)
{
    auto store = MakeSampleStore();
    // A local object, because DoModal creates the window itself from the template stored by the
    // constructor.
    GridDialog dialog(store.get());
    bool scriptRan = false;
    UiDriver::OnNextModal([&](CWnd* pModal) {
        scriptRan = true;
        ClickValue(dialog.View(), u"Shadow", u"Blur");
        UiDriver::TypeText(u"7");
        UiDriver::PressKey(VK_ESCAPE);
        EXPECT_TRUE(UiDriver::IsVisible(pModal->m_hWnd));
        UiDriver::PressButton(pModal->m_hWnd, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(scriptRan);
    EXPECT_TRUE(dialog.m_grid.m_notified.empty());
    EXPECT_EQ(IntegerOf(Value(*store, u"Shadow", u"Blur")), 5);
}

TEST_F(PropertyGridTest, EachKindOfEditNotifiesOnce)
{
    auto store = MakeSampleStore();
    GridDialog& dialog = Open(*store);
    CExtPropertyGridWnd& view = dialog.View();
    std::vector<CExtPropertyItem*>& notified = dialog.m_grid.m_notified;

    // Tick box: a click on the box, then Space on the selected row.
    CExtPropertyValue* pBold = Value(*store, u"General", u"Bold");
    // Offset 8 puts the click on the tick box near the value's left edge. Both the click and Space
    // commit at once, hence two entries for the same item.
    ClickValue(view, u"General", u"Bold", 8);
    EXPECT_TRUE(static_cast<const CExtGridCellBool*>(pBold->GetCurrentCell())->GetCheck());
    UiDriver::PressKey(VK_SPACE);
    EXPECT_FALSE(static_cast<const CExtGridCellBool*>(pBold->GetCurrentCell())->GetCheck());
    EXPECT_EQ(notified, (std::vector<CExtPropertyItem*>{pBold, pBold}));

    // Spin buttons, then leaving the row by clicking another one commits.
    notified.clear();
    CExtPropertyValue* pWidth = Value(*store, u"General", u"Ruler Width");
    ClickValue(view, u"General", u"Ruler Width");
    CRect value;
    view.GetValueRect(view.FindRow(u"General", u"Ruler Width"), &value);
    // Three pixels below the top edge is the upper button of the spin pair. Two clicks and the Up
    // key take 3 through 4 and 5 to 6, all within one edit, so leaving the row notifies once.
    UiDriver::Click(view.m_hWnd, POINT{value.right - 4, value.top + 3});
    UiDriver::Click(view.m_hWnd, POINT{value.right - 4, value.top + 3});
    UiDriver::PressKey(VK_UP);
    EXPECT_TRUE(notified.empty());
    ClickName(view, u"Shadow", u"Blur");
    EXPECT_EQ(notified, (std::vector<CExtPropertyItem*>{pWidth}));
    EXPECT_EQ(IntegerOf(pWidth), 6);

    // Pick list: typed first letters, no free text.
    notified.clear();
    CExtPropertyValue* pAlign = Value(*store, u"General", u"Text Alignment");
    ClickValue(view, u"General", u"Text Alignment");
    // The r selects right, item 2; no option begins with x, so that key leaves the choice alone.
    UiDriver::TypeText(u"rx");
    UiDriver::PressKey(VK_RETURN);
    EXPECT_EQ(notified, (std::vector<CExtPropertyItem*>{pAlign}));
    EXPECT_EQ(static_cast<const CExtGridCellComboBox*>(pAlign->GetCurrentCell())->GetCurSel(), 2);

    // Drop-down list: F4, Up, Enter.
    notified.clear();
    CExtPropertyValue* pLink = Value(*store, u"General", u"Link Target");
    ClickValue(view, u"General", u"Link Target");
    UiDriver::PressKey(VK_F4);
    ASSERT_NE(view.GetDropDownList(), nullptr);
    EXPECT_EQ(::GetCapture(), view.GetDropDownList()->m_hWnd);
    // The list opens on _self, item 1, so one step up is _blank, item 0. Enter both closes the
    // list and commits, with one notification.
    UiDriver::PressKey(VK_UP);
    UiDriver::PressKey(VK_RETURN);
    EXPECT_EQ(view.GetDropDownList(), nullptr);
    EXPECT_EQ(notified, (std::vector<CExtPropertyItem*>{pLink}));
    EXPECT_EQ(pLink->GetCurrentCell()->GetText(), CString(u"_blank"));

    // Opening and leaving an editor without a change notifies nothing.
    notified.clear();
    ClickValue(view, u"General", u"Picture");
    UiDriver::PressKey(VK_RETURN);
    EXPECT_TRUE(notified.empty());
}

TEST_F(PropertyGridTest, ResetPutsTheInitialCellBack)
{
    auto store = MakeSampleStore();
    GridDialog& dialog = Open(*store);
    CExtPropertyValue* pBlur = Value(*store, u"Shadow", u"Blur");
    ClickValue(dialog.View(), u"Shadow", u"Blur");
    UiDriver::TypeText(u"12");
    UiDriver::PressKey(VK_RETURN);
    ASSERT_EQ(IntegerOf(pBlur), 12);
    ASSERT_TRUE(UiDriver::IsEnabled(dialog.m_grid.GetResetButton().m_hWnd));
    // The reset puts the initial 5 back over the current 12. It is reported through
    // OnValueChanged, so it lands in m_resets, while m_notified still holds just the typed edit.
    UiDriver::Click(dialog.m_grid.GetResetButton().m_hWnd);
    EXPECT_EQ(IntegerOf(pBlur), 5);
    EXPECT_EQ(dialog.m_grid.m_resets, (std::vector<CExtPropertyItem*>{pBlur}));
    EXPECT_EQ(dialog.m_grid.m_notified.size(), 1u);

    ClickName(dialog.View(), u"Page", u"Shadow");  // a category has nothing to reset
    EXPECT_FALSE(UiDriver::IsEnabled(dialog.m_grid.GetResetButton().m_hWnd));
}

TEST_F(PropertyGridTest, DeleteReachesTheEditorOnlyWhenTheControlHandsItOn)
{
    for (const bool handOn : {false, true}) {
        SCOPED_TRACE(handOn ? "handed on" : "toolkit alone");
        // Each pass has its own store, which dies at the end of the pass, so the dialog window is
        // destroyed before that.
        auto store = MakeSampleStore();
        GridDialog& dialog = Open(*store);
        dialog.m_grid.m_bDeleteToEditors = handOn;
        ClickValue(dialog.View(), u"General", u"Picture");
        CWnd* pEditor = dialog.View().GetEditorWnd();
        ASSERT_NE(pEditor, nullptr);
        UiDriver::PressKey(VK_HOME);
        // Home puts the caret before the a of a.png, so a Delete that reaches the editor leaves
        // .png; otherwise the text stays whole.
        UiDriver::PressKey(VK_DELETE);
        EXPECT_EQ(UiDriver::GetText(pEditor->m_hWnd), CString(handOn ? u".png" : u"a.png"));
        dialog.DestroyWindow();
    }
}

TEST_F(PropertyGridTest, ClosingTheDialogDuringAnEditDropsTheEditBeforeTheStoreGoes)
{
    auto store = MakeSampleStore();
    GridDialog& dialog = Open(*store);
    ClickValue(dialog.View(), u"Shadow", u"Blur");
    UiDriver::TypeText(u"77");
    // No Enter was pressed, so closing must cancel the open edit: Blur stays 5, not 77, and
    // nothing is notified. The value is read before the store is deleted.
    dialog.DestroyWindow();
    EXPECT_TRUE(dialog.m_grid.m_notified.empty());
    EXPECT_EQ(IntegerOf(Value(*store, u"Shadow", u"Blur")), 5);
    store.reset();  // as a page deletes its store before its grid control
    // The grid object outlives the store here, so its destructor must not reach for the store.
    m_dialog.reset();
}

TEST_F(PropertyGridTest, TheLastOf56RowsIsReachedByKeysWheelAndScrollBar)
{
    auto store = MakeLongStore();
    GridDialog& dialog = Open(*store);
    CExtPropertyGridWnd& view = dialog.View();
    ASSERT_EQ(view.GetRowCount(), 56);
    ASSERT_LT(view.GetPageRowCount(), 56);
    CRect last;

    ClickName(view, u"Long", u"Many");
    UiDriver::PressKey(VK_END);
    EXPECT_EQ(view.GetSelectedRow(), 55);
    EXPECT_TRUE(view.GetRowRect(55, &last));
    UiDriver::PressKey(VK_HOME);
    EXPECT_EQ(view.GetTopRow(), 0);
    for (int i = 0; i < 10; ++i) {
        UiDriver::PressKey(VK_NEXT);
    }
    EXPECT_EQ(view.GetSelectedRow(), 55);

    view.SetTopRow(0);
    CRect client;
    view.GetClientRect(&client);
    // A notch scrolls three rows, as the two notches up below show with 6. Thirty notches ask for
    // 90 rows, more than there are, so the view must stop where the last row is fully shown. With
    // a page of 20 rows, for example, the top row would be 56 - 20 = 36, and 30 after the two
    // notches back.
    for (int i = 0; i < 30; ++i) {
        UiDriver::TurnWheel(view.m_hWnd, client.CenterPoint(), -1);
    }
    ASSERT_TRUE(view.GetRowRect(55, &last));
    EXPECT_LE(last.bottom, client.bottom);
    EXPECT_EQ(view.GetTopRow(), 56 - view.GetPageRowCount());
    UiDriver::TurnWheel(view.m_hWnd, client.CenterPoint(), 2);
    EXPECT_EQ(view.GetTopRow(), 56 - view.GetPageRowCount() - 6);

    // The scroll bar: drag its thumb to the bottom, then click the last row.
    view.SetTopRow(0);
    const HWND bar = view.GetScrollBarWnd();
    const CRect barRect = UiDriver::GetClientRectOf(bar);
    const int arrow = GetSystemMetrics(SM_CXVSCROLL);
    // With the top row at 0 the thumb lies right under the up arrow, so 4 pixels below the arrow
    // grabs it. SM_CXVSCROLL, the width of a vertical bar, serves as the arrow's height.
    UiDriver::MouseDown(bar, POINT{barRect.Width() / 2, arrow + 4});
    UiDriver::MoveMouse(bar, POINT{barRect.Width() / 2, barRect.bottom + 40});
    UiDriver::MouseUp();
    ASSERT_TRUE(view.GetRowRect(55, &last));
    UiDriver::Click(view.m_hWnd, POINT{last.left + 30, last.CenterPoint().y});
    EXPECT_EQ(view.GetSelectedRow(), 55);
    view.SetTopRow(0);
    // Each click moves one row, and 60 are more than the 55 that could be needed.
    for (int i = 0; i < 60; ++i) {
        UiDriver::Click(bar, POINT{barRect.Width() / 2, barRect.bottom - 3});  // the down arrow
    }
    EXPECT_TRUE(view.GetRowRect(55, &last));
}

TEST_F(PropertyGridTest, CategoriesFoldByClickAndKeysAndTheDividerMoves)
{
    auto store = MakeSampleStore();
    GridDialog& dialog = Open(*store);
    CExtPropertyGridWnd& view = dialog.View();
    CRect general;
    ASSERT_TRUE(view.GetRowRect(0, &general));
    UiDriver::Click(view.m_hWnd, POINT{7, general.CenterPoint().y});  // the fold box
    EXPECT_EQ(view.GetRowCount(), 3);
    EXPECT_EQ(view.FindRow(u"Shadow", u"Blur"), 2);
    // The click also selected General, so Right unfolds it and Left folds it again.
    UiDriver::PressKey(VK_RIGHT);
    EXPECT_EQ(view.GetRowCount(), 9);
    UiDriver::PressKey(VK_LEFT);
    EXPECT_EQ(view.GetRowCount(), 3);
    // At 60 pixels the double click falls on the name, beyond the fold box, and unfolds the
    // category again.
    UiDriver::DoubleClick(view.m_hWnd, POINT{60, general.CenterPoint().y});
    EXPECT_EQ(view.GetRowCount(), 9);

    const int before = view.GetDividerPos();
    CRect bold;
    ASSERT_TRUE(view.GetRowRect(1, &bold));
    // The divider is grabbed at its own x in a value's row and dragged 30 pixels. The value area
    // begins one pixel right of it, hence 31 at the end.
    UiDriver::MouseDown(view.m_hWnd, POINT{before, bold.CenterPoint().y});
    UiDriver::MoveMouse(view.m_hWnd, POINT{before + 30, bold.CenterPoint().y});
    UiDriver::MouseUp();
    EXPECT_EQ(view.GetDividerPos(), before + 30);
    CRect value;
    ASSERT_TRUE(view.GetValueRect(1, &value));
    EXPECT_EQ(value.left, before + 31);
}

TEST_F(PropertyGridTest, TabGoesIntoTheEditorAndOnToTheNextRow)
{
    auto store = MakeSampleStore();
    GridDialog& dialog = Open(*store);
    CExtPropertyGridWnd& view = dialog.View();
    ClickName(view, u"General", u"Ruler Width");
    EXPECT_FALSE(view.IsEditing());
    // Selecting by name opens no editor, so this Tab moves into it. The second Tab commits the 8
    // and selects the next row in sorted order, Text Alignment.
    UiDriver::PressKey(VK_TAB);
    ASSERT_TRUE(view.IsEditing());
    EXPECT_TRUE(UiDriver::IsFocused(view.GetEditorWnd()->m_hWnd));
    UiDriver::TypeText(u"8");
    UiDriver::PressKey(VK_TAB);
    EXPECT_EQ(IntegerOf(Value(*store, u"General", u"Ruler Width")), 8);
    EXPECT_EQ(view.GetSelectedItem(), Value(*store, u"General", u"Text Alignment"));
    EXPECT_EQ(dialog.m_grid.m_notified.size(), 1u);
}

TEST_F(PropertyGridTest, PictureOfEveryCellKindWithTheSpinEditorOpen)
{
    auto store = MakeSampleStore();
    GridDialog& dialog = Open(*store);
    ClickValue(dialog.View(), u"General", u"Ruler Width");
    ASSERT_TRUE(dialog.View().IsEditing());
    // The golden picture is looked up in the folder next to this source file, whose path comes
    // from __FILE__ as compiled.
    ExpectWindowMatchesGolden(dialog.m_hWnd, "grid-every-cell-spin-editor",
                              std::filesystem::path(__FILE__).parent_path() / "golden");
}

}  // namespace
