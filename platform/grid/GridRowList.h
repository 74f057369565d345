// The rows that a property grid view shows for a store: categories and values in tree order,
// each after its parent, with the view's sorting switches and folded items applied.
#pragma once

#include "grid/CExtPropertyItem.h"

#include <set>
#include <vector>

struct GridRow {
    CExtPropertyItem* pItem;
    int nDepth;  // 0 for the store's own children
};

struct GridRowOptions {
    bool bSortCategories = true;  // categories go before the first category row whose name is greater
    bool bSortValues = true;      // values likewise among the values beside them
};

// The visible rows below pStore (null: none). An item in folded shows its row but not its
// children. Names compare ordinally and with case, so "Zeta", "alpha", "Beta" sort as
// "Beta", "Zeta", "alpha".
std::vector<GridRow> BuildGridRows(const CExtPropertyItem* pStore, const GridRowOptions& options,
                                   const std::set<const CExtPropertyItem*>& folded);
