// Decoding of base64 text (as the browser sends pictures).
#pragma once

#include <string>
#include <string_view>

namespace html {

// The bytes of standard base64 text (padding optional); false on any other character.
bool DecodeBase64(std::string_view text, std::string& bytes);

}  // namespace html
