#include "grid/GridRowList.h"

namespace {

bool SortsByName(const CExtPropertyItem& item, const GridRowOptions& options)
{
    return item.IsValue() ? options.bSortValues : options.bSortCategories;
}

// The children in the order the view shows them: each one in store order is inserted before
// the first sibling of its own kind whose name compares greater, when its kind is sorted,
// else at the end.
std::vector<CExtPropertyItem*> ShownOrder(const CExtPropertyItem& parent, const GridRowOptions& options)
{
    std::vector<CExtPropertyItem*> order;
    for (int i = 0; i < parent.GetChildCount(); ++i) {
        CExtPropertyItem* pChild = parent.GetChildAt(i);
        auto position = order.end();
        if (SortsByName(*pChild, options)) {
            for (auto it = order.begin(); it != order.end(); ++it) {
                if ((*it)->IsValue() == pChild->IsValue() && (*it)->GetName().Compare(pChild->GetName()) > 0) {
                    position = it;
                    break;
                }
            }
        }
        order.insert(position, pChild);
    }
    return order;
}

void AppendRows(const CExtPropertyItem& parent, int nDepth, const GridRowOptions& options,
                const std::set<const CExtPropertyItem*>& folded, std::vector<GridRow>& rows)
{
    for (CExtPropertyItem* pChild : ShownOrder(parent, options)) {
        rows.push_back({pChild, nDepth});
        if (folded.count(pChild) == 0) {
            AppendRows(*pChild, nDepth + 1, options, folded, rows);
        }
    }
}

}  // namespace

std::vector<GridRow> BuildGridRows(const CExtPropertyItem* pStore, const GridRowOptions& options,
                                   const std::set<const CExtPropertyItem*>& folded)
{
    std::vector<GridRow> rows;
    if (pStore != nullptr) {
        AppendRows(*pStore, 0, options, folded, rows);
    }
    return rows;
}
