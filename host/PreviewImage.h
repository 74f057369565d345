// Drawing an element's design-time preview into a picture, as the host's editor does on screen.
#pragma once

#include "base/Types.h"

#include <optional>
#include <string>

class CCorvaneExtension;

struct PreviewSettings {
    int width = 800;
    int height = 600;
    COLORREF backgroundColor = RGB(255, 255, 255);
    std::string backgroundPicture;  // PNG drawn at the top-left over the colour; empty for none
};

// "WxH" with both sides from 1 to 8192, or nothing when the text is not such a size.
std::optional<std::pair<int, int>> ParsePreviewSize(const std::string& text);
// "#RRGGBB", or nothing when the text is not such a colour.
std::optional<COLORREF> ParseHtmlColor(const std::string& text);

// Fills a picture of the size with the background, lets the element draw into all of it and
// writes the picture as PNG to path (through a temporary name); throws HostError on failure. When
// the element drew nothing because its HTML engine failed, one line on standard error says why.
void WritePreviewPng(CCorvaneExtension& element, const PreviewSettings& settings, const std::string& path);
