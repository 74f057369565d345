// The site structure that the parser benchmarks read: folders of ten pages each.
#pragma once

#include <cstddef>
#include <string>

// At least the given number of UTF-8 bytes long.
inline std::string SiteStructureText(std::size_t minimumBytes)
{
    std::string text = "<site name=\"Bench\">\n";
    for (int folder = 0; text.size() < minimumBytes; ++folder) {
        text += "  <folder name=\"Folder " + std::to_string(folder) + "\">\n";
        for (int page = 0; page < 10; ++page) {
            text += "    <page name=\"Page " + std::to_string(page) + "\" url=\"folder-" + std::to_string(folder) +
                    "/page-" + std::to_string(page) + ".html\"/>\n";
        }
        text += "  </folder>\n";
    }
    return text + "</site>\n";
}
