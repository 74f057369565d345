/*
 * Answers version queries with fixed values, 10.0 build 19041 on the NT platform, without asking
 * the running system.
 */
#include "base/WinVersion.h"

#include "base/WinError.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr DWORD majorVersion = 10;
constexpr DWORD minorVersion = 0;
constexpr DWORD buildNumber = 19041;

}  // namespace

BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW lpVersionInformation)
{
    // The size must match exactly, so a larger structure is refused too. A refused call leaves the
    // structure untouched.
    if (lpVersionInformation == nullptr || lpVersionInformation->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    lpVersionInformation->dwMajorVersion = majorVersion;
    lpVersionInformation->dwMinorVersion = minorVersion;
    lpVersionInformation->dwBuildNumber = buildNumber;
    lpVersionInformation->dwPlatformId = VER_PLATFORM_WIN32_NT;
    // Clears all 128 units, so no earlier content remains behind the empty string.
    std::fill(std::begin(lpVersionInformation->szCSDVersion), std::end(lpVersionInformation->szCSDVersion), u'\0');
    return TRUE;
}
