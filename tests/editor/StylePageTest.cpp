// The Style page as a user drives it inside a property sheet: the store it builds, the order on
// screen, every item's edit reaching its setting and nothing else, resets, choices and Delete.
#include "EditorTestSupport.h"
#include "GoldenPicture.h"

#include "editor/CExtGridCellFontComboBox.h"
#include "editor/CExtGridCellUpDownRange.h"
#include "editor/CVendrelPage2.h"
#include "editor/StyleSettingsCopy.h"
#include "element/CCorvaneExtension.h"

#include "grid/CExtGridCellBool.h"
#include "grid/CExtGridCellColor.h"
#include "grid/CExtGridInplaceEdit.h"
#include "grid/CExtPropertyCategory.h"
#include "grid/CExtPropertyGridWnd.h"
#include "grid/CExtPropertyStore.h"
#include "grid/CExtPropertyValue.h"
#include "win/afx/CPropertySheet.h"

#include <chrono>
#include <map>
#include <string>
#include <thread>

namespace {

// The settings that differ between two snapshots, with their new values.
std::map<std::string, std::string> Changed(const std::map<std::string, std::string>& before,
                                           const std::map<std::string, std::string>& after)
{
    // Both snapshots must hold the same names: at() throws when a name in the second is missing
    // from the first, and a name found only in the first would go unnoticed.
    std::map<std::string, std::string> changed;
    for (const auto& [name, value] : after) {
        if (before.at(name) != value) {
            changed[name] = value;
        }
    }
    return changed;
}

// Fixture owning one Style page. Tests put values into its settings first and then call RunPage,
// because the grid takes its starting and reset values when the store is built.
class StylePageTest : public EditorTest {
protected:
    // Runs a sheet holding the page, with the script inside its modal loop, then presses the
    // button; returns what DoModal returned.
    INT_PTR RunPage(const std::function<void(HWND, CExtPropertyGridWnd&)>& script, int button = IDOK)
    {
        CPropertySheet sheet(u"Vendrel", &m_mainWindow);
        // The sheet's flag gives it a Help button, and the page's flag enables that button while
        // the page is active, so both are set before the sheet is created.
        sheet.m_psh.dwFlags |= PSH_HASHELP;
        m_page.m_psp.dwFlags |= PSP_HASHELP;
        sheet.AddPage(&m_page);
        return RunModal(sheet, [&](HWND hSheet) {
            // The script gets the grid's visible view, which is the window that takes the clicks
            // and keys. The view exists only while the sheet is open, so tests copy what they need
            // out of it before the script returns.
            CExtPropertyGridWnd* pView = m_page.m_PropertyGrid.GetFirstVisibleView();
            ASSERT_NE(pView, nullptr);
            script(hSheet, *pView);
            // Pressed after the script, so a script must leave the sheet open; OK is the default
            // and the Cancel test passes IDCANCEL.
            UiDriver::PressButton(hSheet, button);
        });
    }

    // Looks an item up by category and name together, because names such as "Bold", "Margin" and
    // "Font Size" occur in several categories. A missing item is recorded as a failure and
    // returned as null. The store must have been built, so this is called from within a running
    // page.
    CExtPropertyValue* Value(LPCWSTR category, LPCWSTR name)
    {
        CExtPropertyItem* pItem = m_page.m_PropertyStore->FindItem(category, name);
        EXPECT_NE(pItem, nullptr) << CString(category).ToUtf8() << " / " << CString(name).ToUtf8();
        return dynamic_cast<CExtPropertyValue*>(pItem);
    }

    void TearDown() override
    {
        m_ownedPage.reset();  // its grid's fonts go before the fixture counts drawing objects
        EditorTest::TearDown();
    }

    // Held by pointer so that TearDown can destroy the page before the base fixture's checks.
    std::unique_ptr<CVendrelPage2> m_ownedPage = std::make_unique<CVendrelPage2>();
    // A shorthand for the owned page. It has to be declared after the pointer it is bound to, and
    // it must not be used once TearDown has reset that pointer.
    CVendrelPage2& m_page = *m_ownedPage;
};

// Clicks inside a value, where a user starts editing it.
void ClickValue(CExtPropertyGridWnd& view, LPCWSTR category, LPCWSTR name, int offset = 40)
{
    // The assertions in this helper end the helper alone; the calling script goes on after a
    // failure and types into whatever has the focus.
    const int row = view.FindRow(category, name);
    ASSERT_GE(row, 0) << CString(name).ToUtf8();
    // Scrolled as a user would, when the row is not whole in view.
    CRect rect;
    CRect client;
    view.GetClientRect(&client);
    // A row can be out of view, so that no rectangle is given, or cut off by the lower edge of the
    // window. Both cases scroll it to the top, and the rectangle is fetched again because the old
    // one no longer applies.
    if (!view.GetValueRect(row, &rect) || rect.bottom > client.bottom) {
        view.SetTopRow(row);
        ASSERT_TRUE(view.GetValueRect(row, &rect));
    }
    // The default offset of 40 pixels falls on the text of a value. A tick box stands at the left
    // edge, so its caller passes a smaller offset.
    UiDriver::Click(view.m_hWnd, POINT{rect.left + offset, rect.CenterPoint().y});
}

// What the grid shows, row by row: "Category" or "  Name".
std::vector<std::string> RowsOnScreen(const CExtPropertyGridWnd& view)
{
    // Counts over the grid's rows and not over the pixels in view, so rows scrolled out of the
    // window are listed as well.
    std::vector<std::string> rows;
    for (int row = 0; row < view.GetRowCount(); ++row) {
        const CExtPropertyItem* pItem = view.GetRowItem(row);
        rows.push_back((pItem->IsCategory() ? "" : "  ") + pItem->GetName().ToUtf8());
    }
    return rows;
}

// One expected item of the store. The bounds are compared for range cells alone, and the choices
// only where they are not null: the font families depend on the fonts installed and therefore have
// none here.
struct ItemRow {
    const char16_t* category;
    const char16_t* name;
    const char16_t* description;
    CRuntimeClass* cellClass;
    int min, max;             // range cells
    const char16_t* choices;  // list cells with fixed choices, "|"-separated
};

// The classes are compared by pointer, which demands the exact class. A font family cell in place
// of a plain list cell would fail even if one derives from the other.
CRuntimeClass* const kColor = RUNTIME_CLASS(CExtGridCellColor);
CRuntimeClass* const kBool = RUNTIME_CLASS(CExtGridCellBool);
CRuntimeClass* const kRange = RUNTIME_CLASS(CExtGridCellUpDownRange);
CRuntimeClass* const kList = RUNTIME_CLASS(CExtGridCellComboBox);
CRuntimeClass* const kFamily = RUNTIME_CLASS(CExtGridCellFontComboBox);
// Tests below depend on positions in this list: 6 to 16 take the indexes 0 to 10, so 18 has index
// 11, and 17 is not among the choices. The sizes that begin with a 4 are 40 and then 48.
constexpr const char16_t* kSizes = u"6|7|8|9|10|11|12|13|14|15|16|18|20|22|24|26|28|32|36|40|48|56|64|72|80|96";

// The rows stand in the order in which the store holds the items, not the order on screen, and the
// store test goes through them with one running index. An item added to the page needs its row at
// the same place here and a higher count for its category in that test.
const ItemRow kItems[] = {
    {u"General", u"Badge Color", u"Specifies the color of the badge", kColor, 0, 0, nullptr},
    {u"General", u"Badge Background Color", u"Specifies the background color of the badge", kColor, 0, 0, nullptr},
    {u"General", u"Badge Border Color", u"Specifies the border color of the badge", kColor, 0, 0, nullptr},
    {u"General", u"Badge Border Width", u"Specifies the width of the badge border.", kRange, 0, 99, nullptr},
    {u"General", u"Badge Size", u"Specifies the size of the badge.", kRange, 0, 999, nullptr},
    {u"General", u"Breakpoint", u"Specifies the breakpoint where vendrel switches to stacked mode.", kRange, 0, 9999,
     nullptr},
    {u"General", u"Icon Size", u"Specifies the size of the icon.", kRange, 0, 999, nullptr},
    {u"General", u"Margin", u"Specifies margin from the ruler.", kRange, 0, 999, nullptr},
    {u"General", u"Padding", u"Specifies padding between items.", kRange, 0, 99, nullptr},
    {u"General", u"Panel Background Color", u"Specifies the background color of the panel", kColor, 0, 0, nullptr},
    {u"General", u"Panel Border Color", u"Specifies the border color of the panel", kColor, 0, 0, nullptr},
    {u"General", u"Panel Border Radius", u"Specifies the border radius.", kRange, 0, 500, nullptr},
    {u"General", u"Ruler Color", u"Specifies the ruler color", kColor, 0, 0, nullptr},
    {u"General", u"Ruler Width", u"Specifies the width of the vertical ruler.", kRange, 0, 99, nullptr},
    {u"General", u"Text Alignment", u"Specifies the alignment of the text.", kList, 0, 0, u"left|center|right"},
    {u"Button", u"Background Color", u"Specifies the text color", kColor, 0, 0, nullptr},
    {u"Button", u"Bold", u"Specifies whether to use Bold style", kBool, 0, 0, nullptr},
    {u"Button", u"Border Radius", u"Specifies the border radius.", kRange, 0, 500, nullptr},
    {u"Button", u"Font Family", u"Specifies the font name", kFamily, 0, 0, nullptr},
    {u"Button", u"Font Size", u"Specifies the font size", kList, 0, 0, kSizes},
    {u"Button", u"Italic", u"Specifies whether to use Italic style", kBool, 0, 0, nullptr},
    {u"Button", u"Link Target", u"Specifies target window for links.", kList, 0, 0, u"_blank|_self|_parent|_top"},
    {u"Button", u"Margin", u"Specifies button margin.", kRange, 0, 99, nullptr},
    {u"Button", u"Padding (horizontal)", u"Specifies horizontal button padding.", kRange, 0, 99, nullptr},
    {u"Button", u"Padding (vertical)", u"Specifies vertical button padding.", kRange, 0, 99, nullptr},
    {u"Button", u"Text Color", u"Specifies the text color", kColor, 0, 0, nullptr},
    {u"Button", u"Underline", u"Specifies whether to use Underline style", kBool, 0, 0, nullptr},
    {u"Description", u"Bold", u"Specifies whether to use Bold style", kBool, 0, 0, nullptr},
    {u"Description", u"Font Family", u"Specifies the font name", kFamily, 0, 0, nullptr},
    {u"Description", u"Font Size", u"Specifies the font size", kList, 0, 0, kSizes},
    {u"Description", u"Italic", u"Specifies whether to use Italic style", kBool, 0, 0, nullptr},
    {u"Description", u"Margin", u"Specifies description margin.", kRange, 0, 99, nullptr},
    {u"Description", u"Text Color", u"Specifies the text color", kColor, 0, 0, nullptr},
    {u"Date", u"Bold", u"Specifies whether to use Bold style", kBool, 0, 0, nullptr},
    {u"Date", u"Font Family", u"Specifies the font name", kFamily, 0, 0, nullptr},
    {u"Date", u"Font Size", u"Specifies the font size", kList, 0, 0, kSizes},
    {u"Date", u"Italic", u"Specifies whether to use Italic style", kBool, 0, 0, nullptr},
    {u"Date", u"Margin", u"Specifies date margin.", kRange, 0, 99, nullptr},
    {u"Date", u"Text Color", u"Specifies the text color", kColor, 0, 0, nullptr},
    {u"Title", u"Bold", u"Specifies whether to use Bold style", kBool, 0, 0, nullptr},
    {u"Title", u"Font Family", u"Specifies the font name", kFamily, 0, 0, nullptr},
    {u"Title", u"Font Size", u"Specifies the font size", kList, 0, 0, kSizes},
    {u"Title", u"Italic", u"Specifies whether to use Italic style", kBool, 0, 0, nullptr},
    {u"Title", u"Margin", u"Specifies title margin.", kRange, 0, 99, nullptr},
    {u"Title", u"Text Color", u"Specifies the text color", kColor, 0, 0, nullptr},
    {u"Shadow", u"Alpha", u"Specifies shadow opacity.", kRange, 0, 255, nullptr},
    {u"Shadow", u"Blur", u"Specifies shadow blur.", kRange, 0, 99, nullptr},
    {u"Shadow", u"Offset X", u"Specifies horizontal offset.", kRange, 0, 99, nullptr},
    {u"Shadow", u"Offset Y", u"Specifies vertical offset.", kRange, 0, 99, nullptr},
    {u"Shadow", u"Color", u"Specifies the shadow color", kColor, 0, 0, nullptr},
};

// Joins the entries in list order in the same form as the choices column, for example
// "left|center|right", so one comparison checks both the entries and their order.
CString Choices(const CExtGridCellComboBox& cell)
{
    CString choices;
    for (int i = 0; i < cell.GetCount(); ++i) {
        choices += (i == 0 ? u"" : u"|") + cell.GetLBText(i);
    }
    return choices;
}

}  // namespace

// Compares the whole store with the table: 15, 12, 6, 6, 6 and 5 items make the fifty. The runs of
// equal names in Description, Date and Title make the order of the categories matter as much as
// that of the items.
TEST_F(StylePageTest, StoreHoldsSixCategoriesAndFiftyItemsAsBuilt)
{
    EXPECT_EQ(
        RunPage([&](HWND, CExtPropertyGridWnd&) {
            CExtPropertyStore* pStore = m_page.m_PropertyStore;
            ASSERT_NE(pStore, nullptr);
            EXPECT_EQ(pStore->GetName(), CString(u"Page"));
            // The store was already built when the page opened; another call must return that same
            // store instead of making a second one.
            EXPECT_EQ(m_page.BuildPropertyStore(), pStore);
            const std::vector<std::pair<const char16_t*, int>> categories = {
                {u"General", 15}, {u"Button", 12}, {u"Description", 6}, {u"Date", 6}, {u"Title", 6}, {u"Shadow", 5}};
            ASSERT_EQ(pStore->GetChildCount(), 6);
            // Runs on across the categories and is not reset with the inner index, which is why
            // the number of children is asserted before each inner loop.
            int row = 0;
            for (int c = 0; c < 6; ++c) {
                CExtPropertyItem* pCategory = pStore->GetChildAt(c);
                EXPECT_TRUE(pCategory->IsKindOf(RUNTIME_CLASS(CExtPropertyCategory)));
                EXPECT_EQ(pCategory->GetName(), CString(categories[c].first));
                EXPECT_EQ(pCategory->GetDescription(), CString());
                ASSERT_EQ(pCategory->GetChildCount(), categories[c].second);
                for (int i = 0; i < pCategory->GetChildCount(); ++i, ++row) {
                    const ItemRow& expected = kItems[row];
                    auto* pValue = dynamic_cast<CExtPropertyValue*>(pCategory->GetChildAt(i));
                    ASSERT_NE(pValue, nullptr);
                    SCOPED_TRACE(CString(expected.category).ToUtf8() + " / " + CString(expected.name).ToUtf8());
                    EXPECT_EQ(pValue->GetName(), CString(expected.name));
                    EXPECT_EQ(pValue->GetDescription(), CString(expected.description));
                    // An item keeps two cells, the initial one and the current one, and both must
                    // have the expected class. The class is asserted because the casts below
                    // depend on it.
                    ASSERT_EQ(pValue->GetInitialCell()->GetRuntimeClass(), expected.cellClass);
                    EXPECT_EQ(pValue->GetCurrentCell()->GetRuntimeClass(), expected.cellClass);
                    if (expected.cellClass == kRange) {
                        const auto& range = static_cast<const CExtGridCellUpDownRange&>(*pValue->GetInitialCell());
                        EXPECT_EQ(range.m_Min, expected.min);
                        EXPECT_EQ(range.m_Max, expected.max);
                    }
                    if (expected.choices != nullptr) {
                        EXPECT_EQ(Choices(static_cast<const CExtGridCellComboBox&>(*pValue->GetInitialCell())),
                                  CString(expected.choices));
                    }
                    // RGB text mode is what lets the edit test type a colour as "1, 2, 3".
                    if (expected.cellClass == kColor) {
                        const auto& color = static_cast<const CExtGridCellColor&>(*pValue->GetInitialCell());
                        EXPECT_EQ(color.GetTextMode(), CExtGridCellColor::TextModeRGB);
                        EXPECT_EQ(color.GetCustomColorText(), CString(u"More colors..."));
                        EXPECT_FALSE(color.HasDefaultColorButton());
                    }
                }
            }
        }),
        IDOK);
}

// Categories keep the order of the store while the items inside them are sorted. So "Badge
// Background Color" comes before "Badge Color", although the store has them the other way round,
// and the shadow's "Color" moves from the last place to between "Blur" and "Offset X".
TEST_F(StylePageTest, GridShowsCategoriesAsStoredAndItemsSortedByName)
{
    // Filled inside the script and compared after the run, when the view no longer exists.
    std::vector<std::string> rows;
    RunPage([&](HWND, CExtPropertyGridWnd& view) { rows = RowsOnScreen(view); });
    const std::vector<std::string> expected = {"General",
                                               "  Badge Background Color",
                                               "  Badge Border Color",
                                               "  Badge Border Width",
                                               "  Badge Color",
                                               "  Badge Size",
                                               "  Breakpoint",
                                               "  Icon Size",
                                               "  Margin",
                                               "  Padding",
                                               "  Panel Background Color",
                                               "  Panel Border Color",
                                               "  Panel Border Radius",
                                               "  Ruler Color",
                                               "  Ruler Width",
                                               "  Text Alignment",
                                               "Button",
                                               "  Background Color",
                                               "  Bold",
                                               "  Border Radius",
                                               "  Font Family",
                                               "  Font Size",
                                               "  Italic",
                                               "  Link Target",
                                               "  Margin",
                                               "  Padding (horizontal)",
                                               "  Padding (vertical)",
                                               "  Text Color",
                                               "  Underline",
                                               "Description",
                                               "  Bold",
                                               "  Font Family",
                                               "  Font Size",
                                               "  Italic",
                                               "  Margin",
                                               "  Text Color",
                                               "Date",
                                               "  Bold",
                                               "  Font Family",
                                               "  Font Size",
                                               "  Italic",
                                               "  Margin",
                                               "  Text Color",
                                               "Title",
                                               "  Bold",
                                               "  Font Family",
                                               "  Font Size",
                                               "  Italic",
                                               "  Margin",
                                               "  Text Color",
                                               "Shadow",
                                               "  Alpha",
                                               "  Blur",
                                               "  Color",
                                               "  Offset X",
                                               "  Offset Y"};
    EXPECT_EQ(rows, expected);
}

namespace {

// One edit as a user makes it: a click on the value, typed text (none for a tick box, whose
// click ticks it), Enter; and the one setting that must change, with its new value.
struct EditRow {
    // The category and name find the row in the grid; the member is the key of the same setting in
    // the snapshot of StyleSettings, including the nested ones such as "m_DateStyle.m_Bold".
    const char16_t* category;
    const char16_t* name;
    const char16_t* typed;  // null: a click on the tick box
    const char* member;
    const char* value;
};

// Colours are typed as red, green, blue and stored with red in the lowest byte: 1 + 2 * 256 + 3 *
// 65536 = 197121. In list cells the typed letters pick an entry: "r" picks right, stored as 2, and
// "4" picks 40, the first size that begins with it. "_TOP" ends as the list's own spelling "_top",
// while a font family that is not in the list is kept as typed.
const EditRow kEdits[] = {
    {u"General", u"Badge Color", u"1, 2, 3", "m_BadgeColor", "197121"},
    {u"General", u"Badge Background Color", u"1, 2, 3", "m_BadgeBackground", "197121"},
    {u"General", u"Badge Border Color", u"1, 2, 3", "m_BadgeBorderColor", "197121"},
    {u"General", u"Badge Border Width", u"77", "m_BadgeBorderWidth", "77"},
    {u"General", u"Badge Size", u"77", "m_BadgeSize", "77"},
    {u"General", u"Breakpoint", u"77", "m_Breakpoint", "77"},
    {u"General", u"Icon Size", u"77", "m_IconSize", "77"},
    {u"General", u"Margin", u"77", "m_RulerMargin", "77"},
    {u"General", u"Padding", u"77", "m_PanelPadding", "77"},
    {u"General", u"Panel Background Color", u"1, 2, 3", "m_PanelBackground", "197121"},
    {u"General", u"Panel Border Color", u"1, 2, 3", "m_PanelBorderColor", "197121"},
    {u"General", u"Panel Border Radius", u"77", "m_PanelBorderRadius", "77"},
    {u"General", u"Ruler Color", u"1, 2, 3", "m_RulerColor", "197121"},
    {u"General", u"Ruler Width", u"77", "m_RulerWidth", "77"},
    {u"General", u"Text Alignment", u"r", "m_TextAlign", "2"},
    {u"Button", u"Background Color", u"1, 2, 3", "m_ButtonBackground", "197121"},
    {u"Button", u"Bold", nullptr, "m_ButtonStyle.m_Bold", "1"},
    {u"Button", u"Border Radius", u"77", "m_ButtonBorderRadius", "77"},
    {u"Button", u"Font Family", u"No Such Family", "m_ButtonStyle.m_FontFamily", "No Such Family"},
    {u"Button", u"Font Size", u"4", "m_ButtonStyle.m_FontSize", "40"},
    {u"Button", u"Italic", nullptr, "m_ButtonStyle.m_Italic", "1"},
    {u"Button", u"Link Target", u"_TOP", "m_LinkTarget", "_top"},
    {u"Button", u"Margin", u"77", "m_ButtonMargin", "77"},
    {u"Button", u"Padding (horizontal)", u"77", "m_ButtonPaddingH", "77"},
    {u"Button", u"Padding (vertical)", u"77", "m_ButtonPaddingV", "77"},
    {u"Button", u"Text Color", u"1, 2, 3", "m_ButtonStyle.m_Color", "197121"},
    {u"Button", u"Underline", nullptr, "m_ButtonStyle.m_Underline", "1"},
    {u"Description", u"Bold", nullptr, "m_DescriptionStyle.m_Bold", "1"},
    {u"Description", u"Font Family", u"No Such Family", "m_DescriptionStyle.m_FontFamily", "No Such Family"},
    {u"Description", u"Font Size", u"4", "m_DescriptionStyle.m_FontSize", "40"},
    {u"Description", u"Italic", nullptr, "m_DescriptionStyle.m_Italic", "1"},
    {u"Description", u"Margin", u"77", "m_DescriptionMargin", "77"},
    {u"Description", u"Text Color", u"1, 2, 3", "m_DescriptionStyle.m_Color", "197121"},
    {u"Date", u"Bold", nullptr, "m_DateStyle.m_Bold", "1"},
    {u"Date", u"Font Family", u"No Such Family", "m_DateStyle.m_FontFamily", "No Such Family"},
    {u"Date", u"Font Size", u"4", "m_DateStyle.m_FontSize", "40"},
    {u"Date", u"Italic", nullptr, "m_DateStyle.m_Italic", "1"},
    {u"Date", u"Margin", u"77", "m_DateMargin", "77"},
    {u"Date", u"Text Color", u"1, 2, 3", "m_DateStyle.m_Color", "197121"},
    {u"Title", u"Bold", nullptr, "m_TitleStyle.m_Bold", "1"},
    {u"Title", u"Font Family", u"No Such Family", "m_TitleStyle.m_FontFamily", "No Such Family"},
    {u"Title", u"Font Size", u"4", "m_TitleStyle.m_FontSize", "40"},
    {u"Title", u"Italic", nullptr, "m_TitleStyle.m_Italic", "1"},
    {u"Title", u"Margin", u"77", "m_TitleMargin", "77"},
    {u"Title", u"Text Color", u"1, 2, 3", "m_TitleStyle.m_Color", "197121"},
    {u"Shadow", u"Alpha", u"77", "m_ShadowAlpha", "77"},
    {u"Shadow", u"Blur", u"77", "m_ShadowBlur", "77"},
    {u"Shadow", u"Offset X", u"77", "m_ShadowOffsetX", "77"},
    {u"Shadow", u"Offset Y", u"77", "m_ShadowOffsetY", "77"},
    {u"Shadow", u"Color", u"1, 2, 3", "m_ShadowColor", "197121"},
};

}  // namespace

// Goes through every item in one open sheet. Comparing full snapshots shows an edit that reaches
// the wrong setting, for instance the margin of another category, as well as one that changes a
// second setting along with the right one.
TEST_F(StylePageTest, EachItemsEditChangesExactlyItsSettingAndAResetTakesItBack)
{
    // Different values in the settings make a mix-up visible, since a value copied from or to the
    // wrong member could otherwise be equal by chance. They must be in place before the page
    // builds its store, because those are the values a reset returns to.
    FillDistinctStyleSettings(m_page);
    RunPage([&](HWND, CExtPropertyGridWnd& view) {
        for (const EditRow& edit : kEdits) {
            SCOPED_TRACE(CString(edit.category).ToUtf8() + " / " + CString(edit.name).ToUtf8());
            const auto before = StyleSettings(m_page);
            if (edit.typed == nullptr) {
                // A tick box changes on the click itself, so no typing and no Enter follow. The
                // offset of 8 pixels hits the box.
                ClickValue(view, edit.category, edit.name, 8);
            } else {
                ClickValue(view, edit.category, edit.name);
                UiDriver::TypeText(edit.typed);
                // Enter ends the editing and passes the typed text on to the setting.
                UiDriver::PressKey(VK_RETURN);
            }
            EXPECT_EQ(Changed(before, StyleSettings(m_page)),
                      (std::map<std::string, std::string>{{edit.member, edit.value}}));

            // The reset goes through the grid's handler for this item instead of the button, which
            // has its own test. As the setting returns to its old value, each pass starts from the
            // same settings and the edits cannot influence one another.
            m_page.m_PropertyGrid.OnValueChanged(&view, Value(edit.category, edit.name));
            EXPECT_EQ(StyleSettings(m_page), before) << "the reset did not restore the setting";
        }
    });
}

// Badge Size is set to 40 before the page builds its store, then changed to 120 by typing. The
// button must bring back 40, the value at building time, and not a fixed default of the item.
TEST_F(StylePageTest, ResetButtonRestoresTheValueTheSettingHadWhenThePageWasBuilt)
{
    m_page.m_BadgeSize = 40;
    RunPage([&](HWND, CExtPropertyGridWnd& view) {
        ClickValue(view, u"General", u"Badge Size");
        UiDriver::TypeText(u"120");
        UiDriver::PressKey(VK_RETURN);
        ASSERT_EQ(m_page.m_BadgeSize, 120);
        // The button acts on the current item, which is still Badge Size from the click and edit
        // above.
        UiDriver::Click(m_page.m_PropertyGrid.GetResetButton().m_hWnd);
        EXPECT_EQ(m_page.m_BadgeSize, 40);
    });
}

// Checks the way from a setting to the selected entry when the store is built. "_self" is the
// second link target and so has index 1, and alignment 2 shows as "right". Size 17 is not offered
// and leaves nothing selected, while size 18 has index 11.
TEST_F(StylePageTest, CurrentValuesSelectTheirChoices)
{
    m_page.m_LinkTarget = u"_self";
    m_page.m_TextAlign = 2;
    m_page.m_TitleStyle.m_FontSize = 17;
    m_page.m_DateStyle.m_FontSize = 18;
    RunPage([&](HWND, CExtPropertyGridWnd&) {
        // The current cell is the one the grid shows, so the checks read that one and not the
        // initial cell.
        auto list = [&](LPCWSTR category, LPCWSTR name) {
            return static_cast<const CExtGridCellComboBox*>(Value(category, name)->GetCurrentCell());
        };
        EXPECT_EQ(list(u"Button", u"Link Target")->GetCurSel(), 1);
        EXPECT_EQ(list(u"General", u"Text Alignment")->GetText(), CString(u"right"));
        EXPECT_EQ(list(u"Title", u"Font Size")->GetCurSel(), -1);
        EXPECT_EQ(list(u"Date", u"Font Size")->GetCurSel(), 11);
        EXPECT_EQ(list(u"Date", u"Font Size")->GetText(), CString(u"18"));
    });
}

// A target that is not in the list, such as a frame name, selects no entry but must still appear
// as the cell's text, or the user could not see what is set.
TEST_F(StylePageTest, LinkTargetOutsideTheChoicesShowsAsText)
{
    for (const char16_t* target : {u"frame1", u""}) {
        // The store is built directly here, without a sheet or a window; a new page for each
        // target is needed because a page keeps the store it has built.
        CVendrelPage2 page;
        page.m_LinkTarget = target;
        CExtPropertyStore* pStore = page.BuildPropertyStore();
        const auto* pCell = static_cast<const CExtGridCellComboBox*>(
            static_cast<CExtPropertyValue*>(pStore->FindItem(u"Button", u"Link Target"))->GetCurrentCell());
        EXPECT_EQ(pCell->GetCurSel(), -1);
        EXPECT_EQ(pCell->GetText(), CString(target));
    }
}

// Covers two ways to the same entry: "arial" is found although its case differs, and a family that
// is not installed falls back to Arial. This concerns the entry selected when the store is built;
// a family typed later is kept, as the edit table shows.
TEST_F(StylePageTest, FontFamilyFoundWithoutCaseOrArialInstead)
{
    m_page.m_TitleStyle.m_FontFamily = u"arial";
    m_page.m_DateStyle.m_FontFamily = u"No Such Family";
    RunPage([&](HWND, CExtPropertyGridWnd&) {
        const auto* pTitle = static_cast<const CExtGridCellComboBox*>(
            Value(u"Title", u"Font Family")->GetCurrentCell());
        const auto* pDate = static_cast<const CExtGridCellComboBox*>(Value(u"Date", u"Font Family")->GetCurrentCell());
        // With an empty list the comparisons that follow would have nothing to compare, so the
        // test stops here and says why.
        ASSERT_GT(pTitle->GetCount(), 0) << "no TrueType font was enumerated";
        for (int i = 1; i < pTitle->GetCount(); ++i) {
            // Strictly less, so the check covers both the ordinal order and the absence of equal
            // names.
            EXPECT_LT(pTitle->GetLBText(i - 1).Compare(pTitle->GetLBText(i)), 0);
        }
        const int arial = pTitle->FindStringExact(u"Arial");
        EXPECT_EQ(pTitle->GetCurSel(), arial);
        EXPECT_EQ(pDate->GetCurSel(), arial);
    });
}

// In a list without free text, a typed letter selects an entry that begins with it. "c" moves the
// alignment from 0 to center, stored as 1, and "x" begins no entry, so the setting remains 1.
TEST_F(StylePageTest, FirstLettersPickAlignmentAndSizes)
{
    m_page.m_TextAlign = 0;
    m_page.m_ButtonStyle.m_FontSize = 12;
    RunPage([&](HWND, CExtPropertyGridWnd& view) {
        ClickValue(view, u"General", u"Text Alignment");
        UiDriver::TypeText(u"c");
        UiDriver::PressKey(VK_RETURN);
        EXPECT_EQ(m_page.m_TextAlign, 1);
        // Enter closed the editor, so the value has to be clicked again before more can be typed.
        ClickValue(view, u"General", u"Text Alignment");
        UiDriver::TypeText(u"x");
        UiDriver::PressKey(VK_RETURN);
        EXPECT_EQ(m_page.m_TextAlign, 1);

        ClickValue(view, u"Button", u"Font Size");
        // The second 4 does not make the text "44", which no size begins with; it moves on to the
        // next size beginning with 4. The size goes from 12 to 40 and then to 48.
        UiDriver::TypeText(u"44");
        UiDriver::PressKey(VK_RETURN);
        EXPECT_EQ(m_page.m_ButtonStyle.m_FontSize, 48);
    });
}

// The grid also has a reset, so the Delete key must reach the open editor as an ordinary editing
// key. The typed "123" loses its first digit after Home and Delete, leaving "23". A reset would
// have brought back 40 instead, and Enter then stores 23.
TEST_F(StylePageTest, DeleteInAnEditorDeletesACharacterAndResetsNothing)
{
    m_page.m_BadgeSize = 40;
    RunPage([&](HWND, CExtPropertyGridWnd& view) {
        ClickValue(view, u"General", u"Badge Size");
        UiDriver::TypeText(u"123");
        UiDriver::PressKey(VK_HOME);
        UiDriver::PressKey(VK_DELETE);
        // Asserted first, because the next line reads the text from the editor's window; it also
        // shows that Delete did not close the editor.
        ASSERT_NE(view.GetEditorWnd(), nullptr);
        EXPECT_EQ(UiDriver::GetText(view.GetEditorWnd()->m_hWnd), CString(u"23"));
        UiDriver::PressKey(VK_RETURN);
        EXPECT_EQ(m_page.m_BadgeSize, 23);
    });
}

// Relies on the help flags that RunPage sets on the sheet and the page. The count is checked
// twice, since a second opening could arrive later than the first.
TEST_F(StylePageTest, SheetsHelpButtonOpensTheHelpFileOnce)
{
    RunPage([](HWND hSheet, CExtPropertyGridWnd&) { UiDriver::PressButton(hSheet, IDHELP); });
    ASSERT_EQ(OpenedDocuments(1).size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // time for a second opening to show
    EXPECT_EQ(OpenedDocuments(1).size(), 1u) << "the help file was opened more than once";
}

// Nothing is edited, so this shows that merely opening the page writes nothing back. Building the
// cells selects entries in lists, and a value that has no matching entry must not be replaced in
// the settings by that.
TEST_F(StylePageTest, CancelLeavesEverySetting)
{
    FillDistinctStyleSettings(m_page);
    const auto before = StyleSettings(m_page);
    EXPECT_EQ(RunPage([&](HWND, CExtPropertyGridWnd&) {}, IDCANCEL), IDCANCEL);
    EXPECT_EQ(StyleSettings(m_page), before);
}

// The settings of a newly made element are copied into the page before it opens, so the picture
// shows the element's defaults and not those of the page object. A change to either the defaults
// or the drawing of the grid will show up here.
TEST_F(StylePageTest, PageAsItOpensWithTheDefaultElement)
{
    CCorvaneExtension element;
    CopyStyleSettings(element, m_page);
    RunPage([&](HWND hSheet, CExtPropertyGridWnd&) {
        ExpectWindowMatchesGolden(hSheet, "style-page", EditorGoldenFolder());
    });
}
