// The icon combo box: item height and layout at several screen densities, glyphs by item index,
// the empty selection field, item data freed with the window, and the dropped list's picture.
#include "../gdi/GdiTestSupport.h"
#include "GoldenPicture.h"
#include "SampleDialogs.h"
#include "controls/CIconComboBox.h"
#include "controls/IconTable.h"

#include "base/CRect.h"
#include "base/WinMath.h"
#include "win/afx/CDataExchange.h"
#include "win/testing/UiDriver.h"

#include <gtest/gtest.h>

namespace {

// Draws single items of the icon combo box into off-screen canvases and checks the pixels: where
// the ink starts and ends, or whether two pictures match. CIconListDlg fills the list with
// "(None)" and then the table's names, so item i stands for table row i - 1. DrawInto calls
// DrawItem directly with a hand-made DRAWITEMSTRUCT, which lets a test pick the item, state and
// size. The screen density is shared state that is set before a dialog is created and put back to
// 96 after each test.
constexpr int IDC_ICONS = 200;

const std::filesystem::path kGoldenFolder = std::filesystem::path(__FILE__).parent_path() / "golden";

// No CBS_SORT, since the item index must keep matching the table row. CBS_HASSTRINGS makes the
// control hold the names, and the height covers the dropped list as well as the field.
const DLGITEMDATA kItems[] = {
    {u"ComboBox", nullptr, IDC_ICONS, 7, 7, 120, 120,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, 0,
     nullptr, 0},
};
const DLGTEMPLATEDATA kTemplate = {DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                   0,
                                   10,
                                   10,
                                   134,
                                   40,
                                   u"Icons",
                                   8,
                                   u"Arial",
                                   kItems,
                                   static_cast<int>(std::size(kItems))};

// A dialog with the icon list as the editor fills it: "(None)", then every table name.
class CIconListDlg : public CDialog {
public:
    CIconComboBox m_Icons;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_ICONS, m_Icons); }
    BOOL OnInitDialog() override
    {
        // The base call has to run first: it triggers DoDataExchange, which attaches m_Icons to
        // the control that AddString needs.
        CDialog::OnInitDialog();
        m_Icons.AddString(u"(None)");
        for (const IconTableEntry& entry : g_IconTable) {
            m_Icons.AddString(entry.name);
        }
        return TRUE;
    }
};

// The first and last column holding a pixel other than the window colour, within [from, to).
struct InkColumns {
    // Stays -1 when the range holds no ink, so a blank drawing fails the lower bounds the tests
    // put on first.
    int first = -1;
    int last = -1;
};
InkColumns InkBetween(const Canvas& canvas, int from, int to, int height, COLORREF background)
{
    InkColumns ink;
    for (int x = from; x < to; ++x) {
        for (int y = 0; y < height; ++y) {
            if (canvas.At(x, y) != background) {
                ink.first = ink.first == -1 ? x : ink.first;
                ink.last = x;
                break;
            }
        }
    }
    return ink;
}

std::vector<COLORREF> Pixels(const Canvas& canvas, int width, int height)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(canvas.At(x, y));
        }
    }
    return pixels;
}

// Draws one item of the combo box into a canvas of the item's size.
void DrawInto(CIconComboBox& combo, const Canvas& canvas, int index, UINT state, int width, int height)
{
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = IDC_ICONS;
    // An index of -1 turns into the largest UINT, which is how Windows marks an empty combo box in
    // itemID.
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = combo;
    dis.hDC = canvas.Dc();
    dis.rcItem = {0, 0, width, height};
    combo.DrawItem(&dis);
}

class IconComboBoxTest : public WindowTest {
protected:
    void TearDown() override
    {
        WindowTest::TearDown();
        // The density test ends at 120 dpi. Left there, the other tests would get 30-pixel items,
        // while they expect 24.
        AfxSetScreenDpi(96);
    }
};

}  // namespace

TEST_F(IconComboBoxTest, ItemHeightGlyphBoxAndTextOffsetFollowTheScreenDensity)
{
    struct Case {
        int dpi;
        int itemHeight;
        int glyphLeft, glyphRight;
        int textLeft;
    };
    // At 120 dpi the 96 dpi measures grow by 1.25: the height 24 gives 30, the glyph's left 2.5
    // rounds to 3, and its box width 18 gives 22.5, rounded to 23, so the box ends at 26. 100 dpi
    // must keep the 96 dpi layout, although a plain proportion would make the item 25 high.
    const Case cases[] = {
        {96, 24, 2, 20, 24},
        {100, 24, 2, 20, 24},
        {120, 30, 3, 26, 30},
    };
    for (const Case& c : cases) {
        // Set before the dialog exists, because a variable owner-draw combo box asks for each
        // item's height when the item is added.
        AfxSetScreenDpi(c.dpi);
        CIconListDlg dlg;
        ASSERT_TRUE(dlg.CreateIndirect(&kTemplate, nullptr));
        EXPECT_EQ(dlg.m_Icons.GetItemHeight(0), c.itemHeight) << c.dpi << " dpi";
        EXPECT_EQ(dlg.m_Icons.GetItemHeight(636), c.itemHeight) << c.dpi << " dpi";
        const COLORREF window = GetSysColor(COLOR_WINDOW);
        constexpr int kWidth = 200;
        {
            Canvas canvas(kWidth, c.itemHeight);
            DrawInto(dlg.m_Icons, canvas, 1, 0, kWidth, c.itemHeight);
            const InkColumns glyph = InkBetween(canvas, 0, c.textLeft, c.itemHeight, window);
            EXPECT_GE(glyph.first, c.glyphLeft) << c.dpi << " dpi: the glyph starts in its box";
            EXPECT_LE(glyph.first, c.glyphLeft + 2) << c.dpi << " dpi";
            EXPECT_LT(glyph.last, c.glyphRight) << c.dpi << " dpi: the glyph ends in its box";
            // Scanning from the glyph box's right edge also proves that the space up to the text
            // offset is blank.
            const InkColumns text = InkBetween(canvas, c.glyphRight, kWidth, c.itemHeight, window);
            EXPECT_GE(text.first, c.textLeft) << c.dpi << " dpi: \"500px\" starts at the text offset";
            EXPECT_LE(text.first, c.textLeft + 2) << c.dpi << " dpi";
        }
        {
            Canvas canvas(kWidth, c.itemHeight);
            DrawInto(dlg.m_Icons, canvas, 0, 0, kWidth, c.itemHeight);
            // Item 0 is scanned from column 0, so a glyph drawn by mistake would show up as ink
            // left of the text offset.
            const InkColumns text = InkBetween(canvas, 0, kWidth, c.itemHeight, window);
            EXPECT_GE(text.first, c.textLeft) << c.dpi << " dpi: \"(None)\" has no glyph";
            EXPECT_LE(text.first, c.textLeft + 2) << c.dpi << " dpi";
        }
        dlg.DestroyWindow();
    }
}

TEST_F(IconComboBoxTest, ItemsDrawTheGlyphOfTheRowBeforeThem)
{
    // Items with the same glyph draw the same picture; neighbours with other glyphs do not.
    CIconListDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&kTemplate, nullptr));
    // 24 columns end just where the text starts at 96 dpi, so the picture holds the glyph without
    // the name.
    auto glyphPicture = [&](int item) {
        Canvas canvas(24, 24);
        DrawInto(dlg.m_Icons, canvas, item, 0, 24, 24);
        return Pixels(canvas, 24, 24);
    };
    auto itemOf = [](const char16_t* name) {
        for (int row = 0; row < kIconCount; ++row) {
            if (CString(g_IconTable[row].name) == CString(name)) {
                return row + 1;
            }
        }
        return -1;
    };
    EXPECT_EQ(glyphPicture(itemOf(u"circle-thin")), glyphPicture(itemOf(u"genderless")));
    EXPECT_EQ(glyphPicture(itemOf(u"facebook")), glyphPicture(itemOf(u"facebook-f")));
    EXPECT_EQ(glyphPicture(itemOf(u"inr")), glyphPicture(itemOf(u"rupee")));
    EXPECT_NE(glyphPicture(1), glyphPicture(2)) << "500px and adjust";
    EXPECT_NE(glyphPicture(636), glyphPicture(635)) << "youtube-square and youtube-play";

    // Item 1 draws U+F26E and the last item U+F166, in the icon font at ten points.
    for (auto [item, glyph] : {std::pair{1, u"\uF26E"}, std::pair{636, u"\uF166"}}) {
        Canvas expected(24, 24);
        LOGFONTW description{};
        // Ten points are 10 * 96 / 72 = 13.3 pixels; the minus sign asks for the character height
        // without internal leading.
        description.lfHeight = -13;  // ten points at 96 dpi
        description.lfWeight = FW_NORMAL;
        // Copies the 11 letters alone; the zero-initialised structure supplies the terminator.
        std::char_traits<char16_t>::copy(description.lfFaceName, u"FontAwesome", 11);
        HFONT font = CreateFontIndirectW(&description);
        HGDIOBJ previous = SelectObject(expected.Dc(), font);
        SetBkMode(expected.Dc(), TRANSPARENT);
        RECT box{2, 0, 20, 24};
        DrawTextW(expected.Dc(), glyph, 1, &box, DT_SINGLELINE | DT_VCENTER);
        SelectObject(expected.Dc(), previous);
        DeleteObject(font);
        EXPECT_EQ(glyphPicture(item), Pixels(expected, 24, 24)) << "item " << item;
    }
}

TEST_F(IconComboBoxTest, SelectedItemsTakeTheHighlightAndAnEmptyFieldAFocusRectangle)
{
    CIconListDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&kTemplate, nullptr));
    constexpr int kWidth = 120;
    constexpr int kHeight = 24;
    {
        Canvas canvas(kWidth, kHeight);
        DrawInto(dlg.m_Icons, canvas, 3, ODS_SELECTED, kWidth, kHeight);
        // Opposite corners, away from glyph and text, show that the highlight fills the whole item
        // and not just the text.
        EXPECT_EQ(canvas.At(kWidth - 1, 0), GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_EQ(canvas.At(1, kHeight - 1), GetSysColor(COLOR_HIGHLIGHT));
    }
    for (UINT state : {0U, static_cast<UINT>(ODS_SELECTED)}) {
        Canvas canvas(kWidth, kHeight);
        DrawInto(dlg.m_Icons, canvas, -1, state | ODS_COMBOBOXEDIT, kWidth, kHeight);
        const COLORREF fill = GetSysColor(state != 0 ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        // A dotted focus line colours about every second pixel, so about 60 of 120 differ from the
        // fill; asking for more than 40 leaves room for the exact pattern.
        int frame = 0;
        for (int x = 0; x < kWidth; ++x) {
            frame += canvas.At(x, 0) != fill ? 1 : 0;
        }
        EXPECT_GT(frame, kWidth / 3) << "a dotted focus frame along the top";
        for (int y = 1; y < kHeight - 1; ++y) {
            for (int x = 1; x < kWidth - 1; ++x) {
                ASSERT_EQ(canvas.At(x, y), fill) << "no text inside the empty field, at " << x << "," << y;
            }
        }
    }
}

TEST_F(IconComboBoxTest, ItemDataIsFreedWhenTheWindowIsDestroyed)
{
    // Records the data words that remain once the control has handled WM_DESTROY.
    class CWatchedCombo : public CIconComboBox {
    public:
        std::vector<DWORD_PTR> left;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // The base runs first so that its cleanup is done before the words are read. The items
            // can still be queried here, because WM_DESTROY arrives while the window handle is
            // valid.
            LRESULT result = CIconComboBox::WindowProc(message, wParam, lParam);
            if (message == WM_DESTROY) {
                for (int i = 0; i < GetCount(); ++i) {
                    left.push_back(GetItemData(i));
                }
            }
            return result;
        }
    };
    CWatchedCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                             CRect(5, 5, 200, 200), CWnd::FromHandle(MakeOwnerWindow()), IDC_ICONS));
    for (const char16_t* name : {u"(None)", u"500px", u"adjust"}) {
        combo.AddString(name);
    }
    // The control takes over these heap blocks. Item 1 gets none, so the cleanup also has to cope
    // with an item whose data is zero.
    combo.SetItemDataPtr(0, new LOGFONTW{});
    combo.SetItemDataPtr(2, new LOGFONTW{});
    combo.DestroyWindow();
    EXPECT_EQ(combo.left, (std::vector<DWORD_PTR>{0, 0, 0}));
}

TEST_F(IconComboBoxTest, TheDroppedListShowsGlyphsAndNames)
{
    CIconListDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&kTemplate, nullptr));
    dlg.m_Icons.SetCurSel(2);
    dlg.m_Icons.ShowDropDown(TRUE);
    UiDriver::Pump();
    // The dropped list is a top-level window of its own and not a child of the dialog, hence the
    // search from the desktop.
    HWND list = FindWindowExW(nullptr, nullptr, WC_COMBOLBOX, nullptr);
    ASSERT_NE(list, nullptr);
    ExpectWindowMatchesGolden(list, "icon-combo-dropped", kGoldenFolder);
    dlg.m_Icons.ShowDropDown(FALSE);
    ExpectWindowMatchesGolden(dlg, "icon-combo-closed", kGoldenFolder);
}

TEST_F(IconComboBoxTest, AnItemPastTheTableShowsItsTextAlone)
{
    CIconListDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&kTemplate, nullptr));
    dlg.m_Icons.AddString(u"extra");
    constexpr int kWidth = 120;
    Canvas canvas(kWidth, 24);
    // The added item has index kIconCount + 1, whose row would be kIconCount, one past the last
    // valid row.
    DrawInto(dlg.m_Icons, canvas, kIconCount + 1, 0, kWidth, 24);
    const InkColumns ink = InkBetween(canvas, 0, kWidth, 24, GetSysColor(COLOR_WINDOW));
    EXPECT_GE(ink.first, 24) << "no glyph";
    EXPECT_LE(ink.first, 26) << "the text at its offset";
}
