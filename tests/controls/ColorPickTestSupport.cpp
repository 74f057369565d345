/*
 * Supplies the recording window, the counted popup and the fixture that the colour control tests
 * run on. The sink's window procedure logs colour messages before CWnd sees them, and PrintTo
 * makes the logged entries readable when a comparison fails. SetUp pins the message font before it
 * creates the sink. TearDown destroys the sink before it checks the popup count, because Windows
 * destroys owned windows along with their owner.
 */
#include "ColorPickTestSupport.h"

#include "gdi/CDC.h"
#include "gdi/CFont.h"

#include <string>

void PrintTo(const Notification& n, std::ostream* os)
{
    // Indexed by the distance from WM_COLORPICK_CHANGE, so the order must follow the message
    // values.
    const char* names[] = {"CHANGE", "OPEN", "CLOSE", "ACCEPT", "CANCEL"};
    const bool known = n.message >= WM_COLORPICK_CHANGE && n.message <= WM_COLORPICK_CANCEL;
    *os << (known ? names[n.message - WM_COLORPICK_CHANGE] : std::to_string(n.message).c_str()) << "(0x" << std::hex
        << n.color << std::dec << ')';
}

BOOL CNotifySink::CreateSink(int x, int y, int width, int height)
{
    return CreateEx(0, AfxRegisterWndClass(0), u"Sink", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr, nullptr);
}

LRESULT CNotifySink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_COLORPICK_CHANGE && message <= WM_COLORPICK_CANCEL) {
        log.push_back({message, static_cast<COLORREF>(wParam)});
        ids.push_back(lParam);
        if (onMessage) {
            onMessage(message);
        }
        return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

int CTestPopup::live = 0;

CTestPopup::CTestPopup(CPoint point, COLORREF color, CWnd* notify, LPCWSTR defaultText, LPCWSTR customText)
    : CColorPopup(point, color, notify, defaultText, customText)
{
    ++live;
}

CTestPopup::~CTestPopup()
{
    --live;
}

int CaptionHeight(LPCWSTR text)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(std::char_traits<char16_t>::length(text)), &extent);
    // The old font goes back first, since a font still selected into a DC cannot be deleted.
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    return extent.cy;
}

int TopLevelWindowCount()
{
    int count = 0;
    // Each search resumes after the window found last; hidden windows count too.
    for (HWND w = FindWindowExW(nullptr, nullptr, nullptr, nullptr); w != nullptr;
         w = FindWindowExW(nullptr, w, nullptr, nullptr)) {
        ++count;
    }
    return count;
}

void ColorPickTest::SetUp()
{
    WindowTest::SetUp();
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    metrics.lfMessageFont = LOGFONTW{};
    // Negative means character height without internal leading, so 13 here still gives a taller
    // line.
    metrics.lfMessageFont.lfHeight = -13;
    metrics.lfMessageFont.lfWeight = FW_NORMAL;
    // Five letters and the terminating zero.
    std::char_traits<char16_t>::copy(metrics.lfMessageFont.lfFaceName, u"Arial", 6);
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    ASSERT_TRUE(sink.CreateSink(100, 100, 120, 40));
}

void ColorPickTest::TearDown()
{
    sink.DestroyWindow();
    WindowTest::TearDown();
    EXPECT_EQ(CTestPopup::live, 0) << "a popup was not deleted";
    // A failed EXPECT_EQ does not stop TearDown, so the reset keeps one leak from failing later
    // tests.
    CTestPopup::live = 0;
    AfxSetScreenDpi(96);
}
