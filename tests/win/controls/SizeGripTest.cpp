// The size grip: dragging it sizes its top-level window, within the window's minimum track size.
#include "SampleDialogs.h"

#include "win/testing/UiDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drags a size grip with the mouse and checks how its top-level window follows, then maximises and
// restores such a window. The window's procedure answers WM_GETMINMAXINFO with the two minimum
// measures and records the type of each WM_SIZE in a global list. DragGrip turns an offset into
// mouse steps, and OuterSize reads the result from the screen.
constexpr int kMinWidth = 300;
constexpr int kMinHeight = 200;

std::vector<WPARAM> g_sizeTypes;  // the WM_SIZE types the window received

LRESULT CALLBACK LimitedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETMINMAXINFO) {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
        mmi->ptMinTrackSize = {kMinWidth, kMinHeight};
        return 0;
    }
    if (message == WM_SIZE) {
        g_sizeTypes.push_back(wParam);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND MakeSizableWindow()
{
    // The class is registered on the first call only and then used by later windows of the
    // process.
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = LimitedProc;
        wc.lpszClassName = u"SizeGripHost";
        // A system colour stands in for a brush handle as its index plus one, so that index 0 is
        // not taken for a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1));
        RegisterClassW(&wc);
        registered = true;
    }
    return CreateWindowExW(0, u"SizeGripHost", u"Sizable", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 50, 50,
                           400, 300, nullptr, nullptr, nullptr, nullptr);
}

// Measures the whole window with caption and borders, the same measure as the 400 by 300 given at
// creation.
SIZE OuterSize(HWND hwnd)
{
    RECT r = UiDriver::GetScreenRect(hwnd);
    return {r.right - r.left, r.bottom - r.top};
}

void DragGrip(HWND grip, int dx, int dy)
{
    RECT client = UiDriver::GetClientRectOf(grip);
    POINT start{client.right / 2, client.bottom / 2};
    UiDriver::MouseDown(grip, start);
    POINT screen = start;
    // The target is worked out in screen coordinates before the move, because the grip travels
    // with the window's corner and its client coordinates shift during the drag.
    ClientToScreen(grip, &screen);
    UiDriver::MoveMouseTo(POINT{screen.x + dx, screen.y + dy});
    UiDriver::MouseUp();
}

using SizeGripTest = WindowTest;

}  // namespace

TEST_F(SizeGripTest, TheGripSitsInTheCornerAndDraggingItSizesTheWindowWithinItsMinimum)
{
    HWND top = MakeSizableWindow();
    RECT client{};
    GetClientRect(top, &client);
    // The grip is handed the whole client area. The alignment style makes it shrink to its own
    // size in the lower right corner of that rectangle.
    HWND grip = CreateWindowExW(0, WC_SCROLLBAR, u"",
                                WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN, 0, 0, client.right,
                                client.bottom, top, nullptr, nullptr, nullptr);
    ASSERT_NE(grip, nullptr);
    RECT gripRect = UiDriver::GetScreenRect(grip);
    POINT corner{client.right, client.bottom};
    ClientToScreen(top, &corner);
    EXPECT_EQ(gripRect.right, corner.x);
    EXPECT_EQ(gripRect.bottom, corner.y);
    EXPECT_LT(gripRect.right - gripRect.left, 30) << "the grip takes the size-box measure, not the rectangle";

    // The size grows by exactly the drag: 400 + 50 = 450 and 300 + 30 = 330.
    DragGrip(grip, 50, 30);
    EXPECT_EQ(OuterSize(top).cx, 450);
    EXPECT_EQ(OuterSize(top).cy, 330);
    // Unlimited, this would give 250 by 180. Both lie below the minimum, so the window stops at
    // 300 by 200.
    DragGrip(grip, -200, -150);
    EXPECT_EQ(OuterSize(top).cx, kMinWidth);
    EXPECT_EQ(OuterSize(top).cy, kMinHeight);
    DestroyWindow(top);
}

TEST_F(SizeGripTest, MaximisingAndRestoringTellTheirSizeTypes)
{
    HWND top = MakeSizableWindow();
    RECT before = UiDriver::GetScreenRect(top);
    // Forgets the sizes reported while the window was created, since the list is compared as a
    // whole below.
    g_sizeTypes.clear();
    ShowWindow(top, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(top));
    ShowWindow(top, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(top));
    EXPECT_EQ(g_sizeTypes, (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_RESTORED}));
    // Restoring must bring back the size from before, not just clear the maximised state.
    RECT after = UiDriver::GetScreenRect(top);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    DestroyWindow(top);
}
