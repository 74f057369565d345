/*
 * Finds settings in the process environment: a setting is mapped to its variable name through one
 * table, and the variable is then read afresh at each call, so nothing is cached here. The profile
 * folder takes the same reading path but starts from the XDG_CONFIG_HOME and HOME variables.
 */
#include "base/PlatformSettings.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::array<std::pair<PlatformSetting, const char*>, 9> settingVariables = {{
    {PlatformSetting::AnsiCodePage, "VENDREL_ANSI_CODEPAGE"},
    {PlatformSetting::Browser, "VENDREL_BROWSER"},
    {PlatformSetting::Opener, "VENDREL_OPENER"},
    {PlatformSetting::DriveRoot, "VENDREL_DRIVE_ROOT"},
    {PlatformSetting::Profile, "VENDREL_PROFILE"},
    {PlatformSetting::Trace, "VENDREL_TRACE"},
    {PlatformSetting::ListSeparator, "VENDREL_LIST_SEPARATOR"},
    {PlatformSetting::BrowserDeadline, "VENDREL_BROWSER_DEADLINE_MS"},
    {PlatformSetting::Display, "VENDREL_DISPLAY"},
}};

constexpr const char* profileFolderName = "vendrel";

std::string Variable(const char* name)
{
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

const char* AFXAPI AfxSettingVariable(PlatformSetting setting)
{
    for (const auto& [known, variable] : settingVariables) {
        if (known == setting) {
            return variable;
        }
    }
    return "";
}

std::string AFXAPI AfxGetSetting(PlatformSetting setting)
{
    return Variable(AfxSettingVariable(setting));
}

std::string AFXAPI AfxProfileFolder()
{
    std::string config = Variable("XDG_CONFIG_HOME");
    if (config.empty()) {
        // With HOME=/home/u and XDG_CONFIG_HOME unset or empty, the result is
        // /home/u/.config/vendrel.
        config = Variable("HOME") + "/.config";
    }
    return config + "/" + profileFolderName;
}
