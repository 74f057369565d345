// The design-time preview shows the element as a browser lays out the published page: the same
// picture at the two-column width and at the stacked width below the breakpoint.
#include "host/HostTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using PublishedLayoutTest = HostFolderTest;

// An empty setting counts as unset. The default is a bare name, which Run looks up on PATH.
std::string Browser()
{
    const char* setting = std::getenv("VENDREL_BROWSER");
    return setting != nullptr && *setting != '\0' ? setting : "chromium";
}

// Returns the largest of the three channel differences, so a shift in one channel is not averaged
// away: (10, 20, 30) against (15, 80, 30) gives 60.
int ChannelDifference(COLORREF a, COLORREF b)
{
    int red = std::abs(GetRValue(a) - GetRValue(b));
    int green = std::abs(GetGValue(a) - GetGValue(b));
    int blue = std::abs(GetBValue(a) - GetBValue(b));
    return std::max({red, green, blue});
}

// Takes every second pixel in both directions, a quarter of the picture: 800 by 600 gives 400 *
// 300 = 120000 points.
std::vector<POINT> Grid(int width, int height)
{
    std::vector<POINT> points;
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; x += 2) {
            points.push_back({x, y});
        }
    }
    return points;
}

TEST_F(PublishedLayoutTest, PreviewMatchesTheBrowsersPictureOfThePublishedPage)
{
    // When the browser cannot be started, Run reports status 127, and the test is skipped rather
    // than failed.
    if (Run(Browser(), {"--version"}).status != 0) {
        GTEST_SKIP() << "no browser to compare with";
    }
    ASSERT_EQ(Host({"publish", "--out", Path("site")}).status, 0);

    struct Case {
        int width;
        int rulerX;  // the ruler's centre: the middle, or 40 pixels in when the panels are stacked
    };
    for (Case c : {Case{800, 400}, Case{400, 40}}) {
        const int height = 600;
        std::string size = std::to_string(c.width) + "x" + std::to_string(height);
        ASSERT_EQ(Host({"preview", "--out", Path("preview.png"), "--size", size}).status, 0);
        // The profile lies in the test's folder, so the run neither touches the user's own profile
        // nor leaves one behind. The window size equals the preview's size, which lets the pixels
        // be compared one to one.
        std::vector<std::string> arguments{"--headless",
                                           "--disable-gpu",
                                           "--hide-scrollbars",
                                           "--no-first-run",
                                           "--disable-background-networking",
                                           "--disable-component-update",
                                           "--disable-sync",
                                           "--user-data-dir=" + Path("profile"),
                                           "--window-size=" + std::to_string(c.width) + "," + std::to_string(height),
                                           "--screenshot=" + Path("browser.png"),
                                           "file://" + Path("site/index.html")};
        // Chromium refuses to start as root while its sandbox is on.
        if (geteuid() == 0) {
            arguments.push_back("--no-sandbox");
        }
        RunResult shot = Run(Browser(), arguments);
        ASSERT_EQ(shot.status, 0) << shot.err;

        std::vector<POINT> grid = Grid(c.width, height);
        Picture preview = ReadPicture(Path("preview.png"), grid);
        Picture browser = ReadPicture(Path("browser.png"), grid);
        // Both pictures must have loaded before their colours are indexed; an unreadable one has
        // width 0 and no colours.
        ASSERT_EQ(browser.width, c.width);
        ASSERT_EQ(preview.width, c.width);

        std::size_t different = 0;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            // A point counts as different only when some channel is off by more than 48, so slight
            // differences in shading pass.
            different += ChannelDifference(preview.colors[i], browser.colors[i]) > 48 ? 1 : 0;
        }
        // Fewer than one point in a hundred may differ: under 1200 of 120000 at width 800, under
        // 600 of 60000 at width 400.
        EXPECT_LT(different, grid.size() / 100) << "width " << c.width;

        // A line covering one grid column is only 300 points and could vanish within that
        // allowance, so the ruler is checked separately, near the top and the bottom, for its
        // exact colour.
        Picture ruler = ReadPicture(Path("preview.png"), {{c.rulerX, 5}, {c.rulerX, 590}});
        for (COLORREF color : ruler.colors) {
            EXPECT_EQ(color, RGB(0xAF, 0xDC, 0xF8)) << "width " << c.width;
        }
    }
}

}  // namespace
