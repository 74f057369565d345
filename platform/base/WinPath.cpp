/*
 * Converts paths with drives and backslashes into paths of this system, splits them into parts and
 * finds the files of modules. CreateDirectoryW sends its name through AfxSystemPath before it
 * reaches mkdir, while GetModuleFileNameW returns the system's path without putting a drive in
 * front. Failures of these two are reported with SetLastError, errno values being mapped to the
 * platform's codes first.
 */
#include "base/WinPath.h"

#include "base/CString.h"
#include "base/PlatformSettings.h"
#include "base/WinError.h"
#include "base/WinModule.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace {

// Null becomes an empty view, as building a view from a null pointer is undefined.
std::u16string_view ViewOf(const WCHAR* text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text);
}

bool IsSeparator(WCHAR c)
{
    return c == u'\\' || c == u'/';
}

bool StartsWithDrive(std::u16string_view path)
{
    const bool letter = !path.empty() && ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
    return letter && path.size() >= 2 && path[1] == u':';
}

// True for "C:", "C:\" and "C:/", but not for "C:\a".
bool IsBareDrive(std::u16string_view path)
{
    return StartsWithDrive(path) && (path.size() == 2 || (path.size() == 3 && IsSeparator(path[2])));
}

DWORD ErrorOfErrno(int error)
{
    switch (error) {
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    // ENOENT, a missing parent folder, ends here too.
    default: return ERROR_PATH_NOT_FOUND;
    }
}

// Copies at most limit - 1 characters and a zero; nothing when out is null.
void CopyPart(WCHAR* out, std::u16string_view part, std::size_t limit)
{
    if (out == nullptr)
        return;
    // limit counts the zero and must be at least 1, or limit - 1 would wrap round. "C:" just fits
    // _MAX_DRIVE, which is 3.
    const std::size_t length = std::min(part.size(), limit - 1);
    std::copy_n(part.data(), length, out);
    out[length] = 0;
}

std::string ExecutablePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
    // readlink writes no terminating zero, so the length has to come from its result.
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

std::string ModulePath(HMODULE hModule)
{
    if (hModule == nullptr || hModule == GetModuleHandleW(nullptr))
        return ExecutablePath();
    Dl_info info{};
    if (dladdr(hModule, &info) == 0 || info.dli_fbase != hModule || info.dli_fname == nullptr)
        return {};
    char resolved[PATH_MAX];
    // The loader's name may be relative or a link, which realpath resolves; if that fails, the
    // name is used as it stands.
    return realpath(info.dli_fname, resolved) != nullptr ? std::string(resolved) : std::string(info.dli_fname);
}

}  // namespace

std::string AFXAPI AfxSystemPath(LPCWSTR path)
{
    std::u16string text(ViewOf(path));
    std::replace(text.begin(), text.end(), u'\\', u'/');
    if (!StartsWithDrive(text))
        return CString(text).ToUtf8();
    std::u16string rest = text.substr(2);
    // "C:a.txt" is taken from the top of the drive, as "/a.txt": no current folder is kept per
    // drive.
    if (rest.empty() || rest[0] != u'/')
        rest.insert(rest.begin(), u'/');
    std::string root = AfxGetSetting(PlatformSetting::DriveRoot);
    // rest starts with '/', so a root of "/data/" is cut to "/data" and gives "/data/dir". A root
    // of "/" becomes empty and gives "/dir".
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    return root + CString(rest).ToUtf8();
}

BOOL WINAPI CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES)
{
    const std::u16string_view path = ViewOf(lpPathName);
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // Must come before the conversion: "C:\" would turn into the drive-root folder, and mkdir
    // would create that if it were missing.
    if (IsBareDrive(path)) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    // The process's umask still takes bits away from 0777.
    if (mkdir(AfxSystemPath(lpPathName).c_str(), 0777) != 0) {
        SetLastError(ErrorOfErrno(errno));
        return FALSE;
    }
    return TRUE;
}

void _wsplitpath(const WCHAR* path, WCHAR* drive, WCHAR* dir, WCHAR* fname, WCHAR* ext)
{
    std::u16string_view rest = ViewOf(path);
    // Whatever character stands before the colon is accepted, not just a letter as in
    // StartsWithDrive.
    const bool hasDrive = rest.size() >= 2 && rest[1] == u':';
    CopyPart(drive, hasDrive ? rest.substr(0, 2) : std::u16string_view(), _MAX_DRIVE);
    if (hasDrive)
        rest.remove_prefix(2);
    const std::size_t lastSeparator = rest.find_last_of(u"\\/");
    const std::size_t nameStart = lastSeparator == std::u16string_view::npos ? 0 : lastSeparator + 1;
    CopyPart(dir, rest.substr(0, nameStart), _MAX_DIR);
    const std::u16string_view name = rest.substr(nameStart);
    const std::size_t dot = name.rfind(u'.');
    // Without a dot, npos makes this the whole name. "a.tar.gz" splits into "a.tar" and ".gz";
    // ".profile" gives an empty name and the extension ".profile".
    CopyPart(fname, name.substr(0, dot), _MAX_FNAME);
    CopyPart(ext, dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot), _MAX_EXT);
}

DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize)
{
    const std::string path = ModulePath(hModule);
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (lpFilename == nullptr || nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const CString name = CString::FromUtf8(path);
    const auto length = static_cast<DWORD>(name.GetLength());
    // Counted in UTF-16 units of the converted name, not in UTF-8 bytes. nSize - 1 cannot wrap,
    // since 0 was refused above.
    const DWORD copied = std::min(length, nSize - 1);
    std::copy_n(name.GetString(), copied, lpFilename);
    lpFilename[copied] = 0;
    if (copied < length) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        // With nSize 5, "/usr/bin/app" is stored as "/usr" and 5 is returned. A complete copy
        // returns at most nSize - 1, so the two cases can be told apart.
        return nSize;
    }
    return length;
}
