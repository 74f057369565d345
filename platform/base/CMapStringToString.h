// Hash map from string keys (compared exactly) to string values, walked with POSITION
// values in bucket order. A small map keeps its entries in one chain and allocates no
// table; its first entries live in the map itself, further ones come from blocks that grow
// up to the block size.
#pragma once

#include "base/CObject.h"
#include "base/CString.h"

#include <cstddef>
#include <string_view>

class CMapStringToString : public CObject {
    DECLARE_DYNAMIC(CMapStringToString)
public:
    // nBlockSize: the most entries the map allocates at a time.
    explicit CMapStringToString(INT_PTR nBlockSize = 10);
    ~CMapStringToString() override;
    CMapStringToString(const CMapStringToString&) = delete;
    CMapStringToString& operator=(const CMapStringToString&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // TRUE and the value when the key is present.
    BOOL Lookup(LPCWSTR key, CString& rValue) const;
    // The value under key, added empty when missing.
    CString& operator[](LPCWSTR key);
    void SetAt(LPCWSTR key, LPCWSTR newValue);
    BOOL RemoveKey(LPCWSTR key);
    void RemoveAll();

    // Null when the map is empty.
    POSITION GetStartPosition() const;
    // Key and value at rNextPosition, which moves on (null after the last entry).
    void GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const;

private:
    struct CAssoc : __POSITION {
        CAssoc* pNext = nullptr;
        CString key;
        CString value;
    };
    struct CBlock;
    static constexpr int kInlineEntries = 2;

    static UINT HashKey(LPCWSTR key);
    CAssoc*& Bucket(LPCWSTR key) const;
    CAssoc* Find(LPCWSTR key) const;
    // The same with the key's length already measured.
    CAssoc* Find(LPCWSTR key, std::u16string_view keyView) const;
    CAssoc* FirstFrom(std::size_t nBucket) const;
    void Rehash(std::size_t nBuckets);
    void GrowTable();
    CAssoc* NewAssoc();
    void FreeAssoc(CAssoc* assoc);
    void PushFree(CAssoc* assoc);
    void AddBlock();
    void ResetInlineEntries();
    // Frees the blocks and the table; the members are left for RemoveAll to reset.
    void FreeStorage();

    CAssoc** m_pBuckets = &m_pSmallChain;  // the chain alone, or a table of m_nBuckets chains
    CAssoc* m_pSmallChain = nullptr;
    CAssoc* m_pFreeList = nullptr;  // unused entries, inline or from the blocks
    CBlock* m_pBlocks = nullptr;
    INT_PTR m_nCount = 0;
    UINT m_nBuckets = 1;
    int m_nBlockSize;
    CAssoc m_inlineEntries[kInlineEntries];
};
