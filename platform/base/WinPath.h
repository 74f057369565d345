// File system paths as the original platform writes them, and the module file names.
#pragma once

#include "base/Types.h"

#include <string>

#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// The one place where a path of the original platform becomes a path of this system:
// '\' becomes '/'; a leading drive ("C:", "C:\dir") is replaced by the folder named in
// the drive-root setting, or dropped when that is not set, so
// "C:\dir\a.txt" is "<root>/dir/a.txt" or "/dir/a.txt". The result is UTF-8.
std::string AFXAPI AfxSystemPath(LPCWSTR path);

// Creates one folder. A bare drive ("C:", "C:\") always exists: FALSE with
// ERROR_ALREADY_EXISTS, and nothing is created. The security attributes are ignored.
BOOL WINAPI CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);

// Splits a path into drive ("C:"), folder (up to the last '\' or '/'), name and
// extension (from the last '.' of the last part). Any output may be null; each is cut to
// its _MAX_ size less one.
void _wsplitpath(const WCHAR* path, WCHAR* drive, WCHAR* dir, WCHAR* fname, WCHAR* ext);

// Full path of the module (null: the executable), with '/' separators. When nSize is too
// small the name is cut to nSize - 1 characters and nSize returned; 0 on failure.
DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
