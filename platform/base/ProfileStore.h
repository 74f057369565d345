// A profile: a small text file of [sections] and name=value entries. Each call reads the file
// afresh; each write replaces it as a whole (written beside it, then renamed), so readers never
// see half of it. Calls from several threads of the process are serialised.
#pragma once

#include "base/CString.h"

#include <optional>
#include <string>

class ProfileStore {
public:
    explicit ProfileStore(std::string path);

    // The entry's value, or nothing when it is not there. Section and entry names match without
    // regard to case.
    std::optional<CString> Get(LPCWSTR lpszSection, LPCWSTR lpszEntry) const;
    // Sets the entry; a null value removes it, a null entry removes the section. False when the
    // section is null or the file could not be written.
    bool Write(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue);

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
