// Text: faces resolved through fontconfig, extents, DrawText placement and formats, enumeration.
#include "GdiTestSupport.h"

#include "gdi/CDC.h"
#include "gdi/CFont.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using TextTest = GdiTest;

// The colour of an untouched canvas, and the default background of InkBounds, so Count(kWhite)
// gives the pixels that no drawing has reached.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Measures one line of text with the context's current font. The check is an EXPECT because the
// ASSERT macros need a function that returns void; after a failure the caller still gets a size
// back.
SIZE Extent(HDC dc, const std::u16string& text)
{
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size));
    return size;
}

// A canvas with a font selected for the test's lifetime.
class TextCanvas : public Canvas {
public:
    // The order of construction matters: the base makes the context, m_font makes the font, and
    // only then can m_previous be set by selecting that font and keeping the one it replaces.
    TextCanvas(int width, int height, const char16_t* face, LONG pixels)
        : Canvas(width, height), m_font(face, pixels), m_previous(SelectObject(Dc(), m_font.Handle()))
    {}
    // Runs before the members and the base are destroyed, so the test font is out of the context
    // by the time m_font deletes it and the base frees the context.
    ~TextCanvas() { SelectObject(Dc(), m_previous); }
    TextCanvas(const TextCanvas&) = delete;
    TextCanvas& operator=(const TextCanvas&) = delete;

    // Takes the rectangle by value because DrawTextW may write to it. The result is the height
    // that DrawTextW reports, which depends on the vertical alignment.
    int Draw(const std::u16string& text, RECT rect, UINT format) const
    {
        return DrawTextW(Dc(), text.c_str(), -1, &rect, format);
    }
    // Adds DT_CALCRECT, so nothing is drawn and DrawTextW writes the measured box into the local
    // copy, which is returned.
    RECT Measure(const std::u16string& text, RECT rect, UINT format) const
    {
        DrawTextW(Dc(), text.c_str(), -1, &rect, format | DT_CALCRECT);
        return rect;
    }

private:
    // Must stay declared before m_previous, whose initialiser selects this font.
    TestFont m_font;
    HGDIOBJ m_previous;
};

TEST_F(TextTest, ArialMeasuresWithTheMetricsOfItsLiberationFace)
{
    // Design units of the face (2048 per em): ascender 1854, descender 434; advances of
    // H, e, l, l, o: 1479, 1139, 455, 455, 1139. Each advance is rounded to whole pixels.
    TextCanvas arial(10, 10, u"Arial", -20);
    const SIZE size = Extent(arial.Dc(), u"Hello");
    // Scales design units to the 20 pixel em and rounds. Ascender and descender give 18 + 4 = 22.
    // The advances give 14 + 11 + 2 * 4 + 11 = 44, while rounding only their sum would give 46, so
    // the test notices where the rounding happens.
    const auto pixels = [](int units) { return std::lround(units * 20 / 2048.0); };
    EXPECT_EQ(size.cy, pixels(1854) + pixels(434));
    EXPECT_EQ(size.cx, pixels(1479) + pixels(1139) + 2 * pixels(455) + pixels(1139));

    TextCanvas liberation(10, 10, u"Liberation Sans", -20);
    TextCanvas other(10, 10, u"DejaVu Sans", -20);
    const std::u16string sentence = u"The quick brown fox jumps over the lazy dog";
    // Equal widths over a whole sentence show that Arial has the metrics of Liberation Sans. The
    // third face must differ, or the comparison would prove nothing.
    EXPECT_EQ(Extent(arial.Dc(), sentence).cx, Extent(liberation.Dc(), sentence).cx);
    EXPECT_NE(Extent(arial.Dc(), sentence).cx, Extent(other.Dc(), sentence).cx);

    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(arial.Dc(), &metrics));
    EXPECT_EQ(metrics.tmHeight, size.cy);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
    // A negative height sets the em, here 20 pixels, and the rest of the cell is internal leading:
    // 22 - 20 = 2.
    EXPECT_EQ(metrics.tmInternalLeading, metrics.tmHeight - 20);
}

TEST_F(TextTest, PositiveHeightAsksForTheCellHeight)
{
    // With a positive height the 30 pixels include the internal leading, so the em comes out
    // smaller than 30. Rounding of the scaled face may move the cell by a pixel.
    TextCanvas cell(10, 10, u"Arial", 30);
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(cell.Dc(), &metrics));
    EXPECT_NEAR(metrics.tmHeight, 30, 1);
    EXPECT_GT(metrics.tmInternalLeading, 0);
}

TEST_F(TextTest, IconFontDrawsItsGlyph)
{
    TextCanvas icons(40, 40, u"FontAwesome", -24);
    const std::u16string home = u"\uF015";
    const int height = icons.Draw(home, {0, 0, 40, 40}, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    EXPECT_GT(height, 0);
    // The canvas has 1600 pixels, and those no longer white are ink, including blended edge
    // pixels.
    EXPECT_GT(40 * 40 - icons.Count(kWhite), 60) << "the icon leaves ink";
    const SIZE size = Extent(icons.Dc(), home);
    // 1664 * 24 / 1792 is about 22.3 pixels. A glyph taken from a substitute font would be likely
    // to miss this width.
    EXPECT_NEAR(size.cx, 1664 * 24 / 1792.0, 1.5) << "the icon font's own advance";
}

// One format to try. The name becomes part of the test's name, so it has to be unique and hold
// only characters that googletest accepts there.
struct Placement {
    UINT format;
    const char* name;
};

// Joins the leak-checking fixture with the parameter, so each format is checked for leaks by
// itself.
class DrawTextPlacement : public GdiTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(DrawTextPlacement, TextLandsWhereTheFormatPutsIt)
{
    TextCanvas canvas(200, 70, u"Arial", -16);
    // The box is 180 by 50 and leaves a margin of 10 pixels on each side of the canvas, so ink
    // that strays outside it can be seen.
    const RECT box = {10, 10, 190, 60};
    const std::u16string text = u"Vendrel";
    const UINT format = GetParam().format;
    const SIZE size = Extent(canvas.Dc(), text);
    canvas.Draw(text, box, format);
    const RECT ink = canvas.InkBounds();
    ASSERT_GT(ink.right, ink.left) << "nothing drawn";
    EXPECT_GE(ink.left, box.left);
    EXPECT_LE(ink.right, box.right);
    EXPECT_GE(ink.top, box.top);
    EXPECT_LE(ink.bottom, box.bottom);

    // DT_LEFT and DT_TOP are zero and cannot be tested as bits, so left and top are what remains
    // when no other alignment flag is set.
    const int expectedLeft = (format & DT_CENTER) != 0  ? box.left + (180 - size.cx) / 2
                             : (format & DT_RIGHT) != 0 ? box.right - size.cx
                                                        : box.left;
    // The tolerance is needed because the ink of the first letter need not begin exactly at the
    // text's origin.
    EXPECT_NEAR(ink.left, expectedLeft, 3) << RectText(ink);
    const int expectedTop = (format & DT_VCENTER) != 0  ? box.top + (50 - size.cy) / 2
                            : (format & DT_BOTTOM) != 0 ? box.bottom - size.cy
                                                        : box.top;
    // The letters do not fill the full height of the line, so the ink is only required to lie
    // within the line's expected band.
    EXPECT_GE(ink.top, expectedTop) << RectText(ink);
    EXPECT_LE(ink.bottom, expectedTop + size.cy) << RectText(ink);
}

INSTANTIATE_TEST_SUITE_P(Formats, DrawTextPlacement,
                         ::testing::Values(Placement{DT_CENTER | DT_VCENTER | DT_SINGLELINE, "Centred"},
                                           Placement{DT_LEFT | DT_SINGLELINE, "TopLeft"},
                                           Placement{DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, "BottomRight"},
                                           Placement{DT_SINGLELINE | DT_VCENTER, "LeftMiddle"}),
                         [](const ::testing::TestParamInfo<Placement>& case_) {
                             // Gives readable test names that end in, for example, /Centred
                             // instead of an index.
                             return std::string(case_.param.name);
                         });

TEST_F(TextTest, VerticallyCentredTextReportsItsBottomOffset)
{
    TextCanvas canvas(100, 50, u"Arial", -16);
    const SIZE size = Extent(canvas.Dc(), u"Title");
    EXPECT_EQ(canvas.Draw(u"Title", {0, 0, 100, 50}, DT_SINGLELINE | DT_VCENTER), (50 - size.cy) / 2 + size.cy);
    EXPECT_EQ(canvas.Draw(u"Title", {0, 0, 100, 50}, DT_SINGLELINE), size.cy);
}

TEST_F(TextTest, CalcRectMeasuresWithoutDrawing)
{
    TextCanvas canvas(100, 40, u"Arial", -14);
    const SIZE size = Extent(canvas.Dc(), u"Measure me");
    // The rectangle passed in is far smaller than the text. Measuring keeps its left and top and
    // moves right and bottom, and DT_CENTER does not shift the result.
    const RECT measured = canvas.Measure(u"Measure me", {5, 6, 7, 8}, DT_SINGLELINE | DT_CENTER);
    EXPECT_EQ(RectText(measured), RectText({5, 6, 5 + size.cx, 6 + size.cy}));
    EXPECT_EQ(canvas.Count(kWhite), 100 * 40);

    // Without DT_SINGLELINE the line feed starts a second line, so the height is two lines.
    const RECT twoLines = canvas.Measure(u"one\ntwo", {0, 0, 100, 0}, 0);
    EXPECT_EQ(twoLines.bottom, 2 * size.cy);
    const RECT joined = canvas.Measure(u"one\ntwo", {0, 0, 100, 0}, DT_SINGLELINE);
    EXPECT_EQ(joined.bottom, size.cy);
    // In a single line the line feed adds no width, as if the two words had been written together.
    EXPECT_EQ(joined.right, Extent(canvas.Dc(), u"onetwo").cx);
}

TEST_F(TextTest, WordBreakWrapsAtWordsWithinTheWidth)
{
    TextCanvas canvas(10, 10, u"Arial", -14);
    // The height of one line, against which the wrapped text is measured.
    const int line = Extent(canvas.Dc(), u"x").cy;
    const RECT wrapped = canvas.Measure(u"a responsive sequence of panels", {0, 0, 90, 0}, DT_WORDBREAK);
    EXPECT_GT(wrapped.bottom, line);
    // Wrapped text must be a whole number of lines high, with no spacing added between them.
    EXPECT_EQ(wrapped.bottom % line, 0);
    EXPECT_LE(wrapped.right, 90);
    // The same text and width without DT_WORDBREAK stays on one line, so the wrapping above comes
    // from the flag.
    const RECT unwrapped = canvas.Measure(u"a responsive sequence of panels", {0, 0, 90, 0}, 0);
    EXPECT_EQ(unwrapped.bottom, line);
}

TEST_F(TextTest, EndEllipsisShortensTextToTheRectangle)
{
    TextCanvas ellipsis(200, 30, u"Arial", -14);
    TextCanvas overflow(200, 30, u"Arial", -14);
    const std::u16string text = u"A caption far too long for its box";
    const RECT box = {0, 0, 80, 30};
    // DT_NOCLIP keeps clipping out of the result: the ink stays within 80 pixels only because the
    // text was shortened. The second canvas shows that the full text would pass that edge.
    ellipsis.Draw(text, box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    overflow.Draw(text, box, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_LE(ellipsis.InkBounds().right, box.right);
    EXPECT_GT(overflow.InkBounds().right, box.right);
    EXPECT_LE(ellipsis.Measure(text, box, DT_SINGLELINE | DT_END_ELLIPSIS).right, box.right);
}

TEST_F(TextTest, TextIsClippedToItsRectangleUnlessAskedNot)
{
    TextCanvas canvas(200, 30, u"Arial", -14);
    canvas.Draw(u"A caption far too long for its box", {0, 0, 60, 30}, DT_SINGLELINE);
    // The text is the one that runs past 80 pixels in the previous test with the same font, so
    // only clipping can keep its ink within 60.
    EXPECT_LE(canvas.InkBounds().right, 60);
}

TEST_F(TextTest, AmpersandPrefixesAreHiddenUnlessNoPrefixIsGiven)
{
    TextCanvas canvas(10, 10, u"Arial", -14);
    // Only measuring is done here, so the rectangle may be far wider than the 10 by 10 canvas. The
    // width leaves room for the full text.
    const RECT wide = {0, 0, 500, 0};
    EXPECT_EQ(canvas.Measure(u"&File", wide, DT_SINGLELINE).right, Extent(canvas.Dc(), u"File").cx);
    EXPECT_EQ(canvas.Measure(u"&File", wide, DT_SINGLELINE | DT_NOPREFIX).right, Extent(canvas.Dc(), u"&File").cx);
    // A doubled ampersand stands for one visible ampersand.
    EXPECT_EQ(canvas.Measure(u"A&&B", wide, DT_SINGLELINE).right, Extent(canvas.Dc(), u"A&B").cx);
}

TEST_F(TextTest, OpaqueModeFillsTheTextBoxWithTheBackgroundColour)
{
    TextCanvas opaque(150, 40, u"Arial", -30);
    TextCanvas transparent(150, 40, u"Arial", -30);
    SetBkColor(opaque.Dc(), RGB(0, 128, 0));
    SetBkColor(transparent.Dc(), RGB(0, 128, 0));
    // Both canvases get the same background colour and differ in the mode. The other one keeps the
    // mode of a new context, which is opaque.
    SetBkMode(transparent.Dc(), TRANSPARENT);
    SetTextColor(opaque.Dc(), RGB(255, 0, 0));
    opaque.Draw(u"Text", {0, 0, 150, 40}, DT_SINGLELINE);
    transparent.Draw(u"Text", {0, 0, 150, 40}, DT_SINGLELINE);
    const SIZE size = Extent(opaque.Dc(), u"Text");
    // The corner lies inside the text's box but is not covered by a letter, so it shows the fill.
    EXPECT_EQ(ColorText(opaque.At(0, 0)), ColorText(RGB(0, 128, 0)));
    // The rectangle is 150 wide, but the fill must end with the text. One pixel past its width is
    // still untouched.
    EXPECT_EQ(ColorText(opaque.At(size.cx + 1, 0)), ColorText(kWhite)) << "only the text's box";
    // Smoothed edges blend text and background colours, so only pixels fully inside a stroke are
    // counted.
    EXPECT_GT(opaque.Count(RGB(255, 0, 0)), 5) << "solid text pixels in the text colour";
    EXPECT_EQ(transparent.Count(RGB(0, 128, 0)), 0);
}

TEST_F(TextTest, TextDrawsTheSameEveryTime)
{
    // Each canvas has its own context, bitmap and font, so the comparison covers the whole path
    // from creating the font to drawing.
    TextCanvas first(120, 30, u"Arial", -15);
    TextCanvas second(120, 30, u"Arial", -15);
    first.Draw(u"Same pixels", {0, 0, 120, 30}, DT_SINGLELINE | DT_VCENTER);
    second.Draw(u"Same pixels", {0, 0, 120, 30}, DT_SINGLELINE | DT_VCENTER);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 120; ++x) {
            // ASSERT stops at the first difference; EXPECT could report up to 3600 of them.
            ASSERT_EQ(first.At(x, y), second.At(x, y)) << x << "," << y;
        }
    }
}

// Filled by Collect with one push to each vector per face, so the same index in all three
// describes the same face.
struct Enumerated {
    std::vector<std::u16string> faces;
    std::vector<BYTE> charSets;
    std::vector<DWORD> types;
};

// The enumeration passes the caller's value through in data, here the address of an Enumerated.
// The face name is copied into a string of its own, and the nonzero result asks for the next font.
int CALLBACK Collect(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM data)
{
    auto* found = reinterpret_cast<Enumerated*>(data);
    found->faces.emplace_back(font->lfFaceName);
    found->charSets.push_back(font->lfCharSet);
    found->types.push_back(type);
    return 1;
}

// Counts its calls through data and returns zero, which ends the enumeration.
int CALLBACK StopAtFirst(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data)
{
    ++*reinterpret_cast<int*>(data);
    return 0;
}

TEST_F(TextTest, EnumFontsListsEachInstalledFamilyOnce)
{
    Canvas canvas(1, 1);
    Enumerated found;
    // EnumFontsW returns the last result of the callback: 1 from Collect here, 0 from StopAtFirst
    // below.
    EXPECT_EQ(EnumFontsW(canvas.Dc(), nullptr, Collect, reinterpret_cast<LPARAM>(&found)), 1);
    // Gives the position of a face or -1. The ASSERTs that follow keep a -1 from being used as an
    // index.
    const auto index = [&](const std::u16string& face) {
        for (std::size_t i = 0; i < found.faces.size(); ++i) {
            if (found.faces[i] == face) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    const int liberation = index(u"Liberation Sans");
    const int icons = index(u"FontAwesome");
    ASSERT_GE(liberation, 0);
    ASSERT_GE(icons, 0);
    EXPECT_EQ(found.types[static_cast<std::size_t>(liberation)], static_cast<DWORD>(TRUETYPE_FONTTYPE));
    EXPECT_EQ(found.charSets[static_cast<std::size_t>(liberation)], ANSI_CHARSET);
    EXPECT_EQ(found.charSets[static_cast<std::size_t>(icons)], SYMBOL_CHARSET) << "no Latin letters";
    EXPECT_GE(index(u"Arial"), 0) << "the metric-compatible name is offered as well";
    // A set drops duplicates, so equal sizes mean that no family was listed twice.
    std::set<std::u16string> unique(found.faces.begin(), found.faces.end());
    EXPECT_EQ(unique.size(), found.faces.size());

    int calls = 0;
    EXPECT_EQ(EnumFontsW(canvas.Dc(), nullptr, StopAtFirst, reinterpret_cast<LPARAM>(&calls)), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(TextTest, ClassLibraryFontsAndExtents)
{
    Canvas canvas(1, 1);
    CDC* dc = CDC::FromHandle(canvas.Dc());
    // Must come before the font is made, since the point size is turned into pixels at the
    // screen's density when CreatePointFont runs.
    AfxSetScreenDpi(120);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, u"Arial"));
    LOGFONTW description{};
    EXPECT_EQ(font.GetLogFont(&description), static_cast<int>(sizeof description));
    // The size is given in tenths of a point: 100 is 10 points, and 10 * 120 / 72 = 16.7 rounds to
    // 17. The minus sign marks it as an em height.
    EXPECT_EQ(description.lfHeight, -17) << "ten points at 120 dpi";
    CFont* old = dc->SelectObject(&font);
    // The wrapper must give back the very CFont that was selected, not another object around the
    // same handle.
    EXPECT_EQ(dc->GetCurrentFont(), &font);
    EXPECT_EQ(dc->GetTextExtent(CString(u"Hi")).cy, Extent(canvas.Dc(), u"Hi").cy);
    // Takes the font out of the context again before it is destroyed at the end of the test; being
    // declared after the canvas, it goes first.
    dc->SelectObject(old);
}

}  // namespace
