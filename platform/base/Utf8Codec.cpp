/*
 * Converts between UTF-8 and UTF-16 and puts U+FFFD in place of malformed input. Decoding takes
 * one sequence at a time: the lead byte gives the length, the second byte is checked against a
 * range that depends on the lead, later ones against 80..BF. Encoding alternates between runs
 * below U+0080, copied in blocks, and single characters or surrogate pairs. EncodeUtf8 and
 * Utf8Builder share that routine; the builder also holds back a high surrogate at the end of a
 * piece until the next piece shows whether it is paired.
 */
#include "base/Utf8Codec.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char16_t replacement = 0xFFFD;

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // C0 and C1 could start only overlong forms of characters below U+0080, so they end at 0, as
    // the continuation bytes 80..BF do.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Valid range of the byte after the lead; narrower than 80..BF for a few leads, which
// keeps out overlong forms, surrogates and values above U+10FFFF.
bool SecondByteFits(unsigned char lead, unsigned char second)
{
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // E0 80 80 would be an overlong U+0000, ED A0 80 the surrogate U+D800 and F4 90 80 80 the
    // value U+110000; all three are refused at the second byte.
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
    return second >= low && second <= high;
}

void AppendCodePoint(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // Leaves 20 bits, ten for each surrogate: U+1F600 gives 0xF600, split into 0x3D and 0x200, so
    // the pair is D83D DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// A template because the callers' strings differ in their allocator. The caller must pass a code
// point that is not a surrogate, as nothing is checked here.
template <class String>
void AppendUtf8(String& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC splits into 2, 0x02 and 0x2C, giving E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Runs of characters below U+0080 are found and copied sixteen at a time, blocks that the
// compiler turns into a few vector instructions; a run is taken at most asciiRun at a time, so
// that it is still in the cache when it is copied.
constexpr std::size_t asciiBlock = 16;
constexpr std::size_t asciiRun = 4096;

// How many characters at the start of the text are below U+0080, at most asciiRun.
std::size_t AsciiLength(std::u16string_view text)
{
    const std::size_t limit = std::min(text.size(), asciiRun);
    std::size_t length = 0;
    for (; length + asciiBlock <= limit; length += asciiBlock) {
        // ORing the block needs one test instead of sixteen: the result reaches 0x80 exactly when
        // at least one unit does.
        char16_t any = 0;
        for (std::size_t k = 0; k < asciiBlock; ++k)
            any |= text[length + k];
        if (any >= 0x80)
            break;
    }
    // Finds the exact end within the block that stopped the loop, or goes through a tail shorter
    // than a block.
    while (length < limit && text[length] < 0x80)
        ++length;
    return length;
}

template <class String>
void AppendAscii(String& out, std::u16string_view ascii)
{
    const std::size_t start = out.size();
    out.resize(start + ascii.size());
    // Taken after the resize, which may move the buffer.
    char* to = out.data() + start;
    std::size_t done = 0;
    for (; done + asciiBlock <= ascii.size(); done += asciiBlock) {
        char bytes[asciiBlock];
        for (std::size_t k = 0; k < asciiBlock; ++k)
            bytes[k] = static_cast<char>(ascii[done + k]);
        std::memcpy(to + done, bytes, asciiBlock);
    }
    for (; done < ascii.size(); ++done)
        to[done] = static_cast<char>(ascii[done]);
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string DecodeUtf8(std::string_view utf8, bool* hadInvalid)
{
    std::u16string out;
    // Enough for the whole result: no sequence gives more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    bool invalid = false;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = SequenceLength(lead);
        if (length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
        char32_t cp = length == 0 ? 0 : lead & (0x7F >> length);
        int taken = 1;
        // A byte that does not fit is left untaken and is read again as a lead: E2 82 41 gives one
        // U+FFFD, then "A".
        while (taken < length && i + taken < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[i + taken]);
            const bool fits = taken == 1 ? SecondByteFits(lead, next) : (next & 0xC0) == 0x80;
            if (!fits)
                break;
            cp = (cp << 6) | (next & 0x3F);
            ++taken;
        }
        if (length != 0 && taken == length) {
            AppendCodePoint(out, cp);
        } else {
            out.push_back(replacement);
            invalid = true;
        }
        // At least 1 even for a byte that cannot lead, so the loop cannot stall.
        i += static_cast<std::size_t>(taken);
    }
    if (hadInvalid != nullptr)
        *hadInvalid = invalid;
    return out;
}

namespace {

// Appends the text in UTF-8; true when a replacement was made.
template <class String>
bool Encode(String& out, std::u16string_view utf16)
{
    // A lower bound: a unit from U+0080 up can take two or three bytes, and the string then grows
    // as needed.
    out.reserve(out.size() + utf16.size());
    bool invalid = false;
    for (std::size_t i = 0; i < utf16.size();) {
        if (const std::size_t ascii = AsciiLength(utf16.substr(i)); ascii > 0) {
            AppendAscii(out, utf16.substr(i, ascii));
            i += ascii;
            continue;
        }
        const char16_t unit = utf16[i];
        // For D83D DE00, 0x3D shifted by ten is 0xF400; with 0x200 and 0x10000 added it is
        // U+1F600.
        if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            i += 2;
            continue;
        }
        // Uses up one unit, so the next is still read in its own right: D800 0041 gives U+FFFD and
        // "A".
        if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, replacement);
            invalid = true;
        } else {
            AppendUtf8(out, unit);
        }
        ++i;
    }
    return invalid;
}

}  // namespace

std::string EncodeUtf8(std::u16string_view utf16, bool* hadInvalid)
{
    std::string out;
    const bool invalid = Encode(out, utf16);
    if (hadInvalid != nullptr)
        *hadInvalid = invalid;
    return out;
}

void Utf8Builder::Append(std::u16string_view utf16)
{
    // An empty piece says nothing about the waiting surrogate, so that stays; front() below also
    // needs a character.
    if (utf16.empty())
        return;
    if (m_waitingHigh != 0) {
        // Encodes both halves when the piece starts with a low surrogate. Otherwise the view
        // covers the held one alone, which becomes U+FFFD, and the piece keeps its first
        // character.
        const char16_t pair[] = {m_waitingHigh, utf16.front()};
        const bool paired = IsLowSurrogate(utf16.front());
        Encode(m_text, std::u16string_view(pair, paired ? 2 : 1));
        utf16.remove_prefix(paired ? 1 : 0);
        m_waitingHigh = 0;
    }
    // Tested again because the low surrogate just removed may have been the whole piece.
    if (!utf16.empty() && IsHighSurrogate(utf16.back())) {
        m_waitingHigh = utf16.back();
        utf16.remove_suffix(1);
    }
    Encode(m_text, utf16);
}

void Utf8Builder::Clear()
{
    m_text.clear();
    // Otherwise a surrogate left from the old text would join the first piece of the new one.
    m_waitingHigh = 0;
}

std::string Utf8Builder::Text() const
{
    // The replacement goes into this copy, so a later Append can still complete the pair in
    // m_text.
    std::string text(m_text.data(), m_text.size());
    if (m_waitingHigh != 0)
        AppendUtf8(text, replacement);
    return text;
}
