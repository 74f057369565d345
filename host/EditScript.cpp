/*
 * Turns the text of a script into a list of checked lines, stopping at the first one that is not
 * understood. ParseScript reads line by line, SplitWords cuts each into words, and CheckArguments
 * tests them against the table in Actions and, for grid and expect, the exact counts in
 * WordsOfForm. These helpers know neither the script's name nor the line number: they throw
 * LineError with the bare reason, and ParseScript turns it into the HostError its caller sees.
 */
#include "host/EditScript.h"

#include "host/HostError.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

// How many arguments each action takes: at least, at most (-1: no limit).
struct Arity {
    int least;
    int most;
};

// The counts leave out the action word itself: select needs at least two arguments and has no
// upper limit, while grid takes three or four.
const std::map<std::string, Arity>& Actions()
{
    static const std::map<std::string, Arity> actions = {
        {"click", {1, 1}},  {"double-click", {1, 2}}, {"type", {2, 2}},   {"key", {1, 1}},
        {"choose", {2, 2}}, {"select", {2, -1}},      {"wheel", {2, 2}},  {"tab", {1, 1}},
        {"grid", {3, 4}},   {"ok", {0, 0}},           {"cancel", {0, 0}}, {"expect", {2, 4}},
    };
    return actions;
}

class LineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Splits a line into words; a quoted text is one word, and may be empty.
std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a quoted text only at the start of a word; in ab"c it is an ordinary
        // character.
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                word += line[i++];
            }
            words.push_back(word);
            continue;
        }
        for (++i;; ++i) {
            if (i >= line.size()) {
                throw LineError("a quoted text is not closed");
            }
            if (line[i] == '"') {
                break;
            }
            // A backslash is dropped only before a quote or another backslash, so "C:\dir" keeps
            // its own. The character after a dropped one is added without being tested as the
            // closing quote.
            if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                ++i;
            }
            word += line[i];
        }
        ++i;
        if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            throw LineError("a quoted text runs into the next word");
        }
        words.push_back(word);
    }
    return words;
}

// How many words a line of a two-word form takes, by its second word; 0 for a second word the
// action does not know.
int WordsOfForm(const std::string& action, const std::string& form)
{
    static const std::map<std::string, int> grid = {{"pick", 5}, {"type", 5}, {"tick", 4}, {"reset", 4}};
    static const std::map<std::string, int> expect = {
        {"caption", 3}, {"text", 4},     {"selected", 4}, {"grid", 5},   {"checked", 3}, {"unchecked", 3},
        {"enabled", 3}, {"disabled", 3}, {"visible", 3},  {"hidden", 3}, {"focused", 3},
    };
    const auto& forms = action == "grid" ? grid : expect;
    auto found = forms.find(form);
    return found != forms.end() ? found->second : 0;
}

// Accepts an optional minus and one to three digits, so -999 to 999; an empty text, a lone minus
// and a plus sign fail.
bool IsWholeNumber(const std::string& text)
{
    std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > start && text.size() - start <= 3 &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

void CheckArguments(const std::vector<std::string>& words)
{
    auto action = Actions().find(words[0]);
    if (action == Actions().end()) {
        throw LineError("unknown action '" + words[0] + "'");
    }
    const int count = static_cast<int>(words.size()) - 1;
    const Arity arity = action->second;
    if (count < arity.least || (arity.most >= 0 && count > arity.most)) {
        throw LineError("'" + words[0] + "' does not take " + std::to_string(count) + " argument" +
                        (count == 1 ? "" : "s"));
    }
    // The form word of grid comes after two other arguments, that of expect directly after the
    // action. The least counts checked above, 3 and 2, guarantee that this index exists.
    const std::size_t formAt = words[0] == "grid" ? 3 : 1;
    if (words[0] == "grid" || words[0] == "expect") {
        const int wanted = WordsOfForm(words[0], words[formAt]);
        if (wanted == 0) {
            throw LineError("'" + words[0] + "' does not know '" + words[formAt] + "'");
        }
        // The message leaves out both the action and the form: 'expect text' wants 4 words, so it
        // speaks of 2 arguments.
        if (static_cast<int>(words.size()) != wanted) {
            throw LineError("'" + words[0] + " " + words[formAt] + "' takes " + std::to_string(wanted - 2) +
                            " argument" + (wanted == 3 ? "" : "s") + " besides '" + words[formAt] + "'");
        }
    }
    if (words[0] == "wheel" && !IsWholeNumber(words[2])) {
        throw LineError("'wheel' turns by a whole number of notches, not '" + words[2] + "'");
    }
}

}  // namespace

std::vector<ScriptLine> ParseScript(const std::string& text, const std::string& scriptName)
{
    std::vector<ScriptLine> lines;
    std::istringstream input(text);
    int number = 0;
    for (std::string line; std::getline(input, line);) {
        // Counted before anything is skipped, so that blank and comment lines keep the numbers in
        // step with the file.
        ++number;
        // getline leaves the carriage return of a CRLF ending in place, where it would become part
        // of a word.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        try {
            std::vector<std::string> words = SplitWords(line);
            if (words.empty() || words[0][0] == '#') {
                continue;
            }
            CheckArguments(words);
            lines.push_back(ScriptLine{number, std::move(words)});
        } catch (const LineError& error) {
            throw HostError(HostError::input, scriptName + " line " + std::to_string(number) + ": " + error.what());
        }
    }
    return lines;
}
