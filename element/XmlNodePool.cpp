/*
 * Serves allocations by advancing m_next through the newest block of a linked chain, each block
 * starting with a Block header. AllocateBytes is the slow path of Allocate and calls AddBlock when
 * room runs out; whatever was left in the previous block stays unused. Release frees the chain
 * without running destructors for the objects in it, and the pool can then be used again.
 */
#include "element/XmlNodePool.h"

#include "base/CMemoryException.h"
#include "base/LargeBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Blocks start small, for the usual site of a few pages, and double up to the size of a large
// block, whose unused tail is negligible against a large tree.
constexpr std::size_t firstBlockBytes = 4096;
constexpr std::size_t largestBlockBytes = largeBlockMinimum;

void* NewBlock(std::size_t bytes)
{
    return bytes >= largeBlockMinimum ? AllocateLargeBlock(bytes) : ::operator new(bytes);
}

// The size must be the one given to NewBlock, since it alone selects the matching way to free.
void DeleteBlock(void* block, std::size_t bytes)
{
    if (bytes >= largeBlockMinimum) {
        FreeLargeBlock(block, bytes);
    } else {
        ::operator delete(block);
    }
}

}  // namespace

XmlNodePool::~XmlNodePool()
{
    Release();
}

void XmlNodePool::Release()
{
    while (m_last != nullptr) {
        Block* block = m_last;
        // The link lies inside the block, so it is read before the block is freed.
        m_last = block->previous;
        DeleteBlock(block, block->bytes);
    }
    m_next = m_end = nullptr;
    m_blockBytes = 0;
}

void XmlNodePool::AddBlock(std::size_t minimumBytes)
{
    const std::size_t grown = m_blockBytes == 0 ? firstBlockBytes : std::min(m_blockBytes * 2, largestBlockBytes);
    std::size_t bytes = grown;
    if (minimumBytes + sizeof(Block) > grown) {
        // m_blockBytes stays as it was, so one large request doesn't speed up the growth: after a
        // first request of 10000 bytes the next ordinary block still has 4096.
        bytes = minimumBytes + sizeof(Block);  // a large request gets a block of its own size
    } else {
        m_blockBytes = grown;
    }
    void* memory = nullptr;
    try {
        memory = NewBlock(bytes);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    auto* block = static_cast<Block*>(memory);
    block->previous = m_last;
    block->bytes = bytes;
    m_last = block;
    m_next = static_cast<char*>(memory) + sizeof(Block);
    m_end = static_cast<char*>(memory) + bytes;
}

void* XmlNodePool::AllocateBytes(std::size_t count, std::size_t size, std::size_t alignment)
{
    // Dividing avoids forming a product that could wrap round; size comes from sizeof and is never
    // zero.
    if (count > (std::numeric_limits<std::size_t>::max() - alignof(std::max_align_t)) / size) {
        AfxThrowMemoryException();
    }
    const std::size_t bytes = count * size;
    // Alignments are powers of two.
    const auto padding = [&] {
        // With an address ending in 6 and alignment 8 this gives 2. It is a lambda because
        // AddBlock moves m_next and the padding must then be worked out again.
        return static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(m_next) & (alignment - 1));
    };
    if (m_next == nullptr || static_cast<std::size_t>(m_end - m_next) < padding() + bytes) {
        // The extra alignment bytes cover the largest padding the new block can need.
        AddBlock(bytes + alignment);
    }
    char* result = m_next + padding();
    m_next = result + bytes;
    return result;
}

std::u16string_view XmlNodePool::Copy(std::u16string_view text)
{
    if (text.empty()) {
        return {};
    }
    char16_t* copy = Allocate<char16_t>(text.size());
    std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
    return {copy, text.size()};
}
