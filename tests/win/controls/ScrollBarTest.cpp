// The scroll-bar control: its range, page and position, and what clicks and drags on its arrows,
// track and thumb report to the parent.
#include "WindowTestSupport.h"

#include "win/testing/UiDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks a vertical scroll-bar control by setting its range, page and position, then clicking and
// dragging on it. The bar reports to a host window whose procedure stores each WM_VSCROLL as a
// Scroll, a code with its position, in the global g_scrolls. The fixture empties that list before
// each test and makes a new host and bar. Tests compare the recorded sequence and read the bar's
// own state back through Info.
struct Scroll {
    int code;
    int position;
    friend bool operator==(const Scroll&, const Scroll&) = default;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of Scroll.
// Failures then show the two numbers instead of raw bytes.
void PrintTo(const Scroll& scroll, std::ostream* os)
{
    *os << "{" << scroll.code << ", " << scroll.position << "}";
}

// Global because the window procedure is a plain function without access to the fixture.
std::vector<Scroll> g_scrolls;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL) {
        // The cast to short keeps the sign of a position carried in 16 bits. The procedure records
        // without setting a new position, so the bar's nPos stays put after clicks.
        g_scrolls.push_back({LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ScrollBarTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        g_scrolls.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = u"ScrollBarHost";
        // The result is not checked: the creation below needs the class to exist, whether from
        // this call or from an earlier test.
        RegisterClassW(&wc);
        m_parent = CreateWindowExW(0, u"ScrollBarHost", u"Host", WS_POPUP | WS_VISIBLE, 10, 10, 200, 300, nullptr,
                                   nullptr, nullptr, nullptr);
        m_bar = CreateWindowExW(0, WC_SCROLLBAR, u"", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 17, 200, m_parent,
                                nullptr, nullptr, nullptr);
        ASSERT_NE(m_bar, nullptr);
    }

    // Returns the position the bar really took, which can differ from nPos.
    int SetRange(int nMin, int nMax, UINT nPage, int nPos)
    {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, nMin, nMax, nPage, nPos, 0};
        return SetScrollInfo(m_bar, SB_CTL, &info, TRUE);
    }

    SCROLLINFO Info() const
    {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        EXPECT_TRUE(GetScrollInfo(m_bar, SB_CTL, &info));
        return info;
    }

    HWND m_parent = nullptr;
    HWND m_bar = nullptr;
};

TEST_F(ScrollBarTest, PositionStaysWithinRangeAndPage)
{
    struct Case {
        int nPos;
        int kept;
    };
    // The highest position is nMax - nPage + 1, here 55 - 10 + 1 = 46, where the last page is
    // fully in view. So 47 and 1000 both become 46, and -3 becomes 0.
    for (const Case c : {Case{5, 5}, Case{-3, 0}, Case{46, 46}, Case{47, 46}, Case{1000, 46}}) {
        EXPECT_EQ(SetRange(0, 55, 10, c.nPos), c.kept) << c.nPos;
        EXPECT_EQ(Info().nPos, c.kept);
    }
    const SCROLLINFO info = Info();
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 55);
    EXPECT_EQ(info.nPage, 10u);
    SetScrollInfo(m_bar, SB_VERT, &info, TRUE);  // the control window's own bar, not the control
    EXPECT_EQ(Info().nPos, 46);
    EXPECT_FALSE(GetScrollInfo(m_bar, SB_HORZ, nullptr));
}

TEST_F(ScrollBarTest, ArrowsAndTrackReportLinesAndPages)
{
    SetRange(0, 55, 10, 20);
    const RECT client = UiDriver::GetClientRectOf(m_bar);
    UiDriver::Click(m_bar, POINT{8, 3});
    UiDriver::Click(m_bar, POINT{8, client.bottom - 3});
    UiDriver::Click(m_bar, POINT{8, 20});                  // track above the thumb
    UiDriver::Click(m_bar, POINT{8, client.bottom - 20});  // and below it
    // Each click gives two reports, the action on the press and SB_ENDSCROLL at its end. Their
    // position is 0 even with the bar at 20, as only the thumb codes carry one.
    EXPECT_EQ(g_scrolls, (std::vector<Scroll>{{SB_LINEUP, 0},
                                              {SB_ENDSCROLL, 0},
                                              {SB_LINEDOWN, 0},
                                              {SB_ENDSCROLL, 0},
                                              {SB_PAGEUP, 0},
                                              {SB_ENDSCROLL, 0},
                                              {SB_PAGEDOWN, 0},
                                              {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(Info().nPos, 20) << "the parent moves the position, not the bar";
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsAtTheLastPosition)
{
    SetRange(0, 55, 10, 0);
    const RECT client = UiDriver::GetClientRectOf(m_bar);
    const int arrow = GetSystemMetrics(SM_CXVSCROLL);
    // At position 0 the thumb begins right below the upper arrow, so three pixels past the arrow
    // is on it.
    UiDriver::MouseDown(m_bar, POINT{8, arrow + 3});
    // Goes well past the end of the bar, and the reported position must stop at 46.
    UiDriver::MoveMouse(m_bar, POINT{8, client.bottom + 50});
    UiDriver::MouseUp();
    ASSERT_GE(g_scrolls.size(), 3u);
    EXPECT_EQ(g_scrolls[0], (Scroll{SB_THUMBTRACK, 46}));
    // The final position comes just before the closing SB_ENDSCROLL, hence the second entry from
    // the end. The number of tracking reports before it is left open.
    EXPECT_EQ(g_scrolls[g_scrolls.size() - 2], (Scroll{SB_THUMBPOSITION, 46}));
    EXPECT_EQ(g_scrolls.back(), (Scroll{SB_ENDSCROLL, 0}));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, NothingToScrollReportsNothing)
{
    SetRange(0, 5, 10, 0);
    UiDriver::Click(m_bar, POINT{8, 3});
    UiDriver::Click(m_bar, POINT{8, 100});
    EXPECT_TRUE(g_scrolls.empty());
}

}  // namespace
