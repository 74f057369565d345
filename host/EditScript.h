// The script format of the host's edit command: one user action or check a line, words split at
// spaces, a text with spaces in double quotes (\" and \\ inside stand for " and \), blank lines
// and lines starting with # skipped.
#pragma once

#include <string>
#include <vector>

struct ScriptLine {
    int number = 0;                  // 1 for the file's first line
    std::vector<std::string> words;  // the action word first, then its arguments (UTF-8)
};

// The lines of a script, each checked for a known action and the number of arguments it takes;
// throws HostError(input) naming the script and the line that is not understood.
std::vector<ScriptLine> ParseScript(const std::string& text, const std::string& scriptName);
