#include "base/WinShell.h"

#include "base/CString.h"
#include "base/PlatformSettings.h"
#include "base/WinError.h"
#include "base/WinPath.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr UINT_PTR started = 42;

bool IsExecutable(const std::string& path)
{
    return !path.empty() && access(path.c_str(), X_OK) == 0;
}

// Full path of the opener program, or empty when it is not installed.
std::string FindOpener()
{
    std::string program = AfxGetSetting(PlatformSetting::Opener);
    if (program.empty()) {
        program = "xdg-open";
    }
    if (program.find('/') != std::string::npos)
        return IsExecutable(program) ? program : std::string();
    const char* pathSetting = std::getenv("PATH");
    std::string_view folders = pathSetting != nullptr ? pathSetting : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        const std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + program;
        if (IsExecutable(candidate))
            return candidate;
        folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
    }
    return {};
}

// Addresses such as "https://..." go to the opener as they are; file paths are mapped.
std::string OpenerArgument(LPCWSTR file)
{
    const CString text(file);
    return text.Find(u"://") > 0 ? text.ToUtf8() : AfxSystemPath(file);
}

// Starts the program in a grandchild so that it is never left as a zombie of ours; only
// calls that are safe after fork run in the children.
bool Launch(const std::string& program, const std::string& argument, const std::string& folder)
{
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (fork() == 0) {
            if (!folder.empty() && chdir(folder.c_str()) != 0)
                _exit(127);
            execv(program.c_str(), argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

HINSTANCE Result(UINT_PTR code)
{
    return reinterpret_cast<HINSTANCE>(code);
}

}  // namespace

HINSTANCE WINAPI ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR dir, int)
{
    if (file == nullptr || *file == 0)
        return Result(ERROR_FILE_NOT_FOUND);
    if (verb != nullptr && *verb != 0 && CString(verb).CompareNoCase(u"open") != 0)
        return Result(SE_ERR_NOASSOC);
    const std::string opener = FindOpener();
    if (opener.empty())
        return Result(SE_ERR_NOASSOC);
    const std::string folder = dir != nullptr && *dir != 0 ? AfxSystemPath(dir) : std::string();
    return Result(Launch(opener, OpenerArgument(file), folder) ? started : SE_ERR_NOASSOC);
}
