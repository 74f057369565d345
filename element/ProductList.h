// The panel list: panels held by value, each archived through its own record.
#pragma once

#include "base/CArray.h"
#include "element/CProduct.h"

using CProductArray = CArray<CProduct, CProduct&>;

// Each panel writes or reads its panel record; a panel's bytes are not its record.
template<>
void AFXAPI SerializeElements<CProduct>(CArchive& ar, CProduct* pElements, INT_PTR nCount);

// Fewest bytes of a panel record, so that a count larger than the data can hold is refused.
template<>
ULONGLONG AFXAPI SerializedElementMinBytes<CProduct>();

// Exchanges the panels of two lists without copying any of them.
void SwapPanels(CProductArray& a, CProductArray& b) noexcept;
