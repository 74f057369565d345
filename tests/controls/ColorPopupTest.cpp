// The colour popup: its metrics and layout, the screen clamp, the initial cell, the keyboard
// cycle, mouse and capture, acceptance and every way of cancelling, the colour dialog, tooltips,
// and that nothing is left once it closes.
#include "ColorPickTestSupport.h"
#include "TestPrinters.h"
#include "controls/ColorTable.h"

#include "win/comctl/CommCtrl.h"
#include "win/dialogs/CColorDialog.h"
#include "win/testing/UiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// The grid has 140 cells, numbered from 0 row by row with 14 in a row, so the last is 9 * 14 + 13.
constexpr int kLast = 139;
constexpr COLORREF kPurple = RGB(0x80, 0x00, 0x80);  // cell 3
constexpr COLORREF kNotInTable = RGB(1, 2, 3);

const std::filesystem::path kGoldenFolder = std::filesystem::path(__FILE__).parent_path() / "golden";

using ColorPopupTest = ColorPickTest;

// Opens a popup below the sink with the captions given; the system's popup has only "More Colors...".
CTestPopup* Open(CNotifySink& sink, COLORREF color, LPCWSTR defaultText = nullptr,
                 LPCWSTR customText = u"More Colors...")
{
    RECT r{};
    sink.GetWindowRect(&r);
    // The caller does not own the popup: it deletes itself when it closes. After an accept or a
    // cancel the pointer must not be used, which is why the tests copy the window handle
    // beforehand.
    return new CTestPopup(CPoint(r.left, r.bottom), color, &sink, defaultText, customText);
}

// The middle of a cell in the popup's client coordinates. At 96 dpi cell 20 is row 1, column 6, so
// it spans 110 to 128 across and 20 to 38 down, and its centre is (119, 29).
POINT CellCentre(CTestPopup* popup, int cell)
{
    RECT r{};
    popup->GetCellBounds(cell, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

TEST_F(ColorPopupTest, TheSystemsPopupMeasures256By215At96Dpi)
{
    // The height of the custom box follows from the caption, so another font would break the
    // numbers below; the test stops here in that case.
    ASSERT_EQ(CaptionHeight(u"More Colors..."), 15) << "the pinned message font";
    CTestPopup* popup = Open(sink, kPurple);
    ASSERT_NE(popup->GetSafeHwnd(), nullptr);
    RECT window = UiDriver::GetScreenRect(*popup);
    RECT button = UiDriver::GetScreenRect(sink);
    // The width is 14 cells of 18 plus a margin of 2 on each side, 256. Downwards the grid ends at
    // 2 + 10 * 18 = 182, the custom box runs from 184 to 211, and 4 more pixels make 215.
    EXPECT_EQ(CRect(window), CRect(button.left, button.bottom, button.left + 256, button.bottom + 215));
    EXPECT_EQ(popup->m_BoxSize, 18);
    EXPECT_EQ(popup->m_Margin, 2);
    RECT cell{};
    ASSERT_TRUE(popup->GetCellBounds(0, &cell));
    EXPECT_EQ(CRect(cell), CRect(2, 2, 20, 20));
    ASSERT_TRUE(popup->GetCellBounds(kLast, &cell));
    // Cell 139 is column 13 of row 9, which gives (236, 164) to (254, 182).
    EXPECT_EQ(CRect(cell), CRect(2 + 13 * 18, 2 + 9 * 18, 2 + 14 * 18, 2 + 10 * 18));
    EXPECT_FALSE(popup->GetCellBounds(140, &cell));
    EXPECT_EQ(CRect(popup->m_CustomBoxRect), CRect(2, 184, 254, 211));
    EXPECT_EQ(CWnd::GetCapture(), popup) << "the popup holds the mouse capture";
    EXPECT_EQ(::GetWindow(*popup, GW_OWNER), sink.GetSafeHwnd()) << "owned through the window it notifies";
    // Opening by itself sends nothing from the popup.
    EXPECT_TRUE(sink.log.empty());
}

TEST_F(ColorPopupTest, CellsFollowTheScreenDensity)
{
    struct Case {
        int dpi;
        int cell;
        int margin;
    };
    // The cell does not grow smoothly with the density: 18 * 100 / 96 would be 18.75 and 18 * 105
    // / 96 about 19.7, yet both stay at 18. At 120 dpi 22.5 and 2.5 round up to 23 and 3, and the
    // popup is 2 * 3 + 14 * 23 = 328 wide.
    for (Case c : {Case{96, 18, 2}, Case{100, 18, 2}, Case{105, 18, 2}, Case{120, 23, 3}}) {
        // Set before the popup opens, so that its layout is worked out at this density.
        AfxSetScreenDpi(c.dpi);
        CTestPopup* popup = Open(sink, kPurple);
        EXPECT_EQ(popup->m_BoxSize, c.cell) << c.dpi << " dpi";
        EXPECT_EQ(popup->m_Margin, c.margin) << c.dpi << " dpi";
        RECT window = UiDriver::GetScreenRect(*popup);
        EXPECT_EQ(window.right - window.left, 2 * c.margin + 14 * c.cell) << c.dpi << " dpi";
        ::SendMessageW(*popup, WM_KEYDOWN, VK_ESCAPE, 0);
    }
    AfxSetScreenDpi(96);
}

TEST_F(ColorPopupTest, APopupThatWouldLeaveTheScreenIsMovedOntoIt)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const RECT button = UiDriver::GetScreenRect(sink);
    // The popup is given only a point, so it needs the height of the window it notifies to get
    // clear of that window when it moves up.
    const int buttonHeight = button.bottom - button.top;
    struct Case {
        POINT at;
        POINT expected;
    };
    // At the sides the popup moves just far enough to fit. At the bottom it jumps above the button
    // instead of sliding over it: on a screen 600 high, opening at y 500 with a button 40 high
    // gives 500 - 215 - 40 = 245, so the popup ends at 460, where the button would begin.
    const Case cases[] = {
        {{screenWidth - 100, 100}, {screenWidth - 256, 100}},                         // right: shifted left
        {{-40, 100}, {0, 100}},                                                       // left: shifted right
        {{100, screenHeight - 100}, {100, screenHeight - 100 - 215 - buttonHeight}},  // bottom: above the button
    };
    for (const Case& c : cases) {
        // Built directly, because Open always places the popup at the sink's lower left corner.
        auto* popup = new CTestPopup(CPoint(c.at.x, c.at.y), kPurple, &sink, nullptr, u"More Colors...");
        RECT window = UiDriver::GetScreenRect(*popup);
        EXPECT_EQ(CPoint(window.left, window.top), CPoint(c.expected.x, c.expected.y))
            << "opened at " << c.at.x << "," << c.at.y;
        // The stored rectangle must be the one after the move, not the one first asked for.
        EXPECT_EQ(CRect(popup->m_WindowRect), CRect(window));
        ::SendMessageW(*popup, WM_KEYDOWN, VK_ESCAPE, 0);
    }
}

TEST_F(ColorPopupTest, TheInitialCellMatchesTheColourGiven)
{
    struct Case {
        COLORREF color;
        LPCWSTR defaultText;
        LPCWSTR customText;
        int expected;
    };
    // A colour found in the table selects its cell. CLR_DEFAULT selects the default box, but only
    // when there is one; without it, it counts as an unknown colour. An unknown colour falls to
    // the custom box, or to CELL_NONE when that box is missing too. The last case is purple with a
    // bit set in the top byte, which no longer equals the table's purple.
    const Case cases[] = {
        {kPurple, nullptr, u"More Colors...", 3},
        {RGB(0xFF, 0xF5, 0xEE), nullptr, u"More Colors...", kLast},             // Sea Shell
        {RGB(0x2F, 0x4F, 0x4F), nullptr, u"More Colors...", CELL_MORE_COLORS},  // the web's Dark Slate Gray
        {kNotInTable, nullptr, u"More Colors...", CELL_MORE_COLORS},
        {CLR_DEFAULT, nullptr, u"More Colors...", CELL_MORE_COLORS},
        {CLR_DEFAULT, u"Automatic", u"More Colors...", CELL_DEFAULT},
        {kNotInTable, u"Automatic", nullptr, CELL_NONE},
        {kPurple | 0x01000000, nullptr, nullptr, CELL_NONE},  // all 32 bits count
    };
    for (const Case& c : cases) {
        CTestPopup* popup = Open(sink, c.color, c.defaultText, c.customText);
        EXPECT_EQ(popup->m_InitialCell, c.expected) << "colour " << std::hex << c.color;
        // The initial cell is not highlighted; that waits for the first key or mouse move.
        EXPECT_EQ(popup->m_HotCell, CELL_NONE);
        ::SendMessageW(*popup, WM_KEYDOWN, VK_ESCAPE, 0);
    }
}

TEST_F(ColorPopupTest, ArrowKeysRunThroughTheBoxesAndTheGrid)
{
    enum Boxes { kCustomOnly, kBoth, kNone };
    struct Case {
        Boxes boxes;
        int from;  // CELL_NONE: nothing highlighted yet
        UINT key;
        int expected;
    };
    constexpr int C = CELL_MORE_COLORS;
    constexpr int D = CELL_DEFAULT;
    constexpr int N = CELL_NONE;
    // The boxes and the grid form a ring: default box, cells 0 to 139, custom box, and back to the
    // default box. Left and Right go one step, Up and Down go 14 cells inside the grid. Leaving
    // the grid leads to the next box from any column tried: Down from 130 would be 144, past 139,
    // so it lands on the custom box. With no boxes, cell 0 and cell 139 are neighbours. With
    // nothing highlighted, Right and Down start at the custom box if there is one, even when there
    // is a default box.
    const Case cases[] = {
        {kCustomOnly, N, VK_LEFT, C},
        {kCustomOnly, N, VK_UP, C},
        {kCustomOnly, N, VK_RIGHT, C},
        {kCustomOnly, N, VK_DOWN, C},
        {kCustomOnly, C, VK_LEFT, kLast},
        {kCustomOnly, C, VK_UP, kLast},
        {kCustomOnly, C, VK_RIGHT, 0},
        {kCustomOnly, C, VK_DOWN, 0},
        {kCustomOnly, 0, VK_LEFT, C},
        {kCustomOnly, 0, VK_UP, C},
        {kCustomOnly, 0, VK_RIGHT, 1},
        {kCustomOnly, 0, VK_DOWN, 14},
        {kCustomOnly, 13, VK_RIGHT, 14},
        {kCustomOnly, 13, VK_UP, C},
        {kCustomOnly, 14, VK_LEFT, 13},
        {kCustomOnly, 14, VK_UP, 0},
        {kCustomOnly, 75, VK_LEFT, 74},
        {kCustomOnly, 75, VK_DOWN, 89},
        {kCustomOnly, kLast, VK_RIGHT, C},
        {kCustomOnly, kLast, VK_DOWN, C},
        {kCustomOnly, kLast, VK_LEFT, 138},
        {kCustomOnly, kLast, VK_UP, 125},
        {kCustomOnly, 130, VK_DOWN, C},

        {kBoth, N, VK_LEFT, D},
        {kBoth, N, VK_UP, D},
        {kBoth, N, VK_RIGHT, C},
        {kBoth, N, VK_DOWN, C},
        {kBoth, D, VK_LEFT, C},
        {kBoth, D, VK_UP, C},
        {kBoth, D, VK_RIGHT, 0},
        {kBoth, D, VK_DOWN, 0},
        {kBoth, C, VK_LEFT, kLast},
        {kBoth, C, VK_UP, kLast},
        {kBoth, C, VK_RIGHT, D},
        {kBoth, C, VK_DOWN, D},
        {kBoth, 0, VK_LEFT, D},
        {kBoth, 5, VK_UP, D},
        {kBoth, kLast, VK_RIGHT, C},
        {kBoth, kLast, VK_DOWN, C},

        {kNone, N, VK_LEFT, kLast},
        {kNone, N, VK_UP, kLast},
        {kNone, N, VK_RIGHT, 0},
        {kNone, N, VK_DOWN, 0},
        {kNone, 0, VK_LEFT, kLast},
        {kNone, 0, VK_UP, kLast},
        {kNone, kLast, VK_RIGHT, 0},
        {kNone, kLast, VK_DOWN, 0},
        {kNone, 20, VK_UP, 6},
        {kNone, 20, VK_DOWN, 34},
    };
    for (const Case& c : cases) {
        LPCWSTR defaultText = c.boxes == kBoth ? u"Automatic" : nullptr;
        LPCWSTR customText = c.boxes == kNone ? nullptr : u"More Colors...";
        // The initial colour is not in the table, so a report from the custom box cannot be
        // mistaken for one from a cell.
        CTestPopup* popup = Open(sink, kNotInTable, defaultText, customText);
        if (c.from != N) {
            popup->SelectCell(c.from);
        }
        // SelectCell reports a change as well; clearing the log leaves just the message caused by
        // the key.
        sink.log.clear();
        ::SendMessageW(*popup, WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(popup->m_HotCell, c.expected) << "boxes " << c.boxes << ", from " << c.from << ", key " << c.key;
        // A cell reports its table colour, the default box CLR_DEFAULT and the custom box the
        // initial colour. Telling cells from boxes this way needs the box constants to be
        // negative.
        const COLORREF reported = c.expected >= 0   ? g_ColorTable[c.expected].color
                                  : c.expected == D ? CLR_DEFAULT
                                                    : kNotInTable;
        EXPECT_EQ(sink.log, (std::vector<Notification>{{WM_COLORPICK_CHANGE, reported}}))
            << "boxes " << c.boxes << ", from " << c.from << ", key " << c.key;
        ::SendMessageW(*popup, WM_KEYDOWN, VK_ESCAPE, 0);
    }
}

TEST_F(ColorPopupTest, OtherKeysReportNothingAndKeepThePopupOpen)
{
    CTestPopup* popup = Open(sink, kPurple);
    for (UINT key : {UINT('A'), UINT(VK_TAB), UINT(VK_HOME)}) {
        ::SendMessageW(*popup, WM_KEYDOWN, key, 0);
    }
    EXPECT_TRUE(sink.log.empty());
    EXPECT_EQ(popup->m_HotCell, CELL_NONE);
    ::SendMessageW(*popup, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(ColorPopupTest, EnterOrSpaceBeforeAnyHighlightAcceptsTheInitialColour)
{
    for (UINT key : {VK_RETURN, VK_SPACE}) {
        sink.log.clear();
        CTestPopup* popup = Open(sink, kPurple);
        // Taken now, because the popup object is gone once the key has been handled.
        HWND hwnd = *popup;
        UiDriver::PressKey(key);
        // No change comes first, since nothing was highlighted; the colour accepted is the one the
        // popup was opened with.
        EXPECT_EQ(sink.log, (std::vector<Notification>{{WM_COLORPICK_ACCEPT, kPurple}})) << "key " << key;
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_EQ(CTestPopup::live, 0) << "the popup deleted itself";
    }
}

TEST_F(ColorPopupTest, TheDefaultBoxReportsTheDefaultColour)
{
    CTestPopup* popup = Open(sink, kPurple, u"Automatic");
    // A point 12 pixels in and 7 pixels down from the corner of the box, clear of its border.
    UiDriver::MoveMouse(*popup, {popup->m_DefaultBoxRect.left + 10 + 2, popup->m_DefaultBoxRect.top + 5 + 2});
    EXPECT_EQ(popup->m_HotCell, CELL_DEFAULT);
    UiDriver::PressKey(VK_RETURN);
    EXPECT_EQ(sink.log,
              (std::vector<Notification>{{WM_COLORPICK_CHANGE, CLR_DEFAULT}, {WM_COLORPICK_ACCEPT, CLR_DEFAULT}}));
    // Pins the value itself, since this is what the notified window receives in wParam.
    EXPECT_EQ(CLR_DEFAULT, 0xFF000000u);
}

TEST_F(ColorPopupTest, MovingHighlightsTheCellUnderThePointerAndAReleaseInsideAcceptsIt)
{
    CTestPopup* popup = Open(sink, kPurple);
    HWND hwnd = *popup;
    UiDriver::MoveMouse(hwnd, CellCentre(popup, 20));
    // A second move within the same cell must not report again; the log below holds cell 20 just
    // once.
    UiDriver::MoveMouse(hwnd, CellCentre(popup, 20));
    EXPECT_EQ(popup->m_HotCell, 20);
    UiDriver::MoveMouse(hwnd, {1, 1});  // the margin counts as the first cell
    EXPECT_EQ(popup->m_HotCell, 0);
    UiDriver::MoveMouse(hwnd, CellCentre(popup, 41));
    // The custom box ends at y 211, so this point lies in the window but on no cell or box. The
    // highlight stays on cell 41, and the release accepts that.
    UiDriver::Click(hwnd, {2, 212});  // on the bottom margin, below the custom box
    EXPECT_EQ(sink.log, (std::vector<Notification>{{WM_COLORPICK_CHANGE, g_ColorTable[20].color},
                                                   {WM_COLORPICK_CHANGE, g_ColorTable[0].color},
                                                   {WM_COLORPICK_CHANGE, g_ColorTable[41].color},
                                                   {WM_COLORPICK_ACCEPT, g_ColorTable[41].color}}));
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(ColorPopupTest, EscapeAReleaseOutsideAndDeactivationCancelWithTheInitialColour)
{
    using Cancel = void (*)(HWND popup, HWND sinkWindow);
    const Cancel ways[] = {
        [](HWND, HWND) { UiDriver::PressKey(VK_ESCAPE); },
        [](HWND, HWND sinkWindow) {
            // The popup holds the capture, so a click aimed at the sink reaches it as a release
            // outside its own window.
            UiDriver::Click(sinkWindow, {5, 5});
        },
        [](HWND, HWND) { UiDriver::ActivateApp(FALSE); },
    };
    for (size_t i = 0; i < std::size(ways); ++i) {
        // The last way leaves the application inactive, so each round starts by activating it.
        UiDriver::ActivateApp(TRUE);
        sink.log.clear();
        CTestPopup* popup = Open(sink, kPurple);
        HWND hwnd = *popup;
        // Highlights a cell of another colour, so that the cancel has to go back to purple and not
        // report what was browsed last.
        popup->SelectCell(50);
        ways[i](hwnd, sink);
        EXPECT_EQ(sink.log, (std::vector<Notification>{{WM_COLORPICK_CHANGE, g_ColorTable[50].color},
                                                       {WM_COLORPICK_CANCEL, kPurple}}))
            << "way " << i;
        EXPECT_FALSE(::IsWindow(hwnd)) << "way " << i;
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << "way " << i;
    }
    UiDriver::ActivateApp(TRUE);
}

TEST_F(ColorPopupTest, TheCustomBoxRunsTheColourDialogFromTheInitialColour)
{
    struct Case {
        bool ok;
        std::vector<Notification> expected;
    };
    const COLORREF chosen = CColorDialog::BasicColor(5);
    // The change comes from moving onto the custom box, which reports the initial colour. OK then
    // accepts the dialog's colour with no change before it; Cancel in the dialog cancels the popup
    // too.
    const Case cases[] = {
        {true, {{WM_COLORPICK_CHANGE, kPurple}, {WM_COLORPICK_ACCEPT, chosen}}},
        {false, {{WM_COLORPICK_CHANGE, kPurple}, {WM_COLORPICK_CANCEL, kPurple}}},
    };
    for (const Case& c : cases) {
        sink.log.clear();
        CTestPopup* popup = Open(sink, kPurple);
        HWND hwnd = *popup;
        COLORREF startColor = 0;
        DWORD flags = 0;
        bool ran = false;
        // Has to be set up before Enter is pressed: the dialog is modal, so PressKey returns only
        // after the dialog has closed. A failed ASSERT in here leaves just the lambda, and the
        // flag set after it tells the test.
        UiDriver::OnNextModal([&](CWnd* wnd) {
            auto* dialog = dynamic_cast<CColorDialog*>(wnd);
            ASSERT_NE(dialog, nullptr);
            ran = true;
            // Read before the click below picks another colour, so it shows what the popup handed
            // to the dialog.
            startColor = dialog->GetColor();
            flags = dialog->m_cc.Flags;
            UiDriver::Click(UiDriver::FindControl(*wnd, CColorDialog::kBasicFirst + 5));
            UiDriver::PressButton(*wnd, c.ok ? IDOK : IDCANCEL);
        });
        // Inside the custom box, which spans (2, 184) to (254, 211).
        UiDriver::MoveMouse(hwnd, {20, 195});
        ASSERT_EQ(popup->m_HotCell, CELL_MORE_COLORS);
        UiDriver::PressKey(VK_RETURN);
        ASSERT_TRUE(ran) << "the colour dialog did not open";
        EXPECT_EQ(startColor, kPurple);
        EXPECT_EQ(flags & (CC_FULLOPEN | CC_ANYCOLOR), static_cast<DWORD>(CC_FULLOPEN | CC_ANYCOLOR));
        EXPECT_EQ(sink.log, c.expected) << (c.ok ? "OK" : "Cancel");
        EXPECT_FALSE(::IsWindow(hwnd));
    }
}

// The popup is deactivated while its own modal dialog is still running. It reports the cancel at
// once but keeps its window until the dialog returns, and then the dialog's result is reported as
// usual. A window that listens to a popup must therefore be ready for an accept after a cancel.
TEST_F(ColorPopupTest, DeactivationDuringTheColourDialogCancelsFirstThenTheDialogsOutcomeFollows)
{
    CTestPopup* popup = Open(sink, kPurple);
    HWND hwnd = *popup;
    bool stillOpen = false;
    bool ran = false;
    HWND captureDuringDialog = nullptr;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        ran = true;
        // Moves over the popup while the dialog is open. The log below has no change in it, so the
        // popup must ignore this move.
        UiDriver::MoveMouse(hwnd, {30, 30});
        UiDriver::Click(UiDriver::FindControl(*wnd, CColorDialog::kBasicFirst + 2));
        captureDuringDialog = ::GetCapture();
        UiDriver::ActivateApp(FALSE);
        // Noted while the dialog is still up, because by the time PressKey returns the popup is
        // gone.
        stillOpen = ::IsWindow(hwnd) != FALSE;
        UiDriver::ActivateApp(TRUE);
        // Differs from the colour clicked before the deactivation, so the accept shows that the
        // dialog went on working and that its last choice counts.
        UiDriver::Click(UiDriver::FindControl(*wnd, CColorDialog::kBasicFirst + 7));
        UiDriver::PressButton(*wnd, IDOK);
    });
    popup->SelectCell(CELL_MORE_COLORS);
    // Drops the change SelectCell has just reported, so the log holds only what follows Enter.
    sink.log.clear();
    UiDriver::PressKey(VK_RETURN);
    ASSERT_TRUE(ran) << "the colour dialog did not open";
    EXPECT_TRUE(stillOpen) << "the popup stays while the dialog runs";
    EXPECT_NE(captureDuringDialog, hwnd) << "the popup leaves the mouse to the dialog";
    EXPECT_EQ(sink.log, (std::vector<Notification>{{WM_COLORPICK_CANCEL, kPurple},
                                                   {WM_COLORPICK_ACCEPT, CColorDialog::BasicColor(7)}}));
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(CTestPopup::live, 0);
}

TEST_F(ColorPopupTest, EachCellShowsItsColoursNameAsATooltip)
{
    CTestPopup* popup = Open(sink, kPurple);
    // The tooltip control is a top-level window of its own, so it is found by its class and not
    // among the popup's children.
    HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASS, nullptr);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 140) << "one tool per cell, none for the box";
    // The two ends of the grid, a cell within the first row and the start of the second row.
    for (int cell : {0, 3, 14, kLast}) {
        UiDriver::MoveMouse(*popup, CellCentre(popup, cell));
        UiDriver::Wait(500);  // the hover delay
        EXPECT_TRUE(UiDriver::IsVisible(tip)) << "cell " << cell;
        EXPECT_EQ(UiDriver::GetText(tip), CString(g_ColorTable[cell].name)) << "cell " << cell;
    }
    ::SendMessageW(*popup, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(::IsWindow(tip)) << "the tooltip control goes with the popup";
}

TEST_F(ColorPopupTest, NothingIsLeftOnceThePopupCloses)
{
    // Both counts are taken before the popup opens, so the windows and objects of the fixture
    // itself cancel out.
    const int windowsBefore = TopLevelWindowCount();
    const int objectsBefore = AfxLiveGdiObjectCount();
    CTestPopup* popup = Open(sink, kPurple, u"Automatic");
    UiDriver::MoveMouse(*popup, CellCentre(popup, 30));
    // Paints with a cell highlighted and both boxes present, so that the drawing objects have been
    // in use before the counts are compared.
    popup->RedrawWindow();
    UiDriver::PressKey(VK_ESCAPE);
    EXPECT_EQ(CTestPopup::live, 0);
    EXPECT_EQ(TopLevelWindowCount(), windowsBefore);
    EXPECT_EQ(AfxLiveGdiObjectCount(), objectsBefore) << "font, palette, brushes and pens are deleted";
}

TEST_F(ColorPopupTest, TheOpenPopupLooksAsItShould)
{
    CTestPopup* popup = Open(sink, kPurple);
    // Sets the highlight without the mouse, so the picture does not depend on where the pointer
    // is.
    popup->SelectCell(20);
    ExpectWindowMatchesGolden(*popup, "color-popup", kGoldenFolder);
    popup->SelectCell(CELL_MORE_COLORS);
    ExpectWindowMatchesGolden(*popup, "color-popup-custom", kGoldenFolder);
    // Opened with CLR_DEFAULT, so the default box is the initial cell and nothing is highlighted.
    // A popup still open at the end goes with the sink, its owner, in TearDown.
    CTestPopup* both = Open(sink, CLR_DEFAULT, u"Automatic");
    ExpectWindowMatchesGolden(*both, "color-popup-default", kGoldenFolder);
}

TEST_F(ColorPopupTest, ThePaletteHoldsTheTablesColoursAndTheTableKeepsItsOwnValues)
{
    CTestPopup* popup = Open(sink, kPurple);
    PALETTEENTRY entries[kColorCount + 1]{};
    ASSERT_EQ(popup->m_Palette.GetEntryCount(), kColorCount);
    ASSERT_EQ(popup->m_Palette.GetPaletteEntries(0, kColorCount, entries), static_cast<UINT>(kColorCount));
    // The entries must be in table order, so that a cell's number is also its palette index.
    for (int i = 0; i < kColorCount; ++i) {
        EXPECT_EQ(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue), g_ColorTable[i].color) << "entry " << i;
        EXPECT_EQ(entries[i].peFlags, 0) << "entry " << i;
    }
    ::SendMessageW(*popup, WM_KEYDOWN, VK_ESCAPE, 0);

    struct Named {
        int cell;
        const char16_t* name;
        COLORREF color;
    };
    // The first three differ from the web colours of the same names, which are 2F4F4F, FF00FF and
    // 00FFFF; they must not be corrected to those. The other two pin the ends of the table.
    const Named odd[] = {{14, u"Dark Slate Gray", RGB(0x4F, 0x4F, 0x4F)},
                         {40, u"Fuchsia", RGB(0xFE, 0x00, 0xFE)},
                         {123, u"Aqua", RGB(0x00, 0xFE, 0xFE)},
                         {0, u"Black", RGB(0, 0, 0)},
                         {kLast, u"Sea Shell", RGB(0xFF, 0xF5, 0xEE)}};
    for (const Named& n : odd) {
        EXPECT_EQ(CString(g_ColorTable[n.cell].name), CString(n.name)) << "cell " << n.cell;
        EXPECT_EQ(g_ColorTable[n.cell].color, n.color) << "cell " << n.cell;
    }
    std::vector<COLORREF> colors;
    for (const ColorTableEntry& e : g_ColorTable) {
        colors.push_back(e.color);
    }
    // Sorting brings equal colours next to each other, where adjacent_find would see them. With a
    // duplicate, a colour would no longer belong to a single cell, and the initial cell would be
    // ambiguous.
    std::sort(colors.begin(), colors.end());
    EXPECT_EQ(std::adjacent_find(colors.begin(), colors.end()), colors.end()) << "the colours are pairwise distinct";
}
