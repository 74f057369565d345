#include "base/Utf8Codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Special {
    std::u16string utf16;
    std::string utf8;
};

const Special specials[] = {
    {u"\u00e9", "\xc3\xa9"},
    {u"\u20ac", "\xe2\x82\xac"},
    {u"\U0001F600", "\xf0\x9f\x98\x80"},
    {std::u16string(1, char16_t{0xD800}), "\xef\xbf\xbd"},  // unpaired high surrogate
    {std::u16string(1, char16_t{0xDC00}), "\xef\xbf\xbd"},  // unpaired low surrogate
};

}  // namespace

// Long runs of ASCII are copied by blocks: a character that is not ASCII is found wherever it
// falls, at the edges of a block (16) and of a run (4096) too.
TEST(Utf8Encoding, CharactersBeyondAsciiAnywhereInALongText)
{
    constexpr std::size_t length = 5000;
    for (const Special& special : specials) {
        for (const std::size_t at : {0u, 1u, 15u, 16u, 17u, 31u, 4095u, 4096u, 4097u, 4111u, 4999u}) {
            std::u16string text(length, u'a');
            text.replace(at, 1, special.utf16);
            const std::string expected = std::string(at, 'a') + special.utf8 + std::string(length - at - 1, 'a');
            EXPECT_EQ(EncodeUtf8(text), expected) << "at " << at << ", " << special.utf8;
        }
    }
    EXPECT_EQ(EncodeUtf8(std::u16string(length, u'\x7f')), std::string(length, '\x7f'));
}

// Pieces give the UTF-8 of the whole text, also where a piece ends between the two halves of a
// pair; a high surrogate still waiting for its low half is an unpaired one.
TEST(Utf8Builder, PiecesGiveTheTextOfTheWhole)
{
    const std::u16string text = u"ab\U0001F600c\u00e9" + std::u16string(1, char16_t{0xD800}) + u"\U0001F601" +
                                std::u16string(40, u'x') + u"\U0001F602";
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        Utf8Builder builder;
        builder.Append(std::u16string_view(text).substr(0, cut));
        builder.Append(u"");
        builder.Append(std::u16string_view(text).substr(cut));
        EXPECT_EQ(builder.Text(), EncodeUtf8(text)) << "cut at " << cut;
    }

    Utf8Builder waiting;
    waiting.Append(u"a\U0001F600");
    waiting.Append(std::u16string(1, char16_t{0xD83D}));
    EXPECT_EQ(waiting.Text(), "a\xf0\x9f\x98\x80\xef\xbf\xbd");
    waiting.Append(std::u16string(1, char16_t{0xDE00}));
    EXPECT_EQ(waiting.Text(), "a\xf0\x9f\x98\x80\xf0\x9f\x98\x80");
    waiting.Append(std::u16string(1, char16_t{0xD83D}));
    waiting.Clear();
    waiting.Append(std::u16string(1, char16_t{0xDE00}));
    EXPECT_EQ(waiting.Text(), "\xef\xbf\xbd");
}
