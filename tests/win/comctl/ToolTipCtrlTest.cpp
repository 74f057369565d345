// Tooltips: tools with rectangles, texts and ids, and the tip shown for relayed mouse moves.
#include "ControlTestParent.h"

#include "win/afx/CToolTipCtrl.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace

TEST(ToolTipCtrl, TheTipShowsTheTextOfTheToolUnderThePointer)
{
    ControlTestParent parent;
    CWnd* owner = CWnd::FromHandle(parent.Handle());
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(owner));
    EXPECT_FALSE(tip.IsWindowVisible());
    RECT black{2, 2, 20, 20};
    RECT navy{20, 2, 38, 20};
    EXPECT_TRUE(tip.AddTool(owner, u"Black", &black, 1));
    EXPECT_TRUE(tip.AddTool(owner, u"Midnight Blue", &navy, 1));
    EXPECT_EQ(tip.GetToolCount(), 2);

    MSG move = MouseMoveAt(parent.Handle(), 25, 10);
    tip.RelayEvent(&move);
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(TipText(tip), CString(u"Midnight Blue")) << "tools sharing an id are told apart by their rectangles";
    RECT tipRect{};
    tip.GetWindowRect(&tipRect);
    POINT pointer{25, 10};
    ClientToScreen(parent.Handle(), &pointer);
    EXPECT_GT(tipRect.top, pointer.y) << "the tip stands below the pointer";

    move = MouseMoveAt(parent.Handle(), 5, 5);
    tip.RelayEvent(&move);
    EXPECT_EQ(TipText(tip), CString(u"Black"));
    move = MouseMoveAt(parent.Handle(), 200, 200);
    tip.RelayEvent(&move);
    EXPECT_FALSE(tip.IsWindowVisible());

    tip.Activate(FALSE);
    move = MouseMoveAt(parent.Handle(), 5, 5);
    tip.RelayEvent(&move);
    EXPECT_FALSE(tip.IsWindowVisible()) << "an inactive control shows nothing";
}
