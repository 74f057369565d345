#include "ScopedEnvironment.h"
#include "TestPrinters.h"

#include "base/CWinApp.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class Profile : public testing::Test {
protected:
    std::string ProfileText() const
    {
        std::ifstream in(m_file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    basetest::TemporaryFolder m_folder;
    std::string m_file = m_folder / "app.ini";
    basetest::ScopedVariable m_setting{"VENDREL_PROFILE", m_file.c_str()};
    CWinApp m_app{u"ProfileTest"};
};

TEST_F(Profile, TheApplicationObjectIsTheOneMade)
{
    EXPECT_EQ(AfxGetApp(), &m_app);
    EXPECT_EQ(CString(m_app.m_pszAppName), CString(u"ProfileTest"));
}

TEST_F(Profile, StringsRoundTripAndDefaultsApply)
{
    EXPECT_EQ(m_app.GetProfileString(u"Settings", u"LastExpanded"), CString());
    EXPECT_EQ(m_app.GetProfileString(u"Settings", u"LastExpanded", u"none"), CString(u"none"));
    EXPECT_FALSE(std::filesystem::exists(m_file));

    EXPECT_TRUE(m_app.WriteProfileString(u"Settings", u"LastExpanded", u"Photos \u00e9t\u00e9"));
    EXPECT_EQ(m_app.GetProfileString(u"Settings", u"LastExpanded"), CString(u"Photos \u00e9t\u00e9"));
    EXPECT_EQ(m_app.GetProfileString(u"SETTINGS", u"lastexpanded"), CString(u"Photos \u00e9t\u00e9"));
    EXPECT_EQ(ProfileText(), "[Settings]\nLastExpanded=Photos \xc3\xa9t\xc3\xa9\n");

    EXPECT_TRUE(m_app.WriteProfileString(u"settings", u"LASTEXPANDED", u"Trips"));
    EXPECT_TRUE(m_app.WriteProfileString(u"Other", u"a=b", u"=c"));
    EXPECT_EQ(ProfileText(), "[Settings]\nLastExpanded=Trips\n[Other]\na=b==c\n");
    EXPECT_EQ(m_app.GetProfileString(u"Settings", u"LastExpanded"), CString(u"Trips"));
}

TEST_F(Profile, ValuesKeepTheirSpacesAndQuotes)
{
    for (const WCHAR* value : {u"  padded  ", u"\"quoted\"", u"\"", u"", u"a \"b\" c"}) {
        EXPECT_TRUE(m_app.WriteProfileString(u"S", u"E", value));
        EXPECT_EQ(m_app.GetProfileString(u"S", u"E", u"default"), CString(value));
    }
}

TEST_F(Profile, NullValueRemovesTheEntryAndNullEntryTheSection)
{
    m_app.WriteProfileString(u"A", u"x", u"1");
    m_app.WriteProfileString(u"A", u"y", u"2");
    m_app.WriteProfileString(u"B", u"z", u"3");
    m_app.WriteProfileString(u"A", u"x", nullptr);
    EXPECT_EQ(m_app.GetProfileString(u"A", u"x", u"gone"), CString(u"gone"));
    m_app.WriteProfileString(u"A", nullptr, nullptr);
    EXPECT_EQ(ProfileText(), "[B]\nz=3\n");
}

TEST_F(Profile, Numbers)
{
    EXPECT_EQ(m_app.GetProfileInt(u"N", u"n", 7), 7u);
    EXPECT_TRUE(m_app.WriteProfileInt(u"N", u"n", -12));
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(u"N", u"n", 7)), -12);
    m_app.WriteProfileString(u"N", u"text", u"12abc");
    EXPECT_EQ(m_app.GetProfileInt(u"N", u"text", 7), 12u);
    m_app.WriteProfileString(u"N", u"text", u"abc");
    EXPECT_EQ(m_app.GetProfileInt(u"N", u"text", 7), 0u);
}

TEST_F(Profile, WritesReplaceTheFileWhole)
{
    m_app.WriteProfileString(u"Settings", u"LastExpanded", u"one");
    struct stat before {};
    ASSERT_EQ(stat(m_file.c_str(), &before), 0);
    m_app.WriteProfileString(u"Settings", u"LastExpanded", u"two");
    struct stat after {};
    ASSERT_EQ(stat(m_file.c_str(), &after), 0);
    // A new file renamed over the old one, not the old one rewritten in place.
    EXPECT_NE(before.st_ino, after.st_ino);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(Profile, ReadsHandWrittenFiles)
{
    std::ofstream(m_file) << "; comment\r\n[ Settings ]\r\n  LastExpanded  =  Photos  \r\nstray line\r\n";
    EXPECT_EQ(m_app.GetProfileString(u"Settings", u"LastExpanded"), CString(u"Photos"));
}

TEST(ProfileLocation, ConfigurationFolderAndApplicationName)
{
    basetest::ScopedVariable noOverride("VENDREL_PROFILE", nullptr);
    CWinApp app(u"Named");
    {
        basetest::ScopedVariable config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(app.ProfilePath(), "/cfg/vendrel/Named.ini");
    }
    basetest::ScopedVariable noConfig("XDG_CONFIG_HOME", nullptr);
    basetest::ScopedVariable home("HOME", "/home/u");
    EXPECT_EQ(app.ProfilePath(), "/home/u/.config/vendrel/Named.ini");
    EXPECT_EQ(CString(CWinApp().m_pszAppName), CString(u"test_base"));
}

TEST(ProfileLocation, NoApplicationObjectAfterItIsGone)
{
    {
        CWinApp app(u"Short");
        EXPECT_EQ(AfxGetApp(), &app);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

}  // namespace
