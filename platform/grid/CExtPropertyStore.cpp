/*
 * Finds an item by its own name and its parent's, walking the tree recursively from the store.
 */
#include "grid/CExtPropertyStore.h"

IMPLEMENT_DYNAMIC(CExtPropertyStore, CExtPropertyItem)

namespace {

CExtPropertyItem* FindBelow(const CExtPropertyItem& parent, const CString& parentName, LPCWSTR strName)
{
    for (int i = 0; i < parent.GetChildCount(); ++i) {
        CExtPropertyItem* pChild = parent.GetChildAt(i);
        // The child is tested before its subtree, so a match here wins over deeper ones; the
        // starting store's own name can match parentName too.
        if (parent.GetName() == parentName && pChild->GetName() == strName) {
            return pChild;
        }
        if (CExtPropertyItem* pFound = FindBelow(*pChild, parentName, strName)) {
            return pFound;
        }
    }
    return nullptr;
}

}  // namespace

CExtPropertyItem* CExtPropertyStore::FindItem(LPCWSTR strParentName, LPCWSTR strName) const
{
    const CString parentName(strParentName);
    if (parentName.IsEmpty()) {
        return FindChild(strName);
    }
    return FindBelow(*this, parentName, strName);
}
