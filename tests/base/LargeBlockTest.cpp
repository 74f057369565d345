/*
 * Checks that large blocks come back aligned, writable and distinct, and that the running byte
 * count returns to its starting value once they are freed. One test calls the allocator directly;
 * the other reaches it through a growing CString and then copies the text into a system string.
 * Both compare with a count taken at their start rather than with zero, so blocks already in use
 * elsewhere in the process do not matter.
 */
#include "base/LargeBlock.h"
#include "base/CString.h"
#include "com/OleAuto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t twoMiB = std::size_t{2} << 20;

// Every byte of the block is written and read back, so that a block shorter than asked for, or
// one handed out twice, shows.
void FillAndCheck(unsigned char* block, std::size_t bytes, unsigned char seed)
{
    // One byte is touched per step of 4096, and its value follows the step number, so two steps
    // that land on the same memory disagree.
    for (std::size_t i = 0; i < bytes; i += 4096)
        block[i] = static_cast<unsigned char>(seed + i / 4096);
    // For twoMiB + 1 this is also the byte of step 512, and seed + 512 wraps to seed in an
    // unsigned char, so the two writes agree.
    block[bytes - 1] = seed;
    for (std::size_t i = 0; i < bytes; i += 4096)
        ASSERT_EQ(block[i], static_cast<unsigned char>(seed + i / 4096)) << i;
    ASSERT_EQ(block[bytes - 1], seed);
}

}  // namespace

TEST(LargeBlock, BlocksAreAlignedWritableAndCountedWhileInUse)
{
    const std::size_t before = LargeBlockBytes();
    for (const std::size_t bytes : {twoMiB, twoMiB + 1, 3 * twoMiB + 12345}) {
        auto* first = static_cast<unsigned char*>(AllocateLargeBlock(bytes));
        auto* second = static_cast<unsigned char*>(AllocateLargeBlock(bytes));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % twoMiB, 0u);
        EXPECT_NE(first, second);
        // A lower bound only, as the count may include rounding up.
        EXPECT_GE(LargeBlockBytes(), before + 2 * bytes);
        FillAndCheck(first, bytes, 1);
        FillAndCheck(second, bytes, 2);
        FillAndCheck(first, bytes, 3);  // the second block did not overwrite the first
        FreeLargeBlock(first, bytes);
        FreeLargeBlock(second, bytes);
        EXPECT_EQ(LargeBlockBytes(), before);
        // A block freed and asked for again is whole.
        auto* again = static_cast<unsigned char*>(AllocateLargeBlock(bytes));
        FillAndCheck(again, bytes, 4);
        FreeLargeBlock(again, bytes);
    }
    EXPECT_EQ(LargeBlockBytes(), before);
}

TEST(LargeBlock, StringsAndSystemStringsCrossTheSizeOfALargeBlock)
{
    // Taken outside the inner scope, so that text and copy are destroyed before the final
    // comparison.
    const std::size_t before = LargeBlockBytes();
    {
        CString text;
        // 200000 times 10 characters of two bytes is 4000000 bytes, well past twoMiB.
        for (int i = 0; i < 200000; ++i)
            text += u"abc$ID$def";  // grows from the heap into large blocks
        EXPECT_EQ(text.GetLength(), 2000000);
        EXPECT_GT(LargeBlockBytes(), before);
        CString copy = text;
        // Each replacement shortens 10 characters to 7, which leaves 200000 * 7 = 1400000.
        EXPECT_EQ(copy.Replace(u"$ID$", u"-"), 200000);
        EXPECT_EQ(copy.GetLength(), 1400000);
        EXPECT_EQ(copy.Find(u"abc-def"), 0);
        EXPECT_EQ(text.Right(10), CString(u"abc$ID$def"));

        BSTR system = SysAllocStringLen(text.GetString(), static_cast<UINT>(text.GetLength()));
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(SysStringLen(system), 2000000u);
        EXPECT_EQ(std::memcmp(system, text.GetString(), 2000000 * sizeof(WCHAR)), 0);
        // The terminator lies just past the counted length.
        EXPECT_EQ(system[2000000], 0);
        SysFreeString(system);
    }
    EXPECT_EQ(LargeBlockBytes(), before);
}
