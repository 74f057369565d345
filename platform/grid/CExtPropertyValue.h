// A value of a property tree with its two cells: the initial cell, which the builder of
// the tree fills, and the current cell, which the views show and edit. The value owns both
// and sets itself as their owner; they are replaced, never shared.
#pragma once

#include "grid/CExtGridCell.h"
#include "grid/CExtPropertyItem.h"

class CExtPropertyValue : public CExtPropertyItem {
    DECLARE_DYNAMIC(CExtPropertyValue)

public:
    // A value without cells.
    explicit CExtPropertyValue(LPCWSTR strName = nullptr) : CExtPropertyItem(strName) {}
    ~CExtPropertyValue() override;

    // Creates the initial cell through the run-time class's create function (replacing any
    // earlier initial cell) and returns it for filling. Raises CInvalidArgException, changing
    // nothing, when the class is not a cell class that can create objects.
    CExtGridCell* CreateInitialCell(CRuntimeClass* pCellClass);
    CExtGridCell* GetInitialCell() const { return m_initialCell.get(); }
    CExtGridCell* GetCurrentCell() const { return m_currentCell.get(); }

    // Makes the current cell a copy of the initial cell: done once the initial cell is
    // filled, and again by the grid's reset. Nothing happens without an initial cell.
    void CopyInitialToCurrent();
    // Makes the current cell a copy of cell (the edited copy of a view).
    void SetCurrentCellFrom(const CExtGridCell& cell);

private:
    CExtGridCellPtr CopyOf(const CExtGridCell& cell);

    CExtGridCellPtr m_initialCell;
    CExtGridCellPtr m_currentCell;
};
