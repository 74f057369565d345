#include "element/ProductList.h"

#include <utility>

namespace {

// Version, eight strings of at least one length byte, two colours, a 16-bit feature count.
constexpr ULONGLONG minimumPanelRecordBytes = 4 + 8 * 1 + 2 * 4 + 2;

// Reaches the storage of a panel list, which the array template keeps protected.
struct PanelStorage : CProductArray {
    static void Swap(CProductArray& a, CProductArray& b) noexcept
    {
        std::swap(a.*&PanelStorage::m_pData, b.*&PanelStorage::m_pData);
        std::swap(a.*&PanelStorage::m_nSize, b.*&PanelStorage::m_nSize);
        std::swap(a.*&PanelStorage::m_nMaxSize, b.*&PanelStorage::m_nMaxSize);
        std::swap(a.*&PanelStorage::m_nGrowBy, b.*&PanelStorage::m_nGrowBy);
    }
};

}  // namespace

template <>
void AFXAPI SerializeElements<CProduct>(CArchive& ar, CProduct* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        pElements[i].Serialize(ar);
    }
}

template <>
ULONGLONG AFXAPI SerializedElementMinBytes<CProduct>()
{
    return minimumPanelRecordBytes;
}

void SwapPanels(CProductArray& a, CProductArray& b) noexcept
{
    PanelStorage::Swap(a, b);
}
