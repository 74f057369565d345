// Growable array of elements held by value, growing by the class library's rule.
#pragma once

#include "base/CArchive.h"
#include "base/CInvalidArgException.h"
#include "base/CMemoryException.h"
#include "base/CObject.h"
#include "base/CString.h"
#include "base/LargeBlock.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// Writes or reads the records of count elements. The generic form copies their bytes; a
// type whose bytes are not its record supplies an explicit specialization, and without
// one such a type raises badClass instead of writing or reading pointers.
template <class TYPE>
void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if constexpr (!std::is_trivially_copyable_v<TYPE>) {
        if (nCount > 0)
            AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    } else {
        constexpr ULONGLONG kChunk = 0x40000000;
        auto* bytes = reinterpret_cast<BYTE*>(pElements);
        for (auto left = static_cast<ULONGLONG>(nCount) * sizeof(TYPE); left > 0;) {
            const auto chunk = static_cast<UINT>(std::min(left, kChunk));
            if (ar.IsStoring())
                ar.Write(bytes, chunk);
            else
                ar.EnsureRead(bytes, chunk);
            bytes += chunk;
            left -= chunk;
        }
    }
}

// Fewest archive bytes that one element's record takes; loading refuses element counts
// that the remaining data could not hold. Specialize together with SerializeElements.
template <class TYPE>
ULONGLONG AFXAPI SerializedElementMinBytes()
{
    return sizeof(TYPE);
}

template <>
inline void AFXAPI SerializeElements<CString>(CArchive& ar, CString* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            ar << pElements[i];
        else
            ar >> pElements[i];
    }
}

// The shortest string record is an empty 8-bit string: one length byte.
template <>
inline ULONGLONG AFXAPI SerializedElementMinBytes<CString>()
{
    return 1;
}

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    ~CArray() override { RemoveAll(); }
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // New elements are value-initialized, dropped ones destroyed; size 0 frees the
    // storage. nGrowBy -1 keeps the current step.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    // Shrinks the storage to the size.
    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    // Element access; an index outside [0, size) raises the invalid-argument exception.
    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[CheckedIndex(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[CheckedIndex(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[CheckedIndex(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    // Sets the element, first growing the array to hold nIndex.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    // Index of the new element.
    INT_PTR Add(ARG_TYPE newElement);
    // Appends a copy of another array; index of its first element here.
    INT_PTR Append(const CArray& src);
    // Makes this array a copy of src.
    void Copy(const CArray& src);
    // nCount copies of newElement at nIndex; an index past the end grows the array.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

    // The element count, then each element's record (SerializeElements).
    void Serialize(CArchive& ar) override;

protected:
    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;  // capacity
    INT_PTR m_nGrowBy = 0;   // 0: grow by size / 8, at least 4, at most 1024

private:
    // Arrays of megabytes, such as a large record's elements, take large blocks.
    using Allocator = LargeBlockAllocator<TYPE>;
    static constexpr INT_PTR kMaxElements = std::numeric_limits<INT_PTR>::max() / static_cast<INT_PTR>(sizeof(TYPE));

    INT_PTR CheckedIndex(INT_PTR nIndex) const;
    INT_PTR GrownCapacity(INT_PTR nNewSize) const;
    void Reallocate(INT_PTR nNewMax);
    void FreeStorage();
    static TYPE* Allocate(INT_PTR nCount);
    static void Construct(TYPE* p, INT_PTR nCount);
    static void Destroy(TYPE* p, INT_PTR nCount);
    static void Relocate(TYPE* dst, TYPE* src, INT_PTR nCount);
};

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::CheckedIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nSize)
        AfxThrowInvalidArgException();
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
TYPE* CArray<TYPE, ARG_TYPE>::Allocate(INT_PTR nCount)
{
    try {
        return Allocator().allocate(static_cast<std::size_t>(nCount));
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Construct(TYPE* p, INT_PTR nCount)
{
    INT_PTR done = 0;
    try {
        for (; done < nCount; ++done)
            ::new (static_cast<void*>(p + done)) TYPE();
    } catch (...) {
        Destroy(p, done);
        throw;
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Destroy(TYPE* p, INT_PTR nCount)
{
    std::destroy_n(p, nCount);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Relocate(TYPE* dst, TYPE* src, INT_PTR nCount)
{
    INT_PTR done = 0;
    try {
        for (; done < nCount; ++done) {
            if constexpr (std::is_move_constructible_v<TYPE>) {
                ::new (static_cast<void*>(dst + done)) TYPE(std::move(src[done]));
            } else {
                ::new (static_cast<void*>(dst + done)) TYPE();
                dst[done] = std::move(src[done]);
            }
        }
    } catch (...) {
        // A copy that runs out of memory: the source keeps every element.
        Destroy(dst, done);
        throw;
    }
    Destroy(src, nCount);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeStorage()
{
    Destroy(m_pData, m_nSize);
    if (m_pData != nullptr)
        Allocator().deallocate(m_pData, static_cast<std::size_t>(m_nMaxSize));
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax)
{
    TYPE* data = Allocate(nNewMax);
    try {
        Relocate(data, m_pData, m_nSize);
    } catch (...) {
        Allocator().deallocate(data, static_cast<std::size_t>(nNewMax));
        throw;
    }
    Allocator().deallocate(m_pData, static_cast<std::size_t>(m_nMaxSize));
    m_pData = data;
    m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::GrownCapacity(INT_PTR nNewSize) const
{
    INT_PTR step = m_nGrowBy;
    if (step == 0)
        step = std::clamp<INT_PTR>(m_nSize / 8, 4, 1024);
    const INT_PTR stepped = step > kMaxElements - m_nMaxSize ? kMaxElements : m_nMaxSize + step;
    return std::max(nNewSize, stepped);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0 || nNewSize > kMaxElements)
        AfxThrowInvalidArgException();
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    if (nNewSize == 0) {
        FreeStorage();
        return;
    }
    if (m_pData == nullptr) {
        const INT_PTR capacity = std::min(std::max(nNewSize, m_nGrowBy), kMaxElements);
        m_pData = Allocate(capacity);
        m_nMaxSize = capacity;
    } else if (nNewSize > m_nMaxSize) {
        Reallocate(GrownCapacity(nNewSize));
    }
    if (nNewSize > m_nSize)
        Construct(m_pData + m_nSize, nNewSize - m_nSize);
    else
        Destroy(m_pData + nNewSize, m_nSize - nNewSize);
    m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    if (m_nSize == 0)
        FreeStorage();
    else
        Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0 || nIndex >= kMaxElements)
        AfxThrowInvalidArgException();
    if (nIndex >= m_nMaxSize) {
        // newElement may live in the storage that growing moves.
        TYPE value;
        value = newElement;
        SetSize(nIndex + 1, -1);
        m_pData[nIndex] = std::move(value);
        return;
    }
    if (nIndex >= m_nSize)
        SetSize(nIndex + 1, -1);
    m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    const INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    if (this == &src)
        AfxThrowInvalidArgException();
    const INT_PTR nOldSize = m_nSize;
    if (src.m_nSize > kMaxElements - nOldSize)
        AfxThrowInvalidArgException();
    SetSize(nOldSize + src.m_nSize, -1);
    std::copy_n(src.m_pData, src.m_nSize, m_pData + nOldSize);
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this == &src)
        return;
    SetSize(src.m_nSize, -1);
    std::copy_n(src.m_pData, src.m_nSize, m_pData);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0)
        AfxThrowInvalidArgException();
    // newElement may be one of the elements that move.
    TYPE value;
    value = newElement;
    const INT_PTR nOldSize = m_nSize;
    const INT_PTR nFrom = std::max(nIndex, nOldSize);
    if (nCount > kMaxElements - nFrom)
        AfxThrowInvalidArgException();
    SetSize(nFrom + nCount, -1);
    if (nIndex < nOldSize)
        std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
    std::fill_n(m_pData + nIndex, nCount, value);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 0 || nIndex > m_nSize || nCount > m_nSize - nIndex)
        AfxThrowInvalidArgException();
    std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
    Destroy(m_pData + m_nSize - nCount, nCount);
    m_nSize -= nCount;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
    } else {
        const DWORD_PTR nCount = ar.ReadCount();
        ar.CheckCount(nCount, SerializedElementMinBytes<TYPE>());
        if (nCount > static_cast<DWORD_PTR>(kMaxElements))
            AfxThrowInvalidArgException();
        SetSize(static_cast<INT_PTR>(nCount), -1);
    }
    SerializeElements<TYPE>(ar, m_pData, m_nSize);
}
