// Internal to platform/gdi: the text engine (pango on fontconfig) and resolved font faces.
#pragma once

#include "gdi/GdiObjects.h"

#include <pango/pango.h>

#include <memory>
#include <string>

namespace gdi {

// A LOGFONTW resolved for drawing: pango's description and the face's pixel metrics.
struct FontFace {
    FontFace() = default;
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    PangoFontDescription* description = nullptr;
    int ascent = 0;  // whole pixels above the baseline
    int descent = 0;
    int emHeight = 0;  // the character height, lfHeight's magnitude when it is negative
    int averageWidth = 0;
    int maxWidth = 0;
    bool underline = false;
    bool strikeOut = false;
};

// The one pango context all text is laid out in: fixed resolution, no hinting, grey
// antialiasing, so that text measures and draws alike everywhere.
PangoContext* TextContext();
// Resolves a font description; lfHeight 0 takes defaultCellHeight.
std::unique_ptr<FontFace> MakeFontFace(const LOGFONTW& font, LONG defaultCellHeight);
TEXTMETRICW TextMetricsOf(const LOGFONTW& font, const FontFace& face);
// A face name (at most LF_FACESIZE units, zero-terminated) in UTF-8.
std::string FaceNameUtf8(const WCHAR* faceName);

}  // namespace gdi
