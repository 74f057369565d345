// Pixel drawing: block copies, fills, rectangles with pens and brushes, frames, lines, clipping.
#include "GdiTestSupport.h"

#include "gdi/CBrush.h"
#include "gdi/CDC.h"
#include "gdi/CPen.h"

namespace {

using DrawingTest = GdiTest;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Each pixel's red value depends on x alone and its green value on y alone, so a copy shifted by
// even one pixel shows up. Pattern(3, 4) is RGB(90,120,75). Coordinates up to 8 keep every channel
// within a byte.
COLORREF Pattern(int x, int y)
{
    return RGB(x * 30, y * 30, (x + y) * 10 + 5);
}

void PaintPattern(const Canvas& canvas, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The pattern is laid down pixel by pixel, so the block copy tests do not depend on
            // the operation they check.
            SetPixel(canvas.Dc(), x, y, Pattern(x, y));
        }
    }
}

// Expects every pixel of the canvas to be expected(x, y).
template <class Expected>
void ExpectPixels(const Canvas& canvas, int width, int height, Expected expected)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The assertion returns from this function at the first wrong pixel, which avoids a
            // flood of messages, but the calling test goes on. Comparing texts makes a failure
            // readable as RGB values.
            ASSERT_EQ(ColorText(canvas.At(x, y)), ColorText(expected(x, y))) << "at " << x << "," << y;
        }
    }
}

// The right and bottom edges are exclusive, as usual for a RECT: {1, 2, 4, 4} covers columns 1 to
// 3 and rows 2 to 3.
bool Inside(int x, int y, const RECT& r)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST_F(DrawingTest, BitBltCopiesExactPixelsBetweenContexts)
{
    Canvas source(8, 8);
    Canvas target(10, 10);
    PaintPattern(source, 8, 8);
    ASSERT_TRUE(BitBlt(target.Dc(), 2, 1, 5, 4, source.Dc(), 1, 2, SRCCOPY));
    // Position 2,1 and size 5 by 4 end at 7,5. Target pixel (2, 1) comes from source pixel (1, 2),
    // hence the offsets x - 1 and y + 1 below.
    const RECT block = {2, 1, 7, 5};
    ExpectPixels(target, 10, 10, [&](int x, int y) { return Inside(x, y, block) ? Pattern(x - 1, y + 1) : kWhite; });
}

TEST_F(DrawingTest, BitBltWithinOneContextCopiesOverlappingBlocks)
{
    Canvas canvas(6, 3);
    PaintPattern(canvas, 6, 3);
    // The block moves one pixel to the right over itself. A plain left-to-right copy would smear
    // column 0 across the row, so the source must be read as it was before the call. Column 0 lies
    // outside the destination and keeps its pixels.
    ASSERT_TRUE(BitBlt(canvas.Dc(), 1, 0, 5, 3, canvas.Dc(), 0, 0, SRCCOPY));
    ExpectPixels(canvas, 6, 3, [](int x, int y) { return x == 0 ? Pattern(0, y) : Pattern(x - 1, y); });
}

TEST_F(DrawingTest, BitBltCopiesOnlyWhatTheSourceHolds)
{
    Canvas source(4, 4);
    Canvas target(8, 8);
    PaintPattern(source, 4, 4);
    // From (2, 2) the 4 by 4 source has only 2 by 2 pixels left. The copy still succeeds, and the
    // rest of the requested 8 by 8 block stays white.
    ASSERT_TRUE(BitBlt(target.Dc(), 0, 0, 8, 8, source.Dc(), 2, 2, SRCCOPY));
    ExpectPixels(target, 8, 8, [](int x, int y) { return x < 2 && y < 2 ? Pattern(x + 2, y + 2) : kWhite; });
    EXPECT_FALSE(BitBlt(target.Dc(), 0, 0, 2, 2, source.Dc(), 0, 0, 0x00EE0086)) << "only SRCCOPY is offered";
    EXPECT_TRUE(BitBlt(target.Dc(), 0, 0, 0, 5, source.Dc(), 0, 0, SRCCOPY)) << "an empty block copies nothing";
}

TEST_F(DrawingTest, FillSolidRectFillsItsPixelsAndLeavesTheColourAsBackground)
{
    Canvas canvas(6, 6);
    CDC* dc = CDC::FromHandle(canvas.Dc());
    // The last numbers are width and height, so the filled area is {1, 2, 4, 4}. Rectangle, used
    // in the tests below, takes right and bottom edges instead.
    dc->FillSolidRect(1, 2, 3, 2, kRed);
    ExpectPixels(canvas, 6, 6, [](int x, int y) { return Inside(x, y, {1, 2, 4, 4}) ? kRed : kWhite; });
    EXPECT_EQ(ColorText(dc->GetBkColor()), ColorText(kRed));
}

TEST_F(DrawingTest, RectangleWithNullPenFillsOnePixelLessToTheRightAndBottom)
{
    Canvas canvas(8, 7);
    CDC* dc = CDC::FromHandle(canvas.Dc());
    CBrush red(kRed);
    CBrush* oldBrush = dc->SelectObject(&red);
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    // The box covers columns 1 to 5 and rows 1 to 4. With a null pen the last column and row stay
    // unpainted, which leaves {1, 1, 5, 4}.
    dc->Rectangle(1, 1, 6, 5);
    // Both old objects return before the local brush is destroyed. It is destroyed ahead of the
    // canvas, whose context would otherwise still hold it and block its deletion.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    ExpectPixels(canvas, 8, 7, [](int x, int y) { return Inside(x, y, {1, 1, 5, 4}) ? kRed : kWhite; });
}

TEST_F(DrawingTest, RectangleWithHollowBrushDrawsOnlyItsFrame)
{
    Canvas canvas(8, 7);
    CDC* dc = CDC::FromHandle(canvas.Dc());
    CPen blue(PS_SOLID, 1, kBlue);
    CPen* oldPen = dc->SelectObject(&blue);
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    dc->Rectangle(1, 1, 6, 5);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    ExpectPixels(canvas, 8, 7, [](int x, int y) {
        // The frame is the outer box minus the same box shrunk by one pixel on each side.
        const bool frame = Inside(x, y, {1, 1, 6, 5}) && !Inside(x, y, {2, 2, 5, 4});
        return frame ? kBlue : kWhite;
    });
}

TEST_F(DrawingTest, RectangleWithPenAndBrushFramesTheFill)
{
    Canvas canvas(6, 6);
    CDC* dc = CDC::FromHandle(canvas.Dc());
    CBrush red(kRed);
    CBrush* oldBrush = dc->SelectObject(&red);
    // No pen is selected, so the context's default black one draws the frame in rows and columns 0
    // and 4, and the brush fills 1 to 3.
    dc->Rectangle(0, 0, 5, 5);
    dc->SelectObject(oldBrush);
    ExpectPixels(canvas, 6, 6, [](int x, int y) {
        if (Inside(x, y, {1, 1, 4, 4})) {
            return kRed;
        }
        return Inside(x, y, {0, 0, 5, 5}) ? kBlack : kWhite;
    });
}

TEST_F(DrawingTest, Draw3dRectGivesTheTopRightAndBottomLeftCornersToTheBottomRightColour)
{
    Canvas canvas(7, 6);
    CDC* dc = CDC::FromHandle(canvas.Dc());
    const RECT frame = {1, 1, 6, 5};
    dc->Draw3dRect(&frame, kRed, kBlue);
    ExpectPixels(canvas, 7, 6, [](int x, int y) {
        if (!Inside(x, y, {1, 1, 6, 5}) || Inside(x, y, {2, 2, 5, 4})) {
            return kWhite;
        }
        // Column 5 is the right side and row 4 the bottom. Testing them first gives the shared
        // corners (5, 1) and (1, 4) to the second colour.
        return x == 5 || y == 4 ? kBlue : kRed;
    });
}

TEST_F(DrawingTest, DrawFocusRectInvertsEveryOtherFramePixelAndASecondCallUndoesIt)
{
    Canvas canvas(10, 8);
    CDC* dc = CDC::FromHandle(canvas.Dc());
    const RECT frame = {1, 1, 9, 7};
    dc->DrawFocusRect(&frame);
    ExpectPixels(canvas, 10, 8, [&](int x, int y) {
        const bool onFrame = Inside(x, y, frame) && !Inside(x, y, {2, 2, 8, 6});
        // Only frame pixels with an even coordinate sum are inverted: (1, 1) turns black, (2, 1)
        // stays white.
        return onFrame && (x + y) % 2 == 0 ? kBlack : kWhite;
    });
    // Inverting the same pixels again restores them, so all 10 * 8 = 80 pixels are white.
    dc->DrawFocusRect(&frame);
    EXPECT_EQ(canvas.Count(kWhite), 80);
}

TEST_F(DrawingTest, LineToLeavesOutItsEndPointAndMovesThePosition)
{
    Canvas canvas(8, 8);
    CDC* dc = CDC::FromHandle(canvas.Dc());
    dc->MoveTo(1, 1);
    dc->LineTo(5, 1);
    // The first line paints x from 1 to 4 and stops short of (5, 1). The second starts at that
    // point, paints it and runs down to (5, 4), so the corner has no gap.
    dc->LineTo(5, 5);
    // MoveTo returns the position it replaces. That is (5, 5), the end of the last line, although
    // the pixel there was not painted.
    const POINT last = dc->MoveTo(0, 0);
    EXPECT_EQ(last.x, 5);
    EXPECT_EQ(last.y, 5);
    ExpectPixels(canvas, 8, 8, [](int x, int y) {
        const bool line = (y == 1 && x >= 1 && x <= 4) || (x == 5 && y >= 1 && y <= 4);
        return line ? kBlack : kWhite;
    });
}

TEST_F(DrawingTest, DottedPenLeavesGapsInALine)
{
    Canvas canvas(12, 1);
    CDC* dc = CDC::FromHandle(canvas.Dc());
    CPen dotted(PS_DOT, 1, kBlack);
    CPen* old = dc->SelectObject(&dotted);
    dc->MoveTo(0, 0);
    dc->LineTo(12, 0);
    dc->SelectObject(old);
    // The pattern repeats every six pixels, three drawn and three left out: 0 to 2 and 6 to 8 are
    // black.
    ExpectPixels(canvas, 12, 1, [](int x, int) { return x % 6 < 3 ? kBlack : kWhite; });
}

TEST_F(DrawingTest, ClipRectangleBoundsDrawingUntilTheStateIsRestored)
{
    Canvas canvas(6, 6);
    CDC* dc = CDC::FromHandle(canvas.Dc());
    const int saved = dc->SaveDC();
    EXPECT_EQ(dc->IntersectClipRect(2, 2, 4, 5), SIMPLEREGION);
    RECT box{};
    EXPECT_EQ(dc->GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(RectText(box), RectText({2, 2, 4, 5}));
    const RECT all = {0, 0, 6, 6};
    dc->FillSolidRect(&all, kRed);
    // The point lies within the bitmap, but reading it through the context obeys the clip as
    // drawing does.
    EXPECT_EQ(ColorText(dc->GetPixel(0, 0)), "CLR_INVALID") << "outside the clip";
    // The saved state includes the clip, so restoring it removes the limit. The fill covered the
    // whole canvas, yet only columns 2 and 3 of rows 2 to 4 may be red.
    dc->RestoreDC(saved);
    ExpectPixels(canvas, 6, 6, [](int x, int y) { return Inside(x, y, {2, 2, 4, 5}) ? kRed : kWhite; });
    const int clippedAway = dc->SaveDC();
    // This rectangle lies wholly outside the 6 by 6 bitmap, so the intersection is empty. An empty
    // clip must block all drawing and not be taken for having no clip.
    EXPECT_EQ(dc->IntersectClipRect(10, 10, 12, 12), NULLREGION);
    dc->FillSolidRect(&all, kBlue);
    dc->RestoreDC(clippedAway);
    EXPECT_EQ(canvas.Count(kBlue), 0) << "a context clipped to nothing draws nothing";
}

TEST_F(DrawingTest, PixelsOutsideTheBitmapAreInvalid)
{
    Canvas canvas(3, 3);
    // Valid coordinates run from 0 to 2, so both 3 and -1 miss the bitmap.
    EXPECT_EQ(ColorText(GetPixel(canvas.Dc(), 3, 0)), "CLR_INVALID");
    EXPECT_EQ(ColorText(GetPixel(canvas.Dc(), 0, -1)), "CLR_INVALID");
    // SetPixel reports a miss with CLR_INVALID and otherwise returns the colour it stored.
    EXPECT_EQ(SetPixel(canvas.Dc(), 5, 5, kRed), CLR_INVALID);
    EXPECT_EQ(ColorText(SetPixel(canvas.Dc(), 2, 2, kRed)), ColorText(kRed));
}

TEST_F(DrawingTest, FillRectTakesSystemColourIndexesAsBrushes)
{
    Canvas canvas(2, 2);
    const RECT all = {0, 0, 2, 2};
    // FillRect accepts a system colour index plus one in place of a brush handle. The added one
    // keeps index 0 distinct from a null handle.
    FillRect(canvas.Dc(), &all, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNSHADOW + 1)));
    EXPECT_EQ(canvas.Count(GetSysColor(COLOR_BTNSHADOW)), 4);
    FillRect(canvas.Dc(), &all, GetSysColorBrush(COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.Count(GetSysColor(COLOR_HIGHLIGHT)), 4);
}

// The rows of the arrow: pixels of colour in each row, top to bottom, rows without any left out.
std::vector<int> ArrowRows(const Canvas& canvas, int size, COLORREF color)
{
    std::vector<int> rows;
    for (int y = 0; y < size; ++y) {
        int count = 0;
        for (int x = 0; x < size; ++x) {
            count += canvas.At(x, y) == color ? 1 : 0;
        }
        // Rows without the colour are dropped, so the result describes the arrow's shape and not
        // its position.
        if (count > 0) {
            rows.push_back(count);
        }
    }
    return rows;
}

TEST_F(DrawingTest, ScrollDownFrameControlDrawsARaisedButtonWithADownwardArrow)
{
    Canvas canvas(16, 16);
    RECT button = {0, 0, 16, 16};
    ASSERT_TRUE(DrawFrameControl(canvas.Dc(), &button, DFC_SCROLL, DFCS_SCROLLDOWN));
    // The raised edge is two pixels thick. The corner pixels check the outer ring, and those one
    // step further in check the inner ring.
    EXPECT_EQ(ColorText(canvas.At(0, 0)), ColorText(GetSysColor(COLOR_3DLIGHT)));
    EXPECT_EQ(ColorText(canvas.At(15, 15)), ColorText(GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_EQ(ColorText(canvas.At(1, 1)), ColorText(GetSysColor(COLOR_3DHIGHLIGHT)));
    EXPECT_EQ(ColorText(canvas.At(14, 14)), ColorText(GetSysColor(COLOR_3DSHADOW)));
    // The widths shrink by two from row to row, which makes a triangle pointing down.
    EXPECT_EQ(ArrowRows(canvas, 16, GetSysColor(COLOR_BTNTEXT)), (std::vector<int>{7, 5, 3, 1}));
    const RECT arrow = canvas.InkBounds(GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(Inside(7, 7, arrow)) << RectText(arrow);
}

TEST_F(DrawingTest, PushedAndInactiveScrollArrowsLookDifferent)
{
    Canvas pushed(16, 16);
    Canvas inactive(16, 16);
    RECT button = {0, 0, 16, 16};
    DrawFrameControl(pushed.Dc(), &button, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED);
    DrawFrameControl(inactive.Dc(), &button, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE);
    EXPECT_EQ(ColorText(pushed.At(0, 0)), ColorText(GetSysColor(COLOR_3DSHADOW))) << "a flat pushed frame";
    EXPECT_EQ(ArrowRows(pushed, 16, GetSysColor(COLOR_BTNTEXT)), (std::vector<int>{7, 5, 3, 1}));
    EXPECT_EQ(inactive.Count(GetSysColor(COLOR_BTNTEXT)), 0);
    int greyInside = 0;
    // The loops skip the two outermost pixels on each side, because the button's edge may use the
    // same shadow colour as the arrow.
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 14; ++x) {
            greyInside += inactive.At(x, y) == GetSysColor(COLOR_3DSHADOW) ? 1 : 0;
        }
    }
    // The arrow has 7 + 5 + 3 + 1 = 16 pixels, the same shape as in the enabled state.
    EXPECT_EQ(greyInside, 16) << "the arrow is drawn in the shadow colour";
    EXPECT_FALSE(DrawFrameControl(pushed.Dc(), &button, 99, 0));
}

TEST_F(DrawingTest, CheckBoxFrameControlShowsItsStateInsideASunkenSquare)
{
    struct Case {
        const char* name;
        UINT state;
        int inside;  // system colour of the box's inside
        int mark;    // system colour of the tick, or -1 for none
    };
    const Case cases[] = {
        {"unchecked", DFCS_BUTTONCHECK, COLOR_WINDOW, -1},
        {"checked", DFCS_BUTTONCHECK | DFCS_CHECKED, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {"checked, inactive", DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, COLOR_BTNFACE, COLOR_GRAYTEXT},
        {"unchecked, pushed", DFCS_BUTTONCHECK | DFCS_PUSHED, COLOR_BTNFACE, -1},
        {"indeterminate", DFCS_BUTTON3STATE | DFCS_CHECKED, COLOR_BTNFACE, COLOR_WINDOWTEXT},
    };
    for (const Case& c : cases) {
        // The rectangle is wider than it is high, so the box is a 13 by 13 square at its left end.
        // Pixel (12, 12) is the square's last corner, and (16, 6) lies beyond it and stays white.
        Canvas canvas(20, 13);
        RECT box = {0, 0, 20, 13};
        ASSERT_TRUE(DrawFrameControl(canvas.Dc(), &box, DFC_BUTTON, c.state)) << c.name;
        EXPECT_EQ(ColorText(canvas.At(0, 0)), ColorText(GetSysColor(COLOR_3DSHADOW))) << c.name;
        EXPECT_EQ(ColorText(canvas.At(12, 12)), ColorText(GetSysColor(COLOR_3DHIGHLIGHT))) << c.name;
        EXPECT_EQ(ColorText(canvas.At(3, 10)), ColorText(GetSysColor(c.inside))) << c.name;
        EXPECT_EQ(ColorText(canvas.At(16, 6)), ColorText(RGB(255, 255, 255))) << c.name << ": a square box";
        int ink = 0;  // pixels inside the edge that are neither the inside's colour nor white
        // Columns and rows 2 to 10 are the inside of the square, within its two-pixel edge.
        for (int y = 2; y < 11; ++y) {
            for (int x = 2; x < 11; ++x) {
                const COLORREF pixel = canvas.At(x, y);
                ink += pixel != GetSysColor(c.inside) ? 1 : 0;
                if (pixel != GetSysColor(c.inside)) {
                    EXPECT_EQ(ColorText(pixel), ColorText(GetSysColor(c.mark))) << c.name;
                }
            }
        }
        // Both sides are truth values: a case with a mark needs at least 15 ink pixels, and a case
        // without one must stay below that.
        EXPECT_EQ(ink >= 15, c.mark >= 0) << c.name << ": " << ink << " pixels of the tick";
    }
    Canvas canvas(13, 13);
    RECT box = {0, 0, 13, 13};
    EXPECT_FALSE(DrawFrameControl(canvas.Dc(), &box, DFC_BUTTON, 0x0004 | DFCS_CHECKED)) << "no radio buttons";
}

TEST_F(DrawingTest, SunkenEdgeAdjustsTheRectangleToItsInside)
{
    Canvas canvas(6, 6);
    RECT rect = {0, 0, 6, 6};
    ASSERT_TRUE(DrawEdge(canvas.Dc(), &rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST));
    // BF_ADJUST moves each side inward by the two-pixel edge, so 0 to 6 becomes 2 to 4.
    EXPECT_EQ(RectText(rect), RectText({2, 2, 4, 4}));
    EXPECT_EQ(ColorText(canvas.At(0, 0)), ColorText(GetSysColor(COLOR_3DSHADOW)));
    EXPECT_EQ(ColorText(canvas.At(1, 1)), ColorText(GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_EQ(ColorText(canvas.At(4, 4)), ColorText(GetSysColor(COLOR_3DLIGHT)));
    // The flags do not ask for the middle to be filled, so the canvas background shows through.
    EXPECT_EQ(ColorText(canvas.At(2, 2)), ColorText(kWhite));
}

TEST_F(DrawingTest, EllipseStaysInsideItsBox)
{
    Canvas canvas(20, 14);
    CDC* dc = CDC::FromHandle(canvas.Dc());
    CBrush red(kRed);
    CBrush* old = dc->SelectObject(&red);
    dc->Ellipse(2, 2, 18, 12);
    dc->SelectObject(old);
    const RECT ink = canvas.InkBounds();
    // The ink consists of the default black outline and the red fill. Equal bounds mean that the
    // ellipse touches all four sides of its box without crossing them.
    EXPECT_EQ(RectText(ink), RectText({2, 2, 18, 12}));
    EXPECT_EQ(ColorText(canvas.At(10, 7)), ColorText(kRed));
    EXPECT_EQ(ColorText(canvas.At(2, 2)), ColorText(kWhite)) << "corners stay outside";
}

}  // namespace
