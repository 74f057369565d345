/*
 * Checks the helpers that turn numbers and colours into CSS text, comparing each result character
 * for character, including indentation and CRLF line ends. The helpers are called as free
 * functions and no state passes between tests. Conversions with many edge cases run from local
 * tables, whose failure messages print the input that went wrong.
 */
#include "ElementTestSupport.h"

#include "element/CssValues.h"

TEST(CssValues, ColorToHexWritesRedGreenBlueAndIgnoresTheTopByte)
{
    EXPECT_EQ(ColorToHex(0xFF000000), CString(u"#000000"));
    // A COLORREF holds red in its lowest byte, so 0x00F8DCAF has red AF, green DC and blue F8 and
    // the text reverses the byte order.
    EXPECT_EQ(ColorToHex(0x00F8DCAF), CString(u"#AFDCF8"));
    EXPECT_EQ(ColorToHex(0x00DAA446), CString(u"#46A4DA"));
}

TEST(CssValues, ColorToRgbaWritesTheAlphaAsAFractionWithTwoDecimals)
{
    struct Case {
        COLORREF color;
        int alpha;
        const WCHAR* expected;
    };
    // Alpha runs from 0 to 255 and is divided by 255: 44 gives 0.1725, written 0.17, while 1 gives
    // 0.0039, written 0.00. The colour 0x00123456 splits into red 0x56 = 86, green 0x34 = 52 and
    // blue 0x12 = 18.
    const Case cases[] = {
        {0x000000FF, 44, u"rgba(255,0,0,0.17)"}, {0x000000FF, 128, u"rgba(255,0,0,0.50)"},
        {0x000000FF, 1, u"rgba(255,0,0,0.00)"},  {0x00123456, 255, u"rgba(86,52,18,1.00)"},
        {0x00000000, 0, u"rgba(0,0,0,0.00)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorToRgba(c.color, c.alpha), CString(c.expected)) << c.alpha;
    }
}

TEST(CssValues, IntToTextWritesDecimal)
{
    EXPECT_EQ(IntToText(-3), CString(u"-3"));
    EXPECT_EQ(IntToText(0), CString(u"0"));
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int, so
    // negating that literal would not give an int.
    EXPECT_EQ(IntToText(-2147483647 - 1), CString(u"-2147483648"));
}

TEST(CssValues, FloatToTextDropsTrailingZerosAndTheBarePoint)
{
    struct Case {
        float value;
        int decimals;
        const WCHAR* expected;
    };
    // With two decimals 1.5 would read 1.50 and loses one zero, while 2.00 loses both zeros and
    // the point. A lone 0 must survive when there is no point, and negative zero keeps its sign.
    const Case cases[] = {
        {1.5f, 2, u"1.5"},   {2.0f, 2, u"2"}, {0.0f, 2, u"0"},   {1.25f, 2, u"1.25"},
        {-1.5f, 2, u"-1.5"}, {0.0f, 0, u"0"}, {12.0f, 0, u"12"}, {-0.0f, 2, u"-0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToText(c.value, c.decimals), CString(c.expected)) << c.value << " " << c.decimals;
    }
}

TEST(CssValues, PointsToPixelsTextFollowsTheSizeTable)
{
    struct Case {
        int points;
        const WCHAR* expected;
    };
    // Sizes below 7 give 8 and sizes above 96 give 12. The steps between are not one formula: 17
    // and 18 both give 24, and only 7 gives a fraction.
    const Case cases[] = {
        {-5, u"8"},  {0, u"8"},   {6, u"8"},   {7, u"9.3"},  {8, u"11"},   {9, u"12"},  {10, u"13"},     {11, u"15"},
        {12, u"16"}, {13, u"17"}, {14, u"19"}, {15, u"20"},  {16, u"21"},  {17, u"24"}, {18, u"24"},     {20, u"27"},
        {22, u"29"}, {24, u"32"}, {26, u"35"}, {28, u"37"},  {32, u"43"},  {36, u"48"}, {40, u"53"},     {48, u"64"},
        {56, u"75"}, {64, u"85"}, {72, u"96"}, {80, u"107"}, {96, u"128"}, {97, u"12"}, {100000, u"12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointsToPixelsText(c.points), CString(c.expected)) << c.points;
    }
}

TEST(CssValues, MakeTextAlignCssGivesOneLineWithLeftForUnknownValues)
{
    EXPECT_EQ(MakeTextAlignCss(0), CString(u"   text-align: left;\r\n"));
    EXPECT_EQ(MakeTextAlignCss(1), CString(u"   text-align: center;\r\n"));
    EXPECT_EQ(MakeTextAlignCss(2), CString(u"   text-align: right;\r\n"));
    EXPECT_EQ(MakeTextAlignCss(3), CString(u"   text-align: justify;\r\n"));
    EXPECT_EQ(MakeTextAlignCss(4), CString(u"   text-align: left;\r\n"));
    EXPECT_EQ(MakeTextAlignCss(-1), CString(u"   text-align: left;\r\n"));
}

TEST(CssValues, MakePrefixedCssWritesThreeForms)
{
    // The declaration is passed without a semicolon; indentation, prefix, semicolon and line end
    // are added to each form.
    EXPECT_EQ(MakePrefixedCss(u"box-sizing: border-box"),
              CString(u"   -webkit-box-sizing: border-box;\r\n   -moz-box-sizing: border-box;\r\n"
                      u"   box-sizing: border-box;\r\n"));
    // Empty input is not a special case and still yields three lines.
    EXPECT_EQ(MakePrefixedCss(u""), CString(u"   -webkit-;\r\n   -moz-;\r\n   ;\r\n"));
}
