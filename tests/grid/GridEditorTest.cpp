// The drop-downs of the in-place editors, driven with the mouse: the colour popup with its
// swatches, default button and colour dialog, and a drop-down list that a cell sorts.
#include "GridDialog.h"
#include "TestPrinters.h"
#include "WindowTestSupport.h"

#include "base/CArchive.h"
#include "base/CRect.h"
#include "grid/CExtGridCellColor.h"
#include "grid/CExtGridCellComboBox.h"
#include "grid/CExtGridColorPopup.h"
#include "grid/CExtGridInplaceList.h"
#include "grid/CExtPropertyCategory.h"
#include "grid/CExtPropertyValue.h"
#include "win/comctl/CommCtrl.h"
#include "win/dialogs/CColorDialog.h"
#include "win/testing/UiDriver.h"

#include <gtest/gtest.h>

// A list cell whose drop-down is a sorted list box.
class SortedListCell : public CExtGridCellComboBox {
    DECLARE_SERIAL(SortedListCell)

public:
    explicit SortedListCell(CObject* pOwner = nullptr) : CExtGridCellComboBox(pOwner) {}
    // A clone keeps this class, so its drop-down is sorted too.
    CExtGridCell* Clone(IMalloc* pAllocator = nullptr) const override { return CloneAs<SortedListCell>(pAllocator); }
    void OnDropDownListStyle(DWORD& dwListBoxStyle) override { dwListBoxStyle |= LBS_SORT; }
};

IMPLEMENT_SERIAL(SortedListCell, CExtGridCellComboBox, VERSIONABLE_SCHEMA | 1)

namespace {

// Each test gets a dialog over a store with one colour value and one sorted list value. m_color
// and m_family point into m_store, which is declared before m_dialog and so is destroyed after it.
class GridEditorTest : public WindowTest {
protected:
    GridEditorTest()
    {
        auto* category = new CExtPropertyCategory(u"Style");
        m_store.InsertChild(category);
        m_color = AddValue(*category, u"Color", RUNTIME_CLASS(CExtGridCellColor));
        auto& color = static_cast<CExtGridCellColor&>(*m_color->GetInitialCell());
        color.SetColor(RGB(1, 2, 3));
        // RGB() leaves the top byte zero, so 0xFFFFFFFF can't equal a colour made with it.
        color.SetDefaultColorButton(true, u"Automatic", 0xFFFFFFFF);
        m_family = AddValue(*category, u"Font Family", RUNTIME_CLASS(SortedListCell));
        auto& family = static_cast<CExtGridCellComboBox&>(*m_family->GetInitialCell());
        for (const WCHAR* face : {u"Zeta", u"alpha", u"Beta"}) {
            family.AddString(face);
        }
        // The copies come after the cells are filled; made earlier, the current cells would lack
        // the colour and the list.
        m_color->CopyInitialToCurrent();
        m_family->CopyInitialToCurrent();
    }

    static CExtPropertyValue* AddValue(CExtPropertyItem& category, LPCWSTR name, CRuntimeClass* pClass)
    {
        auto* pValue = new CExtPropertyValue(name);
        pValue->CreateInitialCell(pClass);
        category.InsertChild(pValue);
        return pValue;
    }

    void SetUp() override
    {
        WindowTest::SetUp();
        m_dialog = std::make_unique<GridDialog>(&m_store);
        ASSERT_TRUE(m_dialog->CreateModeless(MakeOwnerWindow()));
    }

    void TearDown() override
    {
        // The window goes while m_store still exists and before the base class tears down.
        m_dialog.reset();
        WindowTest::TearDown();
    }

    // Opens the value's drop-down with its button.
    void DropDown(LPCWSTR name)
    {
        CExtPropertyGridWnd& view = m_dialog->View();
        // The first click opens the editor, whose button the second click hits 4 pixels from the
        // value's right edge. The ASSERT leaves this helper alone, so tests check the popup or
        // list pointer themselves.
        ClickValue(view, u"Style", name);
        CRect value;
        ASSERT_TRUE(view.GetValueRect(view.FindRow(u"Style", name), &value));
        UiDriver::Click(view.m_hWnd, POINT{value.right - 4, value.CenterPoint().y});
    }

    COLORREF CurrentColor() const
    {
        return static_cast<const CExtGridCellColor*>(m_color->GetCurrentCell())->GetColor();
    }

    CExtPropertyStore m_store{u"Page"};
    CExtPropertyValue* m_color = nullptr;
    CExtPropertyValue* m_family = nullptr;
    std::unique_ptr<GridDialog> m_dialog;
};

TEST_F(GridEditorTest, ASwatchOfTheColourPopupIsTakenAtOnce)
{
    DropDown(u"Color");
    CExtGridColorPopup* pPopup = m_dialog->View().GetColorPopup();
    ASSERT_NE(pPopup, nullptr);
    // Holding the capture lets the popup receive clicks outside its own window.
    EXPECT_EQ(::GetCapture(), pPopup->m_hWnd);
    const int red = 9;
    // Checks the palette index first, so a changed palette fails here and not as a wrong choice
    // below.
    ASSERT_EQ(CExtGridCellColor::GetNamedColor(red), RGB(255, 0, 0));
    UiDriver::Click(pPopup->m_hWnd, CRect(pPopup->SwatchRect(red)).CenterPoint());
    // The click has closed the popup, so pPopup must not be used from here on.
    EXPECT_EQ(m_dialog->View().GetColorPopup(), nullptr);
    EXPECT_EQ(CurrentColor(), RGB(255, 0, 0));
    EXPECT_EQ(m_dialog->m_grid.m_notified, (std::vector<CExtPropertyItem*>{m_color}));
}

TEST_F(GridEditorTest, TheDefaultButtonChoosesTheDefaultColourAndAClickOutsideChoosesNothing)
{
    DropDown(u"Color");
    CExtGridColorPopup* pPopup = m_dialog->View().GetColorPopup();
    ASSERT_NE(pPopup, nullptr);
    // Negative client coordinates lie outside the popup; the capture still brings it the click,
    // which closes it but leaves the editor open.
    UiDriver::Click(pPopup->m_hWnd, POINT{-20, -20});
    EXPECT_EQ(m_dialog->View().GetColorPopup(), nullptr);
    EXPECT_TRUE(m_dialog->View().IsEditing());
    EXPECT_TRUE(m_dialog->m_grid.m_notified.empty());

    // F4 reopens the popup from the editor that stayed open; the pointer has to be fetched again.
    UiDriver::PressKey(VK_F4);
    pPopup = m_dialog->View().GetColorPopup();
    ASSERT_NE(pPopup, nullptr);
    UiDriver::Click(pPopup->m_hWnd, CRect(pPopup->DefaultButtonRect()).CenterPoint());
    EXPECT_EQ(CurrentColor(), 0xFFFFFFFFu);
    EXPECT_EQ(m_color->GetCurrentCell()->GetText(), CString(u"Automatic"));
    // One in all: the click outside added nothing.
    EXPECT_EQ(m_dialog->m_grid.m_notified.size(), 1u);
}

TEST_F(GridEditorTest, MoreColorsOpensTheColourDialogAndTakesItsChoice)
{
    DropDown(u"Color");
    CExtGridColorPopup* pPopup = m_dialog->View().GetColorPopup();
    ASSERT_NE(pPopup, nullptr);
    bool dialogOpened = false;
    // The handler is set before the click because the click runs the modal dialog and returns
    // after it has closed. It picks basic colour 10 and presses OK.
    UiDriver::OnNextModal([&](CWnd* pDialog) {
        dialogOpened = pDialog->IsKindOf(RUNTIME_CLASS(CColorDialog)) != FALSE;
        UiDriver::Click(UiDriver::FindControl(pDialog->m_hWnd, CColorDialog::kBasicFirst + 10));
        UiDriver::PressButton(pDialog->m_hWnd, IDOK);
    });
    UiDriver::Click(pPopup->m_hWnd, CRect(pPopup->CustomButtonRect()).CenterPoint());
    EXPECT_TRUE(dialogOpened);
    EXPECT_EQ(CurrentColor(), CColorDialog::BasicColor(10));
    EXPECT_EQ(m_dialog->m_grid.m_notified, (std::vector<CExtPropertyItem*>{m_color}));

    // On the second round the dialog is cancelled, so the colour and the count of one notification
    // must stay as the first round left them.
    UiDriver::OnNextModal([](CWnd* pDialog) { UiDriver::PressButton(pDialog->m_hWnd, IDCANCEL); });
    DropDown(u"Color");
    pPopup = m_dialog->View().GetColorPopup();
    ASSERT_NE(pPopup, nullptr);
    UiDriver::Click(pPopup->m_hWnd, CRect(pPopup->CustomButtonRect()).CenterPoint());
    EXPECT_EQ(CurrentColor(), CColorDialog::BasicColor(10));
    EXPECT_EQ(m_dialog->m_grid.m_notified.size(), 1u);
    EXPECT_TRUE(m_dialog->View().IsEditing()) << "a cancelled colour dialog leaves the edit open";
}

TEST_F(GridEditorTest, ASortedDropDownListShowsSortedItemsAndChoosesTheOneClicked)
{
    DropDown(u"Font Family");
    CExtGridInplaceList* pList = m_dialog->View().GetDropDownList();
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetCount(), 3);
    ASSERT_NE(pList->GetStyle() & LBS_SORT, 0u);
    CString shown[3];
    for (int i = 0; i < 3; ++i) {
        pList->GetText(i, shown[i]);
    }
    // The list box's own sorting (without regard to case), not the cell's order Zeta, alpha, Beta.
    EXPECT_EQ(shown[0], CString(u"alpha"));
    EXPECT_EQ(shown[1], CString(u"Beta"));
    EXPECT_EQ(shown[2], CString(u"Zeta"));

    CRect item;
    // Row 2 of the sorted box, in the list's client coordinates.
    pList->SendMessage(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    UiDriver::Click(pList->m_hWnd, item.CenterPoint());  // "Zeta", the cell's item 0
    EXPECT_EQ(m_dialog->View().GetDropDownList(), nullptr);
    // The list row must be mapped back to the cell's own order: row 2 is Zeta, which is item 0
    // there, while using 2 directly would choose Beta.
    EXPECT_EQ(static_cast<const CExtGridCellComboBox*>(m_family->GetCurrentCell())->GetCurSel(), 0);
    EXPECT_EQ(m_dialog->m_grid.m_notified, (std::vector<CExtPropertyItem*>{m_family}));
}

TEST_F(GridEditorTest, TypeAheadInAnOpenListSelectsByFirstLetter)
{
    DropDown(u"Font Family");
    CExtGridInplaceList* pList = m_dialog->View().GetDropDownList();
    ASSERT_NE(pList, nullptr);
    // The letter moves the selection to alpha, sorted row 0 but cell item 1; Enter then takes it.
    UiDriver::TypeText(u"a");
    UiDriver::PressKey(VK_RETURN);
    EXPECT_EQ(m_family->GetCurrentCell()->GetText(), CString(u"alpha"));
}

}  // namespace
