// The published style sheet: list, ruler, panels with arrows, badges, texts, button and the
// one-column layout below the breakpoint.
#include "element/CCorvaneExtension.h"
#include "element/CssValues.h"
#include "element/TextLines.h"

#include <cstdint>

namespace {

// Room for the whole sheet with font family names of usual length, so that it is written
// without growing; the default sheet is about 5,500 characters long.
constexpr int styleSheetRoom = 8192;

// A sum of stored settings as the 32-bit two's-complement wrap that int arithmetic gives
// for extreme stored values; the caller adds in 64 bits, so nothing overflows.
int Wrapped(std::int64_t sum)
{
    // Conversion to unsigned reduces the sum modulo 2^32, and the cast back gives it the sign int
    // would have. For example, 2147483647 + 14 comes out as -2147483635.
    return static_cast<int>(static_cast<std::uint32_t>(sum));
}

// A rule of fixed declarations: the selector line, "{", the lines, "}".
void FixedRule(CString& css, const WCHAR* selector, std::initializer_list<const WCHAR*> declarations)
{
    // Each declaration must bring its own semicolon; only the indentation is added here.
    AppendLine(css, selector);
    AppendLine(css, u"{");
    for (const WCHAR* declaration : declarations) {
        AppendLine(css, u"   ", declaration);
    }
    AppendLine(css, u"}");
}

// Writes declarations only, so the caller must have opened the block and must close it. TextRule
// and ButtonRules share it.
void FontLines(CString& css, const CFontStyle& style)
{
    AppendLine(css, u"   color: ", ColorToHex(style.m_Color), u";");
    AppendLine(css, u"   font-family: ", style.m_FontFamily, u";");
    AppendLine(css, style.m_Bold ? u"   font-weight: bold;" : u"   font-weight: normal;");
    AppendLine(css, u"   font-size: ", PointsToPixelsText(style.m_FontSize), u"px;");
    AppendLine(css, style.m_Italic ? u"   font-style: italic;" : u"   font-style: normal;");
}

// Starts at the brace because the caller writes the selector first, which lets TextRules put a
// two-line selector list in front of one block. The margin applies to the top side only.
void TextRule(CString& css, const CFontStyle& style, int margin)
{
    AppendLine(css, u"{");
    FontLines(css, style);
    AppendLine(css, u"   margin: ", IntToText(margin), u"px 0 0 0;");
    AppendLine(css, u"}");
}

const WCHAR* DecorationLine(const CFontStyle& style)
{
    return style.m_Underline ? u"   text-decoration: underline;" : u"   text-decoration: none;";
}

// The panel is floated and the badge is absolutely positioned, so neither gives the list item any
// height. The generated boxes, with the clear on the last one, make the item enclose its panel.
// The first line ends in a comma and joins the selector that follows it.
void ClearfixRules(CString& css)
{
    AppendLine(css, u"#$ID$ > li:before,");
    FixedRule(css, u"#$ID$ > li:after ", {u"content: \" \";", u"display: table;"});
    FixedRule(css, u"#$ID$ > li:after ", {u"clear: both;"});
}

void ListRules(CString& css, const CCorvaneExtension& e)
{
    FixedRule(css, u"#$ID$ ", {u"list-style: none;", u"padding: 0;", u"margin: 0;", u"position: relative;"});
    // Border-box sizing makes padding and border count inside a stated width. The calc() widths of
    // the panels and the badge size depend on it.
    FixedRule(css, u"#$ID$ *, ::before, ::after ",
              {u"-webkit-box-sizing: border-box;", u"-moz-box-sizing: border-box;", u"box-sizing: border-box;"});
    AppendLine(css, u"#$ID$:before ");
    AppendLine(css, u"{");
    AppendLine(css, u"   top: 0;");
    AppendLine(css, u"   bottom: 0;");
    AppendLine(css, u"   position: absolute;");
    AppendLine(css, u"   content: \" \";");
    AppendLine(css, u"   width: ", IntToText(e.m_RulerWidth), u"px;");
    AppendLine(css, u"   background-color: ", ColorToHex(e.m_RulerColor), u";");
    AppendLine(css, u"   left: 50%;");
    // Moves the ruler back by half its width so that its middle lies on the 50% line. The half is
    // taken in floating point, so a width of 3 gives 1.5 pixels.
    AppendLine(css, u"   margin-left: -", FloatToText(static_cast<float>(e.m_RulerWidth) * 0.5f, 2), u"px;");
    AppendLine(css, u"}");
    AppendLine(css, u"#$ID$ > li ");
    AppendLine(css, u"{");
    AppendLine(css, u"   margin-bottom: 20px;");
    AppendLine(css, u"   position: relative;");
    css += MakeTextAlignCss(e.m_TextAlign);
    AppendLine(css, u"}");
    ClearfixRules(css);
    ClearfixRules(css);
}

// Colour and alpha don't count: with no blur and no offset the shadow would lie wholly behind the
// panel, so the declaration is left out.
bool HasShadow(const CCorvaneExtension& e)
{
    return e.m_ShadowBlur != 0 || e.m_ShadowOffsetX != 0 || e.m_ShadowOffsetY != 0;
}

// The arrow of a panel: two border triangles pointing at the ruler.
void ArrowRule(CString& css, const WCHAR* selector, int top, const WCHAR* size, const CString& color)
{
    // The box has no content size, so its borders alone form the shape: the coloured left border
    // between two transparent ones is a triangle with its tip to the right.
    AppendLine(css, selector);
    AppendLine(css, u"{");
    AppendLine(css, u"   position: absolute;");
    AppendLine(css, u"   top: ", IntToText(top), u"px;");
    AppendLine(css, u"   right: -", size, u"px;");
    AppendLine(css, u"   display: inline-block;");
    AppendLine(css, u"   border-top: ", size, u"px solid transparent;");
    AppendLine(css, u"   border-left: ", size, u"px solid ", color, u";");
    // Has no width here, but carries the colour so that LeftArrowRules can turn the arrow round by
    // changing widths and offsets alone.
    AppendLine(css, u"   border-right: 0 solid ", color, u";");
    AppendLine(css, u"   border-bottom: ", size, u"px solid transparent;");
    AppendLine(css, u"   content: \" \";");
    AppendLine(css, u"}");
}

void PanelRules(CString& css, const CCorvaneExtension& e)
{
    AppendLine(css, u"#$ID$ > li > .$ID$-panel ");
    AppendLine(css, u"{");
    // Leaves room beside the centre line for half the badge, the ruler margin and the 14 pixels by
    // which the arrow stands out. With a margin of 10 and a badge of 50 that is 10 + 25 + 14,
    // giving calc(50% - 49px).
    AppendLine(css, u"   width: calc(50% - ",
               IntToText(Wrapped(std::int64_t{e.m_RulerMargin} + e.m_BadgeSize / 2 + 14)), u"px);");
    AppendLine(css, u"   float: left;");
    AppendLine(css, u"   background-color: ", ColorToHex(e.m_PanelBackground), u";");
    AppendLine(css, u"   border: 1px solid ", ColorToHex(e.m_PanelBorderColor), u";");
    AppendLine(css, u"   border-radius: ", IntToText(e.m_PanelBorderRadius), u"px;");
    AppendLine(css, u"   padding: ", IntToText(e.m_PanelPadding), u"px;");
    AppendLine(css, u"   position: relative;");
    if (HasShadow(e)) {
        AppendLine(css, u"   box-shadow: ", IntToText(e.m_ShadowOffsetX), u"px ", IntToText(e.m_ShadowOffsetY), u"px ",
                   IntToText(e.m_ShadowBlur), u"px ", ColorToRgba(e.m_ShadowColor, e.m_ShadowAlpha), u";");
    }
    AppendLine(css, u"}");
    // The larger triangle has the border colour; the smaller one is painted over it in the
    // background colour, one pixel lower, leaving a thin outline. For a badge of 50 the tops are
    // 25 and 26, so both tips lie at 40. The panel's 1px border makes that 41 within the list
    // item, level with the badge's centre at 16 + 25.
    ArrowRule(css, u"#$ID$ > li > .$ID$-panel:before ", e.m_BadgeSize / 2, u"15", ColorToHex(e.m_PanelBorderColor));
    ArrowRule(css, u"#$ID$ > li > .$ID$-panel:after ", e.m_BadgeSize / 2 + 1, u"14", ColorToHex(e.m_PanelBackground));
}

void BadgeRule(CString& css, const CCorvaneExtension& e)
{
    AppendLine(css, u"#$ID$ > li > .$ID$-badge ");
    AppendLine(css, u"{");
    AppendLine(css, u"   color: ", ColorToHex(e.m_BadgeColor), u";");
    AppendLine(css, u"   background-color: ", ColorToHex(e.m_BadgeBackground), u";");
    AppendLine(css, u"   border: ", IntToText(e.m_BadgeBorderWidth), u"px solid ", ColorToHex(e.m_BadgeBorderColor),
               u";");
    AppendLine(css, u"   width: ", IntToText(e.m_BadgeSize), u"px;");
    AppendLine(css, u"   height: ", IntToText(e.m_BadgeSize), u"px;");
    // Equals the height inside the two borders, which centres the icon vertically: a size of 50
    // with a border of 2 gives 46.
    AppendLine(css, u"   line-height: ", IntToText(Wrapped(e.m_BadgeSize - 2 * std::int64_t{e.m_BadgeBorderWidth})),
               u"px;");
    AppendLine(css, u"   text-align: center;");
    AppendLine(css, u"   position: absolute;");
    AppendLine(css, u"   top: 16px;");
    AppendLine(css, u"   left: 50%;");
    // Uses the same integer half as the panel width and arrow position; change them together.
    AppendLine(css, u"   margin-left: -", IntToText(e.m_BadgeSize / 2), u"px;");
    AppendLine(css, u"   z-index: 100;");
    AppendLine(css, u"   border-top-right-radius: 50%;");
    AppendLine(css, u"   border-top-left-radius: 50%;");
    AppendLine(css, u"   border-bottom-right-radius: 50%;");
    AppendLine(css, u"   border-bottom-left-radius: 50%;");
    AppendLine(css, u"}");
}

// Arrows that point left, for panels to the right of the ruler.
void LeftArrowRules(CString& css, const WCHAR* beforeSelector, const WCHAR* afterSelector)
{
    // The 15 and 14 must match the sizes PanelRules passes to ArrowRule. Resetting right to auto
    // matters, because with both sides fixed the box would stretch across the panel.
    FixedRule(css, beforeSelector,
              {u"border-left-width: 0;", u"border-right-width: 15px;", u"left: -15px;", u"right: auto;"});
    FixedRule(css, afterSelector,
              {u"border-left-width: 0;", u"border-right-width: 14px;", u"left: -14px;", u"right: auto;"});
}

// GetHtml puts the right-hand class on panels 0, 2, 4 and so on, so the first panel stands to the
// right. These rules override the float and arrows from PanelRules.
void RightSideRules(CString& css)
{
    FixedRule(css, u"#$ID$ > li.$ID$-right > .$ID$-panel ", {u"float: right;"});
    LeftArrowRules(css, u"#$ID$ > li.$ID$-right > .$ID$-panel:before ", u"#$ID$ > li.$ID$-right > .$ID$-panel:after ");
}

void TextRules(CString& css, const CCorvaneExtension& e)
{
    AppendLine(css, u".$ID$-date ");
    TextRule(css, e.m_DateStyle, e.m_DateMargin);
    AppendLine(css, u".$ID$-title ");
    TextRule(css, e.m_TitleStyle, e.m_TitleMargin);
    AppendLine(css, u".$ID$-body > p,");
    AppendLine(css, u".$ID$-body > ul ");
    TextRule(css, e.m_DescriptionStyle, e.m_DescriptionMargin);
    FixedRule(css, u".$ID$-body > p + p ", {u"margin-top: 5px;"});
    AppendLine(css, u".$ID$-icon");
    AppendLine(css, u"{");
    // The icon element also carries the icon font's own class, and the preview page places that
    // font's rules after this sheet. Without !important, a size set there could win.
    AppendLine(css, u"   font-size: ", IntToText(e.m_IconSize), u"px !important;");
    AppendLine(css, u"   width: ", IntToText(e.m_IconSize), u"px;");
    AppendLine(css, u"   vertical-align: middle;");
    AppendLine(css, u"}");
}

void ButtonRules(CString& css, const CCorvaneExtension& e)
{
    const CFontStyle& style = e.m_ButtonStyle;
    AppendLine(css, u".$ID$-btn ");
    AppendLine(css, u"{");
    css += MakePrefixedCss(u"box-sizing: border-box");
    AppendLine(css, u"   margin-bottom: 0px;");
    AppendLine(css, u"   font-weight: 400;");
    AppendLine(css, u"   vertical-align: middle;");
    AppendLine(css, u"   cursor: pointer;");
    AppendLine(css, u"   border: 1px solid transparent;");
    AppendLine(css, u"   white-space: nowrap;");
    AppendLine(css, u"   background-color: ", ColorToHex(e.m_ButtonBackground), u";");
    // Must follow the fixed weight above, since the later declaration in a block wins. The margin
    // below likewise replaces the earlier bottom margin.
    FontLines(css, style);
    AppendLine(css, DecorationLine(style));
    AppendLine(css, u"   margin: ", IntToText(e.m_ButtonMargin), u"px 0 0 0;");
    const CString v = IntToText(e.m_ButtonPaddingV);
    const CString h = IntToText(e.m_ButtonPaddingH);
    AppendLine(css, u"   padding: ", v, u"px ", h, u"px ", v, u"px ", h, u"px;");
    AppendLine(css, u"   border-radius: ", IntToText(e.m_ButtonBorderRadius), u"px;");
    AppendLine(css, u"   display: inline-block;");
    AppendLine(css, u"}");
    // Repeats colour and decoration for the link states, so that a page's general link rules, such
    // as one for a:hover, don't take over.
    AppendLine(css, u".$ID$-btn:visited, .$ID$-btn:hover, .$ID$-btn:active");
    AppendLine(css, u"{");
    AppendLine(css, u"   color: ", ColorToHex(style.m_Color), u";");
    AppendLine(css, DecorationLine(style));
    AppendLine(css, u"}");
}

void NarrowPageRules(CString& css, const CCorvaneExtension& e)
{
    constexpr int narrowRulerLeft = 40;
    AppendLine(css, u"@media (max-width: ", IntToText(e.m_Breakpoint), u"px) ");
    AppendLine(css, u"{");
    AppendLine(css, u"ul#$ID$:before ");
    AppendLine(css, u"{");
    AppendLine(css, u"   left: ", IntToText(narrowRulerLeft), u"px;");
    AppendLine(css, u"}");
    AppendLine(css, u"ul#$ID$ > li > .$ID$-panel ");
    AppendLine(css, u"{");
    // Keeps a column for ruler and badge on the left. A badge of 50 gives calc(100% - 90px), and
    // its centre, 15 + 25, falls on the ruler at 40.
    AppendLine(css, u"   width: calc(100% - ", IntToText(Wrapped(std::int64_t{e.m_BadgeSize} + narrowRulerLeft)),
               u"px);");
    AppendLine(css, u"}");
    FixedRule(css, u"ul#$ID$ > li > .$ID$-badge ", {u"left: 15px;", u"margin-left: 0;", u"top: 16px;"});
    // Brings the panels from both sides into the one column, so they all need the left-pointing
    // arrows set next.
    FixedRule(css, u"ul#$ID$ > li > .$ID$-panel ", {u"float: right;"});
    LeftArrowRules(css, u"ul#$ID$ > li > .$ID$-panel:before ", u"ul#$ID$ > li > .$ID$-panel:after ");
    AppendLine(css, u"}");
}

}  // namespace

// The order matters: the right-side rules refine the panel rules, and the narrow-page rules come
// last to override the wide layout. The result still holds "$ID$", which GetInlineFrameHTML
// replaces for the preview.
CString CCorvaneExtension::GetCSS()
{
    CString css;
    css.Preallocate(styleSheetRoom);
    ListRules(css, *this);
    PanelRules(css, *this);
    BadgeRule(css, *this);
    RightSideRules(css);
    TextRules(css, *this);
    ButtonRules(css, *this);
    NarrowPageRules(css, *this);
    return css;
}
