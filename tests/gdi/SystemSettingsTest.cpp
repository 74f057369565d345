// System colours, metrics and parameters.
#include "GdiTestSupport.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

using SystemSettingsTest = GdiTest;

// Changes one shared system colour and checks that both the colour query and the stock brush
// follow it. The setting outlives the test, so the test has to put it back itself.
TEST_F(SystemSettingsTest, SystemColoursChangeForEveryoneIncludingTheirBrushes)
{
    const COLORREF original = GetSysColor(COLOR_BTNFACE);
    const int index = COLOR_BTNFACE;
    const COLORREF changed = RGB(1, 2, 3);
    // ASSERT stops here if nothing was changed. The checks between this call and the restoring one
    // are EXPECTs, so a failure among them still reaches the restore.
    ASSERT_TRUE(SetSysColors(1, &index, &changed));
    EXPECT_EQ(ColorText(GetSysColor(COLOR_BTNFACE)), ColorText(changed));
    LOGBRUSH brush{};
    GetObjectW(GetSysColorBrush(COLOR_BTNFACE), sizeof brush, &brush);
    EXPECT_EQ(ColorText(brush.lbColor), ColorText(changed));
    SetSysColors(1, &index, &original);
    // Two calls must give the same handle: the system owns one brush per colour, and callers
    // neither create nor delete it.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
}

TEST_F(SystemSettingsTest, NonClientMetricsNeedTheirSizeAndGiveTheMessageFont)
{
    NONCLIENTMETRICSW metrics{};
    // One byte short matches neither of the two accepted sizes, so the call must fail.
    metrics.cbSize = sizeof metrics - 1;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
    // The offset of the last member equals the size of the structure without that member.
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        << "the size without the padded border is still accepted";
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    EXPECT_EQ(std::u16string(metrics.lfMessageFont.lfFaceName), u"Arial");
    EXPECT_EQ(metrics.lfMessageFont.lfHeight, -12);
    EXPECT_EQ(metrics.lfMessageFont.lfWeight, FW_NORMAL);
    EXPECT_EQ(metrics.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_FALSE(SystemParametersInfoW(0x1234, 0, &metrics, 0));
}

TEST_F(SystemSettingsTest, SetNonClientMetricsPinTheMessageFontUntilTheDensityIsSet)
{
    NONCLIENTMETRICSW pinned{};
    pinned.cbSize = sizeof pinned;
    // Starts from the current metrics so that the later set changes only the message font's face
    // and height.
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof pinned, &pinned, 0));
    pinned.lfMessageFont.lfHeight = -20;
    std::u16string face = u"DejaVu Sans";
    std::copy(face.begin(), face.end() + 1, pinned.lfMessageFont.lfFaceName);
    pinned.cbSize = sizeof pinned - 1;
    // A wrong size and a null structure are each refused before the valid call is made.
    EXPECT_FALSE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, pinned.cbSize, &pinned, 0));
    EXPECT_FALSE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof pinned, nullptr, 0));
    pinned.cbSize = sizeof pinned;
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof pinned, &pinned, SPIF_SENDCHANGE));

    NONCLIENTMETRICSW read{};
    // Reading back with the shorter size shows that it reports the pinned font too.
    read.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, read.cbSize, &read, 0));
    EXPECT_EQ(std::u16string(read.lfMessageFont.lfFaceName), face);
    EXPECT_EQ(read.lfMessageFont.lfHeight, -20);
    EXPECT_EQ(read.cbSize, offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth)) << "the caller's size stays";

    // Setting the density drops the pinned font. The default height then scales from 12 pixels at
    // 96 dpi to 12 * 120 / 96 = 15, and not from the pinned 20.
    AfxSetScreenDpi(120);
    read.cbSize = sizeof read;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof read, &read, 0));
    EXPECT_EQ(std::u16string(read.lfMessageFont.lfFaceName), u"Arial");
    EXPECT_EQ(read.lfMessageFont.lfHeight, -15) << "the desktop's font at the new density";
}

TEST_F(SystemSettingsTest, ScreenMeasuresMatchTheWindowSystem)
{
    // The expected sizes are literals, so this holds only for a 1280 by 1024 screen.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXHTHUMB), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CYVTHUMB), 16);
}

}  // namespace
