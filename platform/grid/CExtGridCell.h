// Base of the grid's value cells: a serializable object that holds one value, shows it as
// text and as a VARIANT, and answers the operations that the grid's views and in-place
// editors call on it.
#pragma once

#include "base/CObject.h"
#include "base/CString.h"
#include "com/ComTypes.h"
#include "com/OleAuto.h"

#include <memory>
#include <typeinfo>

class CWnd;

// How the views edit a cell in place.
enum class GridCellEditor {
    text,      // a text edit
    spin,      // a text edit with up-down buttons
    check,     // a tick box
    dropDown,  // a drop-down list, with a text edit when free text is allowed
    color,     // a colour swatch with a colour popup
    button,    // a text edit with a button that runs the cell's button action
};

class CExtGridCell : public CObject {
    DECLARE_DYNAMIC(CExtGridCell)

public:
    // Every cell's memory comes from here: from pAllocator when one is given (the cell keeps
    // a reference to it and frees itself through it), else from the heap. `delete` works on
    // both; a derived class's Clone builds its copy with `new (pAllocator) TCell(GetOwner())`.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, IMalloc* pAllocator);
    static void operator delete(void* pCell);
    static void operator delete(void* pCell, IMalloc* pAllocator);

    // Virtual operations in slot order, after CObject's GetRuntimeClass, destructor and Serialize.
    // The base cell's archive record is empty; each class documents its own record.
    ~CExtGridCell() override = default;
    void Serialize(CArchive& ar) override;

    // Copies the value of other when it is a cell of this class or of a derived one; the
    // owner stays. The base has nothing to copy.
    virtual void AssignFrom(const CExtGridCell& other);
    // A new cell of the same class that equals this one, built for the same owner. Without
    // an allocator it is created through the run-time class and then copies this cell; with
    // one, the classes of the grid place it in the allocator's memory (a class that does not
    // override Clone gets its copy from the heap). Raises CInvalidArgException when the
    // run-time class cannot create objects.
    virtual CExtGridCell* Clone(IMalloc* pAllocator = nullptr) const;
    // One step of the spin buttons; TRUE when the value changed. The base has no steps.
    virtual bool StepUp();
    virtual bool StepDown();
    // The action of the cell's button (the "..." of a file cell); TRUE when the value
    // changed. pWndParent owns any dialog it opens. The base does nothing.
    virtual bool OnButtonPressed(CWnd* pWndParent);
    // Called with the list box's window style just before the drop-down list is created;
    // a cell may add or remove styles (LBS_SORT). The base leaves it.
    virtual void OnDropDownListStyle(DWORD& dwListBoxStyle);
    // The value as the views show it, and as the user types it. SetText is FALSE, leaving
    // the value, when the text is not a value of this cell.
    virtual CString GetText() const;
    virtual bool SetText(LPCWSTR strText);
    // The value as a VARIANT (the caller clears it) and from one; SetVariant is FALSE,
    // leaving the value, for a type or value the cell cannot take.
    virtual void GetVariant(VARIANT* pVariant) const;
    virtual bool SetVariant(const VARIANT& variant);
    // The in-place editor that the views open for this cell.
    virtual GridCellEditor GetEditorKind() const;

    // The object that holds the cell (a property value), or null.
    CObject* GetOwner() const { return m_pOwner; }
    void SetOwner(CObject* pOwner) { m_pOwner = pOwner; }
    // TRUE when both cells are of one class and hold the same value (equal archive records).
    static bool IsSameValue(const CExtGridCell& a, const CExtGridCell& b);
    // TRUE when the cell's memory came from pAllocator.
    static bool IsFromAllocator(const CExtGridCell* pCell, const IMalloc* pAllocator);

protected:
    explicit CExtGridCell(CObject* pOwner = nullptr) : m_pOwner(pOwner) {}

    // Clone for the class TCell, which the grid's cells call from their own Clone: in the
    // allocator's memory when one is given and this cell is exactly a TCell, else as the
    // base Clone does.
    template <class TCell>
    CExtGridCell* CloneAs(IMalloc* pAllocator) const
    {
        if (pAllocator == nullptr || typeid(*this) != typeid(TCell)) {
            return CExtGridCell::Clone(nullptr);
        }
        std::unique_ptr<CExtGridCell> copy(new (pAllocator) TCell(GetOwner()));
        copy->AssignFrom(*this);
        return copy.release();
    }

private:
    CObject* m_pOwner;
};

using CExtGridCellPtr = std::unique_ptr<CExtGridCell>;
