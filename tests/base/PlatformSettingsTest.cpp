/*
 * Checks settings read from environment variables and the results that depend on them: the list
 * separator of the locale, the profile folder and the trace output. The tests set or remove
 * variables through ScopedVariable and then call the library. One process asks for the same
 * setting under several values, so a setting has to be read anew at the call; a value kept from
 * the first read would fail here.
 */
#include "ScopedEnvironment.h"

#include "base/PlatformSettings.h"
#include "base/Trace.h"
#include "base/WinLocale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The variable names are documented for users: each setting keeps its own.
TEST(PlatformSettings, EachSettingIsReadFromItsDocumentedVariable)
{
    struct Case {
        PlatformSetting setting;
        const char* variable;
    };
    const Case cases[] = {
        {PlatformSetting::AnsiCodePage, "VENDREL_ANSI_CODEPAGE"},
        {PlatformSetting::Browser, "VENDREL_BROWSER"},
        {PlatformSetting::Opener, "VENDREL_OPENER"},
        {PlatformSetting::DriveRoot, "VENDREL_DRIVE_ROOT"},
        {PlatformSetting::Profile, "VENDREL_PROFILE"},
        {PlatformSetting::Trace, "VENDREL_TRACE"},
        {PlatformSetting::ListSeparator, "VENDREL_LIST_SEPARATOR"},
        {PlatformSetting::BrowserDeadline, "VENDREL_BROWSER_DEADLINE_MS"},
        {PlatformSetting::Display, "VENDREL_DISPLAY"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(AfxSettingVariable(c.setting), c.variable);
        {
            // The inner scope ends before the variable is removed below, so the two changes nest
            // and the original value comes back at the end.
            basetest::ScopedVariable value(c.variable, "some value");
            EXPECT_EQ(AfxGetSetting(c.setting), "some value") << c.variable;
        }
        // A null value removes the variable, and an absent setting reads as an empty string.
        basetest::ScopedVariable unset(c.variable, nullptr);
        EXPECT_EQ(AfxGetSetting(c.setting), "") << c.variable;
    }
}

TEST(PlatformSettings, ListSeparatorOfTheLocaleComesFromItsSetting)
{
    // The count returned includes the terminator, so one is taken off; a failed call returns 0 and
    // gives an empty string.
    auto separator = [] {
        WCHAR text[8] = {};
        const int written = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, text, 8);
        return std::u16string(text, written > 0 ? static_cast<size_t>(written - 1) : 0);
    };
    {
        // Three UTF-8 bytes that decode to two characters.
        basetest::ScopedVariable value("VENDREL_LIST_SEPARATOR", "\xc2\xa7;");
        EXPECT_EQ(separator(), u"\u00a7;");
        // With no buffer the call returns the size needed: two characters and the terminator make
        // 3.
        EXPECT_EQ(GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_SLIST, nullptr, 0), 3);
    }
    basetest::ScopedVariable unset("VENDREL_LIST_SEPARATOR", nullptr);
    EXPECT_EQ(separator(), u",");
}

TEST(PlatformSettings, ProfileFolderFollowsTheConfigurationFolder)
{
    {
        basetest::ScopedVariable config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(AfxProfileFolder(), "/cfg/vendrel");
    }
    // An empty variable counts as unset, so the folder is built from HOME and ".config" instead.
    basetest::ScopedVariable noConfig("XDG_CONFIG_HOME", "");
    basetest::ScopedVariable home("HOME", "/home/u");
    EXPECT_EQ(AfxProfileFolder(), "/home/u/.config/vendrel");
}

// The variable is set before the trace call and restored only after the captured text has been
// fetched.
std::string TraceOutput(const char* setting)
{
    basetest::ScopedVariable trace("VENDREL_TRACE", setting);
    testing::internal::CaptureStderr();
    AfxTrace("html", "the browser did not start");
    return testing::internal::GetCapturedStderr();
}

TEST(Trace, IsOffUnlessSetAndWritesOneLineNamedByItsLayer)
{
    EXPECT_EQ(TraceOutput(nullptr), "");
    EXPECT_EQ(TraceOutput(""), "");
    // "0" switches tracing off just as an absent or empty value does, while both "1" and "yes"
    // switch it on.
    EXPECT_EQ(TraceOutput("0"), "");
    EXPECT_EQ(TraceOutput("1"), "html: the browser did not start\n");
    EXPECT_EQ(TraceOutput("yes"), "html: the browser did not start\n");
}

}  // namespace
