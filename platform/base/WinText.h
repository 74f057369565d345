// Code-page conversion and the plain string functions of the original platform.
#pragma once

#include "base/Types.h"

// The ANSI code page is Windows-1252 unless the code-page setting names another. Windows-1252
// and UTF-8 are converted here, 874, 932, 936, 949, 950 and 1250 to 1258 by the system's
// converter. A setting that names none of them refuses 8-bit text: the conversions fail and
// one line on standard error says why.
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001
#define MB_ERR_INVALID_CHARS 0x00000008

// The code page CP_ACP stands for; 0 when the setting names one that is not supported.
UINT WINAPI GetACP();

// srcLen -1: src ends at its zero, which is converted too. dstLen 0: returns the length
// needed. Returns the characters written, or 0 with the last error set
// (ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_PARAMETER, ERROR_NO_UNICODE_TRANSLATION).
// Without MB_ERR_INVALID_CHARS, bytes that start no character of a code page converted by
// the system become U+FFFD; with it the call fails with ERROR_NO_UNICODE_TRANSLATION.
int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen);
// The reverse. Characters the code page cannot hold become defaultChar ('?' when null) and
// set *usedDefault.
int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                               LPCSTR defaultChar, BOOL* usedDefault);

// Copies at most max - 1 characters and a zero; max 0 writes nothing. Returns dst.
LPWSTR WINAPI lstrcpynW(LPWSTR dst, LPCWSTR src, int max);
// Characters before the zero; 0 for null.
int WINAPI lstrlenW(LPCWSTR text);
// The decimal integer at the start of text after white space, with an optional sign, as the C
// run-time's wide atoi reads it: 0 when there is none or for null; a value outside int wraps.
int _wtoi(LPCWSTR text);
