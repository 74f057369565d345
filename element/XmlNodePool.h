// Memory for one site-structure document: its elements, their attribute lists and the tag texts
// it had to copy. Blocks are handed out front to back and given back all at once, so a tree of
// any size is freed in a few calls; nothing is shared between documents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class XmlNodePool {
public:
    enum Owner { ownedByDocument, ownedByElement };

    explicit XmlNodePool(Owner owner = ownedByDocument) : m_owner(owner) {}
    ~XmlNodePool();
    XmlNodePool(const XmlNodePool&) = delete;
    XmlNodePool& operator=(const XmlNodePool&) = delete;

    // Uninitialised room for count objects of type T; the class library's memory exception
    // when there is none.
    template <class T>
    T* Allocate(std::size_t count)
    {
        // The usual case, a small request that the current block has room for, without a call.
        const std::size_t padding = -reinterpret_cast<std::uintptr_t>(m_next) & (alignof(T) - 1);
        if (count != 0 && count <= smallCount &&
            padding + count * sizeof(T) <= static_cast<std::size_t>(m_end - m_next)) {
            T* result = reinterpret_cast<T*>(m_next + padding);
            m_next += padding + count * sizeof(T);
            return result;
        }
        return static_cast<T*>(AllocateBytes(count, sizeof(T), alignof(T)));
    }
    // A copy of the text that stays until Release.
    std::u16string_view Copy(std::u16string_view text);
    // Gives every block back; everything handed out before is gone.
    void Release();
    // The pool of an element that belongs to no document, which the element deletes.
    bool OwnedByElement() const { return m_owner == ownedByElement; }

private:
    struct Block {
        Block* previous;
        std::size_t bytes;
    };
    static constexpr std::size_t smallCount = 1024;  // count * sizeof(T) cannot overflow
    void* AllocateBytes(std::size_t count, std::size_t size, std::size_t alignment);
    void AddBlock(std::size_t minimumBytes);

    Block* m_last = nullptr;
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::size_t m_blockBytes = 0;  // size of the last block that followed the growth rule
    Owner m_owner;
};
