/*
 * Drives a ProfileStore on an ini file in a fresh temporary folder, checking both the values it
 * returns and the exact text on disk. The fixture is built anew for each test, so each starts
 * without a file. Together the tests fix the rules of the store: names match without regard to
 * case, null arguments delete, and an absent entry differs from an empty one.
 */
#include "ScopedEnvironment.h"
#include "TestPrinters.h"

#include "base/ProfileStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

class Profile : public testing::Test {
protected:
    // Reads the file directly rather than through the store, so it shows what was really saved. A
    // missing file gives an empty string.
    std::string ProfileText() const
    {
        std::ifstream in(m_file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The order of these three matters: the file name needs the folder and the store needs the
    // file name. Destruction runs backwards, so the folder is removed last.
    basetest::TemporaryFolder m_folder;
    std::string m_file = m_folder / "app.ini";
    ProfileStore m_store{m_file};
};

TEST_F(Profile, StringsRoundTripWithoutRegardToCase)
{
    EXPECT_EQ(m_store.Path(), m_file);
    EXPECT_EQ(m_store.Get(u"Settings", u"LastExpanded"), std::nullopt);
    // Reading must not create the file.
    EXPECT_FALSE(std::filesystem::exists(m_file));

    EXPECT_TRUE(m_store.Write(u"Settings", u"LastExpanded", u"Photos \u00e9t\u00e9"));
    EXPECT_EQ(m_store.Get(u"Settings", u"LastExpanded"), CString(u"Photos \u00e9t\u00e9"));
    EXPECT_EQ(m_store.Get(u"SETTINGS", u"lastexpanded"), CString(u"Photos \u00e9t\u00e9"));
    EXPECT_EQ(ProfileText(), "[Settings]\nLastExpanded=Photos \xc3\xa9t\xc3\xa9\n");

    // The entry is found despite the other spelling, and the file keeps the spelling it was first
    // written with.
    EXPECT_TRUE(m_store.Write(u"settings", u"LASTEXPANDED", u"Trips"));
    // The name "a=b", the separator and the value "=c" join to "a=b==c".
    EXPECT_TRUE(m_store.Write(u"Other", u"a=b", u"=c"));
    EXPECT_EQ(ProfileText(), "[Settings]\nLastExpanded=Trips\n[Other]\na=b==c\n");
    EXPECT_EQ(m_store.Get(u"Settings", u"LastExpanded"), CString(u"Trips"));
}

TEST_F(Profile, ValuesKeepTheirSpacesAndQuotes)
{
    // The empty value must come back as an empty string, not as std::nullopt.
    for (const WCHAR* value : {u"  padded  ", u"\"quoted\"", u"\"", u"", u"a \"b\" c"}) {
        EXPECT_TRUE(m_store.Write(u"S", u"E", value));
        EXPECT_EQ(m_store.Get(u"S", u"E"), CString(value));
    }
}

TEST_F(Profile, NullValueRemovesTheEntryNullEntryTheSectionAndNullSectionNothing)
{
    m_store.Write(u"A", u"x", u"1");
    m_store.Write(u"A", u"y", u"2");
    m_store.Write(u"B", u"z", u"3");
    m_store.Write(u"A", u"x", nullptr);
    EXPECT_EQ(m_store.Get(u"A", u"x"), std::nullopt);
    // Entry y is still in the section at this point and goes with it.
    m_store.Write(u"A", nullptr, nullptr);
    EXPECT_EQ(ProfileText(), "[B]\nz=3\n");
    EXPECT_FALSE(m_store.Write(nullptr, u"z", u"4"));
    EXPECT_EQ(ProfileText(), "[B]\nz=3\n");
}

TEST_F(Profile, WritesReplaceTheFileWhole)
{
    m_store.Write(u"Settings", u"LastExpanded", u"one");
    struct stat before {};
    ASSERT_EQ(stat(m_file.c_str(), &before), 0);
    m_store.Write(u"Settings", u"LastExpanded", u"two");
    struct stat after {};
    ASSERT_EQ(stat(m_file.c_str(), &after), 0);
    // A new file renamed over the old one, not the old one rewritten in place.
    EXPECT_NE(before.st_ino, after.st_ino);
    // Counts what is left in the folder: no temporary file may remain beside the profile.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(Profile, ReadsHandWrittenFiles)
{
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // read. The store was built before the file existed and must still see it.
    std::ofstream(m_file) << "; comment\r\n[ Settings ]\r\n  LastExpanded  =  Photos  \r\nstray line\r\n";
    EXPECT_EQ(m_store.Get(u"Settings", u"LastExpanded"), CString(u"Photos"));
}

TEST_F(Profile, MakesTheFoldersOfItsFile)
{
    ProfileStore nested(m_folder / "vendrel/app.ini");
    EXPECT_TRUE(nested.Write(u"S", u"E", u"v"));
    // A second store on the same path shows that the value comes from the file and not from
    // memory.
    EXPECT_EQ(ProfileStore(m_folder / "vendrel/app.ini").Get(u"S", u"E"), CString(u"v"));
}

}  // namespace
