#include "base/LargeBlock.h"

#include <atomic>
#include <cstdint>

#include <sys/mman.h>

namespace {

constexpr std::size_t hugePage = std::size_t{2} << 20;
std::atomic<std::size_t> g_largeBlockBytes{0};

std::size_t MappedSize(std::size_t bytes)
{
    return (bytes + hugePage - 1) / hugePage * hugePage;
}

}  // namespace

void* AllocateLargeBlock(std::size_t bytes)
{
    if (bytes > std::numeric_limits<std::size_t>::max() - 2 * hugePage)
        throw std::bad_alloc();
    const std::size_t size = MappedSize(bytes);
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
    munmap(block, size);
}

std::size_t LargeBlockBytes()
{
    return g_largeBlockBytes;
}
