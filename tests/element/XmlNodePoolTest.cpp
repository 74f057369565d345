#include "element/XmlNodePool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Wide {
    std::uint64_t first;
    std::uint64_t second;
};

}  // namespace

// Requests of mixed sizes and alignments, small and larger than a block, across many blocks: each
// is aligned for its type, and none overlaps another (each keeps the pattern written into it).
TEST(XmlNodePool, HandsOutAlignedRoomThatNothingElseOverwrites)
{
    XmlNodePool pool;
    struct Handed {
        unsigned char* bytes;
        std::size_t size;
    };
    std::vector<Handed> handed;
    for (std::size_t i = 0; i < 20000; ++i) {
        const std::size_t count = i % 7 == 0 ? 5000 : 1 + i % 5;
        void* memory = nullptr;
        std::size_t size = 0;
        if (i % 2 == 0) {
            memory = pool.Allocate<char16_t>(count);
            size = count * sizeof(char16_t);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignof(char16_t), 0u);
        } else {
            memory = pool.Allocate<Wide>(count);
            size = count * sizeof(Wide);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignof(Wide), 0u);
        }
        std::memset(memory, static_cast<int>(i % 251), size);
        handed.push_back({static_cast<unsigned char*>(memory), size});
    }
    for (std::size_t i = 0; i < handed.size(); ++i) {
        const Handed& h = handed[i];
        const std::vector<unsigned char> expected(h.size, static_cast<unsigned char>(i % 251));
        ASSERT_EQ(std::memcmp(h.bytes, expected.data(), h.size), 0) << "request " << i;
    }
    pool.Release();
    EXPECT_NE(pool.Allocate<Wide>(1), nullptr);
}
