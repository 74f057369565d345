// The resizable dialog base: its records, proportional groups, the size grip, the minimum track
// size, the size states, and malformed maps.
#include "SampleDialogs.h"
#include "TestPrinters.h"
#include "ThrowsInvalidArg.h"
#include "controls/CDialogResize.h"

#include "base/CRect.h"
#include "win/testing/UiDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Creates small dialogs from in-memory templates, resizes them and compares the control rectangles
// with values worked out by hand. A test hands CTestResizeDlg a resize map and starting
// rectangles; creating the window runs OnInitDialog, which places the controls and then calls
// InitResizing, so the recorded rectangles are the placed ones. Grow, a frame drag or ShowWindow
// then changes the size, and ControlRect reads back the layout in client pixels. The malformed-map
// test holds InitResizing back and calls it itself, to catch what it throws.
enum TestControl {
    IDC_A = 101,
    IDC_B,
    IDC_C,
    IDC_D,
    IDC_E,
    IDC_F,
    IDC_MISSING = 199,
    // Equal to the ID that the base gives its own grip record, so a control carrying it counts as
    // a grip already present.
    IDC_FOREIGN_GRIP = 0xE801,
};

constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
// Neither WS_THICKFRAME nor WS_CLIPCHILDREN is here, so the style check after InitResizing proves
// that the call added them.
constexpr DWORD kDialogStyle = DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX |
                               WS_VISIBLE;

const DLGITEMDATA kItems[] = {
    {WC_BUTTON, u"A", IDC_A, 4, 4, 20, 10, kButtonStyle, 0, nullptr, 0},
    {WC_BUTTON, u"B", IDC_B, 4, 4, 20, 10, kButtonStyle, 0, nullptr, 0},
    {WC_BUTTON, u"C", IDC_C, 4, 4, 20, 10, kButtonStyle, 0, nullptr, 0},
    {WC_BUTTON, u"D", IDC_D, 4, 4, 20, 10, kButtonStyle, 0, nullptr, 0},
    {WC_BUTTON, u"E", IDC_E, 4, 4, 20, 10, kButtonStyle, 0, nullptr, 0},
    {WC_BUTTON, u"F", IDC_F, 4, 4, 20, 10, kButtonStyle, 0, nullptr, 0},
};
const DLGTEMPLATEDATA kTemplate = {
    kDialogStyle, 0, 10, 10, 300, 200, u"Resizable", 8, u"Arial", kItems, static_cast<int>(std::size(kItems))};

const DLGITEMDATA kItemsWithGrip[] = {
    {WC_BUTTON, u"A", IDC_A, 4, 4, 20, 10, kButtonStyle, 0, nullptr, 0},
    {WC_STATIC, u"", IDC_FOREIGN_GRIP, 200, 150, 10, 10, WS_CHILD | WS_VISIBLE, 0, nullptr, 0},
};
const DLGTEMPLATEDATA kTemplateWithGrip = {kDialogStyle,
                                           0,
                                           10,
                                           10,
                                           300,
                                           200,
                                           u"Resizable",
                                           8,
                                           u"Arial",
                                           kItemsWithGrip,
                                           static_cast<int>(std::size(kItemsWithGrip))};

// Group markers carry -1 in place of a control ID, as the end entry does, so only the flags tell
// them apart.
constexpr ResizeMapEntry kBeginGroup{-1, RESIZE_BEGIN_GROUP};
constexpr ResizeMapEntry kEndGroup{-1, RESIZE_END_GROUP};
// A map that is not empty must finish with this entry, because GetResizeMap passes a bare pointer
// without a length.
constexpr ResizeMapEntry kEnd{-1, 0};

// A resizable dialog with the map and the control rectangles (client pixels) that a test gives;
// the controls are placed there before the records are made.
class CTestResizeDlg : public CDialogResize {
public:
    // The map is kept in a member because GetResizeMap hands out a pointer into it. Template ID 0
    // is enough, since the tests create the window with CreateIndirect. Pass false for
    // initResizing to leave that call to the test.
    CTestResizeDlg(std::vector<ResizeMapEntry> map, std::map<int, CRect> placement, bool initResizing = true)
        : CDialogResize(0), m_map(std::move(map)), m_placement(std::move(placement)), m_initResizing(initResizing)
    {}

    using CDialogResize::m_DialogSize;
    using CDialogResize::m_Gripper;
    using CDialogResize::m_HasGripper;
    using CDialogResize::m_MinTrackSize;
    using CDialogResize::m_ResizeData;

    const ResizeMapEntry* GetResizeMap() const override
    {
        // An empty vector selects the base class's map, which is a different case from a map
        // holding only kEnd.
        return m_map.empty() ? CDialogResize::GetResizeMap() : m_map.data();
    }

    BOOL OnInitDialog() override
    {
        CDialogResize::OnInitDialog();
        // Placement has to come before InitResizing, which records the current rectangles as the
        // base for later layouts. SetWindowPos takes client pixels here, so the expected values do
        // not depend on the dialog font.
        for (const auto& [id, rect] : m_placement) {
            ::SetWindowPos(::GetDlgItem(m_hWnd, id), nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (m_initResizing) {
            InitResizing(TRUE, TRUE, WS_CLIPCHILDREN | WS_THICKFRAME);
        }
        return TRUE;
    }

    CRect ControlRect(int id) const
    {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(m_hWnd, id), &r);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(&r), 2);
        return CRect(r);
    }

    // Changes the outer size by dx, dy, which changes the client size by the same amount.
    void Grow(int dx, int dy)
    {
        RECT r{};
        GetWindowRect(&r);
        // SWP_NOMOVE makes the zero position ignored. The size messages are handled before
        // SetWindowPos returns, so a test can read the new layout straight away.
        SetWindowPos(nullptr, 0, 0, r.right - r.left + dx, r.bottom - r.top + dy, SWP_NOMOVE | SWP_NOZORDER);
    }

private:
    std::vector<ResizeMapEntry> m_map;
    std::map<int, CRect> m_placement;
    bool m_initResizing;
};

CSize OuterSize(HWND hwnd)
{
    RECT r = UiDriver::GetScreenRect(hwnd);
    return CSize(r.right - r.left, r.bottom - r.top);
}

using DialogResizeTest = WindowTest;

}  // namespace

// The group spans 10..210, so its width goes from 200 to 300. B's left edge scales to 10 +
// MulDiv(110, 300, 200) = 175, and A's right edge is that less the gap of 20, 155. Equal widths of
// 90 become 145 and 135, because A also takes the growth that the gap does not.
TEST_F(DialogResizeTest, AGroupSharesTheGrowthAndKeepsTheGapBetweenItsMembers)
{
    CTestResizeDlg dlg({kBeginGroup, {IDC_A, RESIZE_SIZE_X}, {IDC_B, RESIZE_SIZE_X}, kEndGroup, kEnd},
                       {{IDC_A, CRect(10, 10, 100, 30)}, {IDC_B, CRect(120, 10, 210, 30)}});
    ASSERT_TRUE(dlg.CreateIndirect(&kTemplate, nullptr));
    dlg.Grow(100, 0);
    EXPECT_EQ(dlg.ControlRect(IDC_A), CRect(10, 10, 155, 30));
    EXPECT_EQ(dlg.ControlRect(IDC_B), CRect(175, 10, 310, 30));
    dlg.Grow(-100, 0);
    EXPECT_EQ(dlg.ControlRect(IDC_A), CRect(10, 10, 100, 30));
    EXPECT_EQ(dlg.ControlRect(IDC_B), CRect(120, 10, 210, 30));
}

TEST_F(DialogResizeTest, GroupMembersScaleTheirEdgesWithinTheGroup)
{
    // A vertical pair keeps its gap too; a member that only moves keeps its width.
    CTestResizeDlg dlg({kBeginGroup,
                        {IDC_A, RESIZE_SIZE_Y},
                        {IDC_B, RESIZE_SIZE_Y},
                        kEndGroup,
                        kBeginGroup,
                        {IDC_C, RESIZE_SIZE_X},
                        {IDC_D, RESIZE_MOVE_X},
                        kEndGroup,
                        kEnd},
                       {{IDC_A, CRect(10, 10, 40, 60)},
                        {IDC_B, CRect(10, 70, 40, 110)},
                        {IDC_C, CRect(60, 10, 150, 30)},
                        {IDC_D, CRect(170, 10, 220, 30)}});
    ASSERT_TRUE(dlg.CreateIndirect(&kTemplate, nullptr));
    // The growth equals each group's starting extent, so both scale by exactly two and no expected
    // value depends on rounding.
    dlg.Grow(160, 100);
    // Vertically G is 10..110, H 100, H' 200: A's bottom is 10 + MulDiv(60, 200, 100) - 10.
    EXPECT_EQ(dlg.ControlRect(IDC_A), CRect(10, 10, 40, 120));
    EXPECT_EQ(dlg.ControlRect(IDC_B), CRect(10, 130, 40, 210));
    // Horizontally G is 60..220, W 160, W' 320. D only moves, so C has no edge to keep its gap
    // to: its right edge scales to 60 + MulDiv(90, 320, 160); D's left is 60 + MulDiv(110, 320, 160).
    EXPECT_EQ(dlg.ControlRect(IDC_C), CRect(60, 10, 240, 30));
    // Keeping the width of 50 puts the right edge at 330, short of the scaled group's edge at 380,
    // and the gap to C doubles from 20 to 40.
    EXPECT_EQ(dlg.ControlRect(IDC_D), CRect(280, 10, 330, 30));
}

TEST_F(DialogResizeTest, ControlsAloneFollowTheirFlags)
{
    struct Case {
        int id;
        UINT flags;
        CRect grown;  // from (20, 20, 60, 40) after growing by 50, 30
    };
    // Size flags move only the right or bottom edge, and move flags shift both edges of an axis.
    // With both on one axis the move wins: E goes to 70..110 and keeps its width of 40.
    // RESIZE_REPAINT alone changes no edge.
    const Case cases[] = {
        {IDC_A, RESIZE_SIZE_X | RESIZE_SIZE_Y, CRect(20, 20, 110, 70)},
        {IDC_B, RESIZE_MOVE_X | RESIZE_MOVE_Y, CRect(70, 50, 110, 70)},
        {IDC_C, RESIZE_SIZE_X, CRect(20, 20, 110, 40)},
        {IDC_D, RESIZE_MOVE_Y, CRect(20, 50, 60, 70)},
        {IDC_E, RESIZE_SIZE_X | RESIZE_MOVE_X, CRect(70, 20, 110, 40)},
        {IDC_F, RESIZE_REPAINT, CRect(20, 20, 60, 40)},
    };
    std::vector<ResizeMapEntry> map;
    std::map<int, CRect> placement;
    for (const Case& c : cases) {
        map.push_back({c.id, c.flags});
        placement[c.id] = CRect(20, 20, 60, 40);
    }
    map.push_back(kEnd);
    CTestResizeDlg dlg(map, placement);
    ASSERT_TRUE(dlg.CreateIndirect(&kTemplate, nullptr));
    dlg.Grow(50, 30);
    for (const Case& c : cases) {
        EXPECT_EQ(dlg.ControlRect(c.id), c.grown) << "flags " << c.flags;
    }
    dlg.Grow(-50, -30);
    for (const Case& c : cases) {
        EXPECT_EQ(dlg.ControlRect(c.id), CRect(20, 20, 60, 40)) << "back to the start, flags " << c.flags;
    }
}

// The grip takes record 0 although its entry stands after the group, markers get no record, and
// entries for controls that do not exist are dropped. Nine entries thus leave four records: grip,
// A, B and C.
TEST_F(DialogResizeTest, RecordsHoldTheGripTheGroupCountAndNoMissingControl)
{
    CTestResizeDlg dlg(
        {{IDC_MISSING, RESIZE_SIZE_X},
         kBeginGroup,
         {IDC_A, RESIZE_SIZE_X},
         {IDC_MISSING, RESIZE_MOVE_X},
         {IDC_B, RESIZE_SIZE_X | RESIZE_REPAINT},
         kEndGroup,
         {-1, RESIZE_GRIPPER},
         {IDC_C, RESIZE_MOVE_Y},
         kEnd},
        {{IDC_A, CRect(10, 10, 100, 30)}, {IDC_B, CRect(120, 10, 210, 30)}, {IDC_C, CRect(10, 50, 60, 70)}});
    ASSERT_TRUE(dlg.CreateIndirect(&kTemplate, nullptr));
    ASSERT_EQ(dlg.m_ResizeData.GetSize(), 4);
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(dlg.m_DialogSize.cx, client.right);
    EXPECT_EQ(dlg.m_DialogSize.cy, client.bottom);

    const CDialogResize::AfxResizeData& grip = dlg.m_ResizeData[0];
    EXPECT_EQ(grip.nCtlID, 0xE801);
    EXPECT_EQ(grip.uFlags, 0x401Cu);
    EXPECT_EQ(grip.rect.right, client.right);
    EXPECT_EQ(grip.rect.bottom, client.bottom);
    EXPECT_LT(grip.rect.right - grip.rect.left, 30) << "the grip takes the size-box measure";
    EXPECT_TRUE(dlg.m_HasGripper);

    EXPECT_EQ(dlg.m_ResizeData[1].nCtlID, IDC_A);
    // The first member carries the begin flag and, from bit 16 up, the number of members recorded.
    // The missing control inside the group is not counted, so this is 2 and not 3.
    EXPECT_EQ(dlg.m_ResizeData[1].uFlags, RESIZE_SIZE_X | RESIZE_BEGIN_GROUP | (2u << 16));
    EXPECT_EQ(CRect(dlg.m_ResizeData[1].rect), CRect(10, 10, 100, 30));
    EXPECT_EQ(dlg.m_ResizeData[2].nCtlID, IDC_B);
    EXPECT_EQ(dlg.m_ResizeData[2].uFlags, RESIZE_SIZE_X | RESIZE_REPAINT);
    EXPECT_EQ(dlg.m_ResizeData[3].nCtlID, IDC_C);
    EXPECT_EQ(dlg.m_ResizeData[3].uFlags, RESIZE_MOVE_Y);

    EXPECT_EQ(dlg.GetStyle() & (WS_CLIPCHILDREN | WS_THICKFRAME), static_cast<DWORD>(WS_CLIPCHILDREN | WS_THICKFRAME));
    EXPECT_EQ(dlg.m_MinTrackSize.cx, OuterSize(dlg).cx);
    EXPECT_EQ(dlg.m_MinTrackSize.cy, OuterSize(dlg).cy);
}

// A grip is recorded even when no map entry asks for one. A control that already has the grip's ID
// stops the dialog from creating its own, and then the grip gets no record either.
TEST_F(DialogResizeTest, TheBaseMapRecordsOnlyTheGripAndAForeignGripPreventsOurs)
{
    CTestResizeDlg plain({}, {});
    ASSERT_TRUE(plain.CreateIndirect(&kTemplate, nullptr));
    ASSERT_EQ(plain.m_ResizeData.GetSize(), 1);
    EXPECT_EQ(plain.m_ResizeData[0].nCtlID, 0xE801);

    CTestResizeDlg withGrip({{IDC_A, RESIZE_SIZE_X}, kEnd}, {});
    ASSERT_TRUE(withGrip.CreateIndirect(&kTemplateWithGrip, nullptr));
    EXPECT_FALSE(withGrip.m_HasGripper);
    EXPECT_EQ(withGrip.m_Gripper.m_hWnd, nullptr);
    ASSERT_EQ(withGrip.m_ResizeData.GetSize(), 1);
    EXPECT_EQ(withGrip.m_ResizeData[0].nCtlID, IDC_A);
}

// The inward drag comes first, while the dialog is at its minimum track size, so it must change
// nothing. The outward drag then shows that the frame does follow the mouse.
TEST_F(DialogResizeTest, TheGripCannotMakeTheDialogSmallerThanItStarted)
{
    CTestResizeDlg dlg({{IDC_A, RESIZE_MOVE_X | RESIZE_MOVE_Y}, kEnd}, {{IDC_A, CRect(200, 150, 240, 170)}});
    ASSERT_TRUE(dlg.CreateIndirect(&kTemplate, nullptr));
    const CSize start = OuterSize(dlg);
    UiDriver::DragFrame(dlg, HTBOTTOMRIGHT, -80, -60);
    EXPECT_EQ(OuterSize(dlg), start);
    UiDriver::DragFrame(dlg, HTBOTTOMRIGHT, 80, 60);
    EXPECT_EQ(OuterSize(dlg), CSize(start.cx + 80, start.cy + 60));
    EXPECT_EQ(dlg.ControlRect(IDC_A), CRect(280, 210, 320, 230));
    RECT gripInDialog = UiDriver::GetScreenRect(dlg.m_Gripper);
    ::MapWindowPoints(nullptr, dlg, reinterpret_cast<LPPOINT>(&gripInDialog), 2);
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(gripInDialog.right, client.right) << "the grip moves with the corner";
    EXPECT_EQ(gripInDialog.bottom, client.bottom);
}

TEST_F(DialogResizeTest, MaximisingHidesTheGripRestoringShowsItMinimisingLaysNothingOut)
{
    CTestResizeDlg dlg({{IDC_A, RESIZE_SIZE_X | RESIZE_SIZE_Y}, kEnd}, {{IDC_A, CRect(10, 10, 100, 60)}});
    ASSERT_TRUE(dlg.CreateIndirect(&kTemplate, nullptr));
    const CRect start = dlg.ControlRect(IDC_A);

    dlg.ShowWindow(SW_MAXIMIZE);
    EXPECT_FALSE(UiDriver::IsVisible(dlg.m_Gripper));
    CRect client;
    dlg.GetClientRect(&client);
    // The maximised size depends on the screen, so the expected edges are the starting ones plus
    // the growth of the client area over m_DialogSize.
    EXPECT_EQ(dlg.ControlRect(IDC_A),
              CRect(10, 10, 100 + client.right - dlg.m_DialogSize.cx, 60 + client.bottom - dlg.m_DialogSize.cy));

    dlg.ShowWindow(SW_RESTORE);
    EXPECT_TRUE(UiDriver::IsVisible(dlg.m_Gripper));
    EXPECT_EQ(dlg.ControlRect(IDC_A), start);

    dlg.ShowWindow(SW_MINIMIZE);
    // Minimising shrinks the client area to nothing, and a layout for that size would disturb the
    // sizing control, so the rectangle must stay as it was.
    EXPECT_EQ(dlg.ControlRect(IDC_A), start) << "a minimised dialog lays nothing out";
    dlg.ShowWindow(SW_RESTORE);
    EXPECT_EQ(dlg.ControlRect(IDC_A), start);
}

TEST_F(DialogResizeTest, AMalformedMapRaisesTheInvalidArgumentException)
{
    // A group may have at most 255 members. The same control repeated 256 times is enough to pass
    // the limit, because each entry counts as a member.
    std::vector<ResizeMapEntry> groupOf256{kBeginGroup};
    groupOf256.insert(groupOf256.end(), 256, ResizeMapEntry{IDC_A, RESIZE_SIZE_X});
    groupOf256.push_back(kEndGroup);
    groupOf256.push_back(kEnd);
    const std::vector<std::vector<ResizeMapEntry>> maps = {
        {kEndGroup, kEnd},                                             // no open group
        {kBeginGroup, kEndGroup, kEnd},                                // an empty group
        {kBeginGroup, {IDC_MISSING, RESIZE_SIZE_X}, kEndGroup, kEnd},  // no existing member
        {kBeginGroup, {IDC_A, RESIZE_SIZE_X}, kEnd},                   // left open
        {kBeginGroup, {IDC_A, RESIZE_SIZE_X}, kBeginGroup, {IDC_B, RESIZE_SIZE_X}, kEndGroup, kEnd},  // nested
        {{IDC_A, RESIZE_SIZE_X | RESIZE_BEGIN_GROUP}, kEnd},  // a record-only flag
        groupOf256,
    };
    for (size_t i = 0; i < maps.size(); ++i) {
        // With false, OnInitDialog skips InitResizing, so the exception is raised inside the
        // lambda and not in the middle of CreateIndirect.
        CTestResizeDlg dlg(maps[i], {}, false);
        ASSERT_TRUE(dlg.CreateIndirect(&kTemplate, nullptr));
        EXPECT_TRUE(ThrowsInvalidArg([&] { dlg.InitResizing(TRUE, TRUE, WS_THICKFRAME); })) << "map " << i;
        dlg.DestroyWindow();
    }
    std::vector<ResizeMapEntry> groupOf255{kBeginGroup};
    groupOf255.insert(groupOf255.end(), 255, ResizeMapEntry{IDC_A, RESIZE_SIZE_X});
    groupOf255.push_back(kEndGroup);
    groupOf255.push_back(kEnd);
    CTestResizeDlg largest(groupOf255, {}, false);
    ASSERT_TRUE(largest.CreateIndirect(&kTemplate, nullptr));
    EXPECT_FALSE(ThrowsInvalidArg([&] { largest.InitResizing(TRUE, TRUE, WS_THICKFRAME); }));
    // Index 0 is the grip, so the group's first member is record 1. Shifting by 16 leaves only the
    // count, here at its largest value.
    EXPECT_EQ(largest.m_ResizeData[1].uFlags >> 16, 255u);
}
