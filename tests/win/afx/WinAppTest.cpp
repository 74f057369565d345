// The application object: its name, its profile's place, and the profile calls it hands on to
// the profile file.
#include "TestPrinters.h"
#include "base/ScopedEnvironment.h"

#include "base/ProfileStore.h"
#include "win/afx/CWinApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

// Checks the profile calls of CWinApp against a real file. The fixture points VENDREL_PROFILE at a
// file in a temporary folder before it makes the application object, so its tests read and write
// there. The location tests clear that variable to see the path worked out from XDG_CONFIG_HOME
// or, failing that, HOME.
class WinAppProfile : public testing::Test {
protected:
    basetest::TemporaryFolder m_folder;
    std::string m_file = m_folder / "app.ini";
    basetest::ScopedVariable m_setting{"VENDREL_PROFILE", m_file.c_str()};
    CWinApp m_app{u"ProfileTest"};
};

TEST_F(WinAppProfile, TheApplicationObjectIsTheOneMade)
{
    EXPECT_EQ(AfxGetApp(), &m_app);
    EXPECT_EQ(CString(m_app.m_pszAppName), CString(u"ProfileTest"));
}

TEST_F(WinAppProfile, StringsGoToTheProfileFileAndDefaultsApply)
{
    EXPECT_EQ(m_app.GetProfileString(u"Settings", u"LastExpanded"), CString());
    EXPECT_EQ(m_app.GetProfileString(u"Settings", u"LastExpanded", u"none"), CString(u"none"));
    // Reading a missing entry must not create the file.
    EXPECT_FALSE(std::filesystem::exists(m_file));

    EXPECT_TRUE(m_app.WriteProfileString(u"Settings", u"LastExpanded", u"Trips"));
    EXPECT_EQ(m_app.GetProfileString(u"SETTINGS", u"lastexpanded", u"none"), CString(u"Trips"));
    // A separate store reads the file afresh, which shows that the value reached the disk and not
    // just the application object.
    EXPECT_EQ(ProfileStore(m_file).Get(u"Settings", u"LastExpanded"), CString(u"Trips"));
    EXPECT_FALSE(m_app.WriteProfileString(nullptr, u"LastExpanded", u"x"));
    // A null entry name removes the whole section, so the entry written above disappears with it.
    EXPECT_TRUE(m_app.WriteProfileString(u"Settings", nullptr, nullptr));
    EXPECT_EQ(ProfileStore(m_file).Get(u"Settings", u"LastExpanded"), std::nullopt);
}

TEST_F(WinAppProfile, Numbers)
{
    EXPECT_EQ(m_app.GetProfileInt(u"N", u"n", 7), 7u);
    EXPECT_TRUE(m_app.WriteProfileInt(u"N", u"n", -12));
    // The result is unsigned: -12 comes back as 4294967284 until it is cast.
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(u"N", u"n", 7)), -12);
    m_app.WriteProfileString(u"N", u"text", u"12abc");
    // Leading digits count and the rest is dropped. Text without digits gives 0, not the default
    // of 7, which stands in only for a missing entry.
    EXPECT_EQ(m_app.GetProfileInt(u"N", u"text", 7), 12u);
    m_app.WriteProfileString(u"N", u"text", u"abc");
    EXPECT_EQ(m_app.GetProfileInt(u"N", u"text", 7), 0u);
}

TEST(WinAppProfileLocation, ConfigurationFolderAndApplicationName)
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
    EXPECT_EQ(CString(CWinApp().m_pszAppName), CString(u"test_win_afx"));
}

TEST(WinAppProfileLocation, NoApplicationObjectAfterItIsGone)
{
    {
        CWinApp app(u"Short");
        EXPECT_EQ(AfxGetApp(), &app);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

}  // namespace
