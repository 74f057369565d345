#include "base/WinText.h"

#include "base/PlatformSettings.h"
#include "base/Utf8Codec.h"
#include "base/WinError.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr UINT windows1252 = 1252;

// Bytes 80..9F of Windows-1252; the five bytes it leaves undefined keep their own value.
constexpr std::array<char16_t, 32> high1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t From1252(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? high1252[byte - 0x80] : byte;
}

// The 1252 byte of a character, or -1 when there is none.
int To1252(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    const auto* hit = std::find(high1252.begin(), high1252.end(), ch);
    return hit == high1252.end() ? -1 : 0x80 + static_cast<int>(hit - high1252.begin());
}

// The code page a caller means, or 0 when it is not supported.
UINT ResolveCodePage(UINT codePage)
{
    if (codePage == CP_ACP || codePage == CP_OEMCP) {
        const std::string setting = AfxGetSetting(PlatformSetting::AnsiCodePage);
        codePage = !setting.empty() ? static_cast<UINT>(std::strtoul(setting.c_str(), nullptr, 10)) : windows1252;
    }
    return codePage == windows1252 || codePage == CP_UTF8 ? codePage : 0;
}

// The source text with srcLen resolved; -1 counts the terminating zero.
template <typename Char>
std::basic_string_view<Char> SourceOf(const Char* src, int srcLen)
{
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
        i += pair ? 1 : 0;
    }
    return out;
}

}  // namespace

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen)
{
    const UINT resolved = ResolveCodePage(codePage);
    if (resolved == 0 || !ValidArguments(src, srcLen, dst, dstLen)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string_view bytes = SourceOf(src, srcLen);
    std::u16string converted;
    if (resolved == CP_UTF8) {
        bool invalid = false;
        converted = DecodeUtf8(bytes, &invalid);
        if (invalid && (flags & MB_ERR_INVALID_CHARS) != 0) {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
    } else {
        converted.reserve(bytes.size());
        for (char byte : bytes)
            converted.push_back(From1252(static_cast<unsigned char>(byte)));
    }
    return Deliver(converted, dst, dstLen);
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                               LPCSTR defaultChar, BOOL* usedDefault)
{
    const UINT resolved = ResolveCodePage(codePage);
    if (resolved == 0 || !ValidArguments(src, srcLen, dst, dstLen)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string_view text = SourceOf(src, srcLen);
    bool replaced = false;
    const std::string converted = resolved == CP_UTF8 ? EncodeUtf8(text) : Encode1252(text, defaultChar, replaced);
    if (usedDefault != nullptr)
        *usedDefault = replaced ? TRUE : FALSE;
    return Deliver(converted, dst, dstLen);
}

LPWSTR WINAPI lstrcpynW(LPWSTR dst, LPCWSTR src, int max)
{
    if (dst == nullptr || max <= 0)
        return dst;
    int i = 0;
    for (; src != nullptr && i < max - 1 && src[i] != 0; ++i)
        dst[i] = src[i];
    dst[i] = 0;
    return dst;
}

int WINAPI lstrlenW(LPCWSTR text)
{
    return text == nullptr ? 0 : static_cast<int>(std::char_traits<char16_t>::length(text));
}
