// Searches through UTF-16 text, eight characters at a step where the processor has 128-bit
// vectors: the tags, values and text runs of a large site, and the descriptions of many panels, are
// long enough that one character at a step is most of the time spent reading them.
#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Index of the first character at or after from that is a or b; npos when there is none.
inline std::size_t FindEither(std::u16string_view text, std::size_t from, char16_t a, char16_t b)
{
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(static_cast<short>(a));
    const __m128i second = _mm_set1_epi16(static_cast<short>(b));
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi16(eight, first), _mm_cmpeq_epi16(eight, second));
        // Two mask bits per character.
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(mask)) / 2;
        }
    }
#endif
    for (; i < text.size(); ++i) {
        if (text[i] == a || text[i] == b) {
            return i;
        }
    }
    return std::u16string_view::npos;
}

// Index of the first c at or after from; npos when there is none.
inline std::size_t FindCharacter(std::u16string_view text, std::size_t from, char16_t c)
{
    return FindEither(text, from, c, c);
}
