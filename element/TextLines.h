// Building generated text line by line; every line ends with CR LF.
#pragma once

#include "base/CMemoryException.h"
#include "base/CString.h"

#include <climits>
#include <cstddef>
#include <string_view>

// Appends the parts (strings or texts) and then CR LF, without temporaries in between.
template <class... Parts>
void AppendLine(CString& text, const Parts&... parts)
{
    (text += ... += parts);
    text += u"\r\n";
}

// A text longer than a string can hold cannot be built.
inline int CheckedTextLength(std::size_t length)
{
    if (length > static_cast<std::size_t>(INT_MAX)) {
        AfxThrowMemoryException();
    }
    return static_cast<int>(length);
}

// Text that is generated twice: first into a TextMeasure, which only counts, then into a
// TextWriter over a string reserved for exactly that length, so that the string never grows and
// its memory is written once (setting the length first would fill it with zeros).
class TextMeasure {
public:
    void Add(std::u16string_view text) { m_length += text.size(); }
    std::size_t Length() const { return m_length; }

private:
    std::size_t m_length = 0;
};

class TextWriter {
public:
    explicit TextWriter(CString& text) : m_text(text) {}
    void Add(std::u16string_view text) { m_text.Append(text); }

private:
    CString& m_text;
};

inline std::u16string_view TextOf(const CString& text)
{
    return text.View();
}

inline std::u16string_view TextOf(std::u16string_view text)
{
    return text;
}

// String literals, measured by the compiler.
template <std::size_t N>
constexpr std::u16string_view TextOf(const WCHAR (&literal)[N])
{
    return {literal, N - 1};
}

// The parts, into a TextMeasure or a TextWriter.
template <class Sink, class... Parts>
void AddParts(Sink& sink, const Parts&... parts)
{
    (sink.Add(TextOf(parts)), ...);
}

// The parts and then CR LF.
template <class Sink, class... Parts>
void AddLine(Sink& sink, const Parts&... parts)
{
    AddParts(sink, parts..., u"\r\n");
}

// Runs generate(sink) to measure the text and again to write it into a string of that size.
template <class Generate>
CString MeasuredText(const Generate& generate)
{
    TextMeasure measure;
    generate(measure);
    CString text;
    text.Preallocate(CheckedTextLength(measure.Length()));
    TextWriter writer(text);
    generate(writer);
    return text;
}
