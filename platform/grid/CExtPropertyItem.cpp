/*
 * Keeps the links of a property tree consistent in both directions: a parent holds its children in
 * an owning vector, and each child points back to its parent. InsertChild and DetachChild change
 * both sides together, and Delete detaches the item before it frees it. The lookups scan the
 * direct children in order.
 */
#include "grid/CExtPropertyItem.h"

#include "base/CInvalidArgException.h"
#include "grid/CExtPropertyCategory.h"
#include "grid/CExtPropertyStore.h"
#include "grid/CExtPropertyValue.h"

IMPLEMENT_DYNAMIC(CExtPropertyItem, CObject)

CExtPropertyItem::CExtPropertyItem(LPCWSTR strName) : m_strName(strName) {}

CExtPropertyItem::~CExtPropertyItem() = default;

void CExtPropertyItem::Delete()
{
    if (m_pParent != nullptr) {
        // The parent's unique_ptr must let go first, or the item would be deleted a second time
        // when the parent is destroyed.
        m_pParent->DetachChild(m_pParent->GetChildIndex(this));
    }
    delete this;
}

bool CExtPropertyItem::IsValue() const
{
    return IsKindOf(RUNTIME_CLASS(CExtPropertyValue)) != FALSE;
}

bool CExtPropertyItem::IsCategory() const
{
    return IsKindOf(RUNTIME_CLASS(CExtPropertyCategory)) != FALSE;
}

CExtPropertyItem* CExtPropertyItem::GetChildAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetChildCount()) {
        return nullptr;
    }
    return m_children[static_cast<std::size_t>(nIndex)].get();
}

int CExtPropertyItem::GetChildIndex(const CExtPropertyItem* pChild) const
{
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == pChild) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

CExtPropertyItem* CExtPropertyItem::FindChild(LPCWSTR strName) const
{
    for (const auto& child : m_children) {
        if (child->GetName().Compare(strName) == 0) {
            return child.get();
        }
    }
    return nullptr;
}

int CExtPropertyItem::InsertChild(CExtPropertyItem* pItem, int nPos)
{
    // A root has no parent, so the parent test alone would let the top of this item's own tree
    // through and close an ownership cycle.
    if (pItem == nullptr || pItem->m_pParent != nullptr || pItem->IsKindOf(RUNTIME_CLASS(CExtPropertyStore)) ||
        IsAncestorOrSelf(pItem)) {
        AfxThrowInvalidArgException();
    }
    // With three children, -1 and 7 both become 3, the end position; 3 itself passes unchanged.
    if (nPos < 0 || nPos > GetChildCount()) {
        nPos = GetChildCount();
    }
    m_children.insert(m_children.begin() + nPos, std::unique_ptr<CExtPropertyItem>(pItem));
    pItem->m_pParent = this;
    return nPos;
}

CExtPropertyItem* CExtPropertyItem::DetachChild(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetChildCount()) {
        return nullptr;
    }
    const auto position = m_children.begin() + nIndex;
    // Releasing before erasing keeps the erase from deleting the child.
    CExtPropertyItem* pChild = position->release();
    m_children.erase(position);
    pChild->m_pParent = nullptr;
    return pChild;
}

bool CExtPropertyItem::IsAncestorOrSelf(const CExtPropertyItem* pItem) const
{
    for (const CExtPropertyItem* pNode = this; pNode != nullptr; pNode = pNode->m_pParent) {
        if (pNode == pItem) {
            return true;
        }
    }
    return false;
}
