// The class library's scroll bar control and scroll messages: CScrollBar's calls, OnHScroll and
// OnVScroll with the control's object for a bar control and none for the window's own bars, and
// OnMouseWheel with the turn, all as a user drives them.
#include "WindowTestSupport.h"

#include "base/CPoint.h"
#include "win/afx/CScrollBar.h"
#include "win/testing/UiDriver.h"

#include <vector>

namespace {

// One scroll message as the handler got it, kept in order of arrival. A null bar means the message
// came from the window's own scroll bar.
struct Heard {
    UINT message;
    UINT code;
    UINT pos;
    CScrollBar* bar;
};

// A window with a horizontal bar control and a bar of its own, which hears what they send and
// moves the control's thumb where the user drags it.
class CScrollHost : public CWnd {
public:
    CScrollBar m_bar;
    std::vector<Heard> heard;
    std::vector<short> wheel;

protected:
    int OnCreate(LPCREATESTRUCT cs)
    {
        CWnd::OnCreate(cs);
        // Returning -1 from OnCreate makes the window's creation fail, so a missing bar control
        // stops SetUp at its first assertion. The bar is 200 pixels long and 16 high.
        return m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, RECT{10, 10, 210, 26}, this, 7) ? 0 : -1;
    }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        heard.push_back({WM_HSCROLL, nSBCode, nPos, pScrollBar});
        // A scroll bar does not move its own thumb for these codes; the owner has to set the
        // position. A drag uses the position in the message, a step right adds one, and other
        // codes are only recorded.
        if (pScrollBar != nullptr && (nSBCode == SB_THUMBTRACK || nSBCode == SB_LINERIGHT)) {
            pScrollBar->SetScrollPos(nSBCode == SB_THUMBTRACK ? static_cast<int>(nPos)
                                                              : pScrollBar->GetScrollPos() + 1);
        }
    }
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        heard.push_back({WM_VSCROLL, nSBCode, nPos, pScrollBar});
    }
    BOOL OnMouseWheel(UINT, short zDelta, CPoint)
    {
        // Stores the raw turn, in units of WHEEL_DELTA (120) per notch, negative when the wheel
        // turns towards the user.
        wheel.push_back(zDelta);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScrollHost, CWnd)
ON_WM_CREATE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

class ScrollMessagesTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), u"Host", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 20, 20, 260,
                                    120, nullptr, nullptr));
        SCROLLINFO info{};
        // Only range and page are taken from the structure, so the position stays at its initial
        // 0. With nMin 0, nMax 99 and a page of 10, the furthest position is 99 - 10 + 1 = 90.
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMax = 99;
        info.nPage = 10;
        ASSERT_TRUE(m_host.m_bar.SetScrollInfo(&info));
        m_host.SetScrollRange(SB_VERT, 0, 50);
        // Handles messages left over from creating and showing the window, before a test starts to
        // drive it.
        UiDriver::Pump();
    }
    CScrollHost m_host;
};

}  // namespace

TEST_F(ScrollMessagesTest, TheBarControlKeepsItsRangeAndTellsItsParentWithItsObject)
{
    EXPECT_EQ(m_host.m_bar.GetScrollLimit(), 90);
    // The return value is the previous position, 0. The requested 95 lies beyond the limit and is
    // held at 90, although the range itself still reads 0 to 99.
    EXPECT_EQ(m_host.m_bar.SetScrollPos(95), 0);
    EXPECT_EQ(m_host.m_bar.GetScrollPos(), 90);
    int low = -1;
    int high = -1;
    m_host.m_bar.GetScrollRange(&low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 99);
    m_host.m_bar.SetScrollPos(0);
    // SB_LINEDOWN and SB_LINERIGHT share one value, so the arrow asked for here is the horizontal
    // bar's right one. OnHScroll then moves the thumb from 0 to 1.
    ASSERT_TRUE(UiDriver::ClickScrollBar(m_host.m_bar, SB_CTL, SB_LINEDOWN));
    ASSERT_EQ(m_host.heard.size(), 2U);
    EXPECT_EQ(m_host.heard[0].code, static_cast<UINT>(SB_LINERIGHT));
    EXPECT_EQ(m_host.heard[0].bar, &m_host.m_bar) << "the handler gets the control's own object";
    EXPECT_EQ(m_host.heard[1].code, static_cast<UINT>(SB_ENDSCROLL));
    EXPECT_EQ(m_host.m_bar.GetScrollPos(), 1);

    m_host.heard.clear();
    // 400 is more than the bar's length and its highest position, so the drag ends at the stop,
    // 90. The last two messages are SB_THUMBPOSITION and SB_ENDSCROLL, with tracking before them.
    // The thumb got there through SB_THUMBTRACK, the only drag code OnHScroll acts on.
    ASSERT_TRUE(UiDriver::DragThumb(m_host.m_bar, SB_CTL, 400));
    ASSERT_GE(m_host.heard.size(), 3U);
    EXPECT_EQ(m_host.heard[m_host.heard.size() - 2].code, static_cast<UINT>(SB_THUMBPOSITION));
    EXPECT_EQ(m_host.heard[m_host.heard.size() - 2].pos, 90U) << "the thumb's position rides in the high word";
    EXPECT_EQ(m_host.m_bar.GetScrollPos(), 90);
}

TEST_F(ScrollMessagesTest, AFocusedBarScrollsByItsKeys)
{
    struct Case {
        UINT key;
        UINT code;
    };
    // Right and Down expect the same code, as do Left and Up, because the horizontal and vertical
    // names share values.
    const Case cases[] = {{VK_RIGHT, SB_LINERIGHT}, {VK_DOWN, SB_LINEDOWN},  {VK_LEFT, SB_LINELEFT},
                          {VK_UP, SB_LINEUP},       {VK_NEXT, SB_PAGERIGHT}, {VK_PRIOR, SB_PAGELEFT},
                          {VK_HOME, SB_LEFT},       {VK_END, SB_RIGHT}};
    m_host.m_bar.SetFocus();
    for (const Case& c : cases) {
        // Cleared for each key, so that index 0 is this key's scroll code and index 1 the end of
        // its scroll.
        m_host.heard.clear();
        UiDriver::PressKey(c.key);
        ASSERT_EQ(m_host.heard.size(), 2U) << c.key;
        EXPECT_EQ(m_host.heard[0].code, c.code) << c.key;
        EXPECT_EQ(m_host.heard[0].bar, &m_host.m_bar) << c.key;
        EXPECT_EQ(m_host.heard[1].code, static_cast<UINT>(SB_ENDSCROLL)) << c.key << ": when the key comes up";
    }
    m_host.heard.clear();
    UiDriver::PressKey(VK_SPACE);
    EXPECT_TRUE(m_host.heard.empty()) << "other keys do not scroll";
}

TEST_F(ScrollMessagesTest, TheWindowsOwnBarAndTheWheelReachTheirHandlers)
{
    ASSERT_TRUE(UiDriver::ClickScrollBar(m_host, SB_VERT, SB_PAGEDOWN));
    ASSERT_EQ(m_host.heard.size(), 2U);
    EXPECT_EQ(m_host.heard[0].message, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(m_host.heard[0].code, static_cast<UINT>(SB_PAGEDOWN));
    EXPECT_EQ(m_host.heard[0].bar, nullptr) << "no control for the window's own bar";
    UiDriver::TurnWheel(m_host, POINT{100, 80}, -2);
    UiDriver::TurnWheel(m_host, POINT{100, 80}, 1);
    // Two notches arrive as one message of -240, not as two of -120; the single notch the other
    // way gives 120.
    EXPECT_EQ(m_host.wheel, (std::vector<short>{-2 * WHEEL_DELTA, WHEEL_DELTA}));
    m_host.ShowScrollBar(SB_VERT, FALSE);
    // Hiding the window's own bar also takes WS_VSCROLL out of its style, which is how the test
    // sees that it is gone.
    EXPECT_EQ(m_host.GetStyle() & WS_VSCROLL, 0U);
}
