/*
 * Compares what CHtmlPreview puts on a canvas with known pixels, and counts the work and the
 * objects behind it. The first two tests run without a browser and expect the canvas untouched;
 * the rest load real pages and mostly look for a red box or for changes in the counters.
 * Renderings, pictures and live objects are read from global counters, so a test takes a reading
 * first and compares against it later.
 */
#include "PreviewTestSupport.h"

#include "base/CString.h"
#include "base/ScopedEnvironment.h"
#include "com/ComRuntime.h"
#include "com/OleAuto.h"
#include "gdi/AfxGdi.h"
#include "html/HtmlEngine.h"
#include "preview/CHtmlPreview.h"

using previewtest::BrowserTest;
using previewtest::ComTest;
using previewtest::PixelCanvas;
using previewtest::RectText;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// A transparent page with one red box, its html and body filling the page as the element's do.
CString BoxPage(int left, int top, int width, int height)
{
    CString page;
    // Format turns %% into a single % and fills in the four numbers in the order left, top, width,
    // height. Absolute positioning places the box by these numbers alone, outside the page's
    // normal flow.
    page.Format(
        u"<!doctype html><html><head><style>html,body{background-color:transparent;height:100%%;margin:0;padding:0}"
        u"</style></head><body><div style=\"position:absolute;left:%dpx;top:%dpx;width:%dpx;height:%dpx;"
        u"background:#FF0000\"></div></body></html>",
        left, top, width, height);
    return page;
}

using HtmlPreviewWithoutBrowser = ComTest;

TEST_F(HtmlPreviewWithoutBrowser, DrawBeforeAnyLoadChangesNothing)
{
    PixelCanvas canvas(60, 40);
    canvas.FillPattern();
    const auto before = canvas.Pixels();
    const LONG renderings = AfxHtmlRenderingCount();
    CHtmlPreview preview;
    const RECT rect = {0, 0, 60, 40};
    preview.Draw(canvas.Dc(), &rect);
    EXPECT_EQ(canvas.Pixels(), before);
    EXPECT_EQ(AfxHtmlRenderingCount(), renderings);
}

TEST_F(HtmlPreviewWithoutBrowser, FailedDocumentCreationPaintsNothing)
{
    basetest::ScopedVariable noBrowser("VENDREL_BROWSER", "/nonexistent/browser");
    const LONG liveObjects = AfxLiveComObjectCount();
    PixelCanvas canvas(60, 40);
    canvas.FillPattern();
    const auto before = canvas.Pixels();
    {
        CHtmlPreview preview;
        // LoadHtml answers TRUE even though no browser can start, so its result does not tell
        // whether there is anything to draw.
        EXPECT_TRUE(preview.LoadHtml(BoxPage(0, 0, 10, 10)));
        const RECT rect = {0, 0, 60, 40};
        preview.Draw(canvas.Dc(), &rect);
    }
    EXPECT_EQ(canvas.Pixels(), before);
    EXPECT_EQ(AfxLiveComObjectCount(), liveObjects);
}

class HtmlPreviewTest : public BrowserTest {};

TEST_F(HtmlPreviewTest, PageShowsOverTheTargetWhereverItPaintsNothing)
{
    PixelCanvas canvas(400, 300);
    canvas.FillPattern();
    PixelCanvas original(400, 300);
    original.FillPattern();
    CHtmlPreview preview;
    preview.LoadHtml(BoxPage(20, 10, 50, 30));
    const RECT rect = {30, 40, 330, 240};
    preview.Draw(canvas.Dc(), &rect);

    // The box lands at its page offset plus the corner of rect: 30 + 20 = 50 across and 40 + 10 =
    // 50 down, then 50 wide and 30 high, which ends at (100, 80).
    const RECT box = canvas.BoundsOf(kRed);
    EXPECT_EQ(RectText(box), RectText({50, 50, 100, 80}));
    // Differences outside the box are totalled, so a failure gives one message and not one per
    // pixel.
    int changed = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (!(x >= 50 && x < 100 && y >= 50 && y < 80) && canvas.At(x, y) != original.At(x, y))
                ++changed;
    EXPECT_EQ(changed, 0);
    if (changed)
        canvas.Save("PageShowsOverTheTarget-FAILED");
}

TEST_F(HtmlPreviewTest, EmptyRectanglesCopyNothing)
{
    PixelCanvas canvas(100, 80);
    canvas.FillPattern();
    const auto before = canvas.Pixels();
    CHtmlPreview preview;
    preview.LoadHtml(BoxPage(0, 0, 100, 80));
    // No width, no height, then neither: even a loaded page must leave the canvas alone.
    for (const RECT rect : {RECT{10, 10, 10, 50}, RECT{10, 10, 60, 10}, RECT{0, 0, 0, 0}}) {
        preview.Draw(canvas.Dc(), &rect);
        EXPECT_EQ(canvas.Pixels(), before) << RectText(rect);
    }
}

TEST_F(HtmlPreviewTest, FirstDrawAfterEachLoadRendersTwice)
{
    PixelCanvas canvas(200, 100);
    CHtmlPreview preview;
    const RECT rect = {0, 0, 200, 100};
    // The second round shows that a reload brings the double rendering back.
    for (int load = 0; load < 2; ++load) {
        preview.LoadHtml(BoxPage(load, 0, 10, 10));
        LONG renderings = AfxHtmlRenderingCount();
        const LONG pictures = AfxHtmlPictureCount();
        preview.Draw(canvas.Dc(), &rect);
        EXPECT_EQ(AfxHtmlRenderingCount() - renderings, 2);
        EXPECT_EQ(AfxHtmlPictureCount() - pictures, 1);  // the second rendering reuses the picture
        for (int again = 0; again < 2; ++again) {
            renderings = AfxHtmlRenderingCount();
            preview.Draw(canvas.Dc(), &rect);
            EXPECT_EQ(AfxHtmlRenderingCount() - renderings, 1);
        }
        // Three draws of one size have shared a single picture.
        EXPECT_EQ(AfxHtmlPictureCount() - pictures, 1);
    }
}

TEST_F(HtmlPreviewTest, ANewSizeTakesANewPicture)
{
    PixelCanvas canvas(200, 100);
    CHtmlPreview preview;
    preview.LoadHtml(BoxPage(0, 0, 10, 10));
    const RECT small = {0, 0, 100, 100};
    const RECT large = {0, 0, 200, 100};
    preview.Draw(canvas.Dc(), &small);
    // Read after the small draw, so that its picture is not counted.
    const LONG pictures = AfxHtmlPictureCount();
    preview.Draw(canvas.Dc(), &large);
    EXPECT_EQ(AfxHtmlPictureCount() - pictures, 1);
}

TEST_F(HtmlPreviewTest, BodyMarginsAreZeroAndTheZoomFollowsTheScreen)
{
    struct Case {
        int dpi;
        RECT box;  // a 100 x 50 box in the page's flow, after the body's default margins are gone
    };
    // The box scales by 96 / dpi: at 120 dpi 100 x 50 becomes 80 x 40, and at 192 dpi 50 x 25.
    const Case cases[] = {{96, {0, 0, 100, 50}}, {120, {0, 0, 80, 40}}, {192, {0, 0, 50, 25}}};
    // BoxPage zeroes the margins in its own style, so this page leaves the body's defaults in
    // place: a box at (0, 0) proves that the renderer removed them.
    const CString page = u"<!doctype html><html><body><div style=\"width:100px;height:50px;background:#FF0000\">"
                         u"</div></body></html>";
    for (const Case& c : cases) {
        AfxSetScreenDpi(c.dpi);
        PixelCanvas canvas(300, 200);
        CHtmlPreview preview;
        preview.LoadHtml(page);
        const RECT rect = {0, 0, 300, 200};
        preview.Draw(canvas.Dc(), &rect);
        EXPECT_EQ(RectText(canvas.BoundsOf(kRed)), RectText(c.box)) << c.dpi << " dpi";
    }
}

TEST_F(HtmlPreviewTest, NothingLeaksAcrossAHundredLoadsAndDraws)
{
    PixelCanvas canvas(120, 80);
    const RECT rect = {0, 0, 120, 80};
    {
        CHtmlPreview warmUp;  // starts the browser and fills the engine's spare pages
        warmUp.LoadHtml(BoxPage(0, 0, 5, 5));
        warmUp.Draw(canvas.Dc(), &rect);
    }
    // Baselines are taken after the warm-up, so what the engine keeps for reuse is not mistaken
    // for a leak.
    const int gdiObjects = AfxLiveGdiObjectCount();
    const LONG comObjects = AfxLiveComObjectCount();
    const LONG strings = AfxLiveSysStringCount();
    const LONG arrays = AfxLiveSafeArrayCount();
    {
        CHtmlPreview preview;
        for (int i = 0; i < 100; ++i) {
            // The remainder varies the page from load to load and keeps the box's right edge at 49
            // + 5 = 54 or less, inside the canvas.
            preview.LoadHtml(BoxPage(i % 50, 0, 5, 5));
            preview.Draw(canvas.Dc(), &rect);
        }
    }
    // The preview is already destroyed here, so its last document counts as well; only the
    // temporary CDC wrappers remain to be cleared.
    CDC::DeleteTempMap();
    EXPECT_EQ(AfxLiveGdiObjectCount(), gdiObjects);
    EXPECT_EQ(AfxLiveComObjectCount(), comObjects);
    EXPECT_EQ(AfxLiveSysStringCount(), strings);
    EXPECT_EQ(AfxLiveSafeArrayCount(), arrays);
}

}  // namespace
