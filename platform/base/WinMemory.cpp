#include "base/WinMemory.h"

#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

struct Blocks {
    std::mutex mutex;
    std::map<HGLOBAL, std::unique_ptr<std::vector<std::byte>>> live;
};

// The blocks last as long as the process: a holder of blocks that is itself a static (a display's
// clipboard) may free them at exit, after a static of this file would have gone.
Blocks& TheBlocks()
{
    static auto* blocks = new Blocks;
    return *blocks;
}

std::vector<std::byte>* Find(HGLOBAL memory)
{
    auto& live = TheBlocks().live;
    auto it = live.find(memory);
    return it != live.end() ? it->second.get() : nullptr;
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT, std::size_t bytes)
{
    try {
        auto block = std::make_unique<std::vector<std::byte>>(bytes);
        HGLOBAL handle = block.get();
        std::lock_guard lock(TheBlocks().mutex);
        TheBlocks().live.emplace(handle, std::move(block));
        return handle;
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
}

LPVOID WINAPI GlobalLock(HGLOBAL memory)
{
    std::lock_guard lock(TheBlocks().mutex);
    std::vector<std::byte>* block = Find(memory);
    return block != nullptr ? block->data() : nullptr;
}

BOOL WINAPI GlobalUnlock(HGLOBAL)
{
    return FALSE;
}

std::size_t WINAPI GlobalSize(HGLOBAL memory)
{
    std::lock_guard lock(TheBlocks().mutex);
    std::vector<std::byte>* block = Find(memory);
    return block != nullptr ? block->size() : 0;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL memory)
{
    std::lock_guard lock(TheBlocks().mutex);
    return TheBlocks().live.erase(memory) != 0 ? nullptr : memory;
}
