// A node of a property tree: a name, a description, a parent and children in order. A
// parent owns its children from the moment they are inserted and deletes them with itself.
#pragma once

#include "base/CObject.h"
#include "base/CString.h"

#include <memory>
#include <vector>

class CExtPropertyItem : public CObject {
    DECLARE_DYNAMIC(CExtPropertyItem)

public:
    ~CExtPropertyItem() override;

    // Takes the item out of its parent and deletes it with all its children.
    virtual void Delete();

    const CString& GetName() const { return m_strName; }
    void SetName(LPCWSTR strName) { m_strName = strName; }
    const CString& GetDescription() const { return m_strDescription; }
    void SetDescription(LPCWSTR strDescription) { m_strDescription = strDescription; }

    // Whether the item holds a value (CExtPropertyValue) or groups items (a category or a store).
    bool IsValue() const;
    bool IsCategory() const;

    CExtPropertyItem* GetParent() const { return m_pParent; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // Null for an index outside the children.
    CExtPropertyItem* GetChildAt(int nIndex) const;
    // The child's index, or -1 when pChild is not a child of this item.
    int GetChildIndex(const CExtPropertyItem* pChild) const;
    // The first child of that name (exact comparison), or null.
    CExtPropertyItem* FindChild(LPCWSTR strName) const;

    // Inserts pItem before the child at nPos; -1 (or any position outside the children)
    // inserts at the end. Returns the item's index; from then on this item owns it. Raises
    // CInvalidArgException, leaving pItem to the caller, for a null item, one that already
    // has a parent, a store, this item or one of its ancestors.
    int InsertChild(CExtPropertyItem* pItem, int nPos = -1);
    // Takes the child out without deleting it: the caller owns it again. Null for an index
    // outside the children.
    CExtPropertyItem* DetachChild(int nIndex);

protected:
    explicit CExtPropertyItem(LPCWSTR strName);

private:
    bool IsAncestorOrSelf(const CExtPropertyItem* pItem) const;

    CString m_strName;
    CString m_strDescription;
    CExtPropertyItem* m_pParent = nullptr;
    std::vector<std::unique_ptr<CExtPropertyItem>> m_children;
};
