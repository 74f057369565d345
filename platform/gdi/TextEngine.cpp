// The text engine: one pango context on fontconfig and fonts resolved from LOGFONTW.
#include "gdi/TextEngine.h"

#include "base/Utf8Codec.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gdi {
namespace {

// Resolves a LOGFONTW to a measured font face on one shared pango context. MakeFontFace builds the
// description, turns lfHeight into a character height, probing the font when a cell height was
// asked for, and reads the pixel metrics at that size. TextMetricsOf then combines the face with
// the original request into a TEXTMETRICW. The context is created on first use and released at
// exit.
constexpr double kResolution = 96.0;
constexpr double kProbeEm = 1000.0;  // size at which the cell-to-character ratio is measured

// The face a LOGFONTW names, or the usual face of its pitch and family when it names none.
std::string FamilyOf(const LOGFONTW& font)
{
    if (font.lfFaceName[0] != 0) {
        return FaceNameUtf8(font.lfFaceName);
    }
    // The low four bits hold the pitch and the high four the family. Fixed pitch is tested first,
    // so FIXED_PITCH | FF_ROMAN gives Courier New, not Times New Roman.
    if ((font.lfPitchAndFamily & 0x0F) == FIXED_PITCH || (font.lfPitchAndFamily & 0xF0) == FF_MODERN) {
        return "Courier New";
    }
    return (font.lfPitchAndFamily & 0xF0) == FF_ROMAN ? "Times New Roman" : "Arial";
}

// Leaves the size em, in pixels, set on the caller's description, so the last call decides the
// size it keeps. Gives null when no font loads; otherwise the caller must unref the metrics.
PangoFontMetrics* MetricsAt(PangoFontDescription* description, double em)
{
    pango_font_description_set_absolute_size(description, em * PANGO_SCALE);
    PangoFont* font = pango_context_load_font(TextContext(), description);
    if (font == nullptr) {
        return nullptr;
    }
    PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
    g_object_unref(font);
    return metrics;
}

// The character height that gives a cell (ascent + descent) of cellHeight pixels.
double EmForCell(PangoFontDescription* description, LONG cellHeight)
{
    PangoFontMetrics* metrics = MetricsAt(description, kProbeEm);
    if (metrics == nullptr) {
        return cellHeight;
    }
    const double cell = (pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) /
                        static_cast<double>(PANGO_SCALE);
    pango_font_metrics_unref(metrics);
    // Scales the probe linearly: if 1000 pixels of character height give a cell of 1150, a cell of
    // 23 needs 23 * 1000 / 1150 = 20. Without a usable measurement the cell height itself serves
    // as character height.
    return cell > 0 ? cellHeight * kProbeEm / cell : cellHeight;
}

int ToPixels(int pangoUnits)
{
    // Pango counts 1024 units to the pixel, and halves round away from zero: 1536 units are 1.5
    // pixels and become 2.
    return static_cast<int>(std::lround(pangoUnits / static_cast<double>(PANGO_SCALE)));
}

// The text engine's caches, freed at exit so that leak checkers see only what the program
// itself left. The caches of cairo and fontconfig below stay: a font may still be in use there.
void ReleaseTextEngine();

// Returns a reference to the pointer, so that TextContext can fill it and ReleaseTextEngine can
// clear it.
PangoContext*& TheContext()
{
    static PangoContext* context = nullptr;
    return context;
}

}  // namespace

// The face owns its description. Copying is deleted in the header, so two faces cannot free the
// same one.
FontFace::~FontFace()
{
    if (description != nullptr) {
        pango_font_description_free(description);
    }
}

PangoContext* TextContext()
{
    PangoContext*& context = TheContext();
    if (context == nullptr) {
        PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        // This stays at 96 whatever AfxSetScreenDpi sets; density reaches text only through the
        // heights callers ask for.
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), kResolution);
        PangoContext* made = pango_font_map_create_context(map);
        // The context keeps its own reference to the font map, so this one can be dropped.
        g_object_unref(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        // Metrics stay fractional instead of snapping to whole pixels, which suits the linear
        // scaling in EmForCell; rounding is left to ToPixels.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        pango_context_set_language(made, pango_language_from_string("en-us"));
        context = made;
        // Registered only once a context exists, so the handler has one to release.
        std::atexit(ReleaseTextEngine);
    }
    return context;
}

namespace {

void ReleaseTextEngine()
{
    g_object_unref(TheContext());
    // Cleared so that a later TextContext call would make a new context, not return the released
    // one.
    TheContext() = nullptr;
}

}  // namespace

std::unique_ptr<FontFace> MakeFontFace(const LOGFONTW& font, LONG defaultCellHeight)
{
    auto face = std::make_unique<FontFace>();
    face->description = pango_font_description_new();
    pango_font_description_set_family(face->description, FamilyOf(font).c_str());
    // FW_DONTCARE becomes 400; other weights are held to 100 to 1000, so 50 becomes 100 and 1200
    // becomes 1000.
    const LONG weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<LONG>(font.lfWeight, 100, 1000);
    pango_font_description_set_weight(face->description, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(face->description, font.lfItalic != 0 ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    const LONG cell = font.lfHeight == 0 ? defaultCellHeight : font.lfHeight;
    // A height of -16 is a character height of 16 as it stands. A positive one is measured, which
    // needs the family, weight and style set above.
    const double em = cell < 0 ? -cell : EmForCell(face->description, cell);
    face->emHeight = static_cast<int>(std::lround(em));
    // Also replaces the probe size that EmForCell left on the description with the real one. If no
    // font loads, ascent, descent and average width stay 0.
    if (PangoFontMetrics* metrics = MetricsAt(face->description, em)) {
        face->ascent = ToPixels(pango_font_metrics_get_ascent(metrics));
        face->descent = ToPixels(pango_font_metrics_get_descent(metrics));
        face->averageWidth = ToPixels(pango_font_metrics_get_approximate_char_width(metrics));
        pango_font_metrics_unref(metrics);
    }
    // An estimate, not a measurement of the widest glyph.
    face->maxWidth = std::max(face->emHeight, face->averageWidth);
    face->underline = font.lfUnderline != 0;
    face->strikeOut = font.lfStrikeOut != 0;
    return face;
}

TEXTMETRICW TextMetricsOf(const LOGFONTW& font, const FontFace& face)
{
    constexpr BYTE kVariablePitchBit = 0x01;  // set for variable pitch, as the device reports it
    constexpr BYTE kOutlineBits = 0x06;       // vector and outline font
    TEXTMETRICW metrics{};
    metrics.tmHeight = face.ascent + face.descent;
    metrics.tmAscent = face.ascent;
    metrics.tmDescent = face.descent;
    // The part of the cell beyond the character height: ascent 15 and descent 4 with a character
    // height of 16 leave 3. It is held at 0 when the cell is the smaller.
    metrics.tmInternalLeading = std::max(0, metrics.tmHeight - face.emHeight);
    metrics.tmAveCharWidth = face.averageWidth;
    metrics.tmMaxCharWidth = face.maxWidth;
    metrics.tmWeight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
    metrics.tmDigitizedAspectX = static_cast<LONG>(kResolution);
    metrics.tmDigitizedAspectY = static_cast<LONG>(kResolution);
    metrics.tmFirstChar = u' ';
    metrics.tmLastChar = 0xFFFC;
    metrics.tmDefaultChar = u'?';
    metrics.tmBreakChar = u' ';
    metrics.tmItalic = font.lfItalic;
    metrics.tmUnderlined = font.lfUnderline;
    metrics.tmStruckOut = font.lfStrikeOut;
    const bool fixed = (font.lfPitchAndFamily & 0x0F) == FIXED_PITCH;
    // The family is kept from the request and the pitch bits are replaced: VARIABLE_PITCH |
    // FF_SWISS (0x22) is reported as 0x27, FIXED_PITCH | FF_MODERN (0x31) as 0x36.
    metrics.tmPitchAndFamily = static_cast<BYTE>((font.lfPitchAndFamily & 0xF0) | kOutlineBits |
                                                 (fixed ? 0 : kVariablePitchBit));
    metrics.tmCharSet = font.lfCharSet;
    return metrics;
}

std::string FaceNameUtf8(const WCHAR* faceName)
{
    int count = 0;
    // The bound comes before the read, so a name that fills all 32 units without a terminator is
    // not read past its end.
    while (count < LF_FACESIZE && faceName[count] != 0) {
        ++count;
    }
    return EncodeUtf8(std::u16string_view(faceName, static_cast<std::size_t>(count)));
}

}  // namespace gdi
