// UTF-8 <-> UTF-16 conversion. Malformed input becomes U+FFFD, one for each maximal
// ill-formed subsequence (the usual recommendation), so that a round trip never fails.
#pragma once

#include <string>
#include <string_view>

// hadInvalid, when given, is set to whether any replacement was made.
std::u16string DecodeUtf8(std::string_view utf8, bool* hadInvalid = nullptr);
// Unpaired surrogates are written as U+FFFD.
std::string EncodeUtf8(std::u16string_view utf16, bool* hadInvalid = nullptr);
