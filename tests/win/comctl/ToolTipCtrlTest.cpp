// Tooltips: tools with rectangles, texts and ids, and the tip shown for relayed mouse moves
// after the hover delay, hidden after the pop-up time, on leaving, clicking and pressing keys.
#include "ControlTestParent.h"

#include "win/afx/CToolTipCtrl.h"
#include "win/testing/UiDriver.h"

#include <gtest/gtest.h>

namespace {

// Two tools side by side in a parent window are put under a tooltip control, which is then fed
// hand-made mouse and key messages and asked whether its window is visible. MoveTo and Relay fill
// an MSG and hand it straight to RelayEvent, and UiDriver::Wait lets the delays run out in
// between. Since a press, a pop-up timeout and a leave each change what the next move does, the
// order of moves and waits is part of every check on the tip.
MSG MouseMoveAt(HWND hwnd, int x, int y)
{
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(x, y);
    return msg;
}

CString TipText(const CToolTipCtrl& tip)
{
    CString text;
    tip.GetWindowText(text);
    return text;
}

class ToolTipCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_owner = CWnd::FromHandle(m_parent.Handle());
        ASSERT_TRUE(m_tip.Create(m_owner));
        // The rectangles meet at x = 20 and both tools get id 1, so x = 5 must give "Black" and x
        // = 25 "Midnight Blue" by position alone.
        RECT black{2, 2, 20, 20};
        RECT navy{20, 2, 38, 20};
        ASSERT_TRUE(m_tip.AddTool(m_owner, u"Black", &black, 1));
        ASSERT_TRUE(m_tip.AddTool(m_owner, u"Midnight Blue", &navy, 1));
    }
    void MoveTo(int x, int y)
    {
        MSG move = MouseMoveAt(m_parent.Handle(), x, y);
        m_tip.RelayEvent(&move);
    }
    void Relay(UINT message)
    {
        // The point (5, 5) lies in the "Black" tool, so a relayed click lands on the tool being
        // hovered.
        MSG msg = MouseMoveAt(m_parent.Handle(), 5, 5);
        msg.message = message;
        m_tip.RelayEvent(&msg);
    }
    BOOL Shown() const { return m_tip.IsWindowVisible(); }

    ControlTestParent m_parent;
    CWnd* m_owner = nullptr;
    CToolTipCtrl m_tip;
};

}  // namespace

TEST_F(ToolTipCtrlTest, TheTipShowsTheTextOfTheToolUnderThePointerAfterTheHoverDelay)
{
    EXPECT_FALSE(Shown());
    EXPECT_EQ(m_tip.GetToolCount(), 2);
    MoveTo(25, 10);
    // 499 and the later 1 add up to the 500 ms initial delay. If the move to (26, 11) restarted
    // the count, the tip would still be 499 ms away.
    UiDriver::Wait(499);
    EXPECT_FALSE(Shown()) << "the pointer has not rested long enough";
    MoveTo(26, 11);
    UiDriver::Wait(1);
    ASSERT_TRUE(Shown()) << "moving inside the tool does not start the delay again";
    EXPECT_EQ(TipText(m_tip), CString(u"Midnight Blue")) << "tools sharing an id are told apart by their rectangles";
    RECT tipRect{};
    m_tip.GetWindowRect(&tipRect);
    POINT pointer{25, 10};
    // GetWindowRect answers in screen coordinates, so the client point has to be converted before
    // the two can be compared.
    ClientToScreen(m_parent.Handle(), &pointer);
    EXPECT_GT(tipRect.top, pointer.y) << "the tip stands below the pointer";

    MoveTo(5, 5);
    EXPECT_FALSE(Shown()) << "the old tip goes at once";
    UiDriver::Wait(100);
    EXPECT_TRUE(Shown()) << "the next tip follows after the short reshow delay";
    EXPECT_EQ(TipText(m_tip), CString(u"Black"));
    MoveTo(200, 200);
    EXPECT_FALSE(Shown());
    UiDriver::Wait(1000);
    EXPECT_FALSE(Shown()) << "nothing under the pointer";
}

TEST_F(ToolTipCtrlTest, TheTipPopsAfterItsTimeAndStaysAwayUntilThePointerLeavesTheTool)
{
    MoveTo(5, 5);
    UiDriver::Wait(500);
    ASSERT_TRUE(Shown());
    UiDriver::Wait(4999);
    EXPECT_TRUE(Shown());
    UiDriver::Wait(1);
    EXPECT_FALSE(Shown()) << "popped after five seconds";
    MoveTo(6, 6);
    UiDriver::Wait(1000);
    EXPECT_FALSE(Shown()) << "not again on the same tool";
    MoveTo(200, 200);
    MoveTo(5, 5);
    UiDriver::Wait(500);
    EXPECT_TRUE(Shown()) << "back after leaving and coming again";
}

TEST_F(ToolTipCtrlTest, ClicksKeysAndDeactivationHideTheTip)
{
    for (UINT press :
         {static_cast<UINT>(WM_LBUTTONDOWN), static_cast<UINT>(WM_RBUTTONDOWN), static_cast<UINT>(WM_KEYDOWN)}) {
        // The previous round's press keeps the tip away until the pointer leaves, so without this
        // move the second round would never show it.
        MoveTo(200, 200);
        MoveTo(5, 5);
        UiDriver::Wait(500);
        ASSERT_TRUE(Shown()) << press;
        Relay(press);
        EXPECT_FALSE(Shown()) << press;
        MoveTo(6, 6);
        UiDriver::Wait(1000);
        EXPECT_FALSE(Shown()) << press << ": the tip stays away while the pointer stays";
    }
    MoveTo(200, 200);
    MoveTo(5, 5);
    Relay(WM_LBUTTONDOWN);
    UiDriver::Wait(1000);
    EXPECT_FALSE(Shown()) << "a click during the delay cancels the tip";

    m_tip.Activate(FALSE);
    // Leaving first lifts the suppression from the click above, so the missing tip is due to the
    // deactivation.
    MoveTo(200, 200);
    MoveTo(25, 10);
    UiDriver::Wait(1000);
    EXPECT_FALSE(Shown()) << "an inactive control shows nothing";
}

TEST_F(ToolTipCtrlTest, DelaysCanBeSetOneByOneOrTogether)
{
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_INITIAL), 500);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_AUTOPOP), 5000);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_RESHOW), 100);
    // One value sets all three delays in the proportions of the defaults: 200 as given, ten times
    // that for the pop-up time (2000) and a fifth for the reshow (40).
    m_tip.SetDelayTime(200);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_INITIAL), 200);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_AUTOPOP), 2000);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_RESHOW), 40);
    m_tip.SetDelayTime(TTDT_INITIAL, 30);
    MoveTo(5, 5);
    UiDriver::Wait(30);
    EXPECT_TRUE(Shown());
    m_tip.SetDelayTime(TTDT_INITIAL, -1);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_INITIAL), 500) << "-1 gives the default back";
}
