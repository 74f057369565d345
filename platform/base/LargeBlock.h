// Memory blocks of megabytes straight from the system, in huge pages where the system has them:
// filling such a block then costs one page fault per 2 MiB rather than one per 4 KiB, which is
// most of the time spent on a fresh buffer of that size.
#pragma once

#include <cstddef>
#include <limits>
#include <new>

// Requests of at least this many bytes are worth a block of their own.
inline constexpr std::size_t largeBlockMinimum = std::size_t{2} << 20;

// A block of at least the given size, aligned to 2 MiB; std::bad_alloc when there is none.
void* AllocateLargeBlock(std::size_t bytes);
// Gives the block, with the size it was asked for, back to the system at once: a module in the
// host's process keeps no memory it no longer uses.
void FreeLargeBlock(void* block, std::size_t bytes);
// The bytes of large blocks in use now (kept ones not counted), for measuring memory use.
std::size_t LargeBlockBytes();

// The standard allocator for small requests, large blocks for large ones.
template <class T>
struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept  // NOLINT: rebinding converts
    {}

    T* allocate(std::size_t count)
    {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        const std::size_t bytes = count * sizeof(T);
        return static_cast<T*>(bytes >= largeBlockMinimum ? AllocateLargeBlock(bytes) : ::operator new(bytes));
    }
    void deallocate(T* memory, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= largeBlockMinimum)
            FreeLargeBlock(memory, bytes);
        else
            ::operator delete(memory);
    }

    template <class U>
    friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator<U>&) noexcept
    {
        return true;
    }
};
