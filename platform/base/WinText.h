// Code-page conversion and the plain string functions of the original platform.
#pragma once

#include "base/Types.h"

// The ANSI code page is Windows-1252 unless the code-page setting names another
// supported one ("1252" or "65001").
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001
#define MB_ERR_INVALID_CHARS 0x00000008

// srcLen -1: src ends at its zero, which is converted too. dstLen 0: returns the length
// needed. Returns the characters written, or 0 with the last error set
// (ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_PARAMETER, ERROR_NO_UNICODE_TRANSLATION).
int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen);
// The reverse, for UTF-8 and Windows-1252. Characters 1252 cannot hold become defaultChar
// ('?' when null) and set *usedDefault.
int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                               LPCSTR defaultChar, BOOL* usedDefault);

// Copies at most max - 1 characters and a zero; max 0 writes nothing. Returns dst.
LPWSTR WINAPI lstrcpynW(LPWSTR dst, LPCWSTR src, int max);
// Characters before the zero; 0 for null.
int WINAPI lstrlenW(LPCWSTR text);
