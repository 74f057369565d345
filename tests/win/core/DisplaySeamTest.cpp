// The display seam: what the core tells a display back end of top-level windows, painting and
// capture, how it waits on it for input and timers, the screen size it takes from it, and the
// clipboard it keeps.
#include "win/core/ClipboardStore.h"
#include "win/core/DisplayBackend.h"

#include "base/WinMemory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Swaps a recording back end in for the display and checks what the window core tells it and asks
// of it. Window calls made by a test come back as short strings, painted rectangles and wait
// timeouts in RecordingDisplay, with rectangles spelled out as text by RectText for easy
// comparison. The fixture installs the recorder before each test and puts the earlier display back
// afterwards. A test can also play the part of arriving input by setting onWait.
std::string RectText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Records what it is told; a wait does what the test says (nothing arrives by default).
class RecordingDisplay : public winsys::DisplayBackend {
public:
    std::vector<std::string> events;
    std::vector<RECT> presented;
    std::vector<DWORD> waits;
    std::function<bool()> onWait;

    bool WaitForInput(DWORD timeout) override
    {
        waits.push_back(timeout);
        // Without a handler the wait ends at once with false, so a test cannot hang here.
        return onWait ? onWait() : false;
    }
    void WindowCreated(HWND) override { events.push_back("created"); }
    void WindowMoved(HWND, const RECT& rect) override { events.push_back("moved " + RectText(rect)); }
    void WindowShown(HWND, bool visible) override { events.push_back(visible ? "shown" : "hidden"); }
    // A null window means that no top-level window is active any more. GrabPointer uses null in
    // the same way for the end of a capture.
    void WindowActivated(HWND top) override { events.push_back(top != nullptr ? "activated" : "deactivated"); }
    void WindowDestroyed(HWND) override { events.push_back("destroyed"); }
    void Present(HWND, const RECT& changed) override { presented.push_back(changed); }
    SIZE ScreenSize() const override { return SIZE{1920, 1080}; }
    void GrabPointer(HWND capture) override { events.push_back(capture != nullptr ? "grab" : "release"); }
    winsys::ClipboardStore& Clipboard() override { return clipboard; }

    winsys::ClipboardStore clipboard;
};

class DisplaySeamTest : public ::testing::Test {
protected:
    // SetDisplay hands back the display it replaces, which is kept for TearDown.
    void SetUp() override { m_before = winsys::SetDisplay(&m_display); }
    void TearDown() override
    {
        // Destroys one top-level window per pass until none is found. This comes before the
        // display is put back, so that the windows' last reports still go to the recorder they
        // were created under.
        while (HWND top = FindWindowExW(nullptr, nullptr, nullptr, nullptr)) {
            DestroyWindow(top);
        }
        winsys::SetDisplay(m_before);
    }
    HWND MakeTop(DWORD style = WS_POPUP)
    {
        return CreateWindowExW(0, WC_DIALOG, u"Top", style, 10, 20, 300, 200, nullptr, nullptr, nullptr, nullptr);
    }

    RecordingDisplay m_display;
    winsys::DisplayBackend* m_before = nullptr;
};

TEST_F(DisplaySeamTest, TopLevelWindowsAreReportedFromCreationToDestruction)
{
    HWND top = MakeTop();
    HWND child = CreateWindowExW(0, WC_DIALOG, u"", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, top, nullptr, nullptr,
                                 nullptr);
    ShowWindow(top, SW_SHOW);
    SetActiveWindow(top);
    SetWindowPos(top, nullptr, 40, 50, 320, 240, SWP_NOZORDER | SWP_NOACTIVATE);
    // Moving the child adds nothing to the events, nor does creating it. Only its capture is
    // reported, as the pointer is grabbed for the display as a whole.
    SetWindowPos(child, nullptr, 8, 8, 60, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    SetCapture(child);
    ReleaseCapture();
    DestroyWindow(top);
    // The move is reported as edges, not sizes: 40 + 320 = 360 and 50 + 240 = 290. Destroying a
    // visible window hides it first.
    EXPECT_EQ(m_display.events, (std::vector<std::string>{"created", "shown", "activated", "moved 40,50,360,290",
                                                          "grab", "release", "hidden", "destroyed"}));
}

TEST_F(DisplaySeamTest, PaintedAreasArePresentedInTheTopLevelWindowsCoordinates)
{
    HWND top = MakeTop(WS_POPUP | WS_VISIBLE);
    HWND child = CreateWindowExW(0, WC_DIALOG, u"", WS_CHILD | WS_VISIBLE, 30, 40, 50, 20, top, nullptr, nullptr,
                                 nullptr);
    UpdateWindow(top);
    UpdateWindow(child);
    EXPECT_FALSE(m_display.presented.empty());
    // Forgets the first full painting, so that just the small area invalidated next is counted.
    m_display.presented.clear();
    RECT part{2, 3, 12, 13};
    InvalidateRect(child, &part, TRUE);
    UpdateWindow(child);
    ASSERT_EQ(m_display.presented.size(), 1U);
    // The child sits at 30, 40 in its parent, so the part 2, 3, 12, 13 moves to 32, 43, 42, 53.
    EXPECT_EQ(RectText(m_display.presented[0]), "32,43,42,53");
}

TEST_F(DisplaySeamTest, GetMessageWaitsOnTheDisplayForInputAndTimers)
{
    HWND top = MakeTop(WS_POPUP | WS_VISIBLE);
    MSG msg{};
    // Empties the queue first, so that GetMessageW finds nothing and has to wait on the display.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
    }
    int arrivals = 0;
    // The first wait posts a message and returns true, which sends GetMessageW back to the queue
    // to find it. Later waits return false, and GetMessageW then gives WM_QUIT.
    m_display.onWait = [&] {
        if (arrivals++ == 0) {
            PostMessageW(top, WM_USER, 5, 0);
            return true;
        }
        return false;
    };
    SetTimer(top, 1, 250, nullptr);
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(msg.wParam, 5U);
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0)) << "the display has nothing more: the loop ends";
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    // Both waits were limited to 250 by the timer, the nearest thing due.
    EXPECT_EQ(m_display.waits, (std::vector<DWORD>{250, 250}));
    KillTimer(top, 1);
    // With the timer gone nothing limits the wait, so the timeout becomes INFINITE.
    EXPECT_FALSE(WaitMessage());
    EXPECT_EQ(m_display.waits.back(), INFINITE);
}

TEST_F(DisplaySeamTest, TheScreenSizeComesFromTheDisplay)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    // Null selects the built-in headless display, which has a fixed screen of 1280 by 1024.
    winsys::SetDisplay(nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    EXPECT_FALSE(winsys::Display().WaitForInput(INFINITE)) << "headless: nothing ever arrives";
    // Reinstalls the recorder, so that TearDown finds the display that SetUp left.
    winsys::SetDisplay(&m_display);
}

TEST_F(DisplaySeamTest, TheClipboardIsTheDisplays)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
    CloseClipboard();
    // The very same handle must be in the recorder's own store, which shows that the clipboard
    // calls go through the display and not to a separate place.
    EXPECT_EQ(m_display.clipboard.Get(CF_UNICODETEXT), block);
}

}  // namespace
