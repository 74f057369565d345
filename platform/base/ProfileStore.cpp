/*
 * Keeps profile entries in a text file by loading the whole file for each call, working on it in
 * memory and, for a write, saving it whole. ProfileStore converts the UTF-16 arguments to UTF-8,
 * takes the process-wide lock and builds a short-lived ProfileFile, whose constructor does the
 * loading. Values stay in memory in their stored form, quotes included; they are encoded when set
 * and decoded when read. A change reaches the disk only through Save, so the lock has to span
 * load, change and save.
 */
#include "base/ProfileStore.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// One mutex serves every ProfileStore whatever its path, so two stores on the same file also
// exclude each other.
std::mutex& ProfileMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // The carriage return is cut at the end only, for files with CRLF line ends. For a line of
    // just "\r" the last position is npos, and npos - 0 + 1 wraps to 0, giving an empty text.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool SameName(const std::string& a, const std::string& b)
{
    return CString::FromUtf8(a).CompareNoCase(CString::FromUtf8(b)) == 0;
}

// A value is written in quotes when reading it back would otherwise trim or unquote it;
// line breaks cannot be kept in a line-based file and become spaces.
std::string StoredValue(std::string value)
{
    for (char& c : value) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    const bool needsQuotes = !value.empty() && (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
                                                value.back() == '\t' || value.front() == '"');
    return needsQuotes ? "\"" + value + "\"" : value;
}

// Undoes StoredValue: the outer blanks go first, then one pair of quotes. A value of two blanks
// and x is stored as "  x" in quotes and comes back with its blanks.
std::string ReadValue(const std::string& stored)
{
    const std::string value = Trimmed(stored);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// The profile file in memory: sections of entries, in file order.
class ProfileFile {
public:
    explicit ProfileFile(std::string path) : m_path(std::move(path)) { Load(); }

    std::optional<std::string> Get(const std::string& section, const std::string& entry) const;
    void Set(const std::string& section, const std::string& entry, const std::string& value);
    void RemoveEntry(const std::string& section, const std::string& entry);
    void RemoveSection(const std::string& section);
    bool Save() const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };

    void Load();
    Section* Find(const std::string& section);
    const Section* Find(const std::string& section) const;

    std::string m_path;
    std::vector<Section> m_sections;
};

// A file that cannot be opened loads as an empty profile, so the first write can create it. Lines
// that are neither a section nor an entry inside one are not kept, and a later Save leaves them
// out.
void ProfileFile::Load()
{
    std::ifstream in(m_path);
    std::string line;
    while (std::getline(in, line)) {
        const std::string text = Trimmed(line);
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
            m_sections.push_back({Trimmed(text.substr(1, text.size() - 2)), {}});
            continue;
        }
        const std::size_t equals = text.find('=');
        // An empty line has no '=' and stops at the first test, so front() is not called on empty
        // text.
        if (equals == std::string::npos || text.front() == ';' || m_sections.empty())
            continue;
        // Only the first '=' separates: a=b=c gives the name a and the value b=c.
        m_sections.back().entries.emplace_back(Trimmed(text.substr(0, equals)), text.substr(equals + 1));
    }
}

// When a section name occurs twice, the first one is found, so Get, Set and RemoveEntry work on
// that one, while RemoveSection drops them all.
const ProfileFile::Section* ProfileFile::Find(const std::string& section) const
{
    for (const Section& candidate : m_sections) {
        if (SameName(candidate.name, section))
            return &candidate;
    }
    return nullptr;
}

ProfileFile::Section* ProfileFile::Find(const std::string& section)
{
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is valid because this object is not const here.
    return const_cast<Section*>(std::as_const(*this).Find(section));
}

std::optional<std::string> ProfileFile::Get(const std::string& section, const std::string& entry) const
{
    if (const Section* found = Find(section)) {
        for (const auto& [name, value] : found->entries) {
            if (SameName(name, entry))
                return ReadValue(value);
        }
    }
    return std::nullopt;
}

void ProfileFile::Set(const std::string& section, const std::string& entry, const std::string& value)
{
    Section* found = Find(section);
    if (found == nullptr) {
        m_sections.push_back({section, {}});
        // The pointer is taken after the push_back, which may move the sections to new memory.
        found = &m_sections.back();
    }
    for (auto& [name, stored] : found->entries) {
        if (SameName(name, entry)) {
            stored = StoredValue(value);
            return;
        }
    }
    found->entries.emplace_back(entry, StoredValue(value));
}

void ProfileFile::RemoveEntry(const std::string& section, const std::string& entry)
{
    if (Section* found = Find(section))
        std::erase_if(found->entries, [&entry](const auto& item) { return SameName(item.first, entry); });
}

void ProfileFile::RemoveSection(const std::string& section)
{
    std::erase_if(m_sections, [&section](const Section& item) { return SameName(item.name, section); });
}

bool ProfileFile::Save() const
{
    const std::filesystem::path target(m_path);
    std::error_code error;
    // An error here is not reported by itself: if the folder is missing, opening the temporary
    // file fails and Save returns false.
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), error);
    // The process id keeps two processes from writing the same temporary file; threads of one
    // process are kept apart by the mutex. It lies beside the target because rename does not work
    // across file systems.
    const std::string temporary = m_path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const Section& section : m_sections) {
            out << '[' << section.name << "]\n";
            for (const auto& [name, value] : section.entries)
                out << name << '=' << value << '\n';
        }
        // Flushing brings out write errors, such as a full disk, before the rename can replace the
        // good file.
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), m_path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string Utf8(LPCWSTR text)
{
    return CString(text).ToUtf8();
}

}  // namespace

ProfileStore::ProfileStore(std::string path) : m_path(std::move(path)) {}

std::optional<CString> ProfileStore::Get(LPCWSTR lpszSection, LPCWSTR lpszEntry) const
{
    std::lock_guard lock(ProfileMutex());
    const auto value = ProfileFile(m_path).Get(Utf8(lpszSection), Utf8(lpszEntry));
    if (!value)
        return std::nullopt;
    return CString::FromUtf8(*value);
}

bool ProfileStore::Write(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue)
{
    if (lpszSection == nullptr)
        return false;
    std::lock_guard lock(ProfileMutex());
    ProfileFile profile(m_path);
    // The null entry is tested first, so it removes the section whatever the value is.
    if (lpszEntry == nullptr)
        profile.RemoveSection(Utf8(lpszSection));
    else if (lpszValue == nullptr)
        profile.RemoveEntry(Utf8(lpszSection), Utf8(lpszEntry));
    else
        profile.Set(Utf8(lpszSection), Utf8(lpszEntry), Utf8(lpszValue));
    return profile.Save();
}
