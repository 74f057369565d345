// Building generated text line by line; every line ends with CR LF.
#pragma once

#include "base/CInvalidArgException.h"
#include "base/CMemoryException.h"
#include "base/CString.h"

#include <algorithm>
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
// TextWriter over the characters of a string of exactly that length, so that the string never
// grows and each part is one copy.
class TextMeasure {
public:
    void Add(std::u16string_view text) { m_length += text.size(); }
    std::size_t Length() const { return m_length; }

private:
    std::size_t m_length = 0;
};

class TextWriter {
public:
    TextWriter(WCHAR* characters, int length) : m_next(characters), m_end(characters + length) {}
    // A part beyond the measured length is refused rather than written past the end.
    void Add(std::u16string_view text)
    {
        if (text.size() > static_cast<std::size_t>(m_end - m_next)) {
            AfxThrowInvalidArgException();
        }
        m_next = std::copy(text.begin(), text.end(), m_next);
    }

private:
    WCHAR* m_next;
    WCHAR* m_end;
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
    const int length = CheckedTextLength(measure.Length());
    CString text;
    TextWriter writer(text.GetBufferSetLength(length), length);
    generate(writer);
    return text;
}
