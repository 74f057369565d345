// Test helper: a comma-decimal locale made the calling thread's for one scope, as a host process
// with a German locale has it. It is the installed de_DE.UTF-8, or else compiled from the
// system's locale sources into a temporary folder; Active() is false when neither is possible.
#pragma once

#include "base/ScopedEnvironment.h"

#include <locale.h>

#include <cstdlib>
#include <string>

namespace testlocale {

class CommaDecimalLocale {
public:
    CommaDecimalLocale()
    {
        m_locale = newlocale(LC_ALL_MASK, name, nullptr);
        if (m_locale == nullptr) {
            m_locale = Compiled();
        }
        if (m_locale != nullptr) {
            m_previous = uselocale(m_locale);
        }
    }
    ~CommaDecimalLocale()
    {
        if (m_locale != nullptr) {
            uselocale(m_previous);
            freelocale(m_locale);
        }
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool Active() const { return m_locale != nullptr; }

private:
    static constexpr const char* name = "de_DE.UTF-8";

    locale_t Compiled()
    {
        const std::string command = "localedef -i de_DE -f UTF-8 '" + (m_folder / name) + "' >/dev/null 2>&1";
        if (m_folder.Path().empty() || std::system(command.c_str()) != 0) {
            return nullptr;
        }
        basetest::ScopedVariable search("LOCPATH", m_folder.Path().c_str());
        return newlocale(LC_ALL_MASK, name, nullptr);
    }

    basetest::TemporaryFolder m_folder;
    locale_t m_locale = nullptr;
    locale_t m_previous = nullptr;
};

}  // namespace testlocale

// Skips the test when no comma-decimal locale can be had (the locales package is missing).
#define REQUIRE_COMMA_LOCALE(locale)                                                                                   \
    do {                                                                                                               \
        if (!(locale).Active()) {                                                                                      \
            GTEST_SKIP() << "no comma-decimal locale: install the locales package";                                    \
        }                                                                                                              \
    } while (false)
