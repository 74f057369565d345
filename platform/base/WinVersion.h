// The version of the system that the module runs on.
#pragma once

#include "base/Types.h"

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;  // set by the caller to sizeof(OSVERSIONINFOW)
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;       // VER_PLATFORM_*
    WCHAR szCSDVersion[128];  // service pack name; empty
};
using LPOSVERSIONINFOW = OSVERSIONINFOW*;

// Fills the structure for an NT platform, version 10.0. FALSE with
// ERROR_INSUFFICIENT_BUFFER when the structure's size field is not its size.
BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW lpVersionInformation);
