/*
 * Collects the settings made on a document's body and turns them into what the rendered page
 * receives. Set stores names and values and raises the version. PageAttributes and PageStyle then
 * split the result: plain attributes go out as they are, while margins, scrolling, colour and
 * style properties become one CSS text. The functions at the end convert between variants, system
 * strings and UTF-8.
 */
#include "html/BodyState.h"

#include "base/CString.h"

#include <charconv>
#include <iterator>

namespace html {

namespace {

// Margins set as attributes act as the body's margins.
const std::pair<const char*, const char*> kMarginAttributes[] = {
    {"topmargin", "margin-top"},
    {"leftmargin", "margin-left"},
    {"bottommargin", "margin-bottom"},
    {"rightmargin", "margin-right"},
};

// The comparison is exact, so names must already be in lower case.
bool IsMarginAttribute(const std::string& name)
{
    for (const auto& margin : kMarginAttributes)
        if (name == margin.first)
            return true;
    return false;
}

// Seven significant digits, as "%.7g" in the "C" locale: '.' whatever the process locale.
std::string NumberText(double value)
{
    // Room enough for the longest result, such as "-1.234567e+308" with 14 characters, so to_chars
    // cannot run out of space.
    char text[32];
    const auto result = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::general, 7);
    // to_chars writes no terminating zero; result.ptr marks the end.
    return std::string(text, result.ptr);
}

std::string LengthText(const std::string& value)
{
    // CSS needs a unit where the attribute has none: "10" becomes "10px", while "5%", "1.5" and an
    // empty value stay as they are.
    const bool digitsOnly = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
    return digitsOnly ? value + "px" : value;
}

}  // namespace

BodyState::~BodyState()
{
    VariantClear(&zoom);
}

void BodyState::Set(NameValueList& list, const std::string& name, const std::string& value)
{
    // Counted even when the value stays the same.
    ++version;
    for (auto& entry : list) {
        if (entry.first == name) {
            // A replaced entry keeps its place in the list.
            entry.second = value;
            return;
        }
    }
    list.emplace_back(name, value);
}

const std::string* BodyState::Find(const NameValueList& list, const std::string& name)
{
    for (const auto& entry : list)
        if (entry.first == name)
            return &entry.second;
    return nullptr;
}

// Margins, scrolling and the background colour reach the page through its style alone.
NameValueList BodyState::PageAttributes() const
{
    NameValueList page;
    for (const auto& entry : attributes)
        if (entry.first != "style" && !IsMarginAttribute(entry.first))
            page.push_back(entry);
    return page;
}

std::string BodyState::PageStyle() const
{
    // In CSS the later of two equal declarations wins, so the order here sets the precedence: the
    // style attribute first, the single style properties last. A style of "color:red" with
    // topmargin "10" gives "color:red;margin-top:10px;".
    std::string css;
    if (const std::string* own = Find(attributes, "style"))
        css += *own + ";";
    for (const auto& [attribute, property] : kMarginAttributes)
        if (const std::string* value = Find(attributes, attribute))
            css += std::string(property) + ":" + LengthText(*value) + ";";
    if (scroll == "no")
        css += "overflow:hidden;";
    if (!bgColor.empty())
        css += "background-color:" + bgColor + ";";
    for (const auto& [name, value] : style)
        css += name + ":" + value + ";";
    return css;
}

std::string VariantText(const VARIANT& value)
{
    switch (value.vt) {
    case VT_BSTR: return Utf8Of(value.bstrVal);
    case VT_I4: return std::to_string(value.lVal);
    case VT_INT: return std::to_string(value.intVal);
    case VT_I2: return std::to_string(value.iVal);
    // Widening 0.1f gives 0.10000000149..., which seven digits bring back to "0.1".
    case VT_R4: return NumberText(value.fltVal);
    case VT_R8: return NumberText(value.dblVal);
    case VT_BOOL: return value.boolVal ? "true" : "false";
    default: return {};
    }
}

std::string Utf8Of(const OLECHAR* text)
{
    return text ? CString(text).ToUtf8() : std::string();
}

BSTR NewBstr(const std::string& utf8)
{
    const CString text = CString::FromUtf8(utf8);
    // The caller owns the string and frees it with SysFreeString.
    return SysAllocStringLen(text.GetString(), static_cast<UINT>(text.GetLength()));
}

}  // namespace html
