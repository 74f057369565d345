// Locale information of the user: the few entries that the layer's controls read.
#pragma once

#include "base/Types.h"

using LCID = DWORD;
using LCTYPE = DWORD;

#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_SLIST 0x0000000C  // list separator: the setting ListSeparator, else ","

// Copies the entry with its zero into data. cchData 0: returns the length needed. Returns
// the characters written with the zero, or 0 with the last error set
// (ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_PARAMETER).
int WINAPI GetLocaleInfoW(LCID locale, LCTYPE lcType, LPWSTR data, int cchData);
// Sets the user's entry for this process (an empty text is allowed: the locale then gives
// none). Only LOCALE_USER_DEFAULT entries can be set.
BOOL WINAPI SetLocaleInfoW(LCID locale, LCTYPE lcType, LPCWSTR data);
