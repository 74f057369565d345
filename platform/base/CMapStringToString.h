// Hash map from string keys (compared exactly) to string values, walked with POSITION
// values in bucket order.
#pragma once

#include "base/CObject.h"
#include "base/CString.h"

#include <vector>

class CMapStringToString : public CObject {
    DECLARE_DYNAMIC(CMapStringToString)
public:
    // nBlockSize is accepted for compatibility; entries are allocated one by one.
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
    struct CAssoc;
    static UINT HashKey(LPCWSTR key);
    CAssoc* Find(LPCWSTR key, UINT& nHash) const;
    CAssoc* FirstFrom(std::size_t nBucket) const;
    void Rehash(std::size_t nBuckets);

    std::vector<CAssoc*> m_buckets;
    INT_PTR m_nCount = 0;
};
