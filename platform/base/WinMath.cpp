/*
 * Multiplies in 64 bits, divides the magnitudes and puts the sign back at the end.
 */
#include "base/WinMath.h"

#include <cstdint>
#include <limits>

int WINAPI MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::uint64_t magnitude = product < 0 ? 0 - static_cast<std::uint64_t>(product)
                                                : static_cast<std::uint64_t>(product);
    const std::uint64_t divisor = c < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(c))
                                        : static_cast<std::uint64_t>(c);
    // Half the divisor rounds halves up in magnitude: 7 * 1 / 2 is (7 + 1) / 2 = 4, and -7 gives
    // -4.
    const std::uint64_t rounded = (magnitude + divisor / 2) / divisor;
    // A negative result may reach 2^31, one more than a positive one.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : std::numeric_limits<int>::max();
    if (rounded > limit)
        return -1;
    return negative ? static_cast<int>(0 - static_cast<std::int64_t>(rounded)) : static_cast<int>(rounded);
}
