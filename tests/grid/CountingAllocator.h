// An IMalloc that counts its blocks and references, so that tests see where a cell's memory
// came from and that every block and reference is given back.
#pragma once

#include "com/ComTypes.h"

#include <cstdlib>
#include <set>

// Passes requests on to malloc and free and keeps the pointers still in use in a set, from which
// DidAlloc and LiveBlocks answer. Free takes a block out of the set but leaves the running total
// of allocations as it is. AddRef and Release only move a counter that starts at zero, and
// reaching zero deletes nothing. A test can therefore keep the object on its stack, where it must
// outlive each cell that holds its memory.
class CountingAllocator : public IMalloc {
public:
    CountingAllocator() = default;
    CountingAllocator(const CountingAllocator&) = delete;
    CountingAllocator& operator=(const CountingAllocator&) = delete;
    virtual ~CountingAllocator() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppvObject) override
    {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_references); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--m_references); }
    void* STDMETHODCALLTYPE Alloc(std::size_t cb) override
    {
        void* pBlock = std::malloc(cb);
        m_blocks.insert(pBlock);
        ++m_allocations;
        return pBlock;
    }
    // Resizing is not supported: the result is null and the old block stays valid and counted.
    void* STDMETHODCALLTYPE Realloc(void*, std::size_t) override { return nullptr; }
    void STDMETHODCALLTYPE Free(void* pv) override
    {
        m_blocks.erase(pv);
        std::free(pv);
    }
    std::size_t STDMETHODCALLTYPE GetSize(void*) override { return static_cast<std::size_t>(-1); }
    int STDMETHODCALLTYPE DidAlloc(void* pv) override { return m_blocks.count(pv) != 0 ? 1 : 0; }
    void STDMETHODCALLTYPE HeapMinimize() override {}

    int LiveBlocks() const { return static_cast<int>(m_blocks.size()); }
    int Allocations() const { return m_allocations; }
    int References() const { return m_references; }

private:
    std::set<void*> m_blocks;
    int m_allocations = 0;
    int m_references = 0;
};
