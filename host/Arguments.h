// The host's command line: a command, an optional subject word and --name value options.
#pragma once

#include <map>
#include <string>
#include <vector>

class Arguments {
public:
    // Throws HostError(usage) for an option without a value or a repeated option.
    Arguments(int argc, char** argv);

    const std::string& Command() const { return m_command; }
    const std::vector<std::string>& Words() const { return m_words; }
    bool Has(const std::string& option) const { return m_options.count(option) != 0; }
    // The option's value, or fallback when it was not given.
    std::string Get(const std::string& option, const std::string& fallback = "") const;
    // The option's value; throws HostError(usage) when it was not given.
    std::string Require(const std::string& option) const;
    // Throws HostError(usage) when an option outside allowed was given.
    void AllowOnly(const std::vector<std::string>& allowed) const;

private:
    std::string m_command;
    std::vector<std::string> m_words;
    std::map<std::string, std::string> m_options;
};
