// Window tree, creation and destruction order, geometry, focus and capture on raw windows.
#include "MessageLog.h"
#include "win/core/SystemInput.h"

#include "base/WinError.h"

#include <gtest/gtest.h>

namespace {

// Tests the plain window API mostly through windows of a logging class whose messages land in one
// shared log. A typical test clears the log, performs one action and compares the messages it
// filters out with Only against an expected list. Others query handles, rectangles or the message
// queue directly, and two register a class with a window procedure of their own. There is no
// fixture, so the tests destroy their top windows themselves.
HWND MakeTop(DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME, HWND owner = nullptr)
{
    // The geometry tests calculate with this position of 100, 50 and size of 300 by 200.
    return CreateWindowExW(0, LogWindowClass(), u"Top", style, 100, 50, 300, 200, owner, nullptr, nullptr, nullptr);
}

// For a child window the menu parameter of CreateWindowExW carries the control id, which is why id
// is cast to HMENU. The size is fixed at 50 by 20.
HWND MakeChild(HWND parent, int id, int x = 10, int y = 10, DWORD style = WS_CHILD | WS_VISIBLE)
{
    return CreateWindowExW(0, LogWindowClass(), u"", style, x, y, 50, 20, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

// The filter for tests of creation and destruction order; other messages in the log are ignored.
const std::vector<UINT> kLifeMessages = {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY};

}  // namespace

TEST(WindowTree, CreationAndDestructionFollowTheTreeInOrder)
{
    TheLog().Clear();
    HWND top = MakeTop();
    HWND a = MakeChild(top, 1);
    HWND a1 = MakeChild(a, 11);
    HWND b = MakeChild(top, 2);
    DestroyWindow(top);
    // WM_DESTROY runs from the parent down, top, a, a1, b, while WM_NCDESTROY reaches a window
    // after its children, a1, a, b, top. A handler can therefore still use its children during
    // WM_DESTROY.
    std::vector<LoggedMessage> expected = {
        {top, WM_NCCREATE, 0}, {top, WM_CREATE, 0},  {a, WM_NCCREATE, 0},  {a, WM_CREATE, 0},
        {a1, WM_NCCREATE, 0},  {a1, WM_CREATE, 0},   {b, WM_NCCREATE, 0},  {b, WM_CREATE, 0},
        {top, WM_DESTROY, 0},  {a, WM_DESTROY, 0},   {a1, WM_DESTROY, 0},  {b, WM_DESTROY, 0},
        {a1, WM_NCDESTROY, 0}, {a, WM_NCDESTROY, 0}, {b, WM_NCDESTROY, 0}, {top, WM_NCDESTROY, 0},
    };
    EXPECT_EQ(TheLog().Only(kLifeMessages), expected);
    for (HWND h : {top, a, a1, b}) {
        EXPECT_FALSE(IsWindow(h));
    }
}

TEST(WindowTree, CreateSendsSizeAndMoveAfterCreate)
{
    TheLog().Clear();
    HWND top = MakeTop(WS_POPUP);
    // WM_GETMINMAXINFO comes even before WM_NCCREATE, so a window procedure must be ready for it
    // before any creation message.
    std::vector<LoggedMessage> expected = {
        {top, WM_GETMINMAXINFO, 0}, {top, WM_NCCREATE, 0}, {top, WM_CREATE, 0}, {top, WM_SIZE, 0}, {top, WM_MOVE, 0}};
    EXPECT_EQ(TheLog().Only({WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}), expected);
    DestroyWindow(top);
}

TEST(WindowTree, OwnedPopupsGoBeforeTheirOwner)
{
    HWND owner = MakeTop();
    HWND popup = MakeTop(WS_POPUP, owner);
    // For a popup with an owner GetParent answers the owner, although the popup is not its child.
    EXPECT_EQ(GetParent(popup), owner);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
    TheLog().Clear();
    DestroyWindow(owner);
    // The popup is gone completely, WM_NCDESTROY included, before its owner gets WM_DESTROY. Child
    // windows differ: they get their first message after the parent's.
    std::vector<LoggedMessage> expected = {
        {popup, WM_DESTROY, 0}, {popup, WM_NCDESTROY, 0}, {owner, WM_DESTROY, 0}, {owner, WM_NCDESTROY, 0}};
    EXPECT_EQ(TheLog().Only(kLifeMessages), expected);
}

TEST(WindowTree, ChildrenKeepCreationOrderAndIds)
{
    HWND top = MakeTop();
    // The larger id comes first, so the sibling checks below prove creation order and not order by
    // id.
    HWND a = MakeChild(top, 5038);
    HWND b = MakeChild(top, 153);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetDlgItem(top, 153), b);
    EXPECT_EQ(GetDlgCtrlID(a), 5038);
    EXPECT_EQ(GetParent(a), top);
    EXPECT_TRUE(IsChild(top, a));
    EXPECT_EQ(GetDlgItem(top, 999), nullptr);
    DestroyWindow(top);
}

TEST(WindowTree, CreateFailsWhenCreateAnswersMinusOne)
{
    // Static because the window procedure is a lambda without captures, which it must be to
    // convert to a function pointer.
    static int destroyed = 0;
    WNDCLASSW wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_CREATE) {
            // An answer of -1 to WM_CREATE makes the system destroy the window and CreateWindowExW
            // return null.
            return -1;
        }
        if (m == WM_NCDESTROY) {
            ++destroyed;
        }
        return DefWindowProcW(h, m, w, l);
    };
    wc.lpszClassName = u"RefusesCreate";
    RegisterClassW(&wc);
    // The class was registered as RefusesCreate; the lower-case spelling works because class names
    // ignore case.
    EXPECT_EQ(CreateWindowExW(0, u"refusescreate", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    // The refused window is still taken down in full, with one WM_NCDESTROY in which a procedure
    // can release what it set up.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

TEST(WindowGeometry, FrameCaptionAndClientCoordinates)
{
    HWND top = MakeTop(WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME);
    HWND child = MakeChild(top, 1, 10, 20);
    RECT client{};
    GetClientRect(top, &client);
    // The frame takes 4 pixels on each side and the caption 19 at the top, which leaves 292 by
    // 173.
    EXPECT_EQ(client.right, 300 - 2 * 4);
    EXPECT_EQ(client.bottom, 200 - 2 * 4 - 19);
    RECT r{};
    GetWindowRect(child, &r);
    // Window position, frame and the child's offset add up to 114 across. Down, the caption counts
    // too: 50 + 4 + 19 + 20 = 93.
    EXPECT_EQ(r.left, 100 + 4 + 10);
    EXPECT_EQ(r.top, 50 + 4 + 19 + 20);
    // Takes the child's origin to the screen and back into the parent's client area, which must
    // give the offset it was created with.
    POINT p{0, 0};
    ClientToScreen(child, &p);
    EXPECT_EQ(p.x, r.left);
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    DestroyWindow(top);
}

TEST(WindowGeometry, SetWindowPosFlagsKeepWhatTheySay)
{
    HWND top = MakeTop(WS_POPUP);
    HWND child = MakeChild(top, 1, 10, 20);
    // SWP_NOSIZE makes the two zeros after the position meaningless, so the width stays 50.
    SetWindowPos(child, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT r{};
    GetWindowRect(child, &r);
    // GetWindowRect answers in screen coordinates. A null source window stands for the screen, and
    // the count of 2 converts both corners of the rectangle.
    MapWindowPoints(nullptr, top, reinterpret_cast<LPPOINT>(&r), 2);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.right - r.left, 50);
    SetWindowPos(child, nullptr, 0, 0, 70, 25, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, top, reinterpret_cast<LPPOINT>(&r), 2);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.bottom - r.top, 25);
    SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_FALSE(IsWindowVisible(child));
    DestroyWindow(top);
}

TEST(WindowGeometry, SizeMessagesCarryTheirType)
{
    HWND top = MakeTop(WS_OVERLAPPEDWINDOW);
    ShowWindow(top, SW_SHOW);
    // Cleared after the first ShowWindow, so a WM_SIZE from showing the window does not enter the
    // list.
    TheLog().Clear();
    ShowWindow(top, SW_MAXIMIZE);
    ShowWindow(top, SW_RESTORE);
    ShowWindow(top, SW_MINIMIZE);
    std::vector<WPARAM> types;
    for (const auto& m : TheLog().Only({WM_SIZE})) {
        types.push_back(m.wParam);
    }
    EXPECT_EQ(types, (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_RESTORED, SIZE_MINIMIZED}));
    DestroyWindow(top);
}

TEST(Focus, SetFocusSendsKillThenSet)
{
    HWND top = MakeTop(WS_POPUP | WS_VISIBLE);
    HWND a = MakeChild(top, 1);
    HWND b = MakeChild(top, 2);
    SetFocus(a);
    // Drops the messages of the first SetFocus, which would otherwise precede the expected pair.
    TheLog().Clear();
    EXPECT_EQ(SetFocus(b), a);
    // Each wParam names the other window: WM_KILLFOCUS the one that gains the focus, WM_SETFOCUS
    // the one that lost it.
    std::vector<LoggedMessage> expected = {{a, WM_KILLFOCUS, reinterpret_cast<WPARAM>(b), Delivery::Sent},
                                           {b, WM_SETFOCUS, reinterpret_cast<WPARAM>(a), Delivery::Sent}};
    EXPECT_EQ(TheLog().Only({WM_KILLFOCUS, WM_SETFOCUS}), expected);
    EXPECT_EQ(GetFocus(), b);
    // A disabled window cannot keep the focus, and no other window receives it in its place.
    EnableWindow(b, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    DestroyWindow(top);
}

TEST(MessageSequence, ComparesWParamAndTellsSentFromPostedMessages)
{
    HWND top = MakeTop(WS_POPUP | WS_VISIBLE);
    constexpr UINT kPosted = WM_USER + 1;
    constexpr UINT kSent = WM_USER + 2;
    constexpr UINT kNever = WM_USER + 3;
    // Posted first but seen second: it waits in the queue for the loop below, while the sent
    // message goes straight to the window procedure.
    PostMessageW(top, kPosted, 7, 0);
    TheLog().Clear();
    SendMessageW(top, kSent, 8, 0);
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
    }
    // kNever is part of the filter but is not sent, so the cases can use it for entries that have
    // no counterpart in the log.
    auto seen = TheLog().Only({kPosted, kSent, kNever});
    struct Case {
        const char* name;
        std::vector<LoggedMessage> expected;
        bool matches;
    };
    // An entry without a Delivery matches either kind. Optional entries may be absent or present,
    // but the others must match in number, order, wParam and any stated delivery.
    const Case cases[] = {
        {"as delivered", {{top, kSent, 8, Delivery::Sent}, {top, kPosted, 7, Delivery::Posted}}, true},
        {"delivery left open", {{top, kSent, 8}, {top, kPosted, 7}}, true},
        {"optional entries missing",
         {Optional({top, kNever, 0}),
          {top, kSent, 8},
          Optional({top, kNever, 1}),
          {top, kPosted, 7},
          Optional({top, kNever, 2})},
         true},
        {"optional entry present", {{top, kSent, 8}, Optional({top, kPosted, 7})}, true},
        {"other wParam", {{top, kSent, 9}, {top, kPosted, 7}}, false},
        {"sent taken for posted", {{top, kSent, 8, Delivery::Posted}, {top, kPosted, 7}}, false},
        {"posted taken for sent", {{top, kSent, 8}, {top, kPosted, 7, Delivery::Sent}}, false},
        {"one missing", {{top, kSent, 8}}, false},
        {"one too many", {{top, kSent, 8}, {top, kPosted, 7}, {top, kNever, 0}}, false},
        {"out of order", {{top, kPosted, 7}, {top, kSent, 8}}, false},
    };
    for (const Case& c : cases) {
        // The result is turned into a bool so that a case can expect a mismatch without failing
        // the test.
        EXPECT_EQ(static_cast<bool>(MatchesSequence(seen, c.expected)), c.matches) << c.name;
    }
    DestroyWindow(top);
}

TEST(Capture, MouseGoesToTheCaptureWindowUntilReleased)
{
    HWND top = MakeTop(WS_POPUP | WS_VISIBLE);
    HWND a = MakeChild(top, 1, 0, 0);
    HWND b = MakeChild(top, 2, 100, 0);
    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    // The point is 5, 5 inside b. As b starts 100 pixels to the right of a, the same point is x =
    // 105 in a's coordinates, which the captured message must report.
    POINT overB{5, 5};
    ClientToScreen(b, &overB);
    InputMouseMove(overB);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_EQ(GET_X_LPARAM(msg.lParam), 105);
    TheLog().Clear();
    ReleaseCapture();
    EXPECT_EQ(TheLog().Only({WM_CAPTURECHANGED}), (std::vector<LoggedMessage>{{a, WM_CAPTURECHANGED, 0}}));
    // The same point again; without the capture it goes to the window under the pointer.
    InputMouseMove(overB);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, b);
    // GetMessagePos gives the screen position packed into one value, unlike the client coordinates
    // in lParam.
    EXPECT_EQ(GetMessagePos(), MAKELONG(static_cast<WORD>(overB.x), static_cast<WORD>(overB.y)));
    DestroyWindow(top);
}

TEST(Mouse, MiddleButtonPressesReleasesAndDoubleClicksWithItsKeyState)
{
    HWND top = MakeTop(WS_POPUP | WS_VISIBLE);
    HWND a = MakeChild(top, 1, 0, 0);
    POINT over{5, 5};
    ClientToScreen(a, &over);
    InputMouseMove(over);
    // Empties the queue of messages from WM_MOUSEMOVE to WM_MBUTTONDBLCLK and returns them in
    // order. They are removed but not dispatched, so the window procedure does not see them.
    auto taken = [] {
        std::vector<LoggedMessage> seen;
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE)) {
            seen.push_back({msg.hwnd, msg.message, msg.wParam});
        }
        return seen;
    };
    // Discards the move that placed the pointer, so the list starts with the first press.
    taken();
    InputMouseButton(VK_MBUTTON, true);
    // One pixel of movement must not stop the next press from counting as a double click. The
    // expected wParam shows the button as held during the move and 0 once it is released.
    InputMouseMove({over.x + 1, over.y});
    InputMouseButton(VK_MBUTTON, false);
    InputMouseButton(VK_MBUTTON, true);
    InputMouseButton(VK_MBUTTON, false);
    // A left click between two middle ones makes them two single clicks.
    InputMouseButton(VK_LBUTTON, true);
    InputMouseButton(VK_LBUTTON, false);
    InputMouseButton(VK_MBUTTON, true);
    InputMouseButton(VK_MBUTTON, false);
    const std::vector<LoggedMessage> expected = {
        {a, WM_MBUTTONDOWN, MK_MBUTTON},
        {a, WM_MOUSEMOVE, MK_MBUTTON},
        {a, WM_MBUTTONUP, 0},
        {a, WM_MBUTTONDBLCLK, MK_MBUTTON},
        {a, WM_MBUTTONUP, 0},
        {a, WM_LBUTTONDOWN, MK_LBUTTON},
        {a, WM_LBUTTONUP, 0},
        {a, WM_MBUTTONDOWN, MK_MBUTTON},
        {a, WM_MBUTTONUP, 0},
    };
    EXPECT_EQ(taken(), expected);
    DestroyWindow(top);
}

TEST(Activation, AppActivationReachesEveryTopLevelWindow)
{
    HWND one = MakeTop(WS_POPUP | WS_VISIBLE);
    HWND two = MakeTop(WS_POPUP | WS_VISIBLE);
    TheLog().Clear();
    InputActivateApp(FALSE);
    auto seen = TheLog().Only({WM_ACTIVATEAPP});
    // Counts one message for each of the two windows, so a top window left behind by an earlier
    // test could upset it.
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0].wParam, 0U);
    // The activation state is not tied to these windows, so it is put back before the test ends.
    InputActivateApp(TRUE);
    DestroyWindow(one);
    DestroyWindow(two);
}

TEST(Queue, PostedMessagesComeBackInOrderAndQuitEndsTheLoop)
{
    HWND top = MakeTop(WS_POPUP);
    PostMessageW(top, WM_USER + 1, 1, 0);
    PostMessageW(top, WM_USER + 2, 2, 0);
    // The quit request does not overtake posted messages. GetMessageW returns both first and then
    // 0 for WM_QUIT, with the exit code 7 in wParam.
    PostQuitMessage(7);
    MSG msg{};
    std::vector<UINT> got;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        got.push_back(msg.message);
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7U);
    // WM_QUIT was taken by the loop, so nothing is left for whatever uses the queue next.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    DestroyWindow(top);
}

TEST(Queue, GetMessageWithoutAMessageToFillFailsAndTakesNothing)
{
    HWND top = MakeTop(WS_POPUP);
    PostMessageW(top, WM_USER + 3, 3, 0);
    // Reset first, so the code read below can only come from the failing call.
    SetLastError(0);
    // The failure value is -1, not 0, so a loop that tests for nonzero alone would carry on after
    // it.
    EXPECT_EQ(GetMessageW(nullptr, nullptr, 0, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    MSG msg{};
    // The posted message is still there, which shows the failed call did not remove it.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 3));
    DestroyWindow(top);
}

TEST(Sizing, DraggingTheFrameHonoursMinMaxInfo)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_GETMINMAXINFO) {
            auto* mmi = reinterpret_cast<MINMAXINFO*>(l);
            // Sets the smallest size that dragging may give the window; the other limits stay as
            // they were passed in.
            mmi->ptMinTrackSize = {250, 150};
            return 0;
        }
        return DefWindowProcW(h, m, w, l);
    };
    wc.lpszClassName = u"MinSized";
    RegisterClassW(&wc);
    HWND top = CreateWindowExW(0, u"MinSized", u"Sized", WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 100,
                               100, 300, 200, nullptr, nullptr, nullptr, nullptr);
    RECT r{};
    GetWindowRect(top, &r);
    // The last pixel inside the window at the bottom right, on the sizing corner of the frame.
    InputMouseMove({r.right - 1, r.bottom - 1});
    InputMouseButton(VK_LBUTTON, true);
    MSG msg{};
    // Delivers the button press to the window procedure, which starts the sizing before the
    // pointer moves on.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
    }
    // Moves the pointer from 399, 299 to 200, 150. Unlimited, that would leave 101 by 51, so both
    // sides are raised to the minimum of 250 by 150.
    InputMouseMove({r.right - 200, r.bottom - 150});
    InputMouseButton(VK_LBUTTON, false);
    GetWindowRect(top, &r);
    EXPECT_EQ(r.right - r.left, 250);
    EXPECT_EQ(r.bottom - r.top, 150);
    // Dragging the bottom right corner leaves the opposite one in place, even when the size is
    // limited.
    EXPECT_EQ(r.left, 100);
    DestroyWindow(top);
}
