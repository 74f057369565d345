/*
 * Checks the text of GetCSS against a golden file holding the sheet of an untouched element.
 * ChangedLines reduces a sheet to a map from line number to new text, so a test sets a few fields
 * on a fresh TestElement and states which lines must differ; comparing the whole map also proves
 * that the other lines stayed the same. Sheets with a shadow line are one line longer, so those
 * tests pick lines by index instead.
 */
#include "CommaLocale.h"
#include "ElementTestSupport.h"

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

// Line numbers below count the lines of the default sheet, which has no shadow line.
namespace {

CString GoldenStyleSheet()
{
    // Binary mode keeps the CR LF line ends, which the comparison with GetCSS depends on.
    std::ifstream file(ELEMENT_TEST_SOURCE_DIR "/golden/DefaultStyleSheet.css", std::ios::binary);
    // EXPECT is used because ASSERT cannot return from a function that yields a value; without the
    // file the text is empty and the comparisons fail as well.
    EXPECT_TRUE(file.good()) << "golden style sheet missing";
    // The extra parentheses around the first iterator stop this line from being parsed as a
    // function declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return CString::FromUtf8(text);
}

// Lines (numbered from 1) where a style sheet of the same length differs from the default one.
std::map<int, std::string> ChangedLines(const CString& css)
{
    const std::vector<std::string> expected = CrLfLines(GoldenStyleSheet());
    const std::vector<std::string> actual = CrLfLines(css);
    std::map<int, std::string> changed;
    // A different line count is reported but does not end the function, so the loop below is
    // bounded by the shorter sheet. One inserted line would also mark nearly every later line as
    // changed.
    EXPECT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        if (actual[i] != expected[i]) {
            changed[static_cast<int>(i) + 1] = actual[i];
        }
    }
    return changed;
}

using Changes = std::map<int, std::string>;

}  // namespace

TEST(StyleSheet, DefaultsGiveTheGoldenText)
{
    TestElement element;
    const CString css = element.GetCSS();
    EXPECT_EQ(css, GoldenStyleSheet());
    EXPECT_EQ(CrLfLines(css).size(), 222u);
    // A second call must give the same text, so building the sheet may leave nothing behind in the
    // element.
    EXPECT_EQ(element.GetCSS(), css);
}

TEST(StyleSheet, ShadowLineAppearsOnlyForAnOffsetOrBlur)
{
    TestElement element;
    // Colour and opacity alone draw no shadow: with both offsets and the blur at zero the sheet
    // stays the golden one.
    element.m_ShadowColor = 0x000000FF;
    element.m_ShadowAlpha = 255;
    EXPECT_EQ(element.GetCSS(), GoldenStyleSheet());

    // The opacity is written as a fraction of 255 with two decimals: 44 / 255 is 0.1725, so 0.17.
    // The colour keeps red in its low byte, which is why 0x000000FF reads 255,0,0.
    element.m_ShadowAlpha = 44;
    element.m_ShadowOffsetY = 2;
    const std::vector<std::string> lines = CrLfLines(element.GetCSS());
    // The shadow adds a line of its own at number 60, index 59, and pushes the closing brace down
    // to index 60.
    ASSERT_EQ(lines.size(), 223u);
    EXPECT_EQ(lines[59], "   box-shadow: 0px 2px 0px rgba(255,0,0,0.17);");
    EXPECT_EQ(lines[58], "   position: relative;");
    EXPECT_EQ(lines[60], "}");

    element.m_ShadowOffsetY = 0;
    // A negative offset counts as an offset too and keeps its sign in the output.
    element.m_ShadowOffsetX = -3;
    element.m_ShadowBlur = 5;
    EXPECT_EQ(CrLfLines(element.GetCSS())[59], "   box-shadow: -3px 0px 5px rgba(255,0,0,0.17);");
}

// A host process may have set a comma-decimal locale; the sheet's numbers keep their point.
TEST(StyleSheet, NumbersTakeAPointWhateverTheLocale)
{
    testlocale::CommaDecimalLocale comma;
    REQUIRE_COMMA_LOCALE(comma);
    TestElement element;
    // Half of 3 and 44 / 255 both need decimals, so each of the two checked lines would show a
    // comma if the locale reached the formatting.
    element.m_RulerWidth = 3;
    element.m_ShadowColor = 0x00000000;
    element.m_ShadowAlpha = 44;
    element.m_ShadowBlur = 2;
    const std::vector<std::string> lines = CrLfLines(element.GetCSS());
    ASSERT_EQ(lines.size(), 223u);
    EXPECT_EQ(lines[22], "   margin-left: -1.5px;");
    EXPECT_EQ(lines[59], "   box-shadow: 0px 0px 2px rgba(0,0,0,0.17);");
}

TEST(StyleSheet, RulerWidthSetsWidthAndHalfWidthMargin)
{
    struct Case {
        int width;
        const char* margin;
    };
    // The margin is minus half the width without rounding down, so 7 gives -3.5px and 4 gives -2px
    // with no decimals; a width of 0 still carries the minus sign.
    for (const Case& c : {Case{4, "-2px"}, Case{0, "-0px"}, Case{7, "-3.5px"}}) {
        TestElement element;
        element.m_RulerWidth = c.width;
        EXPECT_EQ(ChangedLines(element.GetCSS()), (Changes{{20, "   width: " + std::to_string(c.width) + "px;"},
                                                           {23, std::string("   margin-left: ") + c.margin + ";"}}));
    }
}

TEST(StyleSheet, OddBadgeSizeTruncatesTheHalves)
{
    TestElement element;
    // Half of 51 is cut to 25, the same as for the default 50, so the lines built on the half do
    // not appear. The line height is 51 less two borders of 3, which is 45, and the last width is
    // 51 + 40 = 91.
    element.m_BadgeSize = 51;
    EXPECT_EQ(ChangedLines(element.GetCSS()), (Changes{{90, "   width: 51px;"},
                                                       {91, "   height: 51px;"},
                                                       {92, "   line-height: 45px;"},
                                                       {196, "   width: calc(100% - 91px);"}}));
}

TEST(StyleSheet, BadgeBorderWiderThanHalfTheBadgeGivesANegativeLineHeight)
{
    TestElement element;
    element.m_BadgeSize = 10;
    element.m_BadgeBorderWidth = 20;
    const Changes changed = ChangedLines(element.GetCSS());
    // The height left inside the border is 10 - 2 * 20 = -30 and is written without being raised
    // to zero.
    EXPECT_EQ(changed.at(92), "   line-height: -30px;");
    EXPECT_EQ(changed.at(89), "   border: 20px solid #AFDCF8;");
    EXPECT_EQ(changed.at(64), "   top: 5px;");
    EXPECT_EQ(changed.at(76), "   top: 6px;");
    EXPECT_EQ(changed.at(97), "   margin-left: -5px;");
}

// Extreme stored values give the 32-bit wrap of each sum, computed without overflow.
TEST(StyleSheet, ExtremeSettingsWrapTheirSums)
{
    TestElement element;
    element.m_RulerMargin = INT_MAX;
    element.m_BadgeSize = INT_MAX;
    element.m_BadgeBorderWidth = INT_MIN;
    const Changes changed = ChangedLines(element.GetCSS());
    // The sum is the ruler margin, half the badge and 14: 2147483647 + 1073741823 + 14 =
    // 3221225484, which wraps to -1073741812 after subtracting 2 to the power of 32.
    EXPECT_EQ(changed.at(53), "   width: calc(50% - -1073741812px);");
    // Twice INT_MIN wraps to 0, so taking both borders off leaves the badge size unchanged.
    EXPECT_EQ(changed.at(92), "   line-height: 2147483647px;");
    EXPECT_EQ(changed.at(196), "   width: calc(100% - -2147483609px);");
}

TEST(StyleSheet, TextAlignmentWritesLineTwentyNine)
{
    // Values outside 1 to 3 fall back to left, on the high side as well as the negative one.
    const std::pair<int, const char*> cases[] = {
        {1, "center"}, {2, "right"}, {3, "justify"}, {4, "left"}, {-1, "left"}};
    for (const auto& [alignment, word] : cases) {
        TestElement element;
        element.m_TextAlign = alignment;
        const Changes changed = ChangedLines(element.GetCSS());
        // The default sheet already says left, so falling back to it must produce no changed line
        // at all.
        if (std::string(word) == "left") {
            EXPECT_TRUE(changed.empty()) << alignment;
        } else {
            EXPECT_EQ(changed, (Changes{{29, std::string("   text-align: ") + word + ";"}})) << alignment;
        }
    }
}

TEST(StyleSheet, TextStylesReachTheirRules)
{
    TestElement element;
    // A size of 97 comes out as 12px and not as a scaled value, while the 7 set on the button
    // below becomes 9.3px.
    element.m_TitleStyle.m_FontSize = 97;
    element.m_TitleStyle.m_FontFamily = u"Times New Roman";
    element.m_TitleStyle.m_Bold = FALSE;
    element.m_DateStyle.m_Italic = TRUE;
    // Red sits in the low byte, so 0x00010203 is written in the order 03, 02, 01.
    element.m_DateStyle.m_Color = 0x00010203;
    element.m_DescriptionStyle.m_Bold = TRUE;
    element.m_ButtonStyle.m_FontSize = 7;
    EXPECT_EQ(ChangedLines(element.GetCSS()), (Changes{{124, "   color: #030201;"},
                                                       {128, "   font-style: italic;"},
                                                       {134, "   font-family: Times New Roman;"},
                                                       {135, "   font-weight: normal;"},
                                                       {136, "   font-size: 12px;"},
                                                       {145, "   font-weight: bold;"},
                                                       {175, "   font-size: 9.3px;"}}));
}

TEST(StyleSheet, OnlyTheButtonUnderlineChangesTheOutput)
{
    TestElement element;
    element.m_TitleStyle.m_Underline = TRUE;
    element.m_DateStyle.m_Underline = TRUE;
    element.m_DescriptionStyle.m_Underline = TRUE;
    // The spare fields are stored with a style but must not reach the sheet.
    element.m_TitleStyle.m_SpareFlag = FALSE;
    element.m_DateStyle.m_SpareValue = 9;
    EXPECT_EQ(element.GetCSS(), GoldenStyleSheet());
    // The earlier changes are still in place, so the two lines that differ now come from the
    // button's underline alone.
    element.m_ButtonStyle.m_Underline = TRUE;
    EXPECT_EQ(ChangedLines(element.GetCSS()),
              (Changes{{177, "   text-decoration: underline;"}, {186, "   text-decoration: underline;"}}));
}

TEST(StyleSheet, MeasurementsAndColoursReachTheirLines)
{
    TestElement element;
    element.m_RulerMargin = 10;
    element.m_PanelBorderColor = 0x00000001;
    element.m_ButtonPaddingV = 1;
    element.m_ButtonPaddingH = 2;
    element.m_Breakpoint = 600;
    element.m_IconSize = 30;
    EXPECT_EQ(ChangedLines(element.GetCSS()), (Changes{{53, "   width: calc(50% - 49px);"},
                                                       {56, "   border: 1px solid #010000;"},
                                                       {68, "   border-left: 15px solid #010000;"},
                                                       {69, "   border-right: 0 solid #010000;"},
                                                       {156, "   font-size: 30px !important;"},
                                                       {157, "   width: 30px;"},
                                                       {179, "   padding: 1px 2px 1px 2px;"},
                                                       {188, "@media (max-width: 600px) "}}));
}

TEST(StyleSheet, EachSettingReachesExactlyItsLines)
{
    // Each case pairs one change with the full set of lines it may touch, so a setting that leaks
    // into another rule fails as surely as one that has no effect.
    struct Case {
        const char* setting;
        std::function<void(CCorvaneExtension&)> change;
        Changes lines;
    };
    const Case cases[] = {
        {"ruler colour",
         [](CCorvaneExtension& e) { e.m_RulerColor = 0x00000001; },
         {{21, "   background-color: #010000;"}}},
        {"badge size",
         [](CCorvaneExtension& e) { e.m_BadgeSize = 60; },
         {{53, "   width: calc(50% - 52px);"},
          {64, "   top: 30px;"},
          {76, "   top: 31px;"},
          {90, "   width: 60px;"},
          {91, "   height: 60px;"},
          {92, "   line-height: 54px;"},
          {97, "   margin-left: -30px;"},
          {196, "   width: calc(100% - 100px);"}}},
        {"panel background",
         [](CCorvaneExtension& e) { e.m_PanelBackground = 0x00000002; },
         {{55, "   background-color: #020000;"},
          {80, "   border-left: 14px solid #020000;"},
          {81, "   border-right: 0 solid #020000;"}}},
        {"panel border radius",
         [](CCorvaneExtension& e) { e.m_PanelBorderRadius = 7; },
         {{57, "   border-radius: 7px;"}}},
        {"panel padding", [](CCorvaneExtension& e) { e.m_PanelPadding = 8; }, {{58, "   padding: 8px;"}}},
        {"badge colour", [](CCorvaneExtension& e) { e.m_BadgeColor = 0x00000003; }, {{87, "   color: #030000;"}}},
        {"badge background",
         [](CCorvaneExtension& e) { e.m_BadgeBackground = 0x00000004; },
         {{88, "   background-color: #040000;"}}},
        {"badge border",
         [](CCorvaneExtension& e) {
             // The wider border also lowers the line height of the badge text: 50 - 2 * 5 = 40.
             e.m_BadgeBorderWidth = 5;
             e.m_BadgeBorderColor = 0x00000005;
         },
         {{89, "   border: 5px solid #050000;"}, {92, "   line-height: 40px;"}}},
        {"date margin", [](CCorvaneExtension& e) { e.m_DateMargin = 1; }, {{129, "   margin: 1px 0 0 0;"}}},
        {"title margin", [](CCorvaneExtension& e) { e.m_TitleMargin = 2; }, {{138, "   margin: 2px 0 0 0;"}}},
        {"description margin",
         [](CCorvaneExtension& e) { e.m_DescriptionMargin = 3; },
         {{148, "   margin: 3px 0 0 0;"}}},
        {"button background",
         [](CCorvaneExtension& e) { e.m_ButtonBackground = 0x00000006; },
         {{171, "   background-color: #060000;"}}},
        {"button margin", [](CCorvaneExtension& e) { e.m_ButtonMargin = 4; }, {{178, "   margin: 4px 0 0 0;"}}},
        {"button border radius",
         [](CCorvaneExtension& e) { e.m_ButtonBorderRadius = 9; },
         {{180, "   border-radius: 9px;"}}},
        {"title style",
         [](CCorvaneExtension& e) {
             e.m_TitleStyle.m_Color = 0x00000007;
             e.m_TitleStyle.m_Italic = TRUE;
         },
         {{133, "   color: #070000;"}, {137, "   font-style: italic;"}}},
        {"date style",
         [](CCorvaneExtension& e) {
             e.m_DateStyle.m_FontFamily = u"Georgia";
             e.m_DateStyle.m_Bold = TRUE;
             // A stored size of 12 is written as 16px, a factor of four thirds.
             e.m_DateStyle.m_FontSize = 12;
         },
         {{125, "   font-family: Georgia;"}, {126, "   font-weight: bold;"}, {127, "   font-size: 16px;"}}},
        {"description style",
         [](CCorvaneExtension& e) {
             e.m_DescriptionStyle.m_Color = 0x00000008;
             e.m_DescriptionStyle.m_FontFamily = u"Verdana";
             // A size of 14 appears as 19px, a whole number, unlike the 9.3px that a size of 7
             // gives.
             e.m_DescriptionStyle.m_FontSize = 14;
             e.m_DescriptionStyle.m_Italic = TRUE;
         },
         {{143, "   color: #080000;"},
          {144, "   font-family: Verdana;"},
          {146, "   font-size: 19px;"},
          {147, "   font-style: italic;"}}},
        {"button style",
         [](CCorvaneExtension& e) {
             e.m_ButtonStyle.m_Color = 0x00000009;
             e.m_ButtonStyle.m_FontFamily = u"Tahoma";
             e.m_ButtonStyle.m_Bold = TRUE;
             e.m_ButtonStyle.m_Italic = TRUE;
         },
         {{172, "   color: #090000;"},
          {173, "   font-family: Tahoma;"},
          {174, "   font-weight: bold;"},
          {176, "   font-style: italic;"},
          {185, "   color: #090000;"}}},
        {"settings outside the sheet",
         [](CCorvaneExtension& e) {
             // These fields must leave the sheet untouched, hence the empty map. Removing the
             // panels belongs here too, because the rules do not depend on how many panels there
             // are.
             e.m_Layout = 5;
             e.m_MonetarySymbol = u"EUR";
             e.m_ID = 8;
             e.m_LinkTarget = u"_blank";
             e.m_Panels.RemoveAll();
             e.m_SpareStyle.m_FontSize = 30;
         },
         {}},
    };
    for (const Case& c : cases) {
        // A new element for each case keeps one change from carrying over into the next.
        TestElement element;
        c.change(element);
        EXPECT_EQ(ChangedLines(element.GetCSS()), c.lines) << c.setting;
    }
}
