// Window scroll bars: range, page and position kept within bounds, bars that show only while
// there is something to scroll, and every part of a bar pressed with the mouse: arrows and page
// areas (repeating while held), the thumb dragged with the capture, each press ending with
// SB_ENDSCROLL.
#include "WindowTestSupport.h"

#include "win/afx/CWnd.h"
#include "win/testing/UiDriver.h"

#include <vector>

namespace {

// Exercises a window's own scroll bars from two sides: direct API calls for bounds and visibility,
// and simulated mouse input for presses, holds and drags. CScrolledWnd logs each scroll message
// and then moves the position, so a test can compare both the message sequence and where the bar
// ended. The fixture starts with a vertical bar of 0 to 99 with page 10 and a horizontal one of 0
// to 49 with page 20, both at 0. It pumps and clears the scroll log before the test body runs.
struct Scrolled {
    UINT message;
    UINT code;
    int trackPos;   // SIF_TRACKPOS when the message came
    bool captured;  // the window held the capture
    friend bool operator==(const Scrolled& a, const Scrolled& b)
    {
        return a.message == b.message && a.code == b.code && a.trackPos == b.trackPos && a.captured == b.captured;
    }
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure output, so it has to
// stay in the same namespace as Scrolled.
void PrintTo(const Scrolled& s, std::ostream* os)
{
    *os << (s.message == WM_VSCROLL ? "V" : "H") << " code " << s.code << " track " << s.trackPos
        << (s.captured ? " captured" : "");
}

// A window with both bars that records its scroll messages and follows them as an application
// does, moving the position to where the thumb goes.
class CScrolledWnd : public CWnd {
public:
    std::vector<Scrolled> scrolls;
    std::vector<int> sizes;  // client widths WM_SIZE gave

protected:
    void OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar) { Record(WM_VSCROLL, SB_VERT, nSBCode, pScrollBar); }
    void OnHScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar) { Record(WM_HSCROLL, SB_HORZ, nSBCode, pScrollBar); }
    void OnSize(UINT, int cx, int) { sizes.push_back(cx); }
    DECLARE_MESSAGE_MAP()

private:
    // Logs the message first and moves the position afterwards, so the entry describes the state
    // in which the message arrived. The new position is not clamped here; SetScrollPos keeps it in
    // bounds.
    void Record(UINT message, int bar, UINT code, CScrollBar* pScrollBar)
    {
        EXPECT_EQ(pScrollBar, nullptr) << "the window's own bar";
        SCROLLINFO info{};
        GetScrollInfo(bar, &info);
        // The track position is kept for the two thumb codes and stored as 0 for the others, so
        // expected entries for arrows and pages need not give one.
        scrolls.push_back({message, code, code == SB_THUMBTRACK || code == SB_THUMBPOSITION ? info.nTrackPos : 0,
                           ::GetCapture() == m_hWnd});
        const int page = static_cast<int>(info.nPage);
        int pos = info.nPos;
        // One switch serves both bars because the horizontal codes share their values with the
        // vertical ones, SB_LINERIGHT with SB_LINEDOWN for example.
        switch (code) {
        case SB_LINEDOWN: ++pos; break;
        case SB_LINEUP: --pos; break;
        case SB_PAGEDOWN: pos += page; break;
        case SB_PAGEUP: pos -= page; break;
        case SB_THUMBTRACK: pos = info.nTrackPos; break;
        // SB_THUMBPOSITION and SB_ENDSCROLL land here and keep the position, which the last
        // SB_THUMBTRACK has already set.
        default: break;
        }
        SetScrollPos(bar, pos);
    }
};

BEGIN_MESSAGE_MAP(CScrolledWnd, CWnd)
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_SIZE()
END_MESSAGE_MAP()

class ScrollBarsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), u"Scrolled",
                                   WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 20, 20, 200, 150,
                                   nullptr, nullptr));
        SetBar(SB_VERT, 0, 99, 10, 0);
        SetBar(SB_HORZ, 0, 49, 20, 0);
        UiDriver::Pump();
        // Only the scroll log is emptied. The widths in sizes stay, so a test that checks them
        // must clear them itself.
        m_wnd.scrolls.clear();
    }
    // Sets range, page and position in one call; extra adds further mask bits such as
    // SIF_DISABLENOSCROLL.
    void SetBar(int bar, int min, int max, UINT page, int pos, UINT extra = 0)
    {
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS | extra, min, max, page, pos, 0};
        ::SetScrollInfo(m_wnd, bar, &info, TRUE);
    }
    SCROLLINFO Info(int bar) const
    {
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        EXPECT_TRUE(::GetScrollInfo(m_wnd, bar, &info));
        return info;
    }
    DWORD Style() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_wnd, GWL_STYLE)); }
    static Scrolled V(UINT code, int trackPos = 0) { return {WM_VSCROLL, code, trackPos, true}; }
    // Expects the capture to be held still, so SB_ENDSCROLL has to arrive before the capture is
    // let go.
    static Scrolled Ended(UINT message) { return {message, SB_ENDSCROLL, 0, true}; }

    CScrolledWnd m_wnd;
};

}  // namespace

TEST_F(ScrollBarsTest, RangePageAndPositionStayWithinBounds)
{
    // The last position is maximum - page + 1, here 99 - 10 + 1 = 90, so the requested 95 is cut
    // to 90.
    EXPECT_EQ(::SetScrollPos(m_wnd, SB_VERT, 95, TRUE), 0) << "the previous position";
    EXPECT_EQ(::GetScrollPos(m_wnd, SB_VERT), 90) << "the page leaves 90 as the last position";
    SCROLLINFO info = Info(SB_VERT);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 99);
    EXPECT_EQ(info.nPage, 10U);
    EXPECT_EQ(info.nTrackPos, 90) << "the track position is the position while nothing is dragged";
    // The range 10 to 20 holds 11 values, so the page of 50 shrinks to 11. That leaves 20 - 11 + 1
    // = 10 as the one possible position, and -5 is raised to it.
    SetBar(SB_VERT, 10, 20, 50, -5);
    info = Info(SB_VERT);
    EXPECT_EQ(info.nPage, 11U) << "no page beyond the range";
    EXPECT_EQ(info.nPos, 10);
    int low = 0;
    int high = 0;
    EXPECT_TRUE(::GetScrollRange(m_wnd, SB_VERT, &low, &high));
    EXPECT_EQ(low, 10);
    EXPECT_EQ(high, 20);
    SCROLLINFO bad{sizeof bad + 1, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_FALSE(::GetScrollInfo(m_wnd, SB_VERT, &bad)) << "the structure's size is checked";
    // SB_BOTH names no single bar to read from, so the call is refused.
    EXPECT_FALSE(::GetScrollInfo(m_wnd, SB_BOTH, &info));
    // The position is 10 at this point, so the 0 marks the failure and cannot be mistaken for the
    // current position.
    EXPECT_EQ(::SetScrollInfo(m_wnd, SB_VERT, nullptr, TRUE), 0);
}

TEST_F(ScrollBarsTest, ABarShowsOnlyWhileThereIsSomethingToScroll)
{
    RECT withBars{};
    ::GetClientRect(m_wnd, &withBars);
    // Creation has already logged widths; they must go before the list is compared below.
    m_wnd.sizes.clear();
    // Six values fit in a page of 10, so the bar is hidden and the client area widens by the bar's
    // width.
    SetBar(SB_VERT, 0, 5, 10, 0);
    EXPECT_EQ(Style() & WS_VSCROLL, 0U) << "everything fits";
    RECT without{};
    ::GetClientRect(m_wnd, &without);
    EXPECT_EQ(without.right, withBars.right + GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(m_wnd.sizes, (std::vector<int>{static_cast<int>(without.right)})) << "the window hears of its new size";
    SetBar(SB_VERT, 0, 50, 10, 0);
    EXPECT_NE(Style() & WS_VSCROLL, 0U);
    SetBar(SB_VERT, 0, 5, 10, 0, SIF_DISABLENOSCROLL);
    EXPECT_NE(Style() & WS_VSCROLL, 0U) << "kept shown, disabled";
    EXPECT_FALSE(UiDriver::ClickScrollBar(m_wnd, SB_VERT, SB_PAGEDOWN)) << "a disabled bar has no page area";
    // The driver can still press the arrow of the disabled bar, hence TRUE, but the press must not
    // produce a scroll message.
    EXPECT_TRUE(UiDriver::ClickScrollBar(m_wnd, SB_VERT, SB_LINEDOWN));
    EXPECT_TRUE(m_wnd.scrolls.empty()) << "a disabled bar sends nothing";
    EXPECT_TRUE(::ShowScrollBar(m_wnd, SB_BOTH, FALSE));
    EXPECT_EQ(Style() & (WS_VSCROLL | WS_HSCROLL), 0U);
    EXPECT_TRUE(::ShowScrollBar(m_wnd, SB_HORZ, TRUE));
    EXPECT_NE(Style() & WS_HSCROLL, 0U);
}

TEST_F(ScrollBarsTest, ArrowsAndPageAreasSendTheirCodesAndEndEachPress)
{
    struct Case {
        int part;
        UINT code;
    };
    // The order brings the position back to its start: 40 goes to 41, 51, 50 and then 40 again,
    // which the check after the loop relies on.
    const Case cases[] = {
        {SB_LINEDOWN, SB_LINEDOWN}, {SB_PAGEDOWN, SB_PAGEDOWN}, {SB_LINEUP, SB_LINEUP}, {SB_PAGEUP, SB_PAGEUP}};
    ::SetScrollPos(m_wnd, SB_VERT, 40, TRUE);
    for (const Case& c : cases) {
        m_wnd.scrolls.clear();
        ASSERT_TRUE(UiDriver::ClickScrollBar(m_wnd, SB_VERT, c.part)) << c.part;
        EXPECT_EQ(m_wnd.scrolls, (std::vector<Scrolled>{V(c.code), Ended(WM_VSCROLL)})) << c.part;
    }
    EXPECT_EQ(::GetScrollPos(m_wnd, SB_VERT), 40);
    m_wnd.scrolls.clear();
    ASSERT_TRUE(UiDriver::ClickScrollBar(m_wnd, SB_HORZ, SB_LINEDOWN));
    EXPECT_EQ(m_wnd.scrolls, (std::vector<Scrolled>{{WM_HSCROLL, SB_LINERIGHT, 0, true}, Ended(WM_HSCROLL)}));
    EXPECT_EQ(::GetCapture(), nullptr) << "the capture goes with the release";
}

TEST_F(ScrollBarsTest, AHeldArrowRepeatsWhileThePointerStaysOnIt)
{
    ASSERT_TRUE(UiDriver::PressScrollBar(m_wnd, SB_VERT, SB_LINEDOWN));
    EXPECT_EQ(m_wnd.scrolls, (std::vector<Scrolled>{V(SB_LINEDOWN)}));
    // The press itself has sent one message. The first repeat is due at 200 milliseconds, so at
    // 199 there is still one.
    UiDriver::Wait(199);
    EXPECT_EQ(m_wnd.scrolls.size(), 1U) << "the first repeat waits a little longer";
    // This brings the clock to 300. Repeats at 200, 250 and 300 join the first message and make
    // four.
    UiDriver::Wait(1 + 2 * 50);
    EXPECT_EQ(m_wnd.scrolls.size(), 4U) << "then one line every 50 milliseconds";
    UiDriver::MoveMouse(m_wnd, POINT{5, 5});
    UiDriver::Wait(200);
    EXPECT_EQ(m_wnd.scrolls.size(), 4U) << "not while the pointer is off the arrow";
    UiDriver::MouseUp();
    EXPECT_EQ(m_wnd.scrolls.back(), Ended(WM_VSCROLL));
    // Four SB_LINEDOWN messages each moved the position by one, starting from 0.
    EXPECT_EQ(::GetScrollPos(m_wnd, SB_VERT), 4);
    UiDriver::Wait(500);
    // Four line messages and the one SB_ENDSCROLL.
    EXPECT_EQ(m_wnd.scrolls.size(), 5U) << "nothing after the release";
}

TEST_F(ScrollBarsTest, TheThumbFollowsThePointerWithTheCaptureAndLandsWhereItIsLetGo)
{
    RECT client{};
    ::GetClientRect(m_wnd, &client);
    // Far more than the window's height of 150, so the thumb is pushed against its end.
    ASSERT_TRUE(UiDriver::DragThumb(m_wnd, SB_VERT, 1000));
    ASSERT_GE(m_wnd.scrolls.size(), 3U);
    const std::vector<Scrolled> end(m_wnd.scrolls.end() - 2, m_wnd.scrolls.end());
    EXPECT_EQ(end, (std::vector<Scrolled>{V(SB_THUMBPOSITION, 90), Ended(WM_VSCROLL)}))
        << "dragged past the end, the thumb stops at the last position";
    // Looks at the messages before the final two. Writing i + 2 on the left avoids subtracting
    // from an unsigned size.
    for (size_t i = 0; i + 2 < m_wnd.scrolls.size(); ++i) {
        EXPECT_EQ(m_wnd.scrolls[i].code, static_cast<UINT>(SB_THUMBTRACK)) << i;
        EXPECT_TRUE(m_wnd.scrolls[i].captured) << i;
        // Strictly growing positions also mean that no position is reported twice in a row.
        if (i > 0) {
            EXPECT_GT(m_wnd.scrolls[i].trackPos, m_wnd.scrolls[i - 1].trackPos) << i;
        }
    }
    EXPECT_EQ(::GetScrollPos(m_wnd, SB_VERT), 90);
    EXPECT_EQ(::GetCapture(), nullptr);
    m_wnd.scrolls.clear();
    ASSERT_TRUE(UiDriver::DragThumb(m_wnd, SB_VERT, -1000));
    EXPECT_EQ(::GetScrollPos(m_wnd, SB_VERT), 0);
    EXPECT_EQ(m_wnd.scrolls.back(), Ended(WM_VSCROLL));
}

TEST_F(ScrollBarsTest, ThePointerFindsTheBarsInTheFrame)
{
    RECT window{};
    ::GetWindowRect(m_wnd, &window);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    // WM_NCHITTEST takes screen coordinates, so the points come from the window rectangle. Its
    // right and bottom edges are exclusive; taking off 1 and half a bar's thickness lands near the
    // middle of the bar.
    const POINT onVertical{window.right - 1 - bar / 2, window.top + 30};
    const POINT onHorizontal{window.left + 30, window.bottom - 1 - bar / 2};
    // Where the two bars would cross, a point that must not count as part of the vertical bar.
    const POINT corner{window.right - 1 - bar / 2, window.bottom - 1 - bar / 2};
    EXPECT_EQ(::SendMessageW(m_wnd, WM_NCHITTEST, 0, MAKELPARAM(onVertical.x, onVertical.y)), HTVSCROLL);
    EXPECT_EQ(::SendMessageW(m_wnd, WM_NCHITTEST, 0, MAKELPARAM(onHorizontal.x, onHorizontal.y)), HTHSCROLL);
    EXPECT_NE(::SendMessageW(m_wnd, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTVSCROLL) << "the corner box";
}
