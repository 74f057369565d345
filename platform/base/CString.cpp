/*
 * Implements the UTF-16 string class on top of the storage in m_text, with its own printf-style
 * formatter, a fast length count and simple case mapping. Zero-terminated arguments are read
 * through ViewOf, which turns null into empty text. Format and AppendFormat pass their arguments
 * through FormatInto to a Formatter, which parses one conversion at a time, leaves digits to the C
 * library and pads text itself. Substring calls clamp their ranges, while single-character access
 * and explicit lengths throw on bad values. Callers that write into the text directly take
 * GetBuffer first and call ReleaseBuffer afterwards.
 */
#include "base/CString.h"

#include "base/CInvalidArgException.h"
#include "base/CMemoryException.h"
#include "base/Utf8Codec.h"

#include <locale.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// The trim functions pass data() on as zero-terminated text, which holds because the view covers a
// whole literal.
constexpr std::u16string_view whiteSpace = u" \t\n\v\f\r";

bool InRange(char16_t c, char16_t low, char16_t high)
{
    return c >= low && c <= high;
}
bool IsEven(char16_t c)
{
    return c % 2 == 0;
}

// Case mapping of ASCII, Latin-1, Latin Extended-A, basic Greek and Cyrillic; other
// characters stay as they are.
char16_t ToLowerUnit(char16_t c)
{
    // These blocks keep capitals 32 below their small letters: 0x41 becomes 0x61. The two excluded
    // codes lie inside the ranges but have no small letter there: 0xD7 is the multiplication sign
    // and 0x3A2 is unassigned.
    if (InRange(c, u'A', u'Z') || (InRange(c, 0xC0, 0xDE) && c != 0xD7) || (InRange(c, 0x391, 0x3AB) && c != 0x3A2) ||
        InRange(c, 0x410, 0x42F))
        return static_cast<char16_t>(c + 32);
    if (InRange(c, 0x400, 0x40F))
        return static_cast<char16_t>(c + 80);
    if (c == 0x178)
        return 0xFF;
    // Here capital and small letter are neighbours, and the capital is even in some runs and odd
    // in others: 0x100 pairs with 0x101, but 0x139 with 0x13A. 0x130 is left out, as 0x131 is not
    // its small form.
    const bool pairUpper = (InRange(c, 0x100, 0x137) && IsEven(c) && c != 0x130) ||
                           (InRange(c, 0x139, 0x148) && !IsEven(c)) || (InRange(c, 0x14A, 0x177) && IsEven(c)) ||
                           (InRange(c, 0x179, 0x17E) && !IsEven(c));
    return pairUpper ? static_cast<char16_t>(c + 1) : c;
}

char16_t ToUpperUnit(char16_t c)
{
    // Final sigma shares its capital with ordinary sigma. It must be caught before the Greek range
    // below, which would turn it into the unassigned 0x3A2.
    if (c == 0x3C2)
        return 0x3A3;
    if (InRange(c, u'a', u'z') || (InRange(c, 0xE0, 0xFE) && c != 0xF7) || InRange(c, 0x3B1, 0x3CB) ||
        InRange(c, 0x430, 0x44F))
        return static_cast<char16_t>(c - 32);
    if (InRange(c, 0x450, 0x45F))
        return static_cast<char16_t>(c - 80);
    // The capital of 0xFF lies outside Latin-1, so the range above stops at 0xFE.
    if (c == 0xFF)
        return 0x178;
    const bool pairLower = (InRange(c, 0x101, 0x137) && !IsEven(c) && c != 0x131) ||
                           (InRange(c, 0x13A, 0x148) && IsEven(c)) || (InRange(c, 0x14B, 0x177) && !IsEven(c)) ||
                           (InRange(c, 0x17A, 0x17E) && IsEven(c));
    return pairLower ? static_cast<char16_t>(c - 1) : c;
}

std::u16string_view ViewOf(const WCHAR* text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, WideLength(text));
}

// One of the characters of whiteSpace.
bool IsWhiteSpace(WCHAR c)
{
    // The range from tab to carriage return covers codes 9 to 13, the five control characters of
    // whiteSpace.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// One conversion of a format: %[flags][width][.precision][size]type.
struct Conversion {
    std::string flags;
    // -1 means the format gave none, for the width and the precision alike; a type of 0 marks a
    // conversion that could not be read.
    int width = -1;
    int precision = -1;
    std::string size;  // "", "h", "hh", "l", "ll", "w", "I", "I64", "z", ...
    char type = 0;
};

class Formatter {
public:
    Formatter(CString::Storage& out, va_list& args) : m_out(out), m_args(args) {}
    void Run(std::u16string_view format);

private:
    std::size_t ParseConversion(std::u16string_view format, std::size_t pos, Conversion& conv);
    int ParseNumber(std::u16string_view format, std::size_t& pos);
    void Convert(const Conversion& conv);
    void Pad(const Conversion& conv, std::u16string_view text);
    void Integer(const Conversion& conv);
    void Floating(const Conversion& conv);
    void Text(const Conversion& conv);
    void Character(const Conversion& conv);
    void Pointer();

    CString::Storage& m_out;
    // A reference, so that each va_arg moves on the one list shared by all the methods.
    va_list& m_args;
};

// Makes the "C" locale the calling thread's for one scope: a module loaded into a process
// that has set a comma-decimal locale still writes numbers with '.' (style sheets, zoom).
// The process's own locale is left alone.
class CNumericLocale {
public:
    // uselocale returns the locale it replaces. Null means nothing was switched, and the
    // destructor then has nothing to restore.
    CNumericLocale() : m_previous(Get() != nullptr ? uselocale(Get()) : nullptr) {}
    ~CNumericLocale()
    {
        if (m_previous != nullptr) {
            uselocale(m_previous);
        }
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    static locale_t Get()
    {
        // Created once and kept for the life of the process, as every scope on every thread uses
        // it.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        return c;
    }

    locale_t m_previous;
};

// Runs the C library's printf for one numeric conversion in the "C" locale, so that digits
// and rounding are exactly its own and the decimal point is always '.'.
template <typename T>
std::string CFormat(const std::string& conv, T value)
{
    const CNumericLocale numericLocale;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The first call only measures. The buffer gets one more byte for the terminator, which the
    // final resize drops; a negative length, meaning failure, yields empty text.
    const int length = std::snprintf(nullptr, 0, conv.c_str(), value);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), conv.c_str(), value);
#pragma GCC diagnostic pop
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

std::string NarrowConversion(const Conversion& conv, const char* size, char type)
{
    // Rebuilds the conversion for the C library with the size it needs here: flags "0", width 8,
    // size "ll" and type X give "%08llX".
    std::string text = "%" + conv.flags;
    if (conv.width >= 0)
        text += std::to_string(conv.width);
    if (conv.precision >= 0)
        text += "." + std::to_string(conv.precision);
    return text + size + type;
}

void AppendAscii(CString::Storage& out, const std::string& text)
{
    // Widens byte by byte, which is right for ASCII only; the number text it is given is ASCII.
    out.append(text.begin(), text.end());
}

bool IsWideSize(const std::string& size)
{
    return size == "l" || size == "w";
}
bool IsLongLongSize(const std::string& size)
{
    return size == "ll" || size == "I64" || size == "I" || size == "z" || size == "j" || size == "t";
}

void Formatter::Run(std::u16string_view format)
{
    std::size_t pos = 0;
    while (pos < format.size()) {
        const std::size_t percent = format.find(u'%', pos);
        // Without a further percent sign the count is far too large, and substr cuts it to the
        // rest of the format.
        m_out.append(format.substr(pos, percent - pos));
        if (percent == std::u16string_view::npos)
            return;
        Conversion conv;
        const std::size_t end = ParseConversion(format, percent + 1, conv);
        if (conv.type == 0) {
            // Incomplete or unknown conversion: kept as written.
            m_out.append(format.substr(percent, end - percent));
        } else {
            Convert(conv);
        }
        // Scanning goes on behind what was parsed, which is at least the percent sign, so the loop
        // always advances.
        pos = end;
    }
}

int Formatter::ParseNumber(std::u16string_view format, std::size_t& pos)
{
    // A star takes its number from the argument list. Arguments are therefore used up in the order
    // width, precision, value.
    if (pos < format.size() && format[pos] == u'*') {
        ++pos;
        return va_arg(m_args, int);
    }
    int value = 0;
    // The limit stops overflow: the value never exceeds 999999. Digits left over make the
    // conversion unknown, so %1234567d is copied as written.
    while (pos < format.size() && format[pos] >= u'0' && format[pos] <= u'9' && value < 100000)
        value = value * 10 + (format[pos++] - u'0');
    return value;
}

std::size_t Formatter::ParseConversion(std::u16string_view format, std::size_t pos, Conversion& conv)
{
    // Flags come first, so a leading 0 is taken as a flag and not as part of the width: %08X has
    // flag 0 and width 8.
    while (pos < format.size() && std::u16string_view(u"-+ 0#").find(format[pos]) != std::u16string_view::npos)
        conv.flags += static_cast<char>(format[pos++]);
    if (pos < format.size() && (format[pos] == u'*' || (format[pos] >= u'0' && format[pos] <= u'9'))) {
        conv.width = ParseNumber(format, pos);
        // A negative width from a star means left alignment with the positive width, as in C.
        if (conv.width < 0) {
            conv.flags += '-';
            conv.width = -conv.width;
        }
    }
    if (pos < format.size() && format[pos] == u'.') {
        ++pos;
        // A dot without digits gives precision 0, whereas a negative number from a star counts as
        // no precision.
        conv.precision = ParseNumber(format, pos);
        if (conv.precision < 0)
            conv.precision = -1;
    }
    // Longer sizes stand before their own prefixes; with h ahead of hh, %hhd would stop at the
    // second h.
    for (std::u16string_view size : {u"I64", u"I32", u"hh", u"ll", u"h", u"l", u"w", u"I", u"L", u"z", u"j", u"t"}) {
        if (format.substr(pos, size.size()) == size) {
            conv.size.assign(size.begin(), size.end());
            pos += size.size();
            break;
        }
    }
    if (pos < format.size() &&
        std::u16string_view(u"%diuoxXfFeEgGaAcCsSpn").find(format[pos]) != std::u16string_view::npos)
        conv.type = static_cast<char>(format[pos++]);
    return pos;
}

void Formatter::Convert(const Conversion& conv)
{
    switch (conv.type) {
    // A percent sign is written alone, whatever flags or width stood before it, and takes no value
    // argument.
    case '%': m_out.push_back(u'%'); break;
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X': Integer(conv); break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A': Floating(conv); break;
    case 's':
    case 'S': Text(conv); break;
    case 'c':
    case 'C': Character(conv); break;
    case 'p': Pointer(); break;
    default:
        // %n writes through a pointer; it is refused, its argument skipped.
        static_cast<void>(va_arg(m_args, void*));
        break;
    }
}

void Formatter::Integer(const Conversion& conv)
{
    const bool isSigned = conv.type == 'd' || conv.type == 'i';
    // The value is widened to 64 bits below, so the C conversion has size ll whatever the format
    // said.
    const std::string cFormat = NarrowConversion(conv, "ll", conv.type);
    if (IsLongLongSize(conv.size)) {
        const long long value = va_arg(m_args, long long);
        AppendAscii(m_out,
                    isSigned ? CFormat(cFormat, value) : CFormat(cFormat, static_cast<unsigned long long>(value)));
        return;
    }
    // 'l' is 32 bits wide, as on the original platform.
    const int value = va_arg(m_args, int);
    if (isSigned) {
        // Cuts the value to the named size before widening, so %hd prints 65535 as -1.
        long long wide = value;
        if (conv.size == "h")
            wide = static_cast<short>(value);
        else if (conv.size == "hh")
            wide = static_cast<signed char>(value);
        AppendAscii(m_out, CFormat(cFormat, wide));
        return;
    }
    // Going through unsigned int keeps the upper half zero: -1 with %x prints ffffffff and not
    // sixteen digits.
    unsigned long long wide = static_cast<unsigned int>(value);
    if (conv.size == "h")
        wide = static_cast<unsigned short>(value);
    else if (conv.size == "hh")
        wide = static_cast<unsigned char>(value);
    AppendAscii(m_out, CFormat(cFormat, wide));
}

void Formatter::Floating(const Conversion& conv)
{
    // The size is dropped, so an L in the format still reads a double.
    AppendAscii(m_out, CFormat(NarrowConversion(conv, "", conv.type), va_arg(m_args, double)));
}

void Formatter::Pad(const Conversion& conv, std::u16string_view text)
{
    // Width counts UTF-16 units, and a missing width of -1 gives no padding. Text longer than the
    // width is not cut.
    const auto padding = static_cast<std::size_t>(std::max(conv.width - static_cast<int>(text.size()), 0));
    const bool left = conv.flags.find('-') != std::string::npos;
    if (!left)
        m_out.append(padding, u' ');
    m_out.append(text);
    if (left)
        m_out.append(padding, u' ');
}

void Formatter::Text(const Conversion& conv)
{
    // In a UTF-16 format %s is UTF-16 and %S or %hs is 8-bit (read as UTF-8).
    const bool narrow = conv.size == "h" || (conv.type == 'S' && !IsWideSize(conv.size));
    std::u16string text;
    if (narrow) {
        const char* value = va_arg(m_args, const char*);
        text = value == nullptr ? u"(null)" : DecodeUtf8(value);
    } else {
        const WCHAR* value = va_arg(m_args, const WCHAR*);
        text = value == nullptr ? u"(null)" : value;
    }
    // The precision cuts after decoding and before padding: %5.2s with "abc" gives three blanks
    // and "ab".
    if (conv.precision >= 0 && static_cast<std::size_t>(conv.precision) < text.size())
        text.resize(static_cast<std::size_t>(conv.precision));
    Pad(conv, text);
}

void Formatter::Character(const Conversion& conv)
{
    const int value = va_arg(m_args, int);
    const bool narrow = conv.size == "h" || (conv.type == 'C' && !IsWideSize(conv.size));
    // A narrow character keeps its low byte as the code unit, so 0xE9 becomes U+00E9; it is not
    // decoded as UTF-8.
    const char16_t ch = narrow ? static_cast<unsigned char>(value) : static_cast<char16_t>(value);
    // The view has a fixed length of one, so a zero character is appended like any other.
    Pad(conv, std::u16string_view(&ch, 1));
}

void Formatter::Pointer()
{
    const auto value = reinterpret_cast<std::uintptr_t>(va_arg(m_args, void*));
    // Sixteen capital hex digits without a prefix; flags, width and precision of the format play
    // no part.
    AppendAscii(m_out, CFormat("%016llX", static_cast<unsigned long long>(value)));
}

void FormatInto(CString::Storage& out, const WCHAR* format, va_list args)
{
    va_list copy;
    // Where va_list is an array type, the parameter has decayed to a pointer and cannot bind to
    // the reference Formatter holds. The local copy can, and the caller ends its own list.
    va_copy(copy, args);
    Formatter(out, copy).Run(ViewOf(format));
    va_end(copy);
}

}  // namespace

// Where the processor has 128-bit vectors, eight characters a step from the first 16-byte
// boundary on: an aligned block never reaches into the next page, so the characters after the
// terminator that its block holds can be read, though they are not the text's (which is why the
// address sanitizer is told not to check this function).
#if defined(__SSE2__)
__attribute__((no_sanitize_address))
#endif
std::size_t
WideLength(const WCHAR* text)
{
    if (text == nullptr)
        return 0;
    const WCHAR* p = text;
#if defined(__SSE2__)
    constexpr std::uintptr_t block = sizeof(__m128i);
    // From an odd address, steps of two bytes would never meet a 16-byte boundary, so such text
    // takes the plain loop at the end.
    if (reinterpret_cast<std::uintptr_t>(p) % alignof(WCHAR) == 0) {
        // Checks at most seven characters one by one before the aligned blocks start.
        for (; reinterpret_cast<std::uintptr_t>(p) % block != 0; ++p) {
            if (*p == 0)
                return static_cast<std::size_t>(p - text);
        }
        const __m128i zero = _mm_setzero_si128();
        for (;; p += block / sizeof(WCHAR)) {
            // Each equal character sets two bits of the mask: a terminator at index 2 of the block
            // sets bits 4 and 5, so four trailing zeros, halved, give 2.
            const __m128i eight = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
            // Two mask bits per character.
            if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(eight, zero))); mask != 0)
                return static_cast<std::size_t>(p - text) + static_cast<std::size_t>(std::countr_zero(mask)) / 2;
        }
    }
#endif
    while (*p != 0)
        ++p;
    return static_cast<std::size_t>(p - text);
}

// Copies nothing: the result points into the caller's characters and is valid only as long as they
// are.
std::u16string_view TrimmedView(std::u16string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

CString::CString(const WCHAR* text) : m_text(ViewOf(text)) {}

CString::CString(const WCHAR* text, int length)
{
    // Null is accepted with length 0 only. With a given length the text needs no terminator and
    // may contain zeros.
    if (length < 0 || (text == nullptr && length > 0))
        AfxThrowInvalidArgException();
    // Constructed rather than assigned, so that the storage is the text's size and not grown
    // by doubling the inline capacity.
    if (length > 0)
        m_text = Storage(text, static_cast<std::size_t>(length));
}

// A zero or negative repeat count gives an empty string.
CString::CString(WCHAR ch, int repeat) : m_text(static_cast<std::size_t>(std::max(repeat, 0)), ch) {}

CString::CString(std::u16string_view text) : m_text(text) {}

CString& CString::operator=(const WCHAR* text)
{
    m_text.assign(ViewOf(text));
    return *this;
}

CString& CString::operator=(WCHAR ch)
{
    m_text.assign(1, ch);
    return *this;
}

CString CString::FromUtf8(std::string_view utf8)
{
    return CString(DecodeUtf8(utf8));
}

std::string CString::ToUtf8() const
{
    return EncodeUtf8(m_text);
}

WCHAR CString::GetAt(int index) const
{
    // An index equal to the length is refused too, so the terminator cannot be read this way.
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    return m_text[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, WCHAR ch)
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    m_text[static_cast<std::size_t>(index)] = ch;
}

int CString::Compare(const WCHAR* other) const
{
    // Orders by code unit value, without regard to language, and reduces the result to -1, 0 or 1.
    return Sign(std::u16string_view(m_text).compare(ViewOf(other)));
}

// Uses the same mapping as CompareNoCase, so text folded here can serve as a key that ignores
// case.
std::u16string AfxFoldCase(std::u16string_view text)
{
    std::u16string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), ToLowerUnit);
    return folded;
}

int CString::CompareNoCase(const WCHAR* other) const
{
    const std::u16string_view right = ViewOf(other);
    // Folds character by character without building copies. If the common part is equal, the
    // shorter text comes first: "abc" against "ABCD" gives -1.
    const std::size_t common = std::min(m_text.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int difference = ToLowerUnit(m_text[i]) - ToLowerUnit(right[i]);
        if (difference != 0)
            return Sign(difference);
    }
    return Sign(static_cast<int>(m_text.size()) - static_cast<int>(right.size()));
}

CString& CString::MakeLower()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), ToLowerUnit);
    return *this;
}

CString& CString::MakeUpper()
{
    // Each unit maps to exactly one unit, so the length never changes.
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), ToUpperUnit);
    return *this;
}

int CString::Replace(const WCHAR* oldText, const WCHAR* newText)
{
    const std::u16string_view from = ViewOf(oldText);
    const std::u16string_view to = ViewOf(newText);
    // An empty search text would match at every position without moving on, and the loop would not
    // end.
    if (from.empty())
        return 0;
    Storage result;
    int count = 0;
    std::size_t pos = 0;
    // Searches the old text and builds the new one apart, so inserted text is not searched again.
    // Replacing "aa" by "b" in "aaa" gives "ba" and count 1.
    for (std::size_t hit = m_text.find(from); hit != Storage::npos; hit = m_text.find(from, pos)) {
        result.append(m_text, pos, hit - pos).append(to);
        pos = hit + from.size();
        ++count;
    }
    // m_text changes only here, after the last use of from and to, which may point into it.
    if (count > 0)
        m_text = result.append(m_text, pos);
    return count;
}

int CString::Replace(WCHAR oldCh, WCHAR newCh)
{
    const auto count = std::count(m_text.begin(), m_text.end(), oldCh);
    std::replace(m_text.begin(), m_text.end(), oldCh, newCh);
    return static_cast<int>(count);
}

int CString::Remove(WCHAR ch)
{
    const auto removed = std::erase(m_text, ch);
    return static_cast<int>(removed);
}

int CString::Insert(int index, const WCHAR* text)
{
    // An index past the end appends and a negative one inserts at the front.
    const int at = std::clamp(index, 0, GetLength());
    m_text.insert(static_cast<std::size_t>(at), ViewOf(text));
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // A negative index becomes 0 without shortening count: Delete(-2, 3) removes the first three
    // characters. A count past the end stops at the end.
    const int at = std::max(index, 0);
    if (count > 0 && at < GetLength())
        m_text.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
    return GetLength();
}

int CString::Find(WCHAR ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const std::size_t hit = m_text.find(ch, static_cast<std::size_t>(start));
    return hit == Storage::npos ? -1 : static_cast<int>(hit);
}

int CString::Find(const WCHAR* sub, int start) const
{
    // Unlike the search for one character, a start equal to the length is allowed: empty text is
    // found there, and at any other valid start.
    if (start < 0 || start > GetLength())
        return -1;
    const std::size_t hit = m_text.find(ViewOf(sub), static_cast<std::size_t>(start));
    return hit == Storage::npos ? -1 : static_cast<int>(hit);
}

int CString::ReverseFind(WCHAR ch) const
{
    const std::size_t hit = m_text.rfind(ch);
    return hit == Storage::npos ? -1 : static_cast<int>(hit);
}

int CString::FindOneOf(const WCHAR* charSet) const
{
    const std::size_t hit = m_text.find_first_of(ViewOf(charSet));
    return hit == Storage::npos ? -1 : static_cast<int>(hit);
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    const int from = std::clamp(first, 0, GetLength());
    // Clamped to what remains behind from: in "hello", first 3 and count 10 give "lo". Ranges
    // outside the text yield an empty string, not an error.
    const int length = std::clamp(count, 0, GetLength() - from);
    return CString(
        std::u16string_view(m_text).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(length)));
}

CString CString::Right(int count) const
{
    const int length = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - length, length);
}

CString& CString::Trim()
{
    // Either order gives the same text; with the right end gone first, TrimLeft has fewer
    // characters to move.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(WCHAR ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::Trim(const WCHAR* charSet)
{
    return TrimRight(charSet).TrimLeft(charSet);
}

CString& CString::TrimLeft()
{
    return TrimLeft(whiteSpace.data());
}

CString& CString::TrimLeft(WCHAR ch)
{
    // The set needs its own terminator. A ch of zero makes an empty set, which trims nothing.
    const WCHAR set[2] = {ch, 0};
    return TrimLeft(set);
}

CString& CString::TrimLeft(const WCHAR* charSet)
{
    const std::size_t first = m_text.find_first_not_of(ViewOf(charSet));
    // No hit means that every character is in the set, or that the text is empty, so everything
    // goes.
    m_text.erase(0, first == Storage::npos ? m_text.size() : first);
    return *this;
}

CString& CString::TrimRight()
{
    return TrimRight(whiteSpace.data());
}

CString& CString::TrimRight(WCHAR ch)
{
    const WCHAR set[2] = {ch, 0};
    return TrimRight(set);
}

CString& CString::TrimRight(const WCHAR* charSet)
{
    const std::size_t last = m_text.find_last_not_of(ViewOf(charSet));
    // Keeps the text up to and including the last character outside the set: for "ab" and two
    // blanks, last is 1 and erasing starts at 2.
    m_text.erase(last == Storage::npos ? 0 : last + 1);
    return *this;
}

void CString::Format(const WCHAR* format, ...)
{
    // Built apart from m_text, so the arguments may point into this string's own text; it is
    // replaced once the formatting is done.
    Storage result;
    va_list args;
    va_start(args, format);
    FormatInto(result, format, args);
    va_end(args);
    m_text = std::move(result);
}

void CString::AppendFormat(const WCHAR* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatInto(m_text, format, args);
    va_end(args);
}

WCHAR* CString::GetBuffer(int minLength)
{
    // The string really becomes longer, filled with zeros, so GetLength reports the larger size
    // until ReleaseBuffer cuts it. The text already there is kept.
    if (minLength > GetLength()) {
        Preallocate(minLength);
        m_text.resize(static_cast<std::size_t>(minLength));
    }
    return m_text.data();
}

WCHAR* CString::GetBufferSetLength(int length)
{
    if (length < 0)
        AfxThrowInvalidArgException();
    Preallocate(length);
    // The length is final at once: longer text is cut, and shorter text is filled up with zeros.
    m_text.resize(static_cast<std::size_t>(length));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means up to the first zero, which c_str guarantees to exist. A length
    // beyond the current one is cut, so this call never extends the text.
    if (newLength < 0)
        newLength = static_cast<int>(std::u16string_view(m_text.c_str()).size());
    m_text.resize(static_cast<std::size_t>(std::min(newLength, GetLength())));
}

void CString::Preallocate(int length)
{
    if (length < 0)
        AfxThrowInvalidArgException();
    // Turns the standard library's allocation failures into the library's own memory exception.
    // The buffer methods call this before resize, which then has the room it needs.
    try {
        m_text.reserve(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    } catch (const std::length_error&) {
        AfxThrowMemoryException();
    }
}

void CString::Append(const WCHAR* text, int length)
{
    // Same rule as in the constructor with a length: null may come with length 0 only, and
    // embedded zeros are appended too.
    if (length < 0 || (text == nullptr && length > 0))
        AfxThrowInvalidArgException();
    if (length > 0)
        m_text.append(text, static_cast<std::size_t>(length));
}

CString& CString::operator+=(const CString& other)
{
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(const WCHAR* text)
{
    m_text += ViewOf(text);
    return *this;
}

CString& CString::operator+=(WCHAR ch)
{
    m_text += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    // The operators copy the left operand and append to the copy, so neither operand changes.
    CString result(a);
    return result += b;
}

CString operator+(const CString& a, const WCHAR* b)
{
    CString result(a);
    return result += b;
}

CString operator+(const WCHAR* a, const CString& b)
{
    CString result(a);
    return result += b;
}

CString operator+(const CString& a, WCHAR b)
{
    CString result(a);
    return result += b;
}

CString operator+(WCHAR a, const CString& b)
{
    CString result(a);
    return result += b;
}

BOOL AFXAPI AfxExtractSubString(CString& field, const WCHAR* text, int index, WCHAR sep)
{
    // Cleared first, so field is empty whenever FALSE is returned.
    field.Empty();
    if (text == nullptr || index < 0)
        return FALSE;
    std::u16string_view rest(text);
    // A zero separator never occurs inside the text: the whole text is field 0.
    for (int i = 0; i < index; ++i) {
        const std::size_t next = sep == 0 ? std::u16string_view::npos : rest.find(sep);
        // Fewer separators than index means there is no such field; in "a,b" field 2 fails.
        if (next == std::u16string_view::npos)
            return FALSE;
        rest.remove_prefix(next + 1);
    }
    // The field ends at the next separator or at the end of the text. Empty fields count: in
    // "a,b,,c" field 2 is empty and the result is still TRUE.
    field = CString(rest.substr(0, sep == 0 ? std::u16string_view::npos : rest.find(sep)));
    return TRUE;
}
