/*
 * Cuts a text, converted to UTF-8, at its CR LF pairs so that tests can compare markup line by
 * line.
 */
#include "ElementTestSupport.h"

std::vector<std::string> CrLfLines(const CString& text)
{
    const std::string utf8 = text.ToUtf8();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < utf8.size()) {
        const std::size_t end = utf8.find("\r\n", start);
        if (end == std::string::npos) {
            // Does not end the test, so the remainder is still returned for comparison.
            ADD_FAILURE() << "last line has no CR LF: " << utf8.substr(start);
            lines.push_back(utf8.substr(start));
            break;
        }
        lines.push_back(utf8.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}
