/*
 * Checks that the preview renderer places the elements of a page where the browser itself does.
 * One fixed page gives its parts flat colours and is drawn at the same size by the browser's
 * command line and by CHtmlPreview, each into a PixelCanvas, and the bounding boxes of the colours
 * are compared. The browser's picture is made first, so that the test is skipped before the
 * renderer runs when there is none. The last test checks the narrow layout against fixed numbers
 * instead of a picture.
 */
#include "PreviewTestSupport.h"

#include "base/CString.h"
#include "preview/CHtmlPreview.h"

using previewtest::BrowserTest;
using previewtest::PixelCanvas;
using previewtest::RectText;

namespace {

// A page laid out as the element lays out its panels: a central ruler with round badges on it,
// panels alternating right and left; at 600 pixels or less one column right of a ruler 40 pixels
// from the left. Each part has a colour of its own, so that its place can be found in the pixels.
const char kPanelsPage[] = R"(<!doctype html>
<html><head><meta charset="utf-8"><style>
html, body { height: 100%; margin: 0; padding: 0; background-color: transparent; }
#list { position: relative; list-style: none; margin: 0; padding: 20px 0; }
#list::before { content: ""; position: absolute; top: 0; bottom: 0; left: 50%; width: 4px; margin-left: -2px;
                background: #00FF00; }
#list > li { position: relative; min-height: 120px; margin-bottom: 20px; }
.badge { position: absolute; top: 16px; left: 50%; width: 50px; height: 50px; margin-left: -25px;
         border-radius: 50%; background: #0000FF; z-index: 2; }
.panel { position: relative; width: calc(50% - 60px); height: 100px; background: #FF00FF; border-radius: 4px; }
.panel::before { content: ""; position: absolute; top: 26px; border: 15px solid transparent; }
li:nth-child(odd) .panel { margin-left: calc(50% + 40px); }
li:nth-child(odd) .panel::before { left: -30px; border-right-color: #FF00FF; }
li:nth-child(even) .panel { margin-left: 20px; }
li:nth-child(even) .panel::before { right: -30px; border-left-color: #FF00FF; }
li:nth-child(2) .panel { background: #FFFF00; }
li:nth-child(2) .panel::before { border-left-color: #FFFF00; }
@media (max-width: 600px) {
  #list::before { left: 40px; }
  .badge { left: 40px; }
  li:nth-child(odd) .panel, li:nth-child(even) .panel { margin-left: 90px; width: calc(100% - 110px); }
  li:nth-child(even) .panel::before { left: -30px; right: auto; border-left-color: transparent;
                                       border-right-color: #FFFF00; }
}
</style></head><body>
<ul id="list">
<li><div class="badge"></div><div class="panel"></div></li>
<li><div class="badge"></div><div class="panel"></div></li>
<li><div class="badge"></div><div class="panel"></div></li>
</ul>
</body></html>
)";

struct Part {
    const char* name;
    COLORREF colour;
};
// These must equal the style sheet's colours exactly, since BoundsOf compares whole colour values.
// Blended pixels on rounded or slanted edges match no entry and don't widen a box.
const Part kParts[] = {
    {"ruler", RGB(0, 255, 0)},
    {"badges", RGB(0, 0, 255)},
    {"right panels", RGB(255, 0, 255)},
    {"left panel", RGB(255, 255, 0)},
};

class PreviewLayoutTest : public BrowserTest, public ::testing::WithParamInterface<int> {};

// At 800 pixels the ruler covers x 398 to 402 and the body of a right panel starts at 440 (50% +
// 40). At 400 the media query applies, and both kinds of panel start at 90 and are 290 wide.
TEST_P(PreviewLayoutTest, PartsStandWhereTheBrowserPutsThemForThePublishedPage)
{
    const int width = GetParam();
    const int height = 600;
    PixelCanvas reference(width, height);
    if (!previewtest::ReferenceScreenshot(kPanelsPage, width, height, reference))
        GTEST_SKIP() << "the browser made no screenshot";

    PixelCanvas preview(width, height);
    CHtmlPreview renderer;
    renderer.LoadHtml(CString::FromUtf8(kPanelsPage));
    const RECT rect = {0, 0, width, height};
    renderer.Draw(preview.Dc(), &rect);

    bool same = true;
    for (const Part& part : kParts) {
        const RECT expected = reference.BoundsOf(part.colour);
        // BoundsOf gives a right edge of 0 for a colour it can't find. Without this check, a part
        // missing from both pictures would compare as equal.
        EXPECT_NE(expected.right, 0) << part.name << " missing from the browser's picture";
        EXPECT_EQ(RectText(preview.BoundsOf(part.colour)), RectText(expected)) << part.name << " at " << width;
        same = same && RectText(preview.BoundsOf(part.colour)) == RectText(expected);
    }
    // The pictures are saved after the loop, so one pair serves however many parts differ.
    if (!same) {
        preview.Save("PreviewLayout-" + std::to_string(width) + "-FAILED");
        reference.Save("PreviewLayout-" + std::to_string(width) + "-reference");
    }
}

// One width on either side of the page's 600-pixel limit, so both layouts are compared.
INSTANTIATE_TEST_SUITE_P(Widths, PreviewLayoutTest, ::testing::Values(800, 400));

TEST_F(BrowserTest, StackedLayoutPutsTheRulerFortyPixelsFromTheLeft)
{
    PixelCanvas preview(400, 600);
    CHtmlPreview renderer;
    renderer.LoadHtml(CString::FromUtf8(kPanelsPage));
    const RECT rect = {0, 0, 400, 600};
    renderer.Draw(preview.Dc(), &rect);
    // The ruler's left of 40 less its margin of 2.
    EXPECT_EQ(preview.BoundsOf(RGB(0, 255, 0)).left, 38);
    const RECT badges = preview.BoundsOf(RGB(0, 0, 255));
    // The right edge is exclusive, so a badge from 15 to 65 has its middle at (15 + 65) / 2 = 40.
    EXPECT_EQ((badges.left + badges.right) / 2, 40);
}

}  // namespace
