// Timers: WM_TIMER on the input clock that tests move on, procedures, ids, replacement, killing,
// their place behind posted messages and paint, and timers that drive a modal loop.
#include "WindowTestSupport.h"

#include "win/afx/CWnd.h"
#include "win/core/SystemInput.h"
#include "win/testing/UiDriver.h"

#include <string>
#include <vector>

namespace {

// Checks when timers fire, who receives them and what stops them. Timers with a procedure are
// recorded in the global g_procCalls, while those that reach the window go into the lists of
// CTimedWnd. The fixture empties the global, which outlives each test, and drops the events of the
// creation paint. UiDriver::Wait moves the clock and delivers what falls due, whereas InputWait
// moves it and leaves the messages for a later pump.
struct Fired {
    HWND hwnd;
    UINT_PTR id;
    DWORD time;
};

// Global because a timer procedure has no parameter through which a test could pass its own list.
std::vector<Fired> g_procCalls;

void CALLBACK RecordingProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time)
{
    EXPECT_EQ(message, static_cast<UINT>(WM_TIMER));
    g_procCalls.push_back({hwnd, id, time});
}

// A popup that records its WM_TIMER, painting and posted messages in order.
class CTimedWnd : public CWnd {
public:
    std::vector<std::string> events;
    std::vector<UINT_PTR> timers;
    UINT_PTR endOn = 0;  // a timer id that ends the modal loop

protected:
    void OnTimer(UINT_PTR nIDEvent)
    {
        events.push_back("timer");
        timers.push_back(nIDEvent);
        // The id is recorded before the loop is told to end, so the test can still see which timer
        // did it. The 42 becomes the result of RunModalLoop.
        if (nIDEvent == endOn) {
            EndModalLoop(42);
        }
    }
    void OnPaint()
    {
        PAINTSTRUCT ps{};
        // BeginPaint validates the window. Without it WM_PAINT would keep coming back and timers,
        // which rank behind painting, would not get their turn.
        BeginPaint(&ps);
        events.push_back("paint");
        EndPaint(&ps);
    }
    LRESULT OnPosted(WPARAM, LPARAM)
    {
        events.push_back("posted");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimedWnd, CWnd)
ON_WM_TIMER()
ON_WM_PAINT()
ON_MESSAGE(WM_APP, &CTimedWnd::OnPosted)
END_MESSAGE_MAP()

class TimerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        g_procCalls.clear();
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), u"Timed", WS_POPUP | WS_VISIBLE, 10, 10, 50, 40, nullptr,
                                   nullptr));
        UiDriver::Pump();
        m_wnd.events.clear();
    }
    CTimedWnd m_wnd;
};

}  // namespace

TEST_F(TimerTest, WindowTimerFiresEachPeriodOfTheClockUntilKilled)
{
    EXPECT_EQ(m_wnd.SetTimer(7, 100, nullptr), 7U);
    UiDriver::Wait(99);
    EXPECT_TRUE(m_wnd.timers.empty()) << "not yet due";
    UiDriver::Wait(1);
    EXPECT_EQ(m_wnd.timers, (std::vector<UINT_PTR>{7}));
    // The clock goes from 100 to 350, which passes two more due times.
    UiDriver::Wait(250);
    EXPECT_EQ(m_wnd.timers.size(), 3U) << "at 200 and 300 on a wait of 250";
    EXPECT_TRUE(m_wnd.KillTimer(7));
    EXPECT_FALSE(m_wnd.KillTimer(7)) << "already killed";
    UiDriver::Wait(1000);
    EXPECT_EQ(m_wnd.timers.size(), 3U) << "nothing after KillTimer";
}

TEST_F(TimerTest, SettingATimerAgainRestartsItsPeriodAndShortPeriodsAreRaisedToTheMinimum)
{
    m_wnd.SetTimer(1, 100, nullptr);
    UiDriver::Wait(80);
    // Moves the due time from 100 to 180. The clock then stands at 160 after the next wait and
    // reaches 180 with the last 20.
    m_wnd.SetTimer(1, 100, nullptr);
    UiDriver::Wait(80);
    EXPECT_TRUE(m_wnd.timers.empty()) << "the second SetTimer started the period again";
    UiDriver::Wait(20);
    EXPECT_EQ(m_wnd.timers, (std::vector<UINT_PTR>{1}));
    m_wnd.KillTimer(1);

    m_wnd.timers.clear();
    m_wnd.SetTimer(2, 0, nullptr);
    UiDriver::Pump();
    EXPECT_TRUE(m_wnd.timers.empty()) << "a zero period does not fire at once";
    UiDriver::Wait(USER_TIMER_MINIMUM);
    EXPECT_EQ(m_wnd.timers, (std::vector<UINT_PTR>{2}));
}

TEST_F(TimerTest, ProceduresAreCalledInPlaceOfTheWindowAndThreadTimersGetIdsOfTheirOwn)
{
    // Without a window the id passed in is not used; the call returns a new one, which is needed
    // to kill the timer.
    UINT_PTR first = SetTimer(nullptr, 0, 50, RecordingProc);
    UINT_PTR second = SetTimer(nullptr, 0, 70, RecordingProc);
    ASSERT_NE(first, 0U);
    ASSERT_NE(second, 0U);
    EXPECT_NE(first, second);
    ASSERT_EQ(SetTimer(m_wnd, 3, 60, RecordingProc), 3U);
    const DWORD start = GetTickCount();
    // The timers come due at 50, 60 and 70, once each, so the calls arrive as first, 3, second.
    UiDriver::Wait(70);
    ASSERT_EQ(g_procCalls.size(), 3U);
    EXPECT_EQ(g_procCalls[0].id, first);
    EXPECT_EQ(g_procCalls[0].hwnd, nullptr);
    // The time passed on is the moment the timer was due, not the end of the wait at start + 70.
    EXPECT_EQ(g_procCalls[0].time, start + 50);
    EXPECT_EQ(g_procCalls[1].id, 3U);
    EXPECT_EQ(g_procCalls[1].hwnd, m_wnd.GetSafeHwnd());
    EXPECT_EQ(g_procCalls[2].id, second);
    EXPECT_TRUE(m_wnd.timers.empty()) << "the window's own handler was passed over";
    EXPECT_TRUE(KillTimer(nullptr, first));
    EXPECT_TRUE(KillTimer(nullptr, second));
    EXPECT_TRUE(KillTimer(m_wnd, 3));
}

TEST_F(TimerTest, APostedTimerMessageNeverCallsAProcedureThatNoTimerHolds)
{
    // The lParam of WM_TIMER carries a procedure address. Here no timer was set with it, so both
    // messages must be dropped without a call and without reaching OnTimer.
    auto stray = reinterpret_cast<LPARAM>(&RecordingProc);
    PostMessageW(nullptr, WM_TIMER, 99, stray);
    PostMessageW(m_wnd, WM_TIMER, 5, stray);
    UiDriver::Pump();
    EXPECT_TRUE(g_procCalls.empty());
    EXPECT_TRUE(m_wnd.timers.empty());
    PostMessageW(m_wnd, WM_TIMER, 5, 0);
    UiDriver::Pump();
    EXPECT_EQ(m_wnd.timers, (std::vector<UINT_PTR>{5})) << "a plain WM_TIMER reaches the window";
}

TEST_F(TimerTest, TimersComeAfterPostedMessagesAndPainting)
{
    m_wnd.SetTimer(1, 10, nullptr);
    // Makes the timer due without delivering it, so that all three kinds of work are waiting when
    // the pump starts.
    InputWait(10);
    m_wnd.Invalidate(FALSE);
    m_wnd.PostMessage(WM_APP);
    UiDriver::Pump();
    EXPECT_EQ(m_wnd.events, (std::vector<std::string>{"posted", "paint", "timer"}));
    MSG msg{};
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE)) << "the next period has begun";
}

TEST_F(TimerTest, TimersGoWithTheirWindow)
{
    m_wnd.SetTimer(1, 10, nullptr);
    // Kept because the object gives up its handle when the window is destroyed.
    HWND handle = m_wnd.GetSafeHwnd();
    m_wnd.DestroyWindow();
    EXPECT_FALSE(KillTimer(handle, 1));
    EXPECT_EQ(SetTimer(handle, 1, 10, nullptr), 0U) << "no timer for a window that is gone";
    UiDriver::Wait(100);
}

TEST_F(TimerTest, ATimerEndsAModalLoopWhileTheUserWaits)
{
    m_wnd.endOn = 9;
    m_wnd.SetTimer(9, 400, nullptr);
    bool waited = false;
    // Registered before RunModalLoop, since that call does not return until the timer ends the
    // loop. The waits add up to 300, still too early, and then 400, when timer 9 fires.
    UiDriver::OnNextModal([&](CWnd*) {
        UiDriver::Wait(300);
        EXPECT_TRUE(m_wnd.timers.empty());
        UiDriver::Wait(100);
        waited = true;
    });
    EXPECT_EQ(m_wnd.RunModalLoop(), 42);
    EXPECT_TRUE(waited) << "the script ran inside the loop";
    EXPECT_EQ(m_wnd.timers, (std::vector<UINT_PTR>{9}));
    m_wnd.KillTimer(9);
}
