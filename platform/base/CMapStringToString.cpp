#include "base/CMapStringToString.h"

#include "base/CInvalidArgException.h"
#include "base/CMemoryException.h"

#include <new>
#include <string_view>

IMPLEMENT_DYNAMIC(CMapStringToString, CObject)

namespace {
constexpr std::size_t kInitialBuckets = 17;

std::u16string_view KeyView(LPCWSTR key)
{
    return key != nullptr ? std::u16string_view(key) : std::u16string_view();
}
}  // namespace

struct CMapStringToString::CAssoc : __POSITION {
    CAssoc* pNext = nullptr;
    UINT nHash = 0;
    CString key;
    CString value;
};

CMapStringToString::CMapStringToString(INT_PTR) {}

CMapStringToString::~CMapStringToString()
{
    RemoveAll();
}

UINT CMapStringToString::HashKey(LPCWSTR key)
{
    UINT hash = 0;
    for (const WCHAR* p = key; p != nullptr && *p != 0; ++p)
        hash = (hash << 5) + hash + *p;
    return hash;
}

CMapStringToString::CAssoc* CMapStringToString::Find(LPCWSTR key, UINT& nHash) const
{
    nHash = HashKey(key);
    if (m_buckets.empty())
        return nullptr;
    for (CAssoc* assoc = m_buckets[nHash % m_buckets.size()]; assoc != nullptr; assoc = assoc->pNext) {
        if (assoc->nHash == nHash && assoc->key.View() == KeyView(key))
            return assoc;
    }
    return nullptr;
}

void CMapStringToString::Rehash(std::size_t nBuckets)
{
    std::vector<CAssoc*> buckets(nBuckets, nullptr);
    for (CAssoc* head : m_buckets) {
        while (head != nullptr) {
            CAssoc* next = head->pNext;
            CAssoc*& slot = buckets[head->nHash % nBuckets];
            head->pNext = slot;
            slot = head;
            head = next;
        }
    }
    m_buckets.swap(buckets);
}

BOOL CMapStringToString::Lookup(LPCWSTR key, CString& rValue) const
{
    UINT nHash = 0;
    const CAssoc* assoc = Find(key, nHash);
    if (assoc == nullptr)
        return FALSE;
    rValue = assoc->value;
    return TRUE;
}

CString& CMapStringToString::operator[](LPCWSTR key)
{
    UINT nHash = 0;
    if (CAssoc* assoc = Find(key, nHash))
        return assoc->value;
    try {
        // Keep chains short: grow once there are twice as many entries as buckets.
        if (m_buckets.empty())
            Rehash(kInitialBuckets);
        else if (static_cast<std::size_t>(m_nCount) >= 2 * m_buckets.size())
            Rehash(2 * m_buckets.size() + 1);
        auto* assoc = new CAssoc;
        assoc->nHash = nHash;
        assoc->key = key;
        CAssoc*& slot = m_buckets[nHash % m_buckets.size()];
        assoc->pNext = slot;
        slot = assoc;
        ++m_nCount;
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
    if (m_buckets.empty())
        return FALSE;
    const UINT nHash = HashKey(key);
    for (CAssoc** link = &m_buckets[nHash % m_buckets.size()]; *link != nullptr; link = &(*link)->pNext) {
        CAssoc* assoc = *link;
        if (assoc->nHash == nHash && assoc->key.View() == KeyView(key)) {
            *link = assoc->pNext;
            delete assoc;
            --m_nCount;
            return TRUE;
        }
    }
    return FALSE;
}

void CMapStringToString::RemoveAll()
{
    for (CAssoc* head : m_buckets) {
        while (head != nullptr) {
            CAssoc* next = head->pNext;
            delete head;
            head = next;
        }
    }
    m_buckets.clear();
    m_nCount = 0;
}

CMapStringToString::CAssoc* CMapStringToString::FirstFrom(std::size_t nBucket) const
{
    for (; nBucket < m_buckets.size(); ++nBucket) {
        if (m_buckets[nBucket] != nullptr)
            return m_buckets[nBucket];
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
    rNextPosition = assoc->pNext != nullptr ? assoc->pNext : FirstFrom(assoc->nHash % m_buckets.size() + 1);
}
