// The icon table against the icon font's installed style sheet, and the glyph lookup.
#include "controls/IconTable.h"
#include "TestPrinters.h"
#include "ThrowsInvalidArg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

constexpr const char* kStyleSheet = "/usr/share/fonts-font-awesome/css/font-awesome.css";

// A file that cannot be opened gives an empty string rather than an error, so the caller tests for
// emptiness before it parses anything.
std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The code point of every ".fa-NAME:before" rule, with comments removed and grouped selectors
// split, so that names listed beside another one (".fa-gear:before, .fa-cog:before") count.
std::map<std::string, unsigned> StyleSheetCodePoints(std::string text)
{
    // Comments go first because the rule pattern takes everything between two blocks as the
    // selector list. A comment left in front of ".fa-gear:before" would become part of that
    // selector and keep it from matching.
    text = std::regex_replace(text, std::regex(R"(/\*[\s\S]*?\*/)"), "");
    const std::regex rule(R"(([^{}]+)\{([^{}]*)\})");
    // Captures only the hex digits behind the backslash: content: "\f26e" gives f26e.
    const std::regex content(R"re(content:\s*"\\([0-9a-fA-F]+))re");
    const std::regex selector(R"(^\s*\.fa-([a-z0-9-]+):before\s*$)");
    std::map<std::string, unsigned> points;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), rule); it != std::sregex_iterator(); ++it) {
        std::smatch value;
        const std::string body = (*it)[2];
        // Rules that set no content, such as those for size or spacing, carry no glyph and are
        // passed over.
        if (!std::regex_search(body, value, content)) {
            continue;
        }
        std::stringstream selectors((*it)[1]);
        for (std::string one; std::getline(selectors, one, ',');) {
            std::smatch name;
            // The whole selector has to match, apart from white space around it, so a compound
            // selector that merely contains an icon class adds no name.
            if (std::regex_match(one, name, selector)) {
                // Base 16 turns "f26e" into 0xF26E. Every name in a grouped selector gets the same
                // value, and a later rule for a name replaces an earlier one.
                points[name[1]] = static_cast<unsigned>(std::stoul(value[1], nullptr, 16));
            }
        }
    }
    return points;
}

// Converted to UTF-8 so that table names compare directly with the std::string keys read from the
// style sheet.
std::string Name(int row)
{
    return CString(g_IconTable[row].name).ToUtf8();
}

}  // namespace

TEST(IconTableTest, EveryRowCarriesTheCodePointOfTheInstalledStyleSheet)
{
    const std::string css = ReadFile(kStyleSheet);
    ASSERT_FALSE(css.empty()) << "the icon font's style sheet is missing: " << kStyleSheet;
    const std::map<std::string, unsigned> points = StyleSheetCodePoints(css);
    for (int row = 0; row < kIconCount; ++row) {
        // "genderless" shows the glyph of "circle-thin".
        const std::string source = Name(row) == "genderless" ? "circle-thin" : Name(row);
        auto found = points.find(source);
        ASSERT_NE(found, points.end()) << "row " << row << " \"" << Name(row) << "\" is not in the style sheet";
        EXPECT_EQ(g_IconTable[row].codePoint, found->second) << "row " << row << " \"" << Name(row) << '"';
    }
    // Shows that the exception above is still needed: the font has a separate genderless glyph,
    // and looking the row up under its own name would give 0xF22D.
    ASSERT_TRUE(points.count("genderless"));
    EXPECT_EQ(points.at("genderless"), 0xF22Du) << "the font's own genderless glyph, which the table does not use";
}

TEST(IconTableTest, RowsNamesAndCodePointsHaveTheirFixedShape)
{
    std::set<std::string> names;
    std::set<unsigned> codePoints;
    for (const IconTableEntry& entry : g_IconTable) {
        names.insert(CString(entry.name).ToUtf8());
        codePoints.insert(entry.codePoint);
        EXPECT_GE(entry.codePoint, 0xF000u);
        EXPECT_LE(entry.codePoint, 0xF2B4u);
    }
    // Names are unique, while three code points serve two names each: 636 - 3 = 633. A row added
    // or removed changes these counts and the row numbers used below.
    EXPECT_EQ(std::size(g_IconTable), 636u);
    EXPECT_EQ(names.size(), 636u);
    EXPECT_EQ(codePoints.size(), 633u);
    EXPECT_EQ(codePoints.count(0xF22D), 0u);

    struct Row {
        int row;
        const char* name;
        unsigned codePoint;
    };
    // The first and last rows fix both ends of the order; rows 269 and 247 hold the lowest and
    // highest code points allowed above.
    const Row telling[] = {
        {0, "500px", 0xF26E},   {1, "adjust", 0xF042},           {247, "font-awesome", 0xF2B4},
        {269, "glass", 0xF000}, {635, "youtube-square", 0xF166},
    };
    for (const Row& r : telling) {
        EXPECT_EQ(Name(r.row), r.name) << "row " << r.row;
        EXPECT_EQ(g_IconTable[r.row].codePoint, r.codePoint) << "row " << r.row;
    }
}

TEST(IconTableTest, ThreeCodePointsAreSharedByTwoNamesEach)
{
    std::map<unsigned, std::set<std::string>> namesOf;
    for (int row = 0; row < kIconCount; ++row) {
        namesOf[g_IconTable[row].codePoint].insert(Name(row));
    }
    std::map<unsigned, std::set<std::string>> shared;
    for (const auto& [codePoint, names] : namesOf) {
        // The names are gathered in a set, so only different names with one code point count as
        // sharing.
        if (names.size() > 1) {
            shared[codePoint] = names;
        }
    }
    const std::map<unsigned, std::set<std::string>> expected = {
        {0xF09A, {"facebook", "facebook-f"}}, {0xF156, {"inr", "rupee"}}, {0xF1DB, {"circle-thin", "genderless"}}};
    EXPECT_EQ(shared, expected);
}

TEST(IconTableTest, TheGlyphIsTheRowsCodePointAsOneCharacter)
{
    EXPECT_EQ(GetIconGlyph(0), CString(u"\uF26E"));
    EXPECT_EQ(GetIconGlyph(635), CString(u"\uF166"));
    EXPECT_EQ(GetIconGlyph(269), CString(u"\uF000"));
    // The row just below the table, the first one past its last row 635, and one far beyond it.
    for (int row : {-1, 636, 1 << 30}) {
        EXPECT_TRUE(ThrowsInvalidArg([row] { GetIconGlyph(row); })) << "row " << row;
    }
}
