/*
 * Keeps one global memory block per format and owns it until the block is replaced or Drop frees
 * them all; Get hands out the held block itself, not a copy.
 */
#include "win/core/ClipboardStore.h"

#include "base/WinMemory.h"

namespace winsys {

ClipboardStore::~ClipboardStore()
{
    Drop();
}

void ClipboardStore::Empty(HWND owner)
{
    Drop();
    m_owner = owner;
}

void ClipboardStore::Set(UINT format, HANDLE data)
{
    auto [it, added] = m_data.try_emplace(format, data);
    // Setting the same handle again must not free it, as the map still holds it.
    if (!added && it->second != data) {
        GlobalFree(it->second);
        it->second = data;
    }
}

HANDLE ClipboardStore::Get(UINT format)
{
    return Held(format);
}

bool ClipboardStore::Has(UINT format)
{
    return m_data.count(format) != 0;
}

HWND ClipboardStore::Owner() const
{
    return m_owner;
}

HANDLE ClipboardStore::Held(UINT format) const
{
    auto it = m_data.find(format);
    return it != m_data.end() ? it->second : nullptr;
}

void ClipboardStore::Drop()
{
    for (auto& [format, block] : m_data) {
        GlobalFree(block);
    }
    m_data.clear();
    m_owner = nullptr;
}

}  // namespace winsys
