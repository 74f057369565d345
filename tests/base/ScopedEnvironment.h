// Test helpers: an environment variable set for one scope, and a fresh temporary folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace basetest {

// The destructor puts back what the constructor found, so instances for the same name have to be
// destroyed in reverse order, as nested scopes do. The environment belongs to the whole process,
// so other threads see the change too.
class ScopedVariable {
public:
    // value null: the variable is removed for the scope.
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        // Copied at once, because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_name;
    // Empty when the variable did not exist, which differs from a variable set to an empty string.
    std::optional<std::string> m_old;
};

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "basetest-XXXXXX").string();
        // mkdtemp writes the chosen name into the string itself. If it fails, m_path stays empty.
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TemporaryFolder()
    {
        // The overload with an error code reports failure without throwing, as a destructor must
        // not throw.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

}  // namespace basetest
