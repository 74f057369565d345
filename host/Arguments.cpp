/*
 * Sorts the command line into a command, further words and options, which the accessors then look
 * up. Parsing accepts any option name; a command rejects unknown ones by calling AllowOnly. Bad
 * usage ends in a HostError.
 */
#include "host/Arguments.h"

#include "host/HostError.h"

#include <algorithm>

Arguments::Arguments(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word.rfind("--", 0) != 0) {
            if (m_command.empty()) {
                m_command = word;
            } else {
                m_words.push_back(word);
            }
            continue;
        }
        // The next word is taken as the value even if it starts with "--": "edit --out --x" stores
        // "--x" under "out".
        std::string name = word.substr(2);
        if (i + 1 >= argc) {
            throw HostError(HostError::usage, "option " + word + " needs a value");
        }
        // emplace keeps the first value and reports a repeat through its bool.
        if (!m_options.emplace(name, argv[++i]).second) {
            throw HostError(HostError::usage, "option " + word + " given twice");
        }
    }
}

std::string Arguments::Get(const std::string& option, const std::string& fallback) const
{
    auto found = m_options.find(option);
    return found == m_options.end() ? fallback : found->second;
}

std::string Arguments::Require(const std::string& option) const
{
    if (!Has(option)) {
        throw HostError(HostError::usage, m_command + " needs --" + option);
    }
    return Get(option);
}

void Arguments::AllowOnly(const std::vector<std::string>& allowed) const
{
    for (const auto& [name, value] : m_options) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            throw HostError(HostError::usage, "unknown option --" + name + " for " + m_command);
        }
    }
}
