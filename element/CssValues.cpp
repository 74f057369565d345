#include "element/CssValues.h"

#include "element/Utilities.h"

namespace {

// Declaration lines are indented by three blanks and end with a semicolon and CR LF.
CString DeclarationLine(const CString& declaration)
{
    return u"   " + declaration + u";\r\n";
}

struct PixelSize {
    int maxPoints;
    const WCHAR* pixels;
};

// Upper bounds (inclusive) are the point sizes the style page offers.
constexpr PixelSize pixelSizes[] = {
    {6, u"8"},   {7, u"9.3"}, {8, u"11"},  {9, u"12"},  {10, u"13"}, {11, u"15"}, {12, u"16"},
    {13, u"17"}, {14, u"19"}, {15, u"20"}, {16, u"21"}, {18, u"24"}, {20, u"27"}, {22, u"29"},
    {24, u"32"}, {26, u"35"}, {28, u"37"}, {32, u"43"}, {36, u"48"}, {40, u"53"}, {48, u"64"},
    {56, u"75"}, {64, u"85"}, {72, u"96"}, {80, u"107"}, {96, u"128"},
};

}  // namespace

CString ColorToHex(COLORREF color)
{
    CString text;
    text.Format(u"#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

CString ColorToRgba(COLORREF color, int alpha)
{
    CString text;
    text.Format(u"rgba(%d,%d,%d,%0.2f)", GetRValue(color), GetGValue(color), GetBValue(color),
                static_cast<double>(static_cast<float>(alpha) / 255.0f));
    return text;
}

CString IntToText(int value)
{
    CString text;
    text.Format(u"%d", value);
    return text;
}

CString FloatToText(float value, int decimals)
{
    CString format = u"%." + IntToText(decimals) + u"f";
    CString text;
    text.Format(format, static_cast<double>(value));
    CString whole = ExtractField(text, 0, u'.');
    CString fraction = ExtractField(text, 1, u'.');
    fraction.TrimRight(u".0");
    if (!fraction.IsEmpty()) {
        whole += u"." + fraction;
    }
    return whole;
}

CString PointsToPixelsText(int points)
{
    for (const PixelSize& size : pixelSizes) {
        if (points <= size.maxPoints) {
            return size.pixels;
        }
    }
    return u"12";
}

CString MakeTextAlignCss(int alignment)
{
    const WCHAR* word = u"left";
    switch (alignment) {
    case 1: word = u"center"; break;
    case 2: word = u"right"; break;
    case 3: word = u"justify"; break;
    default: break;
    }
    return DeclarationLine(CString(u"text-align: ") + word);
}

CString MakePrefixedCss(const WCHAR* declaration)
{
    CString plain(declaration);
    return DeclarationLine(u"-webkit-" + plain) + DeclarationLine(u"-moz-" + plain) + DeclarationLine(plain);
}
