#include "ScopedEnvironment.h"
#include "TestPrinters.h"

#include "base/WinError.h"
#include "base/WinMath.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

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
    const std::string bytes("ab\0cd", 5);
    EXPECT_EQ(Decode(1252, bytes, -1), std::u16string(u"ab\0", 3));
    EXPECT_EQ(Decode(1252, bytes, 5), std::u16string(u"ab\0cd", 5));
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xe2\x82\xac", -1, nullptr, 0), 2);
}

TEST(MultiByteToWideChar, BufferSizeErrors)
{
    WCHAR buffer[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, nullptr, 0), 4);
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, buffer, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, buffer, 4), 4);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 0, buffer, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(437, 0, "abc", -1, buffer, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(MultiByteToWideChar, Utf8InvalidInputIsReplacedOrRefused)
{
    EXPECT_EQ(Decode(CP_UTF8, "a\xff", 2), u"a\ufffd");
    WCHAR buffer[8];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xff", 2, buffer, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(WideCharToMultiByte, Windows1252RoundTripAndReplacement)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    const std::u16string wide = Decode(1252, all, static_cast<int>(all.size()));
    char back[300] = {};
    BOOL usedDefault = TRUE;
    EXPECT_EQ(WideCharToMultiByte(1252, 0, wide.c_str(), static_cast<int>(wide.size()), back, 300, nullptr, &usedDefault), 255);
    EXPECT_EQ(std::string(back, 255), all);
    EXPECT_FALSE(usedDefault);

    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"a\u6f22\U0001F600", -1, back, 300, nullptr, &usedDefault), 4);
    EXPECT_STREQ(back, "a??");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20ac", -1, back, 300, nullptr, nullptr), 4);
    EXPECT_STREQ(back, "\xe2\x82\xac");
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
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(lstrcpynW(buffer, u"abc", c.max), buffer);
        EXPECT_EQ(std::u16string(buffer), c.expected) << c.max;
        EXPECT_EQ(buffer[c.expected.size() + 1], u'#') << c.max;
    }
    WCHAR untouched[2] = {u'#', u'#'};
    EXPECT_EQ(lstrcpynW(untouched, u"abc", 0), untouched);
    EXPECT_EQ(untouched[0], u'#');
}

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {10, 1, 4, 3},   {-10, 1, 4, -3}, {10, -1, 4, -3}, {10, 1, -4, -3}, {-10, -1, -4, -3},
        {7, 1, 2, 4},    {-7, 1, 2, -4},  {9, 1, 4, 2},    {11, 1, 4, 3},   {1, 1, 3, 0},
        {2, 1, 3, 1},    {100, 44, 255, 17}, {96, 120, 96, 120}, {0, 5, 3, 0},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {65536, 65536, 4, 1 << 30}, {65536, 65536, 2, -1},
        {5, 3, 0, -1},   {INT_MAX, 2, 1, -1}, {INT_MIN, 2, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

}  // namespace
