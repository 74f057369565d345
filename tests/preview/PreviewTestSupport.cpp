/*
 * Gives the preview tests a bitmap they can draw on and measure, fixtures that set up COM, and a
 * picture of the same page made by the browser. Tests draw through the canvas's device context and
 * read the result back pixel by pixel. ReferenceScreenshot fills such a canvas from a PNG that a
 * separate browser process writes, so both pictures are measured by the same code. The fixtures'
 * SetUp must have run before a test uses COM.
 */
#include "PreviewTestSupport.h"

#include "base/CString.h"
#include "com/ComRuntime.h"
#include "gdi/AfxGdi.h"
#include "html/HtmlEngine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace previewtest {

PixelCanvas::PixelCanvas(int width, int height) : m_width(width), m_height(height)
{
    m_dc.CreateCompatibleDC(nullptr);
    m_bitmap = ::CreateCompatibleBitmap(m_dc.m_hDC, width, height);
    m_old = ::SelectObject(m_dc.m_hDC, m_bitmap);
    Fill(RGB(255, 255, 255));
}

// The first bitmap goes back into the context because GDI doesn't delete a bitmap that is still
// selected.
PixelCanvas::~PixelCanvas()
{
    ::SelectObject(m_dc.m_hDC, m_old);
    ::DeleteObject(m_bitmap);
}

void PixelCanvas::FillPattern()
{
    // Red runs from 40 to 136 and green from 90 to 142, with blue fixed at 201. The stripe at x =
    // 100 gets red 43 and green 137.
    for (int x = 0; x < m_width; x += 4)
        m_dc.FillSolidRect(x, 0, 4, m_height, RGB(static_cast<BYTE>(40 + x % 97), static_cast<BYTE>(90 + x % 53), 201));
}

void PixelCanvas::Fill(COLORREF color)
{
    m_dc.FillSolidRect(0, 0, m_width, m_height, color);
}

std::vector<COLORREF> PixelCanvas::Pixels() const
{
    std::vector<COLORREF> pixels;
    // Widening before the multiplication keeps the product out of int. Pixel (x, y) ends up at
    // index y * m_width + x.
    pixels.reserve(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            pixels.push_back(At(x, y));
    return pixels;
}

RECT PixelCanvas::BoundsOf(COLORREF color) const
{
    // The box starts inside out, so the first match sets all four sides. A single match at (5, 7)
    // gives (5, 7, 6, 8), with right and bottom exclusive.
    RECT bounds = {m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (At(x, y) != color)
                continue;
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.top = std::min<LONG>(bounds.top, y);
            bounds.right = std::max<LONG>(bounds.right, x + 1);
            bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
        }
    }
    // A match makes right at least 1, so 0 can stand for no match.
    if (bounds.right == 0)
        return {0, 0, 0, 0};
    return bounds;
}

void PixelCanvas::Save(const std::string& name) const
{
    AfxSaveBitmapPng(m_bitmap, CString::FromUtf8(name + ".png"));
}

std::string RectText(const RECT& rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + ")";
}

void ComTest::SetUp()
{
    // SUCCEEDED also accepts S_FALSE, which means COM was already initialised on this thread and
    // still needs its own CoUninitialize.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
}

void ComTest::TearDown()
{
    AfxSetScreenDpi(96);
    CDC::DeleteTempMap();
    CoUninitialize();
}

void BrowserTest::SetUp()
{
    ComTest::SetUp();
    // A skip here keeps the test body from running, but TearDown still runs and balances the
    // CoInitialize above.
    if (!AfxHtmlBrowserAvailable())
        GTEST_SKIP() << "no browser found";
}

bool ReferenceScreenshot(const std::string& html, int width, int height, PixelCanvas& canvas)
{
    // The process id keeps test processes that run at the same time out of each other's folders.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("vpreview-reference-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path page = folder / "page.html";
    const std::filesystem::path shot = folder / "shot.png";
    // The temporary stream closes at the end of the statement, so the page is complete on disk
    // before the browser reads it.
    std::ofstream(page) << html;
    // Chromium won't run as root with its sandbox on, hence the extra switch for user 0. A profile
    // inside the folder keeps the run apart from a browser already open.
    const std::string command = "chromium --headless --disable-gpu --no-first-run --hide-scrollbars" +
                                std::string(geteuid() == 0 ? " --no-sandbox" : "") +
                                " --user-data-dir=" + (folder / "profile").string() +
                                " --window-size=" + std::to_string(width) + "," + std::to_string(height) +
                                " --screenshot=" + shot.string() + " file://" + page.string() + " >/dev/null 2>&1";
    const bool ran = std::system(command.c_str()) == 0;
    HBITMAP picture = ran ? AfxLoadBitmapPng(CString::FromUtf8(shot.string())) : nullptr;
    // The picture is in memory by now, so the folder can go whether or not the run worked.
    std::filesystem::remove_all(folder);
    if (!picture)
        return false;
    CDC source;
    source.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(source.m_hDC, picture);
    canvas.Dc()->BitBlt(0, 0, width, height, &source, 0, 0, SRCCOPY);
    ::SelectObject(source.m_hDC, old);
    ::DeleteObject(picture);
    return true;
}

}  // namespace previewtest
