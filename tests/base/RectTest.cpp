/*
 * Checks the arithmetic of rectangles, points and sizes, through the classes and through the flat
 * functions on plain structs. The rule behind many of the results is that left and top belong to a
 * rectangle while right and bottom do not, so one without width or height holds no point and
 * counts as empty. Some tests carry one rectangle through a chain of changes, where each expected
 * value builds on the one before.
 */
#include "TestPrinters.h"

#include "base/CRect.h"

#include <gtest/gtest.h>

namespace {

TEST(Rect, MeasuresAndTestsPoints)
{
    const CRect rect(10, 20, 30, 60);
    EXPECT_EQ(rect.Width(), 20);
    EXPECT_EQ(rect.Height(), 40);
    EXPECT_EQ(rect.Size(), CSize(20, 40));
    EXPECT_EQ(rect.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(rect.BottomRight(), CPoint(30, 60));
    EXPECT_EQ(rect.CenterPoint(), CPoint(20, 40));
    // Half of 3 is cut to 1.
    EXPECT_EQ(CRect(0, 0, 3, 3).CenterPoint(), CPoint(1, 1));

    // The right and bottom edges lie outside.
    EXPECT_TRUE(rect.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(rect.PtInRect(CPoint(29, 59)));
    EXPECT_FALSE(rect.PtInRect(CPoint(30, 59)));
    EXPECT_FALSE(rect.PtInRect(CPoint(29, 60)));
    EXPECT_FALSE(rect.PtInRect(CPoint(9, 20)));
}

TEST(Rect, EmptyAndNull)
{
    EXPECT_TRUE(CRect().IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
    // Empty means a width or height of zero or less, whereas null means that all four edges are
    // zero. This rectangle is empty but not null.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 4, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
    EXPECT_FALSE(CRect(0, 0, 1, 1).IsRectEmpty());
    EXPECT_TRUE(IsRectEmpty(nullptr));
}

TEST(Rect, MovesGrowsAndNormalizes)
{
    CRect rect(1, 2, 3, 4);
    rect.OffsetRect(10, 20);
    EXPECT_EQ(rect, CRect(11, 22, 13, 24));
    // Each edge moves outwards, so the width grows by twice the amount: 11 - 1 = 10 and 13 + 1 =
    // 14.
    rect.InflateRect(1, 2);
    EXPECT_EQ(rect, CRect(10, 20, 14, 26));
    // The four amounts belong to left, top, right and bottom: 10 + 1, 20 + 2, 14 - 3 and 26 - 4.
    // The result has no area but keeps its position, which the next step grows from.
    rect.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(rect, CRect(11, 22, 11, 22));
    rect.InflateRect(CSize(1, 1));
    EXPECT_EQ(rect, CRect(10, 21, 12, 23));
    // Moves the corner and keeps the width and height of 2.
    rect.MoveToXY(0, 0);
    EXPECT_EQ(rect, CRect(0, 0, 2, 2));
    rect += CPoint(5, 5);
    EXPECT_EQ(rect, CRect(5, 5, 7, 7));

    CRect flipped(10, 10, 0, 0);
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(0, 0, 10, 10));
    flipped.SetRectEmpty();
    EXPECT_TRUE(flipped.IsRectNull());
}

TEST(Rect, IntersectionAndUnion)
{
    struct Case {
        CRect a, b, intersection;
        BOOL intersects;
        CRect both;
    };
    // Rectangles that only share an edge do not intersect. An empty one adds nothing to a union,
    // so {50, 50, 50, 60} leaves the other unchanged, and two empty ones give zeros.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, TRUE, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, FALSE, {0, 0, 20, 10}},
        {{0, 0, 10, 10}, {2, 2, 4, 4}, {2, 2, 4, 4}, TRUE, {0, 0, 10, 10}},
        {{0, 0, 10, 10}, {50, 50, 50, 60}, {0, 0, 0, 0}, FALSE, {0, 0, 10, 10}},
        {{3, 3, 3, 3}, {4, 4, 4, 4}, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Starts off non-zero, so the cases without an intersection show that the result is
        // cleared and not left as it was.
        CRect common(9, 9, 9, 9);
        EXPECT_EQ(common.IntersectRect(c.a, c.b), c.intersects);
        EXPECT_EQ(common, c.intersection);
        EXPECT_EQ(c.a & c.b, c.intersection);
        CRect both;
        both.UnionRect(c.a, c.b);
        EXPECT_EQ(both, c.both);
        EXPECT_EQ(c.a | c.b, c.both);
    }
}

TEST(Rect, FlatFunctionsWorkOnPlainRects)
{
    RECT rect;
    // The edges go from 1, 1, 5, 5 to 2, 1, 6, 5 by the offset, then to 3, 2, 5, 4 by the negative
    // inflation, which shrinks.
    SetRect(&rect, 1, 1, 5, 5);
    OffsetRect(&rect, 1, 0);
    InflateRect(&rect, -1, -1);
    RECT copy;
    CopyRect(&copy, &rect);
    EXPECT_TRUE(EqualRect(&copy, &rect));
    EXPECT_EQ(CRect(copy), CRect(3, 2, 5, 4));
    EXPECT_TRUE(PtInRect(&copy, POINT{3, 2}));
    EXPECT_FALSE(EqualRect(&copy, nullptr));
}

TEST(PointAndSize, Arithmetic)
{
    CPoint point(1, 2);
    point += CSize(3, 4);
    EXPECT_EQ(point, CPoint(4, 6));
    // The difference of two points is a size, while a point plus a point stays a point.
    EXPECT_EQ(point - CPoint(1, 1), CSize(3, 5));
    EXPECT_EQ(point + CPoint(1, 1), CPoint(5, 7));
    EXPECT_EQ(-point, CPoint(-4, -6));
    EXPECT_EQ(CSize(1, 2) + CSize(3, 4), CSize(4, 6));
    // The halves of the packed value are read as signed 16-bit numbers, so 0xFFFF becomes -1.
    EXPECT_EQ(CPoint(static_cast<LPARAM>(MAKELONG(0xFFFF, 7))), CPoint(-1, 7));
}

}  // namespace
