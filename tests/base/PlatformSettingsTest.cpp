#include "ScopedEnvironment.h"

#include "base/PlatformSettings.h"
#include "base/Trace.h"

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
        {PlatformSetting::AnsiCodePage, "VENDREL_ANSI_CODEPAGE"}, {PlatformSetting::Browser, "VENDREL_BROWSER"},
        {PlatformSetting::Opener, "VENDREL_OPENER"},              {PlatformSetting::DriveRoot, "VENDREL_DRIVE_ROOT"},
        {PlatformSetting::Profile, "VENDREL_PROFILE"},            {PlatformSetting::Trace, "VENDREL_TRACE"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(AfxSettingVariable(c.setting), c.variable);
        {
            basetest::ScopedVariable value(c.variable, "some value");
            EXPECT_EQ(AfxGetSetting(c.setting), "some value") << c.variable;
        }
        basetest::ScopedVariable unset(c.variable, nullptr);
        EXPECT_EQ(AfxGetSetting(c.setting), "") << c.variable;
    }
}

TEST(PlatformSettings, ProfileFolderFollowsTheConfigurationFolder)
{
    {
        basetest::ScopedVariable config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(AfxProfileFolder(), "/cfg/vendrel");
    }
    basetest::ScopedVariable noConfig("XDG_CONFIG_HOME", "");
    basetest::ScopedVariable home("HOME", "/home/u");
    EXPECT_EQ(AfxProfileFolder(), "/home/u/.config/vendrel");
}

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
    EXPECT_EQ(TraceOutput("0"), "");
    EXPECT_EQ(TraceOutput("1"), "html: the browser did not start\n");
    EXPECT_EQ(TraceOutput("yes"), "html: the browser did not start\n");
}

}  // namespace
