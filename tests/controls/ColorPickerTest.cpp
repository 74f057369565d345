// The colour button: its size and arrow, the swatch, the notifications to its parent in their
// order, data exchange, and its picture in the classic and the themed look.
#include "ColorPickTestSupport.h"
#include "TestPrinters.h"
#include "ThrowsInvalidArg.h"
#include "controls/CColorPicker.h"

#include "base/CRect.h"
#include "gdi/CDC.h"
#include "win/afx/CDataExchange.h"
#include "win/afx/CDialog.h"
#include "win/comctl/UxTheme.h"
#include "win/testing/UiDriver.h"
#include "win/testing/WindowSnapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

constexpr int IDC_SWATCH = 153;
constexpr int IDC_PLAIN = 154;
constexpr COLORREF kPurple = RGB(0x80, 0x00, 0x80);  // cell 3
constexpr COLORREF kBlack = RGB(0, 0, 0);            // cell 0
constexpr int kArrow = 16;                           // the larger of 5 edges and the thumb size
constexpr int kEdge = 2;

const std::filesystem::path kGoldenFolder = std::filesystem::path(__FILE__).parent_path() / "golden";

// Positions and sizes are in dialog units, so the tests measure the buttons in pixels at run time.
// The first item becomes the colour button through DDX_Control; the second stays an ordinary
// button, for the exchange that must fail.
const DLGITEMDATA kItems[] = {
    {WC_BUTTON, u"", IDC_SWATCH, 7, 7, 60, 30, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, nullptr, 0},
    {WC_BUTTON, u"Plain", IDC_PLAIN, 7, 40, 60, 14, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, nullptr, 0},
};
const DLGTEMPLATEDATA kTemplate = {DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                   0,
                                   20,
                                   20,
                                   160,
                                   60,
                                   u"Colour",
                                   8,
                                   u"Arial",
                                   kItems,
                                   static_cast<int>(std::size(kItems))};

// Counts its paints.
class CCountingPicker : public CColorPicker {
public:
    int drawn = 0;
    using CColorPicker::m_ArrowRect;
    using CColorPicker::m_BkColor;
    using CColorPicker::m_PopupOpen;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        ++drawn;
        CColorPicker::DrawItem(lpDrawItemStruct);
    }
};

// A dialog holding a colour button, exchanging its colour, and logging what the button sends.
class CPickerDlg : public CDialog {
public:
    CCountingPicker m_Swatch;
    COLORREF m_Color = kPurple;
    std::vector<Notification> log;
    std::vector<LPARAM> ids;
    int clicks = 0;  // BN_CLICKED from the colour button, through the message map
    // Points the colour exchange at the plain button, which makes UpdateData throw.
    bool exchangePlain = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Attaches m_Swatch to the dialog item on the first exchange. It has to come before the
        // colour exchange, which rejects a control that is no colour button.
        DDX_Control(pDX, IDC_SWATCH, m_Swatch);
        DDX_PickedColor(pDX, exchangePlain ? IDC_PLAIN : IDC_SWATCH, m_Color);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Colour messages are logged and end here; the rest, BN_CLICKED among them, goes on to the
        // message map.
        if (message >= WM_COLORPICK_CHANGE && message <= WM_COLORPICK_CANCEL) {
            log.push_back({message, static_cast<COLORREF>(wParam)});
            ids.push_back(lParam);
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
    void OnSwatchClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPickerDlg, CDialog)
ON_BN_CLICKED(IDC_SWATCH, &CPickerDlg::OnSwatchClicked)
END_MESSAGE_MAP()

CRect RectInParent(HWND child)
{
    // The rectangle is mapped as two points, its top-left and its bottom-right corner, from the
    // screen to the parent's client area.
    RECT r = UiDriver::GetScreenRect(child);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<LPPOINT>(&r), 2);
    return CRect(r);
}

COLORREF PixelOf(HWND hwnd, POINT at)
{
    // The snapshot belongs to this function. It has to be selected out of the DC again before it
    // can be deleted, and the colour is read while it is still selected.
    HBITMAP picture = AfxSnapshotWindow(hwnd);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, picture);
    COLORREF color = GetPixel(dc, at.x, at.y);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(picture);
    return color;
}

class ColorPickerTest : public ColorPickTest {
protected:
    void SetUp() override
    {
        ColorPickTest::SetUp();
        // Creating the dialog runs the first data exchange, so each test starts with the swatch
        // holding kPurple from m_Color.
        ASSERT_TRUE(dlg.CreateIndirect(&kTemplate, nullptr));
        UiDriver::Pump();
    }
    void TearDown() override
    {
        // The dialog goes first, while the sink still exists, and then the theme setting returns
        // to the classic look for the next test.
        dlg.DestroyWindow();
        SetThemeAppProperties(0);
        ColorPickTest::TearDown();
    }
    HWND Swatch() const { return dlg.m_Swatch.GetSafeHwnd(); }
    CPickerDlg dlg;
};

}  // namespace

TEST_F(ColorPickerTest, ButtonsTakeTheArrowsHeightAndGrowOnlyWhenTooNarrow)
{
    struct Case {
        CRect before;
        CRect after;
    };
    // The height becomes 16 + 2 * 2 = 20 whether the button was taller or shorter. The least width
    // is 2 * (16 + 2) = 36: a button 20 wide grows to 36, one 100 wide keeps its width, and one of
    // exactly 36 by 20 stays as it is. The top-left corner does not move.
    const Case cases[] = {
        {CRect(10, 10, 30, 60), CRect(10, 10, 10 + 2 * (kArrow + kEdge), 10 + kArrow + 2 * kEdge)},
        {CRect(5, 40, 105, 45), CRect(5, 40, 105, 40 + kArrow + 2 * kEdge)},
        {CRect(0, 0, 36, 20), CRect(0, 0, 36, 20)},
    };
    for (const Case& c : cases) {
        // A button can reach the control in two ways, by subclassing an existing window or by
        // Create, and both must give the same size and style.
        for (bool subclass : {true, false}) {
            auto picker = std::make_unique<CColorPicker>();
            if (subclass) {
                HWND button = CreateWindowExW(0, WC_BUTTON, u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, c.before.left,
                                              c.before.top, c.before.Width(), c.before.Height(), dlg, nullptr, nullptr,
                                              nullptr);
                ASSERT_TRUE(picker->SubclassWindow(button));
            } else {
                ASSERT_TRUE(picker->Create(u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, c.before, &dlg, 300));
            }
            EXPECT_EQ(RectInParent(*picker), c.after) << (subclass ? "subclassed " : "created ") << c.before.Width();
            // Both buttons were made with BS_PUSHBUTTON, so the owner-draw type can only come from
            // the control itself.
            EXPECT_EQ(picker->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
            picker->DestroyWindow();
        }
    }
    const CRect swatch = RectInParent(Swatch());
    // The arrow sits at the right, 16 wide, and keeps 2 pixels clear of the right, top and bottom
    // edges.
    EXPECT_EQ(CRect(dlg.m_Swatch.m_ArrowRect),
              CRect(swatch.Width() - kArrow - kEdge, kEdge, swatch.Width() - kEdge, swatch.Height() - kEdge));
}

TEST_F(ColorPickerTest, TheSwatchShowsTheBackgroundColourOrTheButtonFace)
{
    struct Case {
        COLORREF color;
        bool enabled;
        COLORREF shown;
    };
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // CLR_DEFAULT stands for no colour of its own and shows the button face. A disabled button
    // shows the face as well, even though it holds purple.
    const Case cases[] = {
        {kPurple, true, kPurple},
        {RGB(0x12, 0x34, 0x56), true, RGB(0x12, 0x34, 0x56)},
        {CLR_DEFAULT, true, face},
        {kPurple, false, face},
    };
    const CRect swatch = RectInParent(Swatch());
    // The middle of what remains to the left of the arrow, so the pixel read belongs to the
    // swatch.
    const POINT inside{(swatch.Width() - kArrow) / 2, swatch.Height() / 2};
    for (const Case& c : cases) {
        dlg.m_Swatch.EnableWindow(c.enabled);
        dlg.m_Swatch.SetColor(c.color);
        EXPECT_EQ(PixelOf(Swatch(), inside), c.shown) << std::hex << c.color << (c.enabled ? "" : " disabled");
    }
}

TEST_F(ColorPickerTest, AcceptingTellsTheParentCloseAcceptAndTheChange)
{
    UiDriver::Click(Swatch());
    EXPECT_EQ(dlg.log, (std::vector<Notification>{{WM_COLORPICK_OPEN, kPurple}}));
    EXPECT_EQ(dlg.clicks, 0) << "the click ends at the button";
    EXPECT_TRUE(dlg.m_Swatch.m_PopupOpen);
    EXPECT_EQ(CTestPopup::live, 0) << "the button's popup is not a test popup";
    // The button gives no access to its popup, so the window is found through the mouse capture it
    // holds.
    HWND popup = CWnd::GetCapture() != nullptr ? CWnd::GetCapture()->GetSafeHwnd() : nullptr;
    ASSERT_NE(popup, nullptr) << "the popup holds the capture";
    RECT below = UiDriver::GetScreenRect(popup);
    RECT button = UiDriver::GetScreenRect(Swatch());
    EXPECT_EQ(CPoint(below.left, below.top), CPoint(button.left, button.bottom)) << "the popup opens below the button";

    UiDriver::PressKey(VK_DOWN);  // the custom box
    UiDriver::PressKey(VK_DOWN);  // cell 0
    EXPECT_EQ(dlg.m_Swatch.GetColor(), kPurple) << "the swatch does not follow the browsing";
    UiDriver::PressKey(VK_RETURN);
    // The first two changes come from browsing: the custom box has no colour of its own and
    // reports the initial purple, then cell 0 reports black. The last change comes from the button
    // after the popup has closed, because black differs from the purple it held.
    EXPECT_EQ(dlg.log, (std::vector<Notification>{{WM_COLORPICK_OPEN, kPurple},
                                                  {WM_COLORPICK_CHANGE, kPurple},
                                                  {WM_COLORPICK_CHANGE, kBlack},
                                                  {WM_COLORPICK_CLOSE, kBlack},
                                                  {WM_COLORPICK_ACCEPT, kBlack},
                                                  {WM_COLORPICK_CHANGE, kBlack}}));
    // Every one of the six messages names the button by its control id in lParam.
    EXPECT_EQ(dlg.ids, std::vector<LPARAM>(6, IDC_SWATCH));
    EXPECT_EQ(dlg.m_Swatch.GetColor(), kBlack);
    EXPECT_FALSE(dlg.m_Swatch.m_PopupOpen);
    EXPECT_FALSE(::IsWindow(popup));

    // This time nothing is browsed and the popup opens on black, so Enter hands back the colour
    // the button already holds.
    dlg.log.clear();
    UiDriver::Click(Swatch());
    UiDriver::PressKey(VK_RETURN);
    EXPECT_EQ(dlg.log, (std::vector<Notification>{
                           {WM_COLORPICK_OPEN, kBlack}, {WM_COLORPICK_CLOSE, kBlack}, {WM_COLORPICK_ACCEPT, kBlack}}))
        << "accepting the colour the button holds reports no change";
}

TEST_F(ColorPickerTest, CancellingRestoresAndReportsTheColourFromBefore)
{
    UiDriver::Click(Swatch());
    UiDriver::PressKey(VK_DOWN);
    UiDriver::PressKey(VK_DOWN);
    UiDriver::PressKey(VK_ESCAPE);
    // After the browsing, close and cancel both carry purple again. No change follows them, since
    // the button never gave up its colour.
    EXPECT_EQ(dlg.log, (std::vector<Notification>{{WM_COLORPICK_OPEN, kPurple},
                                                  {WM_COLORPICK_CHANGE, kPurple},
                                                  {WM_COLORPICK_CHANGE, kBlack},
                                                  {WM_COLORPICK_CLOSE, kPurple},
                                                  {WM_COLORPICK_CANCEL, kPurple}}));
    EXPECT_EQ(dlg.m_Swatch.GetColor(), kPurple);
    EXPECT_FALSE(dlg.m_Swatch.m_PopupOpen);
    EXPECT_EQ(dlg.clicks, 0);
    EXPECT_EQ(TopLevelWindowCount(), 2) << "only the sink and the dialog are left";
}

TEST_F(ColorPickerTest, LoadingRepaintsAtOnceAndSavingReturnsTheLastColour)
{
    dlg.m_Color = RGB(0x20, 0x40, 0x60);
    // No messages are pumped between here and the check, so the one extra paint must happen inside
    // UpdateData itself.
    const int drawnBefore = dlg.m_Swatch.drawn;
    dlg.UpdateData(FALSE);
    EXPECT_EQ(dlg.m_Swatch.drawn, drawnBefore + 1) << "painted before the loading returns";
    EXPECT_EQ(dlg.m_Swatch.GetColor(), RGB(0x20, 0x40, 0x60));

    UiDriver::Click(Swatch());
    UiDriver::PressKey(VK_DOWN);
    UiDriver::PressKey(VK_DOWN);
    UiDriver::PressKey(VK_RETURN);
    // A value the button does not hold, so the check passes only if saving really overwrites the
    // member.
    dlg.m_Color = 0x123456;
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.m_Color, kBlack);

    dlg.exchangePlain = true;
    EXPECT_TRUE(ThrowsInvalidArg([&] { dlg.UpdateData(TRUE); })) << "a control that is no colour button";
}

TEST_F(ColorPickerTest, TheButtonIsCreatedDynamicallyByName)
{
    const CRuntimeClass* runtime = RUNTIME_CLASS(CColorPicker);
    EXPECT_STREQ(runtime->m_lpszClassName, "CColorPicker");
    EXPECT_EQ(runtime->m_pBaseClass, RUNTIME_CLASS(CButton));
    // 0xFFFF is the schema number MFC gives a class that can be created dynamically but is not
    // serialized.
    EXPECT_EQ(runtime->m_wSchema, 0xFFFFu);
    std::unique_ptr<CObject> made(runtime->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CColorPicker)));
    // The object has no window yet; before any SetColor it answers with the button face colour.
    EXPECT_EQ(static_cast<CColorPicker*>(made.get())->GetColor(), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ColorPickerTest, BothLooksDrawTheArrowPressedWhileThePopupIsOpen)
{
    struct Look {
        DWORD themeProperties;
        const char* name;
    };
    // The value 0 allows no themed controls and gives the classic look; STAP_ALLOW_CONTROLS lets
    // the theme draw the button.
    for (const Look& look : {Look{0, "color-button-classic"}, Look{STAP_ALLOW_CONTROLS, "color-button-themed"}}) {
        SetThemeAppProperties(look.themeProperties);
        // Focus and colour are set anew in each round, so both looks are photographed in the same
        // state.
        dlg.m_Swatch.SetFocus();
        dlg.m_Swatch.SetColor(kPurple);
        ExpectWindowMatchesGolden(Swatch(), look.name, kGoldenFolder);
        UiDriver::Click(Swatch());
        // Repaints at once, so that the picture shows the arrow as it is while the popup is open.
        dlg.m_Swatch.RedrawWindow();
        ExpectWindowMatchesGolden(Swatch(), std::string(look.name) + "-open", kGoldenFolder);
        // Escape closes the popup and keeps purple, so the disabled picture is taken with no popup
        // open.
        UiDriver::PressKey(VK_ESCAPE);
        dlg.m_Swatch.EnableWindow(FALSE);
        ExpectWindowMatchesGolden(Swatch(), std::string(look.name) + "-disabled", kGoldenFolder);
        dlg.m_Swatch.EnableWindow(TRUE);
        EXPECT_LE(AfxOpenThemeCount(), 1) << "the theme is opened once and kept";
    }
    dlg.DestroyWindow();
}

TEST_F(ColorPickerTest, ClosingTheDialogTakesAnOpenPopupWithIt)
{
    UiDriver::Click(Swatch());
    // The handle is kept because it is the only thing left to ask about once the dialog is gone.
    HWND popup = CWnd::GetCapture() != nullptr ? CWnd::GetCapture()->GetSafeHwnd() : nullptr;
    ASSERT_NE(popup, nullptr);
    // TearDown calls DestroyWindow again; MFC just returns FALSE when no window is attached.
    dlg.DestroyWindow();
    UiDriver::Pump();
    EXPECT_FALSE(::IsWindow(popup));
    EXPECT_EQ(TopLevelWindowCount(), 1) << "only the sink is left";
}
