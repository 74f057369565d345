/*
 * Keeps string pairs in hash chains whose entries come from a free list, fed first by the entries
 * inside the map and then by heap blocks. Adding goes through operator[], which searches, grows
 * the table if due, takes an entry and links it at the front of its chain. Rehashing relinks
 * entries without moving them, so a reference to a value holds until its entry is removed.
 * Removing the last entry resets the whole map through RemoveAll.
 */
#include "base/CMapStringToString.h"

#include "base/CInvalidArgException.h"
#include "base/CMemoryException.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

IMPLEMENT_DYNAMIC(CMapStringToString, CObject)

namespace {
// Up to this many entries share one chain; beyond it the map hashes into a table.
constexpr INT_PTR kSmallMapLimit = 8;
// Each later step is 2n + 1, so the table goes from 17 to 35 to 71 buckets and the count stays
// odd.
constexpr std::size_t kInitialBuckets = 17;
constexpr INT_PTR kFirstBlockEntries = 2;

// A null key counts as the empty string. HashKey gives 0 for both, so they reach the same entry.
std::u16string_view KeyView(LPCWSTR key)
{
    return key != nullptr ? std::u16string_view(key) : std::u16string_view();
}
}  // namespace

// A header followed in the same allocation by nEntries entries.
struct CMapStringToString::CBlock {
    CBlock* pNext;
    INT_PTR nEntries;

    // The entries begin right behind the header, which requires the size of CBlock to be a
    // multiple of CAssoc's alignment.
    CAssoc* Entries() { return reinterpret_cast<CAssoc*>(this + 1); }
};

CMapStringToString::CMapStringToString(INT_PTR nBlockSize)
    : m_nBlockSize(nBlockSize > 0 && nBlockSize <= INT_MAX ? static_cast<int>(nBlockSize) : 10)
{
    ResetInlineEntries();
}

CMapStringToString::~CMapStringToString()
{
    FreeStorage();
}

// Multiplies by 33 and adds each character, wrapping on overflow. "ab" gives 97 * 33 + 98 = 3299,
// which is bucket 1 of 17.
UINT CMapStringToString::HashKey(LPCWSTR key)
{
    UINT hash = 0;
    for (const WCHAR* p = key; p != nullptr && *p != 0; ++p)
        hash = (hash << 5) + hash + *p;
    return hash;
}

// Returns the chain's head pointer by reference, so callers can link and unlink through it. A
// single chain needs no hash.
CMapStringToString::CAssoc*& CMapStringToString::Bucket(LPCWSTR key) const
{
    return m_pBuckets[m_nBuckets == 1 ? 0 : HashKey(key) % m_nBuckets];
}

CMapStringToString::CAssoc* CMapStringToString::Find(LPCWSTR key) const
{
    return Find(key, KeyView(key));
}

CMapStringToString::CAssoc* CMapStringToString::Find(LPCWSTR key, std::u16string_view keyView) const
{
    for (CAssoc* assoc = Bucket(key); assoc != nullptr; assoc = assoc->pNext) {
        if (assoc->key.View() == keyView)
            return assoc;
    }
    return nullptr;
}

void CMapStringToString::Rehash(std::size_t nBuckets)
{
    // The new table is allocated before any link changes, so a failure here leaves the map as it
    // was.
    auto* buckets = new CAssoc*[nBuckets]();
    for (std::size_t i = 0; i < m_nBuckets; ++i) {
        for (CAssoc* head = m_pBuckets[i]; head != nullptr;) {
            CAssoc* next = head->pNext;
            CAssoc*& slot = buckets[HashKey(head->key) % nBuckets];
            head->pNext = slot;
            slot = head;
            head = next;
        }
    }
    // The small chain is a member of the map; only a table from the heap may be deleted.
    if (m_pBuckets != &m_pSmallChain)
        delete[] m_pBuckets;
    m_pBuckets = buckets;
    m_nBuckets = static_cast<UINT>(nBuckets);
}

// Runs before the new entry is counted: the ninth entry brings the 17 buckets, and the 35th, added
// at a count of 34, brings 35.
void CMapStringToString::GrowTable()
{
    // Keep chains short: grow once there are twice as many entries as buckets.
    if (m_pBuckets == &m_pSmallChain) {
        if (m_nCount >= kSmallMapLimit)
            Rehash(kInitialBuckets);
    } else if (static_cast<std::size_t>(m_nCount) >= 2 * m_nBuckets) {
        Rehash(2 * m_nBuckets + 1);
    }
}

void CMapStringToString::AddBlock()
{
    // Blocks double with the map, from a small first one up to the block size.
    const INT_PTR nEntries = std::min<INT_PTR>(m_nBlockSize, std::max<INT_PTR>(m_nCount, kFirstBlockEntries));
    // When an empty map with block size 10 is filled, the blocks hold 2, 4, 8 and then 10 entries
    // each.
    void* memory = ::operator new(sizeof(CBlock) + static_cast<std::size_t>(nEntries) * sizeof(CAssoc));
    auto* block = new (memory) CBlock{m_pBlocks, nEntries};
    m_pBlocks = block;
    CAssoc* entries = block->Entries();
    // Pushing from the back hands the entries out in address order.
    for (INT_PTR i = nEntries; i-- > 0;)
        PushFree(std::construct_at(entries + i));
}

void CMapStringToString::PushFree(CAssoc* assoc)
{
    assoc->pNext = m_pFreeList;
    m_pFreeList = assoc;
}

// The free list must hold no stale entries at this point, because the inline entries are pushed on
// top of whatever it has.
void CMapStringToString::ResetInlineEntries()
{
    for (int i = kInlineEntries; i-- > 0;) {
        std::destroy_at(&m_inlineEntries[i]);
        PushFree(std::construct_at(&m_inlineEntries[i]));
    }
}

CMapStringToString::CAssoc* CMapStringToString::NewAssoc()
{
    if (m_pFreeList == nullptr)
        AddBlock();
    CAssoc* assoc = m_pFreeList;
    m_pFreeList = assoc->pNext;
    ++m_nCount;
    return assoc;
}

// The entry must already be unlinked from its chain.
void CMapStringToString::FreeAssoc(CAssoc* assoc)
{
    // A fresh entry in its place gives the strings' memory back.
    std::destroy_at(assoc);
    PushFree(std::construct_at(assoc));
    // An emptied map gives up its blocks and table, so the entry just freed may no longer exist
    // after this.
    if (--m_nCount == 0)
        RemoveAll();
}

BOOL CMapStringToString::Lookup(LPCWSTR key, CString& rValue) const
{
    const CAssoc* assoc = Find(key);
    if (assoc == nullptr)
        return FALSE;
    rValue = assoc->value;
    return TRUE;
}

CString& CMapStringToString::operator[](LPCWSTR key)
{
    const std::u16string_view keyView = KeyView(key);
    if (CAssoc* assoc = Find(key, keyView))
        return assoc->value;
    try {
        // The key copy, any larger table and the entry are obtained before the new entry is
        // linked, so running out of memory leaves no half-filled entry in a chain.
        CString keyText(keyView);
        GrowTable();
        CAssoc* assoc = NewAssoc();
        assoc->key = std::move(keyText);
        // The bucket is looked up again because GrowTable may have replaced the table since the
        // search.
        CAssoc*& slot = Bucket(key);
        assoc->pNext = slot;
        slot = assoc;
        return assoc->value;
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

void CMapStringToString::SetAt(LPCWSTR key, LPCWSTR newValue)
{
    (*this)[key] = newValue;
}

BOOL CMapStringToString::RemoveKey(LPCWSTR key)
{
    // The link is the address of the pointer leading to each entry, so the first entry of a chain
    // is unlinked like the others.
    for (CAssoc** link = &Bucket(key); *link != nullptr; link = &(*link)->pNext) {
        CAssoc* assoc = *link;
        if (assoc->key.View() == KeyView(key)) {
            *link = assoc->pNext;
            FreeAssoc(assoc);
            // The loop must end here, as FreeAssoc may have deleted the table that the link points
            // into.
            return TRUE;
        }
    }
    return FALSE;
}

void CMapStringToString::RemoveAll()
{
    FreeStorage();
    m_pBuckets = &m_pSmallChain;
    m_nBuckets = 1;
    m_pSmallChain = nullptr;
    // The free list may still point into the released blocks, so it is cleared before the inline
    // entries are pushed.
    m_pFreeList = nullptr;
    m_nCount = 0;
    ResetInlineEntries();
}

void CMapStringToString::FreeStorage()
{
    while (m_pBlocks != nullptr) {
        CBlock* block = m_pBlocks;
        m_pBlocks = block->pNext;
        // Unused entries are constructed objects too, so the whole block is destroyed without
        // asking which were in use.
        std::destroy_n(block->Entries(), block->nEntries);
        ::operator delete(block);
    }
    if (m_pBuckets != &m_pSmallChain)
        delete[] m_pBuckets;
}

CMapStringToString::CAssoc* CMapStringToString::FirstFrom(std::size_t nBucket) const
{
    for (; nBucket < m_nBuckets; ++nBucket) {
        if (m_pBuckets[nBucket] != nullptr)
            return m_pBuckets[nBucket];
    }
    return nullptr;
}

POSITION CMapStringToString::GetStartPosition() const
{
    return FirstFrom(0);
}

void CMapStringToString::GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const
{
    if (rNextPosition == nullptr)
        AfxThrowInvalidArgException();
    const auto* assoc = static_cast<const CAssoc*>(rNextPosition);
    rKey = assoc->key;
    rValue = assoc->value;
    // At the end of a chain the key's hash tells which bucket to continue from. With a single
    // chain this asks for bucket 1, which is past the end, and the walk ends with null.
    rNextPosition = assoc->pNext != nullptr ? assoc->pNext : FirstFrom(HashKey(assoc->key) % m_nBuckets + 1);
}
