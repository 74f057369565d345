/*
 * Cuts the executable's path after its last '/'; without one the result is empty.
 */
#include "host/HostFolder.h"

#include "base/CString.h"
#include "base/WinPath.h"

std::string HostFolder()
{
    WCHAR path[MAX_PATH * 4] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    std::string text = CString(path).ToUtf8();
    return text.substr(0, text.find_last_of('/') + 1);
}
