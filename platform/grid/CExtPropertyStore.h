// The root of a property tree, which the grid's store bar lists by name. Deleting the store
// (delete or Delete) deletes its categories and values.
#pragma once

#include "grid/CExtPropertyItem.h"

class CExtPropertyStore : public CExtPropertyItem {
    DECLARE_DYNAMIC(CExtPropertyStore)

public:
    explicit CExtPropertyStore(LPCWSTR strName = nullptr) : CExtPropertyItem(strName) {}

    // The first item named strName whose parent is named strParentName (exact comparison;
    // an empty parent name stands for the store itself), depth first in child order; null
    // when there is none.
    CExtPropertyItem* FindItem(LPCWSTR strParentName, LPCWSTR strName) const;
};
