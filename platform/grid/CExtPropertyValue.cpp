/*
 * Gives a value its initial and current cells, created from a run-time class or cloned, each with
 * this value as owner.
 */
#include "grid/CExtPropertyValue.h"

#include "base/CInvalidArgException.h"

IMPLEMENT_DYNAMIC(CExtPropertyValue, CExtPropertyItem)

CExtPropertyValue::~CExtPropertyValue() = default;

CExtGridCell* CExtPropertyValue::CreateInitialCell(CRuntimeClass* pCellClass)
{
    if (pCellClass == nullptr || !pCellClass->IsDerivedFrom(RUNTIME_CLASS(CExtGridCell))) {
        AfxThrowInvalidArgException();
    }
    CObject* pObject = pCellClass->CreateObject();
    if (pObject == nullptr) {
        AfxThrowInvalidArgException();
    }
    // Replaced only after both checks, so a throw there leaves the earlier initial cell in place.
    m_initialCell.reset(static_cast<CExtGridCell*>(pObject));
    m_initialCell->SetOwner(this);
    return m_initialCell.get();
}

void CExtPropertyValue::CopyInitialToCurrent()
{
    if (m_initialCell) {
        m_currentCell = CopyOf(*m_initialCell);
    }
}

void CExtPropertyValue::SetCurrentCellFrom(const CExtGridCell& cell)
{
    // The clone is made before the old cell is freed, so cell may be the current cell itself.
    m_currentCell = CopyOf(cell);
}

CExtGridCellPtr CExtPropertyValue::CopyOf(const CExtGridCell& cell)
{
    CExtGridCellPtr copy(cell.Clone());
    copy->SetOwner(this);
    return copy;
}
