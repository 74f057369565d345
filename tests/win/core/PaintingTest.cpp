// Painting: update regions turn into WM_PAINT when the queue is idle, BeginPaint erases first,
// RedrawWindow flags, validation, WM_SETREDRAW, and device contexts that draw on the window.
#include "SampleDialogs.h"
#include "base/CPoint.h"
#include "base/CResourceException.h"
#include "gdi/CDC.h"
#include "win/afx/CClientDC.h"
#include "win/afx/CPaintDC.h"
#include "win/testing/UiDriver.h"
#include "win/testing/WindowSnapshot.h"

#include <string>

namespace {

// Drives small windows through invalidation and message pumping, then checks what their handlers
// recorded and which pixels ended up on the window. CPaintedWnd logs "erase" and "paint" and fills
// its client area with one colour, so a snapshot shows where painting reached. The fixture pumps
// once after creation and empties the log, which leaves a test with the events it caused itself.
// Tests of CDC contexts draw directly and read the result back through PixelOf.
class CPaintedWnd : public CWnd {
public:
    std::vector<std::string> events;
    RECT lastPaint{};
    COLORREF fill = RGB(0, 128, 0);

protected:
    // Returning TRUE reports the background as handled although nothing is drawn, so the colour in
    // the snapshots comes from OnPaint.
    BOOL OnEraseBkgnd(CDC*)
    {
        events.push_back("erase");
        return TRUE;
    }
    void OnPaint()
    {
        PAINTSTRUCT ps{};
        // BeginPaint is what sends WM_ERASEBKGND, so "erase" enters the log before "paint" is
        // pushed on the next line.
        CDC* dc = BeginPaint(&ps);
        events.push_back("paint");
        lastPaint = ps.rcPaint;
        RECT client{};
        GetClientRect(&client);
        dc->FillSolidRect(&client, fill);
        EndPaint(&ps);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

// Paints through the class library's paint context.
class CPaintDCWnd : public CWnd {
public:
    RECT lastPaint{};
    int paints = 0;

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        // Copied out because dc ends the paint when it goes out of scope, and the tests look at
        // the rectangle afterwards.
        lastPaint = dc.m_ps.rcPaint;
        ++paints;
        dc.FillSolidRect(&dc.m_ps.rcPaint, RGB(0, 0, 200));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintDCWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

class PaintingTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), u"Painted", WS_POPUP | WS_VISIBLE, 10, 10, 80, 60,
                                   nullptr, nullptr));
        // Delivers the paint that creation caused. Without this and the clear below, those events
        // would appear in each test's expected list.
        UiDriver::Pump();
        m_wnd.events.clear();
    }
    CPaintedWnd m_wnd;
};

// Reads one pixel from a fresh snapshot, in the snapshot's own coordinates. The function owns the
// bitmap and must select the old one back before deleting it, since GDI does not delete a bitmap
// that is still selected.
COLORREF PixelOf(HWND hwnd, int x, int y)
{
    HBITMAP picture = AfxSnapshotWindow(hwnd);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture);
    COLORREF pixel = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(picture);
    return pixel;
}

}  // namespace

TEST_F(PaintingTest, InvalidatedAreaIsPaintedWhenTheQueueIsIdle)
{
    RECT part{5, 5, 20, 20};
    m_wnd.InvalidateRect(&part, TRUE);
    RECT more{30, 10, 40, 15};
    // This call asks for no erase, but the request made by the first one stands. The two areas are
    // merged into one paint whose bounds run from left 5 to right 40 and down to 20.
    m_wnd.InvalidateRect(&more, FALSE);
    EXPECT_TRUE(m_wnd.events.empty());
    UiDriver::Pump();
    EXPECT_EQ(m_wnd.events, (std::vector<std::string>{"erase", "paint"}));
    EXPECT_EQ(m_wnd.lastPaint.left, 5);
    EXPECT_EQ(m_wnd.lastPaint.right, 40);
    EXPECT_EQ(m_wnd.lastPaint.bottom, 20);
    // The first paint validated the region, so a second pump adds nothing.
    UiDriver::Pump();
    EXPECT_EQ(m_wnd.events.size(), 2U);
}

TEST_F(PaintingTest, RedrawWindowFlagsChooseEraseAndImmediatePainting)
{
    // RDW_UPDATENOW paints before the call returns, which is why no pump is needed here.
    m_wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(m_wnd.events, (std::vector<std::string>{"paint"}));
    m_wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(m_wnd.events, (std::vector<std::string>{"paint", "erase", "paint"}));
    m_wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE);
    // Validating removes the pending area before the queue goes idle, so the count stays at three.
    m_wnd.RedrawWindow(nullptr, nullptr, RDW_VALIDATE);
    UiDriver::Pump();
    EXPECT_EQ(m_wnd.events.size(), 3U);
}

TEST_F(PaintingTest, SetRedrawFalseHoldsPaintingBack)
{
    m_wnd.SetRedraw(FALSE);
    m_wnd.Invalidate();
    UiDriver::Pump();
    EXPECT_TRUE(m_wnd.events.empty());
    // No new Invalidate follows. The area marked while redraw was off is painted once it is on
    // again.
    m_wnd.SetRedraw(TRUE);
    UiDriver::Pump();
    EXPECT_EQ(m_wnd.events, (std::vector<std::string>{"erase", "paint"}));
}

TEST_F(PaintingTest, PaintAndClientContextsDrawOnTheWindow)
{
    EXPECT_EQ(PixelOf(m_wnd, 40, 30), RGB(0, 128, 0));
    CDC* dc = m_wnd.GetDC();
    // Drawn outside a paint cycle. An invalidation after this would let OnPaint cover the red
    // square with green.
    dc->FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
    m_wnd.ReleaseDC(dc);
    HBITMAP picture = AfxSnapshotWindow(m_wnd);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, picture);
    EXPECT_EQ(GetPixel(mem, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(mem, 15, 15), RGB(0, 128, 0));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(picture);
}

TEST_F(PaintingTest, ClientContextDrawsOnTheClientAreaAndIsReleasedWithTheObject)
{
    // A baseline, so the checks do not depend on how many objects are already alive.
    const int live = AfxLiveGdiObjectCount();
    {
        CClientDC dc(&m_wnd);
        EXPECT_EQ(AfxLiveGdiObjectCount(), live + 1);
        dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
    }
    EXPECT_EQ(AfxLiveGdiObjectCount(), live) << "the context goes back to the window";
    EXPECT_EQ(PixelOf(m_wnd, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(m_wnd, 15, 15), RGB(0, 128, 0));
    CWnd gone;
    gone.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    // Detach leaves the object without a window, so the raw handle can be destroyed here and
    // wrapped again as a dead one.
    HWND handle = gone.Detach();
    ::DestroyWindow(handle);
    CWnd* dead = CWnd::FromHandle(handle);
    EXPECT_THROW(CClientDC{dead}, CResourceException*);
}

TEST_F(PaintingTest, PaintContextPaintsTheUpdateAreaAndValidatesIt)
{
    CPaintDCWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 10, 10, 80, 60, nullptr, nullptr));
    UiDriver::Pump();
    const int live = AfxLiveGdiObjectCount();
    RECT part{5, 6, 20, 25};
    wnd.InvalidateRect(&part, FALSE);
    UiDriver::Pump();
    EXPECT_EQ(wnd.lastPaint.left, 5);
    EXPECT_EQ(wnd.lastPaint.top, 6);
    EXPECT_EQ(wnd.lastPaint.right, 20);
    EXPECT_EQ(wnd.lastPaint.bottom, 25);
    RECT left{};
    EXPECT_FALSE(::GetUpdateRect(wnd, &left, FALSE)) << "painting validated the area";
    EXPECT_EQ(AfxLiveGdiObjectCount(), live);
    // The point 10, 10 lies inside the invalidated rectangle 5, 6 to 20, 25.
    EXPECT_EQ(PixelOf(wnd, 10, 10), RGB(0, 0, 200));
    const int paints = wnd.paints;
    UiDriver::Pump();
    EXPECT_EQ(wnd.paints, paints) << "no second paint of a validated window";
}

TEST_F(PaintingTest, ChildDrawingStaysInsideTheChild)
{
    CPaintedWnd child;
    child.fill = RGB(0, 0, 255);
    // The child covers 10 to 30 in the parent's client area, so 15, 15 shows its blue, 35, 35
    // keeps the parent's green, and the child's own 0, 0 is the parent's 10, 10.
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 30, 30}, &m_wnd, 1));
    UiDriver::Pump();
    EXPECT_EQ(PixelOf(m_wnd, 15, 15), RGB(0, 0, 255));
    EXPECT_EQ(PixelOf(m_wnd, 35, 35), RGB(0, 128, 0));
    EXPECT_EQ(PixelOf(child, 0, 0), RGB(0, 0, 255));
}
