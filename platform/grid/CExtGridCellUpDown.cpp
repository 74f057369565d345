/*
 * Holds one LONG and converts it to and from decimal text, a VT_I4 variant and an archive record.
 * Typed text and text in a variant both go through SetText and so meet the same parsing rule.
 */
#include "grid/CExtGridCellUpDown.h"

#include "base/CArchive.h"
#include "grid/GridVariant.h"

#include <limits>

IMPLEMENT_SERIAL(CExtGridCellUpDown, CExtGridCell, VERSIONABLE_SCHEMA | 1)

void CExtGridCellUpDown::Serialize(CArchive& ar)
{
    CExtGridCell::Serialize(ar);
    if (ar.IsStoring()) {
        // Storing and loading both go through an int, so that they use the same archive operator
        // and agree on the record.
        ar << static_cast<int>(m_nValue);
    } else {
        int nValue = 0;
        ar >> nValue;
        m_nValue = nValue;
    }
}

void CExtGridCellUpDown::AssignFrom(const CExtGridCell& other)
{
    CExtGridCell::AssignFrom(other);
    if (other.IsKindOf(RUNTIME_CLASS(CExtGridCellUpDown))) {
        m_nValue = static_cast<const CExtGridCellUpDown&>(other).m_nValue;
    }
}

CExtGridCell* CExtGridCellUpDown::Clone(IMalloc* pAllocator) const
{
    return CloneAs<CExtGridCellUpDown>(pAllocator);
}

bool CExtGridCellUpDown::StepUp()
{
    // Tested before the increment, because signed overflow is undefined: 2147483646 still steps
    // up, 2147483647 is refused.
    if (m_nValue == std::numeric_limits<LONG>::max()) {
        return false;
    }
    ++m_nValue;
    return true;
}

bool CExtGridCellUpDown::StepDown()
{
    if (m_nValue == std::numeric_limits<LONG>::min()) {
        return false;
    }
    --m_nValue;
    return true;
}

CString CExtGridCellUpDown::GetText() const
{
    CString text;
    text.Format(u"%d", static_cast<int>(m_nValue));
    return text;
}

bool CExtGridCellUpDown::SetText(LPCWSTR strText)
{
    return GridParseInteger(strText, m_nValue);
}

void CExtGridCellUpDown::GetVariant(VARIANT* pVariant) const
{
    VariantInit(pVariant);
    pVariant->vt = VT_I4;
    pVariant->lVal = m_nValue;
}

bool CExtGridCellUpDown::SetVariant(const VARIANT& variant)
{
    CString text;
    // Text that does not parse fails here and is not tried as an integer variant.
    if (GridVariantToText(variant, text)) {
        return SetText(text);
    }
    return GridVariantToInteger(variant, m_nValue);
}

GridCellEditor CExtGridCellUpDown::GetEditorKind() const
{
    return GridCellEditor::spin;
}
