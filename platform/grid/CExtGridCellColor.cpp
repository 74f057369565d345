/*
 * Keeps a colour together with the settings that decide how it is shown and which choices its
 * popup offers. Text is produced by trying the default button's text, then the colour's name, then
 * its components, and is parsed in the same order. Formatting and parsing share the locale's list
 * separator, so a component text that GetText produces can be typed back. Loading and parsing
 * finish their checks before they change the cell.
 */
#include "grid/CExtGridCellColor.h"

#include "base/CArchive.h"
#include "base/CInvalidArgException.h"
#include "base/WinLocale.h"
#include "grid/GridVariant.h"

#include <array>

IMPLEMENT_SERIAL(CExtGridCellColor, CExtGridCell, VERSIONABLE_SCHEMA | 1)

namespace {

// The names are string literals, so ColorName can hand out the pointer without the caller owning
// or freeing it.
struct NamedColor {
    const WCHAR* name;
    COLORREF color;
};

// The sixteen basic colours of the web.
constexpr std::array<NamedColor, 16> kNamedColors{{
    {u"Black", RGB(0, 0, 0)},
    {u"Maroon", RGB(128, 0, 0)},
    {u"Green", RGB(0, 128, 0)},
    {u"Olive", RGB(128, 128, 0)},
    {u"Navy", RGB(0, 0, 128)},
    {u"Purple", RGB(128, 0, 128)},
    {u"Teal", RGB(0, 128, 128)},
    {u"Gray", RGB(128, 128, 128)},
    {u"Silver", RGB(192, 192, 192)},
    {u"Red", RGB(255, 0, 0)},
    {u"Lime", RGB(0, 255, 0)},
    {u"Yellow", RGB(255, 255, 0)},
    {u"Blue", RGB(0, 0, 255)},
    {u"Fuchsia", RGB(255, 0, 255)},
    {u"Aqua", RGB(0, 255, 255)},
    {u"White", RGB(255, 255, 255)},
}};

// The first call only asks for the length, which counts the terminating null; 1 therefore means an
// empty separator, and that or a failure (0) falls back to ";".
CString ListSeparator()
{
    const int nLength = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, nullptr, 0);
    CString separator;
    if (nLength > 1) {
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, separator.GetBuffer(nLength), nLength);
        separator.ReleaseBuffer();
    }
    return separator.IsEmpty() ? CString(u";") : separator;
}

bool IsKnownTextMode(int nMode)
{
    return nMode == CExtGridCellColor::TextModeNamed || nMode == CExtGridCellColor::TextModeRGB;
}

// Three decimal components, each 0 to 255, with separators between them.
bool ParseComponents(const CString& text, COLORREF& color)
{
    // Used as a set of single characters, so a locale separator of several characters adds each of
    // them.
    const CString separators = CString(u",; ") + ListSeparator();
    std::array<LONG, 3> components{};
    int nFound = 0;
    int pos = 0;
    while (pos < text.GetLength()) {
        // Runs of separators count as one: "255, 128, 0" yields three components, and so does
        // ",255;;128 0".
        if (separators.Find(text[pos]) >= 0) {
            ++pos;
            continue;
        }
        int end = pos;
        while (end < text.GetLength() && separators.Find(text[end]) < 0) {
            ++end;
        }
        LONG nValue = 0;
        // The count is tested first, so a fourth component is refused before it could be stored
        // past the end of the array.
        if (nFound == 3 || !GridParseInteger(text.Mid(pos, end - pos), nValue) || nValue < 0 || nValue > 255) {
            return false;
        }
        components[static_cast<std::size_t>(nFound++)] = nValue;
        pos = end;
    }
    if (nFound != 3) {
        return false;
    }
    // The only write to color. SetText passes m_color itself, so "10, 20" or "10, 20, 300" returns
    // false with the cell's colour untouched.
    color = RGB(static_cast<BYTE>(components[0]), static_cast<BYTE>(components[1]), static_cast<BYTE>(components[2]));
    return true;
}

}  // namespace

void CExtGridCellColor::Serialize(CArchive& ar)
{
    CExtGridCell::Serialize(ar);
    if (ar.IsStoring()) {
        // The order and types here must match the extraction below, and IsSameValue compares these
        // bytes, so two cells of equal colour but different button text are not the same value.
        ar << static_cast<UINT>(m_color) << m_nTextMode << m_strCustomText << (m_bDefaultButton ? 1 : 0)
           << m_strDefaultText << static_cast<UINT>(m_defaultColor);
        return;
    }
    // Read into locals so that a short archive or an unknown text mode throws before any member
    // has changed.
    UINT color = 0;
    int nTextMode = 0;
    CString strCustomText;
    int nDefaultButton = 0;
    CString strDefaultText;
    UINT defaultColor = 0;
    ar >> color >> nTextMode >> strCustomText >> nDefaultButton >> strDefaultText >> defaultColor;
    if (!IsKnownTextMode(nTextMode)) {
        AfxThrowArchiveException(CArchiveException::badFormat, ar.m_strFileName);
    }
    m_color = color;
    m_nTextMode = nTextMode;
    m_strCustomText = strCustomText;
    m_bDefaultButton = nDefaultButton != 0;
    m_strDefaultText = strDefaultText;
    m_defaultColor = defaultColor;
}

void CExtGridCellColor::AssignFrom(const CExtGridCell& other)
{
    CExtGridCell::AssignFrom(other);
    if (!other.IsKindOf(RUNTIME_CLASS(CExtGridCellColor))) {
        return;
    }
    const auto& source = static_cast<const CExtGridCellColor&>(other);
    // The display settings are copied along with the colour, so a clone shows the same text and
    // also equals its source in IsSameValue.
    m_color = source.m_color;
    m_nTextMode = source.m_nTextMode;
    m_strCustomText = source.m_strCustomText;
    m_bDefaultButton = source.m_bDefaultButton;
    m_strDefaultText = source.m_strDefaultText;
    m_defaultColor = source.m_defaultColor;
}

CExtGridCell* CExtGridCellColor::Clone(IMalloc* pAllocator) const
{
    return CloneAs<CExtGridCellColor>(pAllocator);
}

CString CExtGridCellColor::GetText() const
{
    // Takes precedence over both text modes, so a default colour of Red shows the button's text,
    // not "Red".
    if (m_bDefaultButton && m_color == m_defaultColor) {
        return m_strDefaultText;
    }
    if (m_nTextMode == TextModeNamed) {
        // A colour outside the table falls through to components: RGB(1, 2, 3) gives "1, 2, 3"
        // where the list separator is a comma.
        if (LPCWSTR name = ColorName(m_color)) {
            return name;
        }
    }
    return FormatComponents(m_color);
}

bool CExtGridCellColor::SetText(LPCWSTR strText)
{
    const CString text = CString(strText).Trim();
    // Tested before the names, so a default button labelled "Red" selects its own colour. While
    // the button is hidden its text is not looked at.
    if (m_bDefaultButton && text.CompareNoCase(m_strDefaultText) == 0) {
        m_color = m_defaultColor;
        return true;
    }
    // Names are accepted in either text mode; the mode affects only GetText.
    for (const NamedColor& named : kNamedColors) {
        if (text.CompareNoCase(named.name) == 0) {
            m_color = named.color;
            return true;
        }
    }
    return ParseComponents(text, m_color);
}

void CExtGridCellColor::GetVariant(VARIANT* pVariant) const
{
    VariantInit(pVariant);
    pVariant->vt = VT_I4;
    // Red is the low byte: RGB(255, 128, 0) is 0x000080FF, so 33023. A colour with the top bit set
    // comes out negative, and the cast in SetVariant restores the same bits.
    pVariant->lVal = static_cast<LONG>(m_color);
}

bool CExtGridCellColor::SetVariant(const VARIANT& variant)
{
    CString text;
    // Text is tried first and its outcome is final: text that SetText refuses is not tried again
    // as an integer.
    if (GridVariantToText(variant, text)) {
        return SetText(text);
    }
    LONG nValue = 0;
    if (!GridVariantToInteger(variant, nValue)) {
        return false;
    }
    m_color = static_cast<COLORREF>(nValue);
    return true;
}

GridCellEditor CExtGridCellColor::GetEditorKind() const
{
    return GridCellEditor::color;
}

void CExtGridCellColor::SetTextMode(int nMode)
{
    if (!IsKnownTextMode(nMode)) {
        AfxThrowInvalidArgException();
    }
    m_nTextMode = nMode;
}

void CExtGridCellColor::SetDefaultColorButton(bool bShow, LPCWSTR strText, COLORREF color)
{
    // The cell's current colour stays. The text and colour are stored even when bShow is false,
    // and are archived too.
    m_bDefaultButton = bShow;
    m_strDefaultText = strText;
    m_defaultColor = color;
}

CString CExtGridCellColor::FormatComponents(COLORREF color)
{
    const CString separator = ListSeparator() + u' ';
    CString text;
    // Only the three low bytes are shown, so 0xFF000000 reads as "0, 0, 0" just like black.
    text.Format(u"%d%s%d%s%d", GetRValue(color), separator.GetString(), GetGValue(color), separator.GetString(),
                GetBValue(color));
    return text;
}

LPCWSTR CExtGridCellColor::ColorName(COLORREF color)
{
    for (const NamedColor& named : kNamedColors) {
        // All 32 bits are compared, so 0xFF000000 is not "Black" although its components are all
        // zero.
        if (named.color == color) {
            return named.name;
        }
    }
    return nullptr;
}

int CExtGridCellColor::GetNamedColorCount()
{
    return static_cast<int>(kNamedColors.size());
}

COLORREF CExtGridCellColor::GetNamedColor(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetNamedColorCount()) {
        AfxThrowInvalidArgException();
    }
    return kNamedColors[static_cast<std::size_t>(nIndex)].color;
}
