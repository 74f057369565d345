// The panel list: panels held by value, each archived through its own record.
#pragma once

#include "base/CArray.h"
#include "element/CProduct.h"

using CProductArray = CArray<CProduct, CProduct&>;

// Exchanges the panels of two lists without copying any of them.
void SwapPanels(CProductArray& a, CProductArray& b) noexcept;
