/*
 * Checks a string-to-string map by storing, replacing, removing and walking entries. The small
 * tests follow the entry count after each change, while the larger ones compare the contents with
 * a std::map or with values computed from the key's index. A map that has been emptied is filled
 * again, to show that it stays usable.
 */
#include "base/CMapStringToString.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Gives gtest a standard string to compare and print, and std::map a key type it can order.
std::u16string Text(const CString& s)
{
    return std::u16string(s.View());
}

TEST(CMapStringToString, SetLookupAndReplace)
{
    CMapStringToString map(10);
    CString value;
    EXPECT_FALSE(map.Lookup(u"name", value));
    map.SetAt(u"name", u"Products");
    // A key that differs only in case and an empty key are entries of their own, which makes 3
    // together with the first.
    map.SetAt(u"Name", u"other");
    map.SetAt(u"", u"empty key");
    ASSERT_TRUE(map.Lookup(u"name", value));
    EXPECT_EQ(Text(value), u"Products");
    ASSERT_TRUE(map.Lookup(u"Name", value)) << "keys are case-sensitive";
    EXPECT_EQ(Text(value), u"other");
    ASSERT_TRUE(map.Lookup(u"", value));
    EXPECT_EQ(Text(value), u"empty key");
    EXPECT_EQ(map.GetCount(), 3);

    // Storing under an existing key replaces the value, so the count stays 3.
    map.SetAt(u"name", u"Index");
    map.Lookup(u"name", value);
    EXPECT_EQ(Text(value), u"Index");
    EXPECT_EQ(map.GetCount(), 3);

    // Reading through operator[] is enough to insert the key with an empty value; the assignment
    // below then fills that same entry, so the count rises by one, to 4.
    EXPECT_TRUE(map[u"new"].IsEmpty()) << "operator[] adds a missing key";
    map[u"new"] = u"filled";
    map.Lookup(u"new", value);
    EXPECT_EQ(Text(value), u"filled");
    EXPECT_EQ(map.GetCount(), 4);
}

TEST(CMapStringToString, RemoveKeyAndRemoveAll)
{
    CMapStringToString map;
    map.SetAt(u"a", u"1");
    map.SetAt(u"b", u"2");
    EXPECT_TRUE(map.RemoveKey(u"a"));
    EXPECT_FALSE(map.RemoveKey(u"a"));
    // Removal is case-sensitive too, so "b" stays as the one entry left.
    EXPECT_FALSE(map.RemoveKey(u"B"));
    CString value;
    EXPECT_FALSE(map.Lookup(u"a", value));
    EXPECT_EQ(map.GetCount(), 1);
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt(u"c", u"3");
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(CMapStringToString, IterationVisitsEveryEntryOnce)
{
    CMapStringToString map;
    std::map<std::u16string, std::u16string> expected;
    for (int i = 0; i < 500; ++i) {
        CString key;
        key.Format(u"key%d", i);
        CString value;
        // The factor 3 makes key and value numbers differ, as in key2 with value6, so a value
        // paired with the wrong key is noticed.
        value.Format(u"value%d", i * 3);
        map.SetAt(key, value);
        expected[Text(key)] = Text(value);
    }
    std::map<std::u16string, std::u16string> seen;
    // The loop has no step of its own: GetNextAssoc moves pos on and sets it to null after the
    // last entry. A repeated key fails the emplace, and a skipped one shows in the final
    // comparison.
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        CString key;
        CString value;
        map.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(seen.emplace(Text(key), Text(value)).second) << "visited twice";
    }
    EXPECT_EQ(seen, expected);
}

TEST(CMapStringToString, EntriesSurviveGrowingAndShrinking)
{
    // Crosses from the entries kept in the map itself to heap blocks and to a hash table,
    // then removes everything key by key and starts over.
    CMapStringToString map(3);
    constexpr int count = 40;
    auto key = [](int i) {
        CString text;
        text.Format(u"attribute-%d", i);
        return text;
    };
    // Each value is the key text for seven times the index, so attribute-3 holds attribute-21.
    for (int i = 0; i < count; ++i)
        map[key(i)] = key(i * 7);
    // Taking out the even keys leaves 20 of 40, and the loop below checks that the odd ones are
    // still found with their own values.
    for (int i = 0; i < count; i += 2)
        EXPECT_TRUE(map.RemoveKey(key(i)));
    EXPECT_EQ(map.GetCount(), count / 2);
    for (int i = 0; i < count; ++i) {
        CString value;  // Lookup leaves it empty for a removed key
        const bool kept = i % 2 == 1;
        EXPECT_EQ(map.Lookup(key(i), value), kept) << i;
        EXPECT_EQ(Text(value), kept ? Text(key(i * 7)) : u"") << i;
    }
    for (int i = 1; i < count; i += 2)
        EXPECT_TRUE(map.RemoveKey(key(i)));
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt(u"again", u"1");
    CString value;
    EXPECT_TRUE(map.Lookup(u"again", value));
    EXPECT_EQ(map.GetCount(), 1);
}

}  // namespace
