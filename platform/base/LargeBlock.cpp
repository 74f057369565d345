#include "base/LargeBlock.h"

#include <atomic>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace {

constexpr std::size_t hugePage = std::size_t{2} << 20;
// Freed blocks kept for the next request of the same size, most recent last: a document built,
// handed over and freed again and again (every load of a record, every parse of a site) then
// writes into memory that is already mapped instead of having fresh pages zeroed each time.
constexpr std::size_t keptBytesLimit = std::size_t{1} << 30;

std::atomic<std::size_t> g_largeBlockBytes{0};

struct KeptBlocks {
    std::mutex mutex;
    std::vector<std::pair<void*, std::size_t>> blocks;
    std::size_t bytes = 0;
};

KeptBlocks& Kept()
{
    static KeptBlocks kept;
    return kept;
}

std::size_t MappedSize(std::size_t bytes)
{
    return (bytes + hugePage - 1) / hugePage * hugePage;
}

void* TakeKeptBlock(std::size_t size)
{
    KeptBlocks& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    for (auto it = kept.blocks.rbegin(); it != kept.blocks.rend(); ++it) {
        if (it->second == size) {
            void* block = it->first;
            kept.blocks.erase(std::next(it).base());
            kept.bytes -= size;
            return block;
        }
    }
    return nullptr;
}

// Keeps the block, giving the oldest kept ones back to the system beyond the limit; false when
// the block is too large to keep.
bool KeepBlock(void* block, std::size_t size)
{
    if (size > keptBytesLimit)
        return false;
    KeptBlocks& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    while (kept.bytes + size > keptBytesLimit) {
        munmap(kept.blocks.front().first, kept.blocks.front().second);
        kept.bytes -= kept.blocks.front().second;
        kept.blocks.erase(kept.blocks.begin());
    }
    kept.blocks.emplace_back(block, size);
    kept.bytes += size;
    return true;
}

}  // namespace

void* AllocateLargeBlock(std::size_t bytes)
{
    if (bytes > std::numeric_limits<std::size_t>::max() - 2 * hugePage)
        throw std::bad_alloc();
    const std::size_t size = MappedSize(bytes);
    if (void* kept = TakeKeptBlock(size)) {
        g_largeBlockBytes += size;
        return kept;
    }
    // Mapped with a huge page of room to spare, then trimmed to a 2 MiB boundary, so that every
    // page of the block can be a huge one.
    void* mapping = mmap(nullptr, size + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t aligned = (start + hugePage - 1) / hugePage * hugePage;
    if (aligned > start)
        munmap(mapping, aligned - start);
    if (const std::uintptr_t tail = start + size + hugePage - (aligned + size); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* block = reinterpret_cast<void*>(aligned);
    madvise(block, size, MADV_HUGEPAGE);  // a hint: without huge pages the block still works
    g_largeBlockBytes += size;
    return block;
}

void FreeLargeBlock(void* block, std::size_t bytes)
{
    if (block == nullptr)
        return;
    const std::size_t size = MappedSize(bytes);
    g_largeBlockBytes -= size;
    if (!KeepBlock(block, size))
        munmap(block, size);
}

std::size_t LargeBlockBytes()
{
    return g_largeBlockBytes;
}
