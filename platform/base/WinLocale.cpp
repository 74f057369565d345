/*
 * Serves a single locale entry, the list separator, from the value set in this process or else
 * from the platform setting. Both public functions check their arguments first and then work on
 * one shared object under its mutex.
 */
#include "base/WinLocale.h"

#include "base/CString.h"
#include "base/PlatformSettings.h"
#include "base/Utf8Codec.h"
#include "base/WinError.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

struct UserLocale {
    std::mutex mutex;
    std::optional<CString> listSeparator;  // set by SetLocaleInfoW; the setting until then
};

CString ListSeparatorSetting()
{
    const std::string setting = AfxGetSetting(PlatformSetting::ListSeparator);
    return setting.empty() ? CString(u",") : CString(DecodeUtf8(setting).c_str());
}

UserLocale& TheUserLocale()
{
    // Created on first use; the language makes that happen once even when threads arrive together.
    static UserLocale locale;
    return locale;
}

bool IsKnownLocale(LCID locale)
{
    return locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT;
}

}  // namespace

int WINAPI GetLocaleInfoW(LCID locale, LCTYPE lcType, LPWSTR data, int cchData)
{
    if (!IsKnownLocale(locale) || lcType != LOCALE_SLIST || cchData < 0 || (cchData > 0 && data == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    UserLocale& user = TheUserLocale();
    std::lock_guard lock(user.mutex);
    // Asks whether a value was set, not whether it has text: after an empty text was set, the
    // result is empty and needed is 1.
    const CString separator = user.listSeparator ? *user.listSeparator : ListSeparatorSetting();
    const int needed = separator.GetLength() + 1;
    if (cchData == 0) {
        return needed;
    }
    // A short buffer is left untouched: "," needs 2, so a cchData of 1 fails.
    if (cchData < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy_n(separator.GetString(), needed, data);
    return needed;
}

BOOL WINAPI SetLocaleInfoW(LCID locale, LCTYPE lcType, LPCWSTR data)
{
    if (locale != LOCALE_USER_DEFAULT || lcType != LOCALE_SLIST || data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    UserLocale& user = TheUserLocale();
    std::lock_guard lock(user.mutex);
    user.listSeparator = CString(data);
    return TRUE;
}
