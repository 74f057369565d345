/*
 * Checks conversion between 8-bit text and UTF-16 in both directions, along with bounded string
 * copy, scaled division and number parsing. Decode and Encode wrap the two conversion calls so
 * that tests can compare whole strings, and a failed call shows up as an empty one. Tests of the
 * ANSI code page set VENDREL_ANSI_CODEPAGE before they convert, since CP_ACP and GetACP follow
 * that variable. Refusals are checked by a result of 0 together with the last error.
 */
#include "ScopedEnvironment.h"
#include "TestPrinters.h"

#include "base/WinError.h"
#include "base/WinMath.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Converts into a buffer of 600 units, which limits the samples. With srcLen -1 the source must
// end in a zero, and that zero is part of the result.
std::u16string Decode(UINT codePage, const std::string& bytes, int srcLen)
{
    WCHAR buffer[600] = {};
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), srcLen, buffer, 600);
    return std::u16string(buffer, static_cast<std::size_t>(std::max(length, 0)));
}

TEST(MultiByteToWideChar, Windows1252HighBytes)
{
    struct Case {
        unsigned char byte;
        char16_t unit;
    };
    // Bytes 0x80 to 0x9F are where 1252 differs from Latin-1: 0x80 is the euro sign, U+20AC. The
    // five it leaves unassigned, such as 0x81, become the control code of the same value.
    const Case cases[] = {{0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x8D, 0x008D}, {0x8F, 0x008F},
                          {0x90, 0x0090}, {0x92, 0x2019}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0x009D},
                          {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x7F, 0x007F}};
    for (const Case& c : cases) {
        const std::string bytes(1, static_cast<char>(c.byte));
        EXPECT_EQ(Decode(1252, bytes, 1), std::u16string(1, c.unit)) << int{c.byte};
    }
}

TEST(MultiByteToWideChar, AnsiIs1252UnlessSetOtherwise)
{
    // These two bytes tell the code pages apart: 1252 reads two characters, UTF-8 reads one.
    const std::string bytes = "\xc3\xa9";
    {
        basetest::ScopedVariable setting("VENDREL_ANSI_CODEPAGE", nullptr);
        EXPECT_EQ(Decode(CP_ACP, bytes, 2), u"\u00c3\u00a9");
    }
    basetest::ScopedVariable setting("VENDREL_ANSI_CODEPAGE", "65001");
    EXPECT_EQ(Decode(CP_ACP, bytes, 2), u"\u00e9");
}

TEST(MultiByteToWideChar, LengthMinusOneStopsAtTheZeroAndCountsIt)
{
    // The explicit 5 keeps the embedded zero in the string. A source length of -1 then converts
    // "ab" and the zero, 3 units, while 5 converts everything.
    const std::string bytes("ab\0cd", 5);
    EXPECT_EQ(Decode(1252, bytes, -1), std::u16string(u"ab\0", 3));
    EXPECT_EQ(Decode(1252, bytes, 5), std::u16string(u"ab\0cd", 5));
    // A null buffer of size 0 asks for the room needed: the three bytes make one unit, and the
    // zero makes 2.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xe2\x82\xac", -1, nullptr, 0), 2);
}

TEST(MultiByteToWideChar, BufferSizeErrors)
{
    WCHAR buffer[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, nullptr, 0), 4);
    SetLastError(0);
    // "abc" with its zero needs 4 units, so a buffer of 3 is refused instead of being given
    // shortened text.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, buffer, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, buffer, 4), 4);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 0, buffer, 4), 0);
    // 437 is not among the code pages converted, so the call fails although the buffer is large
    // enough.
    EXPECT_EQ(MultiByteToWideChar(437, 0, "abc", -1, buffer, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(MultiByteToWideChar, Utf8InvalidInputIsReplacedOrRefused)
{
    // The byte 0xFF never occurs in UTF-8. By default it becomes U+FFFD; with MB_ERR_INVALID_CHARS
    // the whole call fails.
    EXPECT_EQ(Decode(CP_UTF8, "a\xff", 2), u"a\ufffd");
    WCHAR buffer[8];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xff", 2, buffer, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(WideCharToMultiByte, Windows1252RoundTripAndReplacement)
{
    std::string all;
    // Each byte from 1 to 255 must become one unit and come back unchanged, the unassigned ones
    // included.
    for (int byte = 1; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    const std::u16string wide = Decode(1252, all, static_cast<int>(all.size()));
    char back[300] = {};
    // Starts as TRUE so that the call has to write FALSE itself.
    BOOL usedDefault = TRUE;
    EXPECT_EQ(
        WideCharToMultiByte(1252, 0, wide.c_str(), static_cast<int>(wide.size()), back, 300, nullptr, &usedDefault),
        255);
    EXPECT_EQ(std::string(back, 255), all);
    EXPECT_FALSE(usedDefault);

    // The surrogate pair counts as one character and gets one question mark: a, two marks and the
    // zero make 4 bytes.
    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"a\u6f22\U0001F600", -1, back, 300, nullptr, &usedDefault), 4);
    EXPECT_STREQ(back, "a??");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20ac", -1, back, 300, nullptr, nullptr), 4);
    EXPECT_STREQ(back, "\xe2\x82\xac");
}

// The reverse of Decode, with a buffer of 64 bytes. The length is passed explicitly, so no
// terminating zero is counted in the result.
std::string Encode(UINT codePage, const std::u16string& text, BOOL* usedDefault)
{
    char buffer[64] = {};
    const int length = WideCharToMultiByte(codePage, 0, text.c_str(), static_cast<int>(text.size()), buffer, 64,
                                           nullptr, usedDefault);
    return std::string(buffer, static_cast<std::size_t>(std::max(length, 0)));
}

// A sample that must convert exactly in both directions.
struct CodePageCase {
    UINT codePage;
    std::string bytes;
    std::u16string text;
};

// One sample of each code page, read both by number and as the ANSI code page, and written back.
TEST(CodePages, EveryWindowsCodePageReadsAndWritesItsText)
{
    // In 932, 936, 949 and 950 a character here takes two bytes, so the four bytes for 932 give
    // two characters; in 874 and 1250 to 1258 each byte is one character.
    const CodePageCase cases[] = {
        {874, "a\xa1", u"a\u0e01"},          {932, "\x82\xa0\x93\xfa", u"\u3042\u65e5"},
        {936, "\xc4\xe3", u"\u4f60"},        {949, "\xb0\xa1", u"\uac00"},
        {950, "\xa4\xa4", u"\u4e2d"},        {1250, "\x8a\xe8", u"\u0160\u010d"},
        {1251, "\xc0\xff", u"\u0410\u044f"}, {1252, "\x80\xe9", u"\u20ac\u00e9"},
        {1253, "\xc1\xf9", u"\u0391\u03c9"}, {1254, "\xd0\xfd", u"\u011e\u0131"},
        {1255, "\xe0\xfa", u"\u05d0\u05ea"}, {1256, "\xc7\xe1", u"\u0627\u0644"},
        {1257, "\xc0\xfe", u"\u0104\u017e"}, {1258, "\xc3\xd0", u"\u0102\u0110"},
        {65001, "\xe2\x82\xac", u"\u20ac"},
    };
    for (const CodePageCase& c : cases) {
        EXPECT_EQ(Decode(c.codePage, c.bytes, static_cast<int>(c.bytes.size())), c.text) << c.codePage;
        BOOL usedDefault = TRUE;
        EXPECT_EQ(Encode(c.codePage, c.text, &usedDefault), c.bytes) << c.codePage;
        EXPECT_FALSE(usedDefault) << c.codePage;
        const std::string setting = std::to_string(c.codePage);
        // The setting changes on each round, so a code page remembered from the first round would
        // fail the checks below.
        basetest::ScopedVariable ansi("VENDREL_ANSI_CODEPAGE", setting.c_str());
        EXPECT_EQ(GetACP(), c.codePage);
        EXPECT_EQ(Decode(CP_ACP, c.bytes, static_cast<int>(c.bytes.size())), c.text) << c.codePage;
    }
}

TEST(CodePages, BytesAndCharactersACodePageLacksAreReplacedOrRefused)
{
    // A lead byte without its second byte, and a byte 874 leaves undefined.
    EXPECT_EQ(Decode(932, "a\x82", 2), u"a\ufffd");
    // The literal is in two parts because a hex escape takes in every hex digit that follows, and
    // b is one. The b must survive after the replaced byte.
    EXPECT_EQ(Decode(874,
                     "\xdb"
                     "b",
                     2),
              u"\ufffdb");
    WCHAR buffer[8];
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, "a\x82", 2, buffer, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));

    BOOL usedDefault = FALSE;
    // 1251 has the first letter, as 0xC6, and z. The accented letter and the surrogate pair are
    // replaced by one question mark each.
    EXPECT_EQ(Encode(1251, u"\u0416\u00e9\U0001F600z", &usedDefault), "\xc6??z");
    EXPECT_TRUE(usedDefault);
}

TEST(CodePages, AnUnknownSettingRefusesTextAndSaysWhy)
{
    // A number that is not supported, a name, a supported number with a digit added, and a
    // negative number: the whole setting has to match, not just its start.
    for (const char* setting : {"1234", "cp1252", "12520", "-1"}) {
        basetest::ScopedVariable ansi("VENDREL_ANSI_CODEPAGE", setting);
        EXPECT_EQ(GetACP(), 0u) << setting;
        // Capturing spans both conversions, and the text compared below is a single message, so
        // two refusals must report the setting once between them.
        testing::internal::CaptureStderr();
        WCHAR buffer[8];
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, buffer, 8), 0) << setting;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", -1, reinterpret_cast<LPSTR>(buffer), 8, nullptr, nullptr), 0);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(message, "VENDREL_ANSI_CODEPAGE=\"" + std::string(setting) +
                               "\" is not a code page this system converts (874, 932, 936, 949, 950, 1250 to 1258, "
                               "65001): 8-bit text is refused\n");
    }
    // An unsupported number passed directly is refused with the same error as a bad setting.
    EXPECT_EQ(Decode(1234, "abc", 3), u"");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(LstrcpynW, CopiesAtMostMaxMinusOneAndAZero)
{
    struct Case {
        int max;
        std::u16string expected;
    };
    const Case cases[] = {{1, u""}, {2, u"a"}, {3, u"ab"}, {4, u"abc"}, {10, u"abc"}};
    for (const Case& c : cases) {
        WCHAR buffer[12];
        // The filler makes writes beyond the terminating zero visible.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(lstrcpynW(buffer, u"abc", c.max), buffer);
        EXPECT_EQ(std::u16string(buffer), c.expected) << c.max;
        // With max 3 the buffer holds "ab" and a zero at index 2, so index 3 must still be filler.
        // With max 10 this shows that the rest is not padded.
        EXPECT_EQ(buffer[c.expected.size() + 1], u'#') << c.max;
    }
    WCHAR untouched[2] = {u'#', u'#'};
    // With max 0 there is no room even for the zero, so nothing is written, but the buffer is
    // still returned.
    EXPECT_EQ(lstrcpynW(untouched, u"abc", 0), untouched);
    EXPECT_EQ(untouched[0], u'#');
}

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    // 10 * 1 / 4 is 2.5 and gives 3, or -3 when the sign is negative; 9 / 4 is 2.25 and gives 2.
    // The product may exceed an int: 65536 * 65536 / 4 is 2^30 and fits, but divided by 2 it is
    // 2^31 and gives -1, as does a zero divisor.
    const Case cases[] = {
        {10, 1, 4, 3},
        {-10, 1, 4, -3},
        {10, -1, 4, -3},
        {10, 1, -4, -3},
        {-10, -1, -4, -3},
        {7, 1, 2, 4},
        {-7, 1, 2, -4},
        {9, 1, 4, 2},
        {11, 1, 4, 3},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {100, 44, 255, 17},
        {96, 120, 96, 120},
        {0, 5, 3, 0},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {65536, 65536, 4, 1 << 30},
        {65536, 65536, 2, -1},
        {5, 3, 0, -1},
        {INT_MAX, 2, 1, -1},
        {INT_MIN, 2, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

TEST(Wtoi, ReadsTheLeadingDecimalNumber)
{
    struct Case {
        const char16_t* text;
        int expected;
    };
    // Leading white space and one sign are accepted, and reading stops at the first character that
    // is not a digit. A space after the sign therefore gives 0, as do null and text without a
    // number.
    const Case cases[] = {
        {u"48", 48},
        {u"  -17px", -17},
        {u"+5", 5},
        {u"\t\n9", 9},
        {u"x12", 0},
        {u"", 0},
        {nullptr, 0},
        {u"2147483647", INT_MAX},
        {u"-2147483648", INT_MIN},
        {u"- 3", 0},
    };
    // One case is null, so the failure message must not build a string from it.
    for (const Case& c : cases)
        EXPECT_EQ(_wtoi(c.text), c.expected) << (c.text != nullptr ? CString(c.text).ToUtf8() : "null");
}

}  // namespace
