// A category: a named group of values (and of further categories) that the views show as
// a row that folds and unfolds.
#pragma once

#include "grid/CExtPropertyItem.h"

class CExtPropertyCategory : public CExtPropertyItem {
    DECLARE_DYNAMIC(CExtPropertyCategory)

public:
    explicit CExtPropertyCategory(LPCWSTR strName = nullptr) : CExtPropertyItem(strName) {}
};
