/*
 * Pins down the behaviour of a UTF-16 string class: comparing, changing case, searching, editing,
 * formatting and converting to and from UTF-8. Many tests are tables of input and expected output,
 * with rows chosen at the edges, such as empty or null text, positions out of range and malformed
 * bytes. Edits such as Replace and MakeLower work on the string itself, so tests that need the
 * original again make a copy first. Formatting goes through one helper, which is also run under a
 * comma-decimal locale.
 */
#include "CommaLocale.h"
#include "TestPrinters.h"

#include "base/CInvalidArgException.h"
#include "base/CString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

TEST(CStringCompare, OrdersByCodeUnitAndIgnoresCaseOnRequest)
{
    EXPECT_EQ(CString(u"abc").Compare(u"abc"), 0);
    EXPECT_LT(CString(u"ab").Compare(u"abc"), 0);
    EXPECT_GT(CString(u"b").Compare(u"abc"), 0);
    // Order follows the code unit values: 'Z' is 0x5A and 'a' is 0x61, while U+00E9 lies above 'z'
    // at 0x7A.
    EXPECT_LT(CString(u"Z").Compare(u"a"), 0);
    EXPECT_GT(CString(u"\u00e9").Compare(u"z"), 0);
    EXPECT_LT(CString().Compare(u"a"), 0);
    // A null pointer compares as an empty string.
    EXPECT_EQ(CString().Compare(nullptr), 0);

    EXPECT_EQ(CString(u"Photos").CompareNoCase(u"PHOTOS"), 0);
    EXPECT_EQ(CString(u"\u00c9COLE \u00d8").CompareNoCase(u"\u00e9cole \u00f8"), 0);
    EXPECT_LT(CString(u"apple").CompareNoCase(u"Banana"), 0);
    EXPECT_GT(CString(u"apples").CompareNoCase(u"APPLE"), 0);
    // '_' lies between the upper and the lower letters: the comparison folds to lower case.
    EXPECT_GT(CString(u"A").CompareNoCase(u"_"), 0);
}

TEST(CStringCase, MapsAsciiLatin1AndNeighbours)
{
    // The signs U+00D7 and U+00F7 lie 32 apart in the middle of the letter ranges and must stay as
    // they are. U+00FF has its capital outside Latin-1, at U+0178, while U+00DF and U+0130 are
    // unchanged in both directions.
    CString text(u"Ab\u00c0\u00de\u00d7\u00f7\u00ff\u0178\u00df\u0130\u03a3\u0416 1");
    EXPECT_EQ(CString(text).MakeLower(), CString(u"ab\u00e0\u00fe\u00d7\u00f7\u00ff\u00ff\u00df\u0130\u03c3\u0436 1"));
    EXPECT_EQ(CString(text).MakeUpper(), CString(u"AB\u00c0\u00de\u00d7\u00f7\u0178\u0178\u00df\u0130\u03a3\u0416 1"));
    // The final sigma U+03C2 shares the capital U+03A3 with the ordinary small sigma.
    EXPECT_EQ(CString(u"\u0101\u013a\u017e\u03c2").MakeUpper(), CString(u"\u0100\u0139\u017d\u03a3"));
}

TEST(CStringReplace, ReplacesLeftToRightWithoutOverlap)
{
    struct Case {
        const char16_t* text;
        const char16_t* from;
        const char16_t* to;
        int count;
        const char16_t* result;
    };
    // In "aaa" the first two letters become "b" and the third is left over, so the count is 1.
    // Inserted text is not searched again, or the "abab" row would never end. An empty search text
    // matches nothing, and a null replacement deletes the match.
    const Case cases[] = {
        {u"aaa", u"aa", u"b", 1, u"ba"},
        {u"aaaa", u"aa", u"a", 2, u"aa"},
        {u"abab", u"ab", u"abab", 2, u"abababab"},
        {u"x\\y\\z", u"\\", u"\\\\", 2, u"x\\\\y\\\\z"},
        {u"a--b", u"-", u"", 2, u"ab"},
        {u"abc", u"", u"x", 0, u"abc"},
        {u"abc", u"d", u"x", 0, u"abc"},
        {u"abc", u"abc", nullptr, 1, u""},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        EXPECT_EQ(text.Replace(c.from, c.to), c.count) << std::u16string(c.text).size();
        EXPECT_EQ(text, CString(c.result));
    }
    CString chars(u"a.b.c");
    EXPECT_EQ(chars.Replace(u'.', u','), 2);
    EXPECT_EQ(chars, CString(u"a,b,c"));
}

TEST(CStringFind, FindsFromStartAndReportsMisses)
{
    // The three words start at 0, 4 and 8, and the second 'o' is at 6. A start position that is
    // negative or past the end gives -1.
    const CString text(u"one two one");
    EXPECT_EQ(text.Find(u"one"), 0);
    EXPECT_EQ(text.Find(u"one", 1), 8);
    EXPECT_EQ(text.Find(u"three"), -1);
    EXPECT_EQ(text.Find(u"one", 20), -1);
    EXPECT_EQ(text.Find(u'o', 3), 6);
    EXPECT_EQ(text.Find(u'o', -1), -1);
    EXPECT_EQ(text.Find(u'z'), -1);
    EXPECT_EQ(text.ReverseFind(u'o'), 8);
    // The result is the earliest position in the text, whatever the order of the set: 't' at 4
    // comes before 'w' at 5.
    EXPECT_EQ(text.FindOneOf(u"wt"), 4);
    EXPECT_EQ(text.FindOneOf(u"xyz"), -1);
}

TEST(CStringTrim, TrimsWhiteSpaceOneCharacterOrASet)
{
    EXPECT_EQ(CString(u" \t a b \r\n").Trim(), CString(u"a b"));
    EXPECT_EQ(CString(u"xxaxx").Trim(u'x'), CString(u"a"));
    // The set includes the space, so trimming goes on through the mixed run until it meets the
    // letter.
    EXPECT_EQ(CString(u"{; a ;}").Trim(u"{}; "), CString(u"a"));
    EXPECT_EQ(CString(u"  a  ").TrimLeft(), CString(u"a  "));
    EXPECT_EQ(CString(u"  a  ").TrimRight(), CString(u"  a"));
    // Text made up entirely of trimmed characters ends up empty, while an empty set removes
    // nothing.
    EXPECT_EQ(CString(u"....").Trim(u"."), CString());
    EXPECT_EQ(CString(u"a").Trim(u""), CString(u"a"));
}

TEST(CStringTrim, TrimmedViewDropsOnlyTheSixWhiteSpaceCharacters)
{
    // The six characters are the space and 0x09 to 0x0D. The last row uses 0x08 and 0x0E, one step
    // outside that range at either end.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"", u""},
        {u" \t\n\v\f\r", u""},
        {u"\r\n a \t b\f", u"a \t b"},
        {u"a", u"a"},
        {u"\u00a0a\u3000", u"\u00a0a\u3000"},  // other spaces stay
        {u"\ba\x0e", u"\ba\x0e"},              // so do the neighbours of tab to carriage return
    };
    for (const auto& [text, trimmed] : cases) {
        EXPECT_EQ(CString(TrimmedView(text)), CString(trimmed)) << CString(text).ToUtf8();
    }
}

// Each text at each start within a 16-byte block and of lengths around several blocks, in a buffer
// that ends at its terminator; characters whose low byte is zero are no terminator.
TEST(CStringLength, MeasuresUpToTheTerminatorAndNoFurther)
{
    // A character takes two bytes, so the eight starts cover the even offsets 0 to 14 of a block,
    // and 39 characters make 78 bytes, nearly five blocks.
    for (std::size_t start = 0; start < 8; ++start) {
        for (std::size_t length = 0; length < 40; ++length) {
            for (const WCHAR filler : {u'a', u'\u0100', u'\u3000'}) {
                // One extra element holds the terminator. The filler also stands before the start,
                // so only the pointer passed in decides where measuring begins.
                std::vector<WCHAR> buffer(start + length + 1, filler);
                buffer[start + length] = 0;
                EXPECT_EQ(CString(buffer.data() + start).GetLength(), static_cast<int>(length));
                EXPECT_EQ(WideLength(buffer.data() + start), length) << "start " << start;
            }
        }
    }
    EXPECT_EQ(WideLength(nullptr), 0u);
}

TEST(CStringParts, ClampsCountsAndPositions)
{
    const CString text(u"abcdef");
    EXPECT_EQ(text.Left(2), CString(u"ab"));
    EXPECT_EQ(text.Left(10), text);
    EXPECT_EQ(text.Left(-1), CString());
    EXPECT_EQ(text.Mid(4), CString(u"ef"));
    EXPECT_EQ(text.Mid(2, 2), CString(u"cd"));
    EXPECT_EQ(text.Mid(5, 10), CString(u"f"));
    EXPECT_EQ(text.Mid(9), CString());
    // A negative start is moved to 0 and the count of 2 is kept, so the result is "ab" and not an
    // empty string.
    EXPECT_EQ(text.Mid(-3, 2), CString(u"ab"));
    EXPECT_EQ(text.Right(2), CString(u"ef"));
    EXPECT_EQ(text.Right(7), text);

    CString edit(u"abc");
    // Insert and Delete return the new length. An index of 99 appends at the end, giving 6, and
    // deleting 10 characters from index 3 stops at the end, leaving 3. Remove instead returns how
    // many characters it took out.
    EXPECT_EQ(edit.Insert(1, u"XY"), 5);
    EXPECT_EQ(edit.Insert(99, u"!"), 6);
    EXPECT_EQ(edit, CString(u"aXYbc!"));
    EXPECT_EQ(edit.Delete(1, 2), 4);
    EXPECT_EQ(edit.Delete(3, 10), 3);
    EXPECT_EQ(edit, CString(u"abc"));
    EXPECT_EQ(edit.Remove(u'b'), 1);
    EXPECT_EQ(edit, CString(u"ac"));
}

TEST(CStringAccess, OutOfRangeIndexRaisesInvalidArgument)
{
    CString text(u"ab");
    EXPECT_EQ(text.GetAt(1), u'b');
    // With two characters the valid indexes are 0 and 1; index 2, where the terminator stands, is
    // rejected as well.
    for (int index : {-1, 2, 100}) {
        // Declared inside the loop, so a throw for one index cannot count for the next.
        bool raised = false;
        try {
            text.GetAt(index);
        } catch (CException* e) {
            raised = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
            e->Delete();
        }
        EXPECT_TRUE(raised) << index;
    }
    bool raised = false;
    try {
        text.SetAt(2, u'x');
    } catch (CException* e) {
        raised = true;
        e->Delete();
    }
    EXPECT_TRUE(raised);
}

TEST(CStringBuffer, ReleaseBufferTakesTheLengthFromTheZero)
{
    CString text(u"abc");
    // The buffer has room for ten characters and still holds "abc". Writing at index 3 overwrites
    // the old terminator, so a new zero has to be in place before ReleaseBuffer measures the text.
    WCHAR* buffer = text.GetBuffer(10);
    buffer[3] = u'd';
    buffer[4] = 0;
    text.ReleaseBuffer();
    EXPECT_EQ(text, CString(u"abcd"));
    text.GetBufferSetLength(2);
    // A length passed in is used directly, cutting the two characters to one.
    text.ReleaseBuffer(1);
    EXPECT_EQ(text, CString(u"a"));
}

// Holds the finished output rather than the arguments, whose number and types differ from row to
// row and would not fit one table.
struct FormatCase {
    std::u16string expected;
    CString actual;
};

// Starts from "old" to show that Format replaces the previous text. Arguments are taken by value,
// so string literals turn into the pointers that %s expects.
CString Formatted(const WCHAR* format, auto... args)
{
    CString text(u"old");
    text.Format(format, args...);
    return text;
}

TEST(CStringFormat, MatchesTheCLibrary)
{
    // The alpha value 44 / 255 is about 0.1725 and prints as 0.17. A small negative number keeps
    // its sign when rounded to zero, and 0.125000001 lies just above a tie, so it rounds up to
    // 0.13. %lu treats its argument as 32 bits wide, so -1 prints as 4294967295, and %I64d takes a
    // 64-bit one. %hs reads narrow text as UTF-8, a null string prints as (null), and the unknown
    // %q is copied unchanged.
    const std::vector<FormatCase> cases = {
        {u"abcd", Formatted(u"%s%s", u"ab", u"cd")},
        {u"42 -7", Formatted(u"%d %d", 42, -7)},
        {u"#FF000A", Formatted(u"#%02X%02X%02X", 255, 0, 10)},
        {u"rgba(1,2,3,0.17)", Formatted(u"rgba(%d,%d,%d,%0.2f)", 1, 2, 3, 44 / 255.0)},
        {u"rgba(0,0,0,1.00)", Formatted(u"rgba(%d,%d,%d,%0.2f)", 0, 0, 0, 1.0)},
        {u"-1.50", Formatted(u"%.2f", -1.5)},
        {u"0.00", Formatted(u"%.2f", 0.0)},
        {u"-0.00", Formatted(u"%.2f", -0.001)},
        {u"0.13", Formatted(u"%.2f", 0.125000001)},
        // Ties of exactly representable values round to even, as the C library does.
        {u"0 2 2 4", Formatted(u"%.0f %.0f %.0f %.0f", 0.5, 1.5, 2.5, 3.5)},
        {u"3", Formatted(u"%.0f", 2.5000001)},
        {u"100%", Formatted(u"%d%%", 100)},
        {u"[  ab][ab  ][a]", Formatted(u"[%4s][%-4s][%.1s]", u"ab", u"ab", u"ab")},
        {u"x=\u00e9", Formatted(u"%c=%c", u'x', u'\u00e9')},
        {u"-1 4294967295", Formatted(u"%ld %lu", -1, -1)},
        {u"-5000000000", Formatted(u"%I64d", -5000000000LL)},
        {u"0042 +7 ff 0x1f", Formatted(u"%04d %+d %x %#x", 42, 7, 255, 31)},
        {u"[   7]", Formatted(u"[%*d]", 4, 7)},
        {u"(null)", Formatted(u"%s", static_cast<const WCHAR*>(nullptr))},
        {u"narrow \u00e9", Formatted(u"%hs", "narrow \xc3\xa9")},
        {u"a%qb 5%", Formatted(u"a%qb 5%")},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(c.actual, CString(c.expected));
}

// A module loaded into a process with a comma-decimal locale still writes CSS numbers.
TEST(CStringFormat, NumbersTakeAPointWhateverTheThreadsLocale)
{
    // Has to stay alive to the end of the test, because the last check expects the comma still to
    // be in effect.
    testlocale::CommaDecimalLocale comma;
    REQUIRE_COMMA_LOCALE(comma);
    char c[16];
    std::snprintf(c, sizeof c, "%.2f", 1.5);
    ASSERT_STREQ(c, "1,50");  // the locale is in effect

    EXPECT_EQ(Formatted(u"margin-left: -%.2fpx;", 1.5), CString(u"margin-left: -1.50px;"));
    EXPECT_EQ(Formatted(u"rgba(%d,%d,%d,%0.2f)", 0, 0, 0, 44 / 255.0), CString(u"rgba(0,0,0,0.17)"));
    // -2.000 has six characters and is padded to eight, which with the separating space makes
    // three spaces.
    EXPECT_EQ(Formatted(u"%g %e %8.3f", 0.25, 1.5, -2.0), CString(u"0.25 1.500000e+00   -2.000"));

    std::snprintf(c, sizeof c, "%.2f", 1.5);
    EXPECT_STREQ(c, "1,50");  // and is left as it was
}

TEST(CStringFormat, AppendFormatKeepsTheText)
{
    CString text(u"a");
    // Unlike Format, each call adds to the end: "a", then "a1", then "a1b".
    text.AppendFormat(u"%d", 1);
    text.AppendFormat(u"%s", u"b");
    EXPECT_EQ(text, CString(u"a1b"));
}

TEST(CStringUtf8, RoundTripsIncludingSurrogatePairs)
{
    // The characters take 1, 2, 3, 4 and 1 bytes in UTF-8. The length is 6 and not 5, because the
    // one beyond U+FFFF counts as a surrogate pair.
    const CString text(u"a\u00e9\u20ac\U0001F600z");
    const std::string utf8 = text.ToUtf8();
    EXPECT_EQ(utf8, "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z");
    EXPECT_EQ(CString::FromUtf8(utf8), text);
    EXPECT_EQ(CString::FromUtf8(utf8).GetLength(), 6);
}

TEST(CStringUtf8, ReplacesMalformedInput)
{
    struct Case {
        std::string utf8;
        std::u16string expected;
    };
    // A valid beginning that breaks off gives one U+FFFD, as with E2 82 or F0 9F 98. Where the
    // second byte is already not allowed after the first, as A0 after ED or 90 after F4, each byte
    // is replaced by itself.
    const Case cases[] = {
        {"a\x80z", u"a\ufffdz"},
        {"\xc0\xaf", u"\ufffd\ufffd"},                      // overlong '/'
        {"\xe2\x82z", u"\ufffdz"},                          // cut sequence: one replacement
        {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},            // encoded surrogate
        {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},  // above U+10FFFF
        {"\xf0\x9f\x98", u"\ufffd"},
        {"\xff", u"\ufffd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString::FromUtf8(c.utf8), CString(c.expected)) << c.utf8.size();

    // A high surrogate followed by a letter and a low one with nothing before it both lack a
    // partner, so each becomes U+FFFD, which is EF BF BD in UTF-8.
    const WCHAR lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    // The literal is split before the b, which would otherwise be read as another hex digit of
    // \xbd.
    EXPECT_EQ(CString(lone).ToUtf8(), "a\xef\xbf\xbd"
                                      "b\xef\xbf\xbd");
}

TEST(CStringConcatenation, JoinsStringsAndCharacters)
{
    const CString a(u"ab");
    EXPECT_EQ(a + u"c", CString(u"abc"));
    EXPECT_EQ(u"z" + a, CString(u"zab"));
    EXPECT_EQ(a + u'!', CString(u"ab!"));
    // Evaluated from the left, so the character joins the string first and each step yields a
    // CString.
    EXPECT_EQ(u'<' + a + CString(u">"), CString(u"<ab>"));
    EXPECT_EQ(CString(u'-', 3), CString(u"---"));
    // The cast selects the pointer constructor, which turns null into an empty string.
    EXPECT_EQ(CString(static_cast<const WCHAR*>(nullptr)), CString());
}

}  // namespace
