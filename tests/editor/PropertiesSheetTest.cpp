// The element's properties sheet opened through the element, as the host opens it: its caption,
// pages and buttons, the settings copied in and back on OK only, the settings without a grid item
// passed through, and the preview rebuilt after OK.
#include "EditorTestSupport.h"

#include "element/CCorvaneExtension.h"

#include "com/ComRuntime.h"
#include "gdi/CBitmap.h"
#include "gdi/CDC.h"
#include "grid/CExtPropertyGridWnd.h"
#include "win/comctl/CommCtrl.h"
#include "win/comctl/PropSheet.h"
#include "win/comctl/TabControl.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Opens the sheet by calling Properties on a CCorvaneExtension and judges it from outside, through
// window messages, control ids and the element's members, as the tests hold no pointer to the
// pages. RunSheet registers a script, calls Properties, and has the closing button pressed once
// the script is done. The tests then compare the element's panels, its style settings or the
// pixels of its preview with those from before. The element exists only between CoInitialize and
// CoUninitialize.
std::vector<std::string> TabTexts(HWND sheet)
{
    HWND tabs = FindWindowExW(sheet, nullptr, WC_TABCONTROL, nullptr);
    std::vector<std::string> texts;
    const auto count = SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        WCHAR buffer[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = 64;
        SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        texts.push_back(CString(buffer).ToUtf8());
    }
    return texts;
}

// Clicks the middle of the tab as a user would, so the sheet goes through its normal page change.
// The rectangle is in the tab control's client coordinates, as the click needs.
void OpenTab(HWND sheet, int index)
{
    HWND tabs = FindWindowExW(sheet, nullptr, WC_TABCONTROL, nullptr);
    RECT r{};
    SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    UiDriver::Click(tabs, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// Selects the Panels page's first row with a click and presses Remove.
void RemoveFirstRow(HWND sheet)
{
    HWND list = UiDriver::FindControl(sheet, 5013);
    // LVM_GETITEMRECT reads the wanted part of the item from the left member and then overwrites
    // it with the result, so LVIR_BOUNDS has to stand there before the call.
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)));
    // Ten pixels from the left edge is inside the first column, however wide the whole row is.
    UiDriver::Click(list, POINT{row.left + 10, (row.top + row.bottom) / 2});
    UiDriver::Click(UiDriver::FindControlByText(sheet, u"&Remove"));
}

// The view among the children of the Style page's grid control.
CExtPropertyGridWnd* GridViewOf(HWND grid)
{
    for (HWND child = GetWindow(grid, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // Gives null for a child that no lasting CWnd is attached to, hence the test before
        // IsKindOf. The cast below is valid only because IsKindOf has confirmed the class.
        CWnd* wnd = CWnd::FromHandlePermanent(child);
        if (wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CExtPropertyGridWnd))) {
            return static_cast<CExtPropertyGridWnd*>(wnd);
        }
    }
    return nullptr;
}

std::vector<std::string> Titles(const CCorvaneExtension& element)
{
    std::vector<std::string> titles;
    for (INT_PTR i = 0; i < element.m_Panels.GetSize(); ++i) {
        titles.push_back(element.m_Panels[i].m_Title.ToUtf8());
    }
    return titles;
}

// Gives each test a newly constructed element, so the expected panels and settings start from its
// defaults.
class PropertiesSheetTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        CoInitialize(nullptr);
        m_element = std::make_unique<CCorvaneExtension>();
    }

    void TearDown() override
    {
        // The reverse order of SetUp: the element goes while COM is still initialised, and before
        // the base class looks for icons left behind.
        m_element.reset();
        CoUninitialize();
        EditorTest::TearDown();
    }

    // Opens the sheet through the element with the script inside its modal loop, then presses
    // the sheet's button.
    void RunSheet(const std::function<void(HWND)>& script, int closeWith)
    {
        bool opened = false;
        UiDriver::OnNextModal([&](CWnd* sheet) {
            opened = true;
            script(sheet->m_hWnd);
            // Pressed even when an ASSERT in the script has failed, since that leaves only the
            // script; otherwise Properties would not return.
            UiDriver::PressButton(sheet->m_hWnd, closeWith);
        });
        m_element->Properties(m_mainWindow.m_hWnd);
        EXPECT_TRUE(opened) << "the sheet never opened";
    }

    // How many pixels of the preview drawn now show the colour.
    int PreviewPixelsOf(COLORREF color)
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, 400, 300);
        CBitmap* previous = dc.SelectObject(&bitmap);
        RECT all{0, 0, 400, 300};
        // White wherever Draw paints nothing, so the count does not depend on what a new bitmap
        // contains.
        dc.FillSolidRect(&all, RGB(255, 255, 255));
        m_element->Draw(dc.GetSafeHdc(), &all);
        int count = 0;
        // Looks at every second pixel in both directions, 200 by 150 points, so the result is a
        // sample to compare with other results and not an area.
        for (int y = 0; y < 300; y += 2) {
            for (int x = 0; x < 400; x += 2) {
                count += dc.GetPixel(x, y) == color ? 1 : 0;
            }
        }
        // The bitmap is destroyed before the device context, so it must no longer be selected
        // there.
        dc.SelectObject(previous);
        return count;
    }

    std::unique_ptr<CCorvaneExtension> m_element;
};

// The main window is disabled while the sheet runs and must be enabled again afterwards, or the
// host would stay locked.
TEST_F(PropertiesSheetTest, SheetVendrelShowsPanelsThenStyleWithHelpAndNoApplyOverADisabledHost)
{
    RunSheet(
        [&](HWND sheet) {
            EXPECT_EQ(UiDriver::GetText(sheet), CString(u"Vendrel"));
            EXPECT_EQ(GetWindow(sheet, GW_OWNER), m_mainWindow.m_hWnd);
            EXPECT_FALSE(IsWindowEnabled(m_mainWindow.m_hWnd));
            EXPECT_EQ(TabTexts(sheet), (std::vector<std::string>{"Panels", "Style"}));
            EXPECT_TRUE(UiDriver::IsVisible(UiDriver::FindControl(sheet, 5013))) << "the Panels page is not first";
            HWND help = GetDlgItem(sheet, IDHELP);
            ASSERT_NE(help, nullptr);
            EXPECT_TRUE(UiDriver::IsVisible(help) && UiDriver::IsEnabled(help));
            HWND apply = GetDlgItem(sheet, ID_APPLY_NOW);
            // Either form will do: no Apply button at all, or one that is hidden.
            EXPECT_TRUE(apply == nullptr || !UiDriver::IsVisible(apply));
            OpenTab(sheet, 1);
            EXPECT_TRUE(UiDriver::IsEnabled(help)) << "no help on the Style page";
        },
        IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(m_mainWindow.m_hWnd));
}

TEST_F(PropertiesSheetTest, OkCopiesEverySettingBackAndPassesThoseWithoutAnItemThrough)
{
    // Distinct values make a setting copied into the wrong member show. The lines below then
    // replace a few of them, such as the text alignment, which the helper leaves at 0.
    FillDistinctStyleSettings(*m_element);
    m_element->m_TextAlign = 2;
    m_element->m_TitleStyle.m_FontFamily = u"Georgia";
    m_element->m_ButtonStyle.m_Underline = 1;
    const auto before = StyleSettings(*m_element);
    // Sheet pages are normally created when first shown, so OK must return the settings intact
    // even when the Style page was never opened.
    for (bool openStyle : {false, true}) {
        SCOPED_TRACE(openStyle ? "Style tab opened" : "Style tab never opened");
        RunSheet([&](HWND sheet) { openStyle ? OpenTab(sheet, 1) : void(); }, IDOK);
        EXPECT_EQ(StyleSettings(*m_element), before);
    }
    EXPECT_EQ(m_element->m_Layout, 3);
    EXPECT_EQ(m_element->m_MonetarySymbol, CString(u"€"));
    EXPECT_EQ(m_element->m_TextAlign, 2);
}

// The same edits run twice, first with Cancel and then with OK, so the button alone makes the
// difference. Cancel leaves the element as it was, which gives the second run the same three
// panels to start from.
TEST_F(PropertiesSheetTest, OnlyOkWritesThePagesEditsBack)
{
    const auto styles = StyleSettings(*m_element);
    auto edit = [](HWND sheet) {
        RemoveFirstRow(sheet);
        OpenTab(sheet, 1);
        CExtPropertyGridWnd* view = GridViewOf(UiDriver::FindControl(sheet, 1001));
        ASSERT_NE(view, nullptr);
        CRect value;
        const int rowIndex = view->FindRow(u"General", u"Ruler Width");
        ASSERT_TRUE(view->GetValueRect(rowIndex, &value));
        UiDriver::Click(view->m_hWnd, POINT{value.left + 40, value.CenterPoint().y});
        UiDriver::TypeText(u"8");
        // Return ends the edit in the grid before the sheet's button is pressed. The width must
        // then be exactly 8, not the old digits with an 8 added.
        UiDriver::PressKey(VK_RETURN);
    };
    RunSheet(edit, IDCANCEL);
    EXPECT_EQ(Titles(*m_element), (std::vector<std::string>{"Heading 1", "Heading 2", "Heading 3"}));
    EXPECT_EQ(StyleSettings(*m_element), styles);

    RunSheet(edit, IDOK);
    EXPECT_EQ(Titles(*m_element), (std::vector<std::string>{"Heading 2", "Heading 3"}));
    EXPECT_EQ(m_element->m_RulerWidth, 8);
}

TEST_F(PropertiesSheetTest, OkRebuildsThePreviewAndCancelLeavesIt)
{
    const COLORREF badge = m_element->m_BadgeBackground;
    const int badgesBefore = PreviewPixelsOf(badge);
    // Without any badge pixels at the start, the comparisons below would hold whether or not the
    // preview is rebuilt.
    if (badgesBefore == 0) {
        GTEST_SKIP() << "the preview paints nothing here (no browser)";
    }
    auto removeAll = [](HWND sheet) {
        // Each removal moves the other rows up, so taking the first row three times empties the
        // list of the three default panels.
        for (int i = 0; i < 3; ++i) {
            RemoveFirstRow(sheet);
        }
        EXPECT_EQ(SendMessageW(UiDriver::FindControl(sheet, 5013), LVM_GETITEMCOUNT, 0, 0), 0);
    };
    RunSheet(removeAll, IDCANCEL);
    EXPECT_EQ(PreviewPixelsOf(badge), badgesBefore);
    RunSheet(removeAll, IDOK);
    EXPECT_EQ(m_element->m_Panels.GetSize(), 0);
    EXPECT_EQ(PreviewPixelsOf(badge), 0) << "the preview still shows the badges";
}

}  // namespace
