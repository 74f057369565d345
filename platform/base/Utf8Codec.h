// UTF-8 <-> UTF-16 conversion. Malformed input becomes U+FFFD, one for each maximal
// ill-formed subsequence (the usual recommendation), so that a round trip never fails.
#pragma once

#include "base/LargeBlock.h"

#include <string>
#include <string_view>

// hadInvalid, when given, is set to whether any replacement was made.
std::u16string DecodeUtf8(std::string_view utf8, bool* hadInvalid = nullptr);
// Unpaired surrogates are written as U+FFFD.
std::string EncodeUtf8(std::u16string_view utf16, bool* hadInvalid = nullptr);

// UTF-16 text given in pieces, kept as the UTF-8 that EncodeUtf8 makes of the pieces joined: a
// high surrogate at the end of a piece waits for the low one that may start the next. The text
// takes large blocks once it is megabytes long.
class Utf8Builder {
public:
    void Append(std::u16string_view utf16);
    void Clear();
    // The text so far; a high surrogate still waiting is written as U+FFFD.
    std::string Text() const;

private:
    std::basic_string<char, std::char_traits<char>, LargeBlockAllocator<char>> m_text;
    char16_t m_waitingHigh = 0;  // 0: none
};
