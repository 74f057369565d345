/*
 * Decodes base64 by shifting six bits per character into an accumulator and taking out a byte
 * whenever eight are ready. On failure, bytes may hold a decoded beginning.
 */
#include "html/Base64.h"

namespace html {

namespace {

int DigitValue(char ch)
{
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A';
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9')
        return ch - '0' + 52;
    if (ch == '+')
        return 62;
    if (ch == '/')
        return 63;
    return -1;
}

}  // namespace

bool DecodeBase64(std::string_view text, std::string& bytes)
{
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    unsigned accumulator = 0;
    int bits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=') {
            for (std::size_t j = i; j < text.size(); ++j)
                if (text[j] != '=')
                    return false;
            break;
        }
        const int value = DigitValue(text[i]);
        if (value < 0)
            return false;
        // For "TW", 19 * 64 + 22 = 1238 with 12 bits; 1238 >> 4 is 77, 'M', and 4 bits stay for
        // the next byte.
        accumulator = (accumulator << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((accumulator >> bits) & 0xFF);
        }
    }
    return true;
}

}  // namespace html
