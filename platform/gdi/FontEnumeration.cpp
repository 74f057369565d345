// Enumeration of the installed fonts through fontconfig.
#include "gdi/GdiObjects.h"
#include "gdi/TextEngine.h"

#include "base/Utf8Codec.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <string>
#include <vector>

namespace gdi {
namespace {

// One enumerated font: its family and what the enumeration reports of it.
struct InstalledFont {
    std::u16string family;
    DWORD fontType = 0;
    // This default and those below stand when fontconfig has no value for the property.
    BYTE charSet = ANSI_CHARSET;
    BYTE pitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    LONG weight = FW_NORMAL;
    BYTE italic = 0;
};

// Outline formats count as TrueType and the bitmap formats PCF and BDF as raster; a missing or
// different format gives 0.
DWORD FontTypeOf(const char* format)
{
    if (format == nullptr) {
        return 0;
    }
    const std::string name(format);
    if (name == "TrueType" || name == "CFF") {
        return TRUETYPE_FONTTYPE;
    }
    return name == "PCF" || name == "BDF" ? static_cast<DWORD>(RASTER_FONTTYPE) : 0;
}

InstalledFont Describe(FcPattern* pattern, const char* family)
{
    InstalledFont font;
    font.family = DecodeUtf8(family);
    FcChar8* format = nullptr;
    // The string belongs to the pattern and is not freed here. Without a format the pointer stays
    // null, which FontTypeOf accepts.
    FcPatternGetString(pattern, FC_FONTFORMAT, 0, &format);
    font.fontType = FontTypeOf(reinterpret_cast<const char*>(format));
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &chars) == FcResultMatch &&
        FcCharSetHasChar(chars, 'A') == FcFalse) {
        font.charSet = SYMBOL_CHARSET;  // a font without Latin letters, such as an icon font
    }
    int spacing = FC_PROPORTIONAL;
    // Only FC_MONO selects fixed pitch; the other spacing values keep the variable-pitch default.
    if (FcPatternGetInteger(pattern, FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO) {
        font.pitchAndFamily = FIXED_PITCH | FF_MODERN;
    }
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch) {
        // Fontconfig has its own weight scale, so its bold, 200, has to become 700 for lfWeight.
        font.weight = FcWeightToOpenType(weight);
    }
    int slant = FC_SLANT_ROMAN;
    // Oblique faces count as italic too, since the test is for anything but roman.
    if (FcPatternGetInteger(pattern, FC_SLANT, 0, &slant) == FcResultMatch && slant != FC_SLANT_ROMAN) {
        font.italic = 1;
    }
    return font;
}

// Names of the original platform's core faces, offered for the metric-compatible faces that
// fontconfig resolves them to.
struct MetricAlias {
    const char* name;
    const char* twin;
};
constexpr MetricAlias kMetricAliases[] = {
    {"Arial", "Liberation Sans"}, {"Courier New", "Liberation Mono"}, {"Times New Roman", "Liberation Serif"}};

// Changes only the ASCII capitals. Bytes of multi-byte UTF-8 characters pass through untouched, so
// the result is still valid as a map key.
std::string Folded(std::string name)
{
    for (char& c : name) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return name;
}

const MetricAlias* AliasNamed(const std::string& name)
{
    for (const MetricAlias& alias : kMetricAliases) {
        if (Folded(alias.name) == Folded(name)) {
            return &alias;
        }
    }
    return nullptr;
}

// Adds each core face name whose twin is installed and that is not installed itself.
void AddMetricAliases(std::map<std::string, InstalledFont>& byFamily)
{
    for (const MetricAlias& alias : kMetricAliases) {
        auto twin = byFamily.find(Folded(alias.twin));
        // Keys are folded names, so both lookups ignore ASCII case. A core face that is really
        // installed keeps its own entry.
        if (twin != byFamily.end() && !byFamily.contains(Folded(alias.name))) {
            // The copy keeps the twin's properties and changes only the family name; the twin
            // stays listed under its own name as well.
            InstalledFont named = twin->second;
            named.family = DecodeUtf8(alias.name);
            byFamily.emplace(Folded(alias.name), named);
        }
    }
}

// The installed fonts, one per family (sorted by name) or every style of one family.
std::vector<InstalledFont> ListFonts(const std::string& onlyFamily)
{
    // A pattern without properties matches every font, while one with a family limits the list to
    // that family.
    FcPattern* query = onlyFamily.empty()
                           ? FcPatternCreate()
                           : FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, onlyFamily.c_str(), nullptr);
    FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_CHARSET, FC_SPACING, FC_WEIGHT, FC_SLANT,
                                           nullptr);
    FcFontSet* set = FcFontList(nullptr, query, fields);
    // Filled only when no family is asked for. Otherwise it stays empty, so the alias step and the
    // final copy add nothing to the styles.
    std::map<std::string, InstalledFont> byFamily;  // folded name -> first font of the family
    std::vector<InstalledFont> styles;
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) {
            continue;
        }
        const char* name = reinterpret_cast<const char*>(family);
        if (!onlyFamily.empty()) {
            styles.push_back(Describe(set->fonts[i], name));
            continue;
        }
        // try_emplace keeps the first font found for a family and drops its later styles.
        byFamily.try_emplace(Folded(name), Describe(set->fonts[i], name));
    }
    AddMetricAliases(byFamily);
    for (auto& [folded, font] : byFamily) {
        styles.push_back(font);
    }
    if (set != nullptr) {
        // The set can go now because Describe has copied what it needs out of the patterns.
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(fields);
    FcPatternDestroy(query);
    return styles;
}

LOGFONTW LogFontOf(const InstalledFont& font)
{
    LOGFONTW logFont{};
    logFont.lfHeight = 16;
    logFont.lfWeight = font.weight;
    logFont.lfItalic = font.italic;
    logFont.lfCharSet = font.charSet;
    logFont.lfPitchAndFamily = font.pitchAndFamily;
    // Copies at most LF_FACESIZE - 1 characters. The structure starts zeroed, so the name stays
    // terminated even when it is cut.
    font.family.copy(logFont.lfFaceName, LF_FACESIZE - 1);
    return logFont;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

// A null face name reports one font per family, a given name reports the styles of that family.
// Returns the last callback result, 1 when no font was found, and 0 for an unknown context or no
// callback.
int EnumFontsW(HDC handle, LPCWSTR faceName, FONTENUMPROCW proc, LPARAM data)
{
    if (Lookup<DeviceContext>(handle) == nullptr || proc == nullptr) {
        return 0;
    }
    const std::string family = faceName != nullptr ? FaceNameUtf8(faceName) : std::string();
    const MetricAlias* alias = AliasNamed(family);
    int result = 1;
    // A core face name is searched for by its twin: asking for "arial" lists the styles of
    // Liberation Sans, and the loop reports them as "Arial".
    for (InstalledFont& font : ListFonts(alias != nullptr ? alias->twin : family)) {
        if (alias != nullptr) {
            font.family = DecodeUtf8(alias->name);
        }
        const LOGFONTW logFont = LogFontOf(font);
        const FontFace face;
        TEXTMETRICW metrics = TextMetricsOf(logFont, face);
        // Makes the reported height agree with the LOGFONT passed beside it.
        metrics.tmHeight = logFont.lfHeight;
        result = proc(&logFont, &metrics, font.fontType, data);
        // A callback ends the enumeration by returning 0, which then becomes the result.
        if (result == 0) {
            break;
        }
    }
    return result;
}
