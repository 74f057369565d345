/*
 * Converts between 8-bit text and UTF-16, and supplies a few plain string functions. Both
 * conversion calls resolve the code page, check the arguments, view the source as a string and
 * convert all of it into a temporary, which Deliver then measures or copies. UTF-8 goes through
 * the codec functions, Windows-1252 through the table here, and the other supported pages through
 * iconv. A measuring call therefore does the full conversion too, and a buffer that is too small
 * receives nothing.
 */
#include "base/WinText.h"

#include "base/PlatformSettings.h"
#include "base/Utf8Codec.h"
#include "base/WinError.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr UINT windows1252 = 1252;

// Bytes 80..9F of Windows-1252; the five bytes it leaves undefined keep their own value.
constexpr std::array<char16_t, 32> high1252 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t From1252(unsigned char byte)
{
    // Byte 0x80 takes table entry 0, which is U+20AC; byte 0xE9 lies outside the table and is its
    // own code point.
    return byte >= 0x80 && byte <= 0x9F ? high1252[byte - 0x80] : byte;
}

// The 1252 byte of a character, or -1 when there is none.
int To1252(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    // The table index plus 0x80 is the byte: U+20AC at index 0 gives 0x80 and U+0178 at index 31
    // gives 0x9F. U+0081 is in the table and so survives a round trip, while U+0080 is not and
    // gives -1.
    const auto* hit = std::find(high1252.begin(), high1252.end(), ch);
    return hit == high1252.end() ? -1 : 0x80 + static_cast<int>(hit - high1252.begin());
}

// The code pages converted by the system's converter, with its names for them.
struct SystemCodePage {
    UINT codePage;
    const char* name;
};
constexpr SystemCodePage systemCodePages[] = {
    {874, "CP874"},   {932, "CP932"},   {936, "CP936"},   {949, "CP949"},   {950, "CP950"},
    {1250, "CP1250"}, {1251, "CP1251"}, {1253, "CP1253"}, {1254, "CP1254"}, {1255, "CP1255"},
    {1256, "CP1256"}, {1257, "CP1257"}, {1258, "CP1258"},
};

// The converter's name of a code page, or null when it is not one of them.
const char* SystemName(UINT codePage)
{
    for (const SystemCodePage& known : systemCodePages) {
        if (known.codePage == codePage) {
            return known.name;
        }
    }
    return nullptr;
}

bool Supported(UINT codePage)
{
    // CP_ACP and CP_OEMCP are not accepted here, so a setting of "0" or "1" cannot name the ANSI
    // page by its own alias.
    return codePage == windows1252 || codePage == CP_UTF8 || SystemName(codePage) != nullptr;
}

// Says once per setting, on standard error, that 8-bit text is refused and why.
void ReportUnknownSetting(const std::string& setting)
{
    static std::mutex mutex;
    static std::string reported;
    const std::lock_guard<std::mutex> lock(mutex);
    // Only the last reported value is remembered: a repeat stays silent until a different value
    // has been reported. The lock covers both the comparison and the output.
    if (setting == reported) {
        return;
    }
    reported = setting;
    std::fprintf(stderr,
                 "%s=\"%s\" is not a code page this system converts (874, 932, 936, 949, 950, 1250 to 1258, "
                 "65001): 8-bit text is refused\n",
                 AfxSettingVariable(PlatformSetting::AnsiCodePage), setting.c_str());
}

// The code page a caller means, or 0 when it is not supported.
UINT ResolveCodePage(UINT codePage)
{
    // Both aliases mean the ANSI page. An explicit page that is not supported gives 0 without a
    // message, as only a bad setting is reported.
    if (codePage != CP_ACP && codePage != CP_OEMCP) {
        return Supported(codePage) ? codePage : 0;
    }
    const UINT ansi = GetACP();
    if (ansi == 0) {
        ReportUnknownSetting(AfxGetSetting(PlatformSetting::AnsiCodePage));
    }
    return ansi;
}

// One conversion descriptor of the system's converter, closed at the end of the scope.
class SystemConverter {
public:
    // iconv_open takes the target encoding first and the source second.
    SystemConverter(const char* to, const char* from) : m_descriptor(iconv_open(to, from)) {}
    ~SystemConverter()
    {
        if (Opened()) {
            iconv_close(m_descriptor);
        }
    }
    SystemConverter(const SystemConverter&) = delete;
    SystemConverter& operator=(const SystemConverter&) = delete;

    // iconv_open signals failure with -1 cast to the descriptor type, not with null.
    bool Opened() const { return m_descriptor != reinterpret_cast<iconv_t>(-1); }

    // Converts what it can of in into out; false with errno set where it stops early.
    bool Convert(const char*& in, std::size_t& inLeft, std::string& out)
    {
        char chunk[256];
        char* next = chunk;
        std::size_t room = sizeof chunk;
        // iconv advances the input pointer and lowers inLeft as it consumes, so the caller can
        // simply call again for the rest.
        const std::size_t result = iconv(m_descriptor, const_cast<char**>(&in), &inLeft, &next, &room);
        out.append(chunk, static_cast<std::size_t>(next - chunk));
        // E2BIG only means that the chunk is full, so it counts as progress. Other errors leave
        // the input at the sequence that could not be converted, where the caller decides what to
        // do.
        return result != static_cast<std::size_t>(-1) || errno == E2BIG;
    }

    // Writes what the converter still holds back (1255 and 1258 wait for combining marks).
    void Finish(std::string& out)
    {
        char chunk[64];
        char* next = chunk;
        std::size_t room = sizeof chunk;
        iconv(m_descriptor, nullptr, nullptr, &next, &room);
        out.append(chunk, static_cast<std::size_t>(next - chunk));
    }

private:
    iconv_t m_descriptor;
};

// The UTF-16 units of the converter's little-endian output.
std::u16string UnitsOf(const std::string& bytes)
{
    std::u16string units(bytes.size() / 2, u'\0');
    // Copying avoids reading a char buffer through a char16_t pointer. The byte order fits only a
    // little-endian machine, which DecodeSystem asserts.
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    return units;
}

// 8-bit text of a code page to UTF-16. A byte that starts no character becomes U+FFFD, or
// fails the whole conversion when strict.
std::optional<std::u16string> DecodeSystem(const char* name, std::string_view bytes, bool strict)
{
    static_assert(std::endian::native == std::endian::little, "the converter writes UTF-16LE");
    // Naming the byte order explicitly keeps a byte order mark out of the output.
    SystemConverter converter("UTF-16LE", name);
    if (!converter.Opened()) {
        return std::nullopt;
    }
    const char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    std::string out;
    while (inLeft > 0) {
        if (converter.Convert(in, inLeft, out)) {
            continue;
        }
        if (strict) {
            return std::nullopt;
        }
        // These two bytes are U+FFFD in little-endian order. Only one input byte is skipped, so
        // after a lead byte with a bad trail byte the trail byte is tried again on its own. A lead
        // byte cut off at the end of the text also arrives here.
        out.append("\xfd\xff", 2);
        ++in;
        --inLeft;
    }
    // Needed after the last input byte, or a character still held back would be lost.
    converter.Finish(out);
    return UnitsOf(out);
}

// UTF-16 to 8-bit text of a code page; a character it cannot hold becomes defaultChar.
std::optional<std::string> EncodeSystem(const char* name, std::u16string_view text, LPCSTR defaultChar,
                                        bool& usedDefault)
{
    SystemConverter converter(name, "UTF-16LE");
    if (!converter.Opened()) {
        return std::nullopt;
    }
    const char* in = reinterpret_cast<const char*>(text.data());
    // iconv counts bytes, and each UTF-16 unit has two.
    std::size_t inLeft = text.size() * 2;
    std::string out;
    while (inLeft > 0) {
        if (converter.Convert(in, inLeft, out)) {
            continue;
        }
        usedDefault = true;
        // Only the first byte of defaultChar is used, so the replacement is a single byte.
        out.push_back(defaultChar != nullptr ? *defaultChar : '?');
        // A surrogate pair is one character.
        const auto* unit = reinterpret_cast<const char16_t*>(in);
        // The length test comes first, so the second unit is read only when it lies inside the
        // text.
        const bool pair = inLeft >= 4 && unit[0] >= 0xD800 && unit[0] <= 0xDBFF && unit[1] >= 0xDC00 &&
                          unit[1] <= 0xDFFF;
        // A pair takes 4 bytes and gives one replacement; a lone surrogate or other unit takes 2.
        const std::size_t skipped = std::min<std::size_t>(inLeft, pair ? 4 : 2);
        in += skipped;
        inLeft -= skipped;
    }
    converter.Finish(out);
    return out;
}

// The source text with srcLen resolved; -1 counts the terminating zero.
template <typename Char>
std::basic_string_view<Char> SourceOf(const Char* src, int srcLen)
{
    // For "abc" the view has 4 characters, so the result carries the zero and the returned length
    // counts it. With an explicit length no zero is added. The source is read here, so
    // ValidArguments must have passed first.
    if (srcLen == -1)
        return std::basic_string_view<Char>(src, std::char_traits<Char>::length(src) + 1);
    return std::basic_string_view<Char>(src, static_cast<std::size_t>(srcLen));
}

// Measures when dstLen is 0, otherwise copies the whole result or fails.
template <typename Char>
int Deliver(const std::basic_string<Char>& converted, Char* dst, int dstLen)
{
    const int length = static_cast<int>(converted.size());
    if (dstLen == 0)
        return length;
    // A result of 5 characters with room for 4 fails before anything is written. On success dst
    // ends with a zero only if the converted text contained one.
    if (length > dstLen) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(converted.begin(), converted.end(), dst);
    return length;
}

template <typename Char, typename OutChar>
bool ValidArguments(const Char* src, int srcLen, const OutChar* dst, int dstLen)
{
    // A null dst is accepted only together with dstLen 0, the measuring call. An empty source and
    // lengths below -1 are refused.
    const bool valid = src != nullptr && srcLen != 0 && srcLen >= -1 && dstLen >= 0 && (dstLen == 0 || dst != nullptr);
    if (!valid)
        SetLastError(ERROR_INVALID_PARAMETER);
    return valid;
}

std::string Encode1252(std::u16string_view text, LPCSTR defaultChar, bool& usedDefault)
{
    const char replacement = defaultChar != nullptr ? *defaultChar : '?';
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int byte = To1252(text[i]);
        if (byte >= 0) {
            out.push_back(static_cast<char>(byte));
            continue;
        }
        usedDefault = true;
        out.push_back(replacement);
        // A surrogate pair is one character.
        const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                          text[i + 1] <= 0xDFFF;
        // The loop steps over the high surrogate and this over the low one: "A", a pair and "B"
        // become three bytes, with one replacement in the middle.
        i += pair ? 1 : 0;
    }
    return out;
}

}  // namespace

UINT WINAPI GetACP()
{
    const std::string setting = AfxGetSetting(PlatformSetting::AnsiCodePage);
    // Handled first, because an empty string would pass the digit test below and make stoul throw.
    if (setting.empty()) {
        return windows1252;
    }
    // At most five digits keeps stoul and the cast in range. Anything else becomes 0, which
    // Supported rejects.
    const bool digits = setting.size() <= 5 && setting.find_first_not_of("0123456789") == std::string::npos;
    const UINT codePage = digits ? static_cast<UINT>(std::stoul(setting)) : 0;
    return Supported(codePage) ? codePage : 0;
}

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen)
{
    const UINT resolved = ResolveCodePage(codePage);
    if (resolved == 0 || !ValidArguments(src, srcLen, dst, dstLen)) {
        // Set again because an unsupported code page fails before ValidArguments has a chance to
        // set it.
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string_view bytes = SourceOf(src, srcLen);
    const bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
    std::optional<std::u16string> converted;
    if (resolved == CP_UTF8) {
        bool invalid = false;
        converted = DecodeUtf8(bytes, &invalid);
        // The decoder returns text even for malformed input and only raises the flag, so the
        // strict case has to discard the result here.
        if (invalid && strict) {
            converted.reset();
        }
    } else if (resolved == windows1252) {
        converted.emplace();
        converted->reserve(bytes.size());
        // Each byte gives exactly one unit and none can fail, so the strict flag has no effect for
        // this page.
        for (char byte : bytes) {
            converted->push_back(From1252(static_cast<unsigned char>(byte)));
        }
    } else {
        converted = DecodeSystem(SystemName(resolved), bytes, strict);
    }
    // Empty after a strict failure, and also when the system's converter could not be opened; both
    // report the same error.
    if (!converted) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return Deliver(*converted, dst, dstLen);
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR src, int srcLen, LPSTR dst, int dstLen, LPCSTR defaultChar,
                               BOOL* usedDefault)
{
    const UINT resolved = ResolveCodePage(codePage);
    if (resolved == 0 || !ValidArguments(src, srcLen, dst, dstLen)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string_view text = SourceOf(src, srcLen);
    bool replaced = false;
    std::optional<std::string> converted;
    if (resolved == CP_UTF8) {
        // UTF-8 takes no default character, so replaced stays false on this path.
        converted = EncodeUtf8(text);
    } else if (resolved == windows1252) {
        converted = Encode1252(text, defaultChar, replaced);
    } else {
        converted = EncodeSystem(SystemName(resolved), text, defaultChar, replaced);
    }
    // Only EncodeSystem can leave this empty, when its converter could not be opened.
    if (!converted) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Written before delivery, so the caller learns of replacements from a measuring call and when
    // the buffer is too small.
    if (usedDefault != nullptr) {
        *usedDefault = replaced ? TRUE : FALSE;
    }
    return Deliver(*converted, dst, dstLen);
}

LPWSTR WINAPI lstrcpynW(LPWSTR dst, LPCWSTR src, int max)
{
    if (dst == nullptr || max <= 0)
        return dst;
    int i = 0;
    // The index stops at max - 1 at the latest, leaving room for the zero: "hello" with max 4
    // becomes "hel". A null src skips the loop and gives an empty string.
    for (; src != nullptr && i < max - 1 && src[i] != 0; ++i)
        dst[i] = src[i];
    dst[i] = 0;
    return dst;
}

int WINAPI lstrlenW(LPCWSTR text)
{
    return text == nullptr ? 0 : static_cast<int>(std::char_traits<char16_t>::length(text));
}

int _wtoi(LPCWSTR text)
{
    if (text == nullptr) {
        return 0;
    }
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    while (*text == u' ' || (*text >= u'\t' && *text <= u'\r')) {
        ++text;
    }
    const bool negative = *text == u'-';
    if (*text == u'-' || *text == u'+') {
        ++text;
    }
    // Unsigned arithmetic wraps where int would overflow.
    unsigned int value = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text) {
        value = value * 10U + static_cast<unsigned int>(*text - u'0');
    }
    // For "-5", 0U - 5 is 4294967291, which converts to -5; "2147483648" becomes -2147483648.
    return static_cast<int>(negative ? 0U - value : value);
}
