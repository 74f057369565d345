// The environment settings of the platform layer. Their variable names, and the folder that
// keeps profiles, are written in one table here and nowhere else in the layer.
#pragma once

#include "base/Types.h"

#include <string>

enum class PlatformSetting {
    AnsiCodePage,     // the code page of 8-bit text
    Browser,          // the browser binary that renders HTML documents
    Opener,           // the program that opens documents and addresses
    DriveRoot,        // the folder that stands for a drive letter
    Profile,          // the file that keeps the application profile
    Trace,            // diagnostics on standard error when set (and not "0")
    ListSeparator,    // the user's list separator (LOCALE_SLIST), "," when not set
    BrowserDeadline,  // milliseconds the browser has to answer one command
    Display,          // "x11" or "headless": the display a program for a person uses, else by DISPLAY
};

// The environment variable that holds the setting.
const char* AFXAPI AfxSettingVariable(PlatformSetting setting);
// The setting's text; empty when the variable is not set or set to the empty text.
std::string AFXAPI AfxGetSetting(PlatformSetting setting);
// The folder that keeps application profiles when no profile file is set:
// $XDG_CONFIG_HOME (or ~/.config) followed by the layer's own folder name.
std::string AFXAPI AfxProfileFolder();
