// The colour cell's text: colour names, components with the locale's list separator, and
// the default-colour button.
#include "TestPrinters.h"
#include "base/ThrowsInvalidArg.h"
#include "base/WinLocale.h"
#include "grid/CExtGridCellColor.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Sets the user's list separator for one test and puts the previous one back.
class ListSeparator {
public:
    // Reads the present separator before setting the new one. The other order would save the
    // test's own value and lose the user's.
    explicit ListSeparator(LPCWSTR separator)
    {
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, m_previous.data(), static_cast<int>(m_previous.size()));
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, separator);
    }
    ~ListSeparator() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, m_previous.data()); }
    ListSeparator(const ListSeparator&) = delete;
    ListSeparator& operator=(const ListSeparator&) = delete;

private:
    // Room for a separator of up to 15 characters and its terminator.
    std::array<WCHAR, 16> m_previous{};
};

// Uses a new cell for each call, so no mode or colour carries over from one case to the next.
CString TextOf(COLORREF color, int nMode)
{
    CExtGridCellColor cell;
    cell.SetColor(color);
    cell.SetTextMode(nMode);
    return cell.GetText();
}

TEST(ColorCell, TextModes)
{
    struct Case {
        const WCHAR* separator;
        COLORREF color;
        int mode;
        const WCHAR* text;
    };
    // A space follows the separator in the text, so " |" gives "1 | 2 | 3". A colour that has no
    // name falls back to its components even in named mode. The components come from the low three
    // bytes, red lowest, so 0xFF0000FF reads as 255, 0, 0 whatever its top byte holds.
    const Case cases[] = {
        {u",", RGB(255, 0, 0), CExtGridCellColor::TextModeNamed, u"Red"},
        {u",", RGB(0, 0, 128), CExtGridCellColor::TextModeNamed, u"Navy"},
        {u",", RGB(12, 34, 56), CExtGridCellColor::TextModeNamed, u"12, 34, 56"},
        {u",", RGB(255, 0, 0), CExtGridCellColor::TextModeRGB, u"255, 0, 0"},
        {u";", RGB(0, 128, 255), CExtGridCellColor::TextModeRGB, u"0; 128; 255"},
        {u"", RGB(1, 2, 3), CExtGridCellColor::TextModeRGB, u"1; 2; 3"},
        {u" |", RGB(1, 2, 3), CExtGridCellColor::TextModeRGB, u"1 | 2 | 3"},
        {u",", 0xFF0000FF, CExtGridCellColor::TextModeRGB, u"255, 0, 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        // Lives for one pass of the loop, so each row starts from the user's own separator.
        ListSeparator separator(c.separator);
        EXPECT_EQ(TextOf(c.color, c.mode), CString(c.text));
    }
}

TEST(ColorCell, NamedModeIsTheDefaultAndUnknownModesAreRefused)
{
    CExtGridCellColor cell;
    EXPECT_EQ(cell.GetTextMode(), CExtGridCellColor::TextModeNamed);
    EXPECT_EQ(cell.GetText(), CString(u"Black"));
    EXPECT_EQ(cell.GetCustomColorText(), CString(u"More colors..."));
    EXPECT_FALSE(cell.HasDefaultColorButton());
    // The refused mode must also leave the old one in place, which the next check confirms.
    EXPECT_TRUE(ThrowsInvalidArg([&] { cell.SetTextMode(2); }));
    EXPECT_EQ(cell.GetTextMode(), CExtGridCellColor::TextModeNamed);
}

TEST(ColorCell, DefaultButtonTextStandsForItsColour)
{
    CExtGridCellColor cell;
    cell.SetTextMode(CExtGridCellColor::TextModeRGB);
    cell.SetDefaultColorButton(true, u"Automatic", 0xFFFFFFFF);
    // 0xFFFFFFFF and RGB(255, 255, 255), which is 0x00FFFFFF, differ only in the top byte. The
    // button's text must go with the first and not with white.
    cell.SetColor(0xFFFFFFFF);
    EXPECT_EQ(cell.GetText(), CString(u"Automatic"));
    cell.SetColor(RGB(255, 255, 255));
    EXPECT_NE(cell.GetText(), CString(u"Automatic"));
    // Typing the button's text, in any case, selects the default colour.
    EXPECT_TRUE(cell.SetText(u"automatic"));
    EXPECT_EQ(cell.GetColor(), 0xFFFFFFFFu);
    // The cell still holds the default colour, but without the button its text no longer stands
    // for it.
    cell.SetDefaultColorButton(false, u"Automatic", 0xFFFFFFFF);
    EXPECT_NE(cell.GetText(), CString(u"Automatic"));
}

TEST(ColorCell, TypedText)
{
    // Fixes the separator so that the rows do not depend on the machine. Semicolons and plain
    // spaces are accepted beside the comma set here.
    ListSeparator separator(u",");
    struct Case {
        const WCHAR* text;
        bool taken;
        COLORREF color;  // afterwards, starting from RGB(9, 9, 9)
    };
    // A text is taken if it is a known name or exactly three components from 0 to 255. Two or four
    // numbers, 256 and -1 are refused, and the colour stays at RGB(9, 9, 9).
    const Case cases[] = {
        {u"10, 20, 30", true, RGB(10, 20, 30)}, {u"10;20;30", true, RGB(10, 20, 30)},
        {u" 0 0 255 ", true, RGB(0, 0, 255)},   {u"teal", true, RGB(0, 128, 128)},
        {u"256, 0, 0", false, RGB(9, 9, 9)},    {u"1, 2", false, RGB(9, 9, 9)},
        {u"1, 2, 3, 4", false, RGB(9, 9, 9)},   {u"-1, 0, 0", false, RGB(9, 9, 9)},
        {u"bluish", false, RGB(9, 9, 9)},       {u"", false, RGB(9, 9, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        CExtGridCellColor cell;
        cell.SetColor(RGB(9, 9, 9));
        EXPECT_EQ(cell.SetText(c.text), c.taken);
        EXPECT_EQ(cell.GetColor(), c.color);
    }
}

TEST(ColorCell, LocaleInfoReportsLengthAndShortBuffers)
{
    ListSeparator separator(u";;");
    // With no buffer the call returns the length needed, terminator included: two characters and
    // one more make 3.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, nullptr, 0), 3);
    std::array<WCHAR, 2> shortBuffer{};
    // Two places cannot hold those 3, so the call returns 0 and not a shortened text.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, shortBuffer.data(), 2), 0);
    // Only the user's locale can be changed, not the system's.
    EXPECT_FALSE(SetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_SLIST, u","));
}

}  // namespace
