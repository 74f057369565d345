/*
 * Wraps the up-down cell with two bounds that are stored, copied and checked before a step is
 * passed to the base.
 */
#include "editor/CExtGridCellUpDownRange.h"

#include "base/CArchive.h"

void CExtGridCellUpDownRange::Serialize(CArchive& ar)
{
    CExtGridCellUpDown::Serialize(ar);
    if (ar.IsStoring()) {
        // The minimum goes first; loading must read in the same order.
        ar << m_Min << m_Max;
    } else {
        ar >> m_Min >> m_Max;
    }
}

void CExtGridCellUpDownRange::AssignFrom(const CExtGridCell& other)
{
    CExtGridCellUpDown::AssignFrom(other);
    // Any other source leaves the present bounds unchanged.
    if (other.IsKindOf(RUNTIME_CLASS(CExtGridCellUpDownRange))) {
        const auto& range = static_cast<const CExtGridCellUpDownRange&>(other);
        m_Min = range.m_Min;
        m_Max = range.m_Max;
    }
}

CExtGridCell* CExtGridCellUpDownRange::Clone(IMalloc* pAllocator) const
{
    return CloneAs<CExtGridCellUpDownRange>(pAllocator);
}

bool CExtGridCellUpDownRange::StepUp()
{
    // With the default maximum of 99, 98 is passed to the base, while 99 or a typed 150 returns
    // false at once.
    return GetValue() < m_Max && CExtGridCellUpDown::StepUp();
}

bool CExtGridCellUpDownRange::StepDown()
{
    return GetValue() > m_Min && CExtGridCellUpDown::StepDown();
}
