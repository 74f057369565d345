#include "element/CssValues.h"

#include "element/Utilities.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// Declaration lines are indented by three blanks and end with a semicolon and CR LF.
CString DeclarationLine(const CString& declaration)
{
    return u"   " + declaration + u";\r\n";
}

// ASCII digits and signs as UTF-16.
std::u16string Widened(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

struct PixelSize {
    int maxPoints;
    const WCHAR* pixels;
};

// Upper bounds (inclusive) are the point sizes the style page offers.
constexpr PixelSize pixelSizes[] = {
    {6, u"8"},   {7, u"9.3"}, {8, u"11"},  {9, u"12"},   {10, u"13"},  {11, u"15"}, {12, u"16"},
    {13, u"17"}, {14, u"19"}, {15, u"20"}, {16, u"21"},  {18, u"24"},  {20, u"27"}, {22, u"29"},
    {24, u"32"}, {26, u"35"}, {28, u"37"}, {32, u"43"},  {36, u"48"},  {40, u"53"}, {48, u"64"},
    {56, u"75"}, {64, u"85"}, {72, u"96"}, {80, u"107"}, {96, u"128"},
};

// Numbers are written with std::to_chars, which uses '.' as the decimal point whatever the
// process locale.
class AsciiText {
public:
    void Add(std::string_view text) { m_text += text; }
    void Add(int value)
    {
        char digits[16];
        m_text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    // The value with exactly that many decimals, rounded as printf's %.*f rounds.
    void AddFixed(double value, int decimals)
    {
        std::string digits(maxWholeDigits + static_cast<std::size_t>(std::max(decimals, defaultDecimals)), '\0');
        char* end =
            std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, decimals).ptr;
        m_text.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
    }
    std::string_view View() const { return m_text; }
    CString ToText() const { return CString(Widened(m_text)); }

private:
    // Sign, the 309 digits of the largest double and the point.
    static constexpr std::size_t maxWholeDigits = 312;
    static constexpr int defaultDecimals = 6;  // a negative precision means printf's default
    std::string m_text;
};

}  // namespace

CString ColorToHex(COLORREF color)
{
    constexpr std::u16string_view digits = u"0123456789ABCDEF";
    const BYTE channels[] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    WCHAR text[7] = {u'#'};
    for (std::size_t i = 0; i < std::size(channels); ++i) {
        text[1 + 2 * i] = digits[channels[i] >> 4];
        text[2 + 2 * i] = digits[channels[i] & 0xF];
    }
    return CString(std::u16string_view(text, std::size(text)));
}

CString ColorToRgba(COLORREF color, int alpha)
{
    AsciiText text;
    text.Add("rgba(");
    text.Add(GetRValue(color));
    text.Add(",");
    text.Add(GetGValue(color));
    text.Add(",");
    text.Add(GetBValue(color));
    text.Add(",");
    text.AddFixed(static_cast<double>(static_cast<float>(alpha) / 255.0f), 2);
    text.Add(")");
    return text.ToText();
}

CString IntToText(int value)
{
    AsciiText text;
    text.Add(value);
    return text.ToText();
}

CString FloatToText(float value, int decimals)
{
    AsciiText text;
    text.AddFixed(static_cast<double>(value), decimals);
    std::string_view digits = text.View();
    const std::size_t point = digits.find('.');
    if (point != std::string_view::npos) {
        const std::size_t lastKept = digits.find_last_not_of('0');
        digits = digits.substr(0, lastKept == point ? point : lastKept + 1);
    }
    return CString(Widened(digits));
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
