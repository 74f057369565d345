/*
 * Holds one tick state and converts it to and from an archive integer, text and a VARIANT. Both
 * setters write the state only once the input is recognised, so a refused value leaves the tick as
 * it was.
 */
#include "grid/CExtGridCellBool.h"

#include "base/CArchive.h"
#include "grid/GridVariant.h"

#include <array>

IMPLEMENT_SERIAL(CExtGridCellBool, CExtGridCell, VERSIONABLE_SCHEMA | 1)

void CExtGridCellBool::Serialize(CArchive& ar)
{
    CExtGridCell::Serialize(ar);
    if (ar.IsStoring()) {
        ar << (m_bChecked ? 1 : 0);
    } else {
        int nChecked = 0;
        ar >> nChecked;
        m_bChecked = nChecked != 0;
    }
}

void CExtGridCellBool::AssignFrom(const CExtGridCell& other)
{
    CExtGridCell::AssignFrom(other);
    if (other.IsKindOf(RUNTIME_CLASS(CExtGridCellBool))) {
        m_bChecked = static_cast<const CExtGridCellBool&>(other).m_bChecked;
    }
}

CExtGridCell* CExtGridCellBool::Clone(IMalloc* pAllocator) const
{
    return CloneAs<CExtGridCellBool>(pAllocator);
}

CString CExtGridCellBool::GetText() const
{
    return m_bChecked ? u"True" : u"False";
}

bool CExtGridCellBool::SetText(LPCWSTR strText)
{
    struct Spelling {
        const WCHAR* text;
        bool checked;
    };
    // Must include both strings that GetText returns, so that shown text can be set again. Digits
    // other than these two are refused: "2" fails here, while an integer VARIANT holding 2 ticks
    // the cell.
    static constexpr std::array<Spelling, 6> spellings{
        {{u"True", true}, {u"False", false}, {u"1", true}, {u"0", false}, {u"Yes", true}, {u"No", false}}};
    const CString text = CString(strText).Trim();
    for (const Spelling& spelling : spellings) {
        if (text.CompareNoCase(spelling.text) == 0) {
            m_bChecked = spelling.checked;
            return true;
        }
    }
    return false;
}

void CExtGridCellBool::GetVariant(VARIANT* pVariant) const
{
    VariantInit(pVariant);
    pVariant->vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so a plain bool must not be assigned here.
    pVariant->boolVal = m_bChecked ? VARIANT_TRUE : VARIANT_FALSE;
}

bool CExtGridCellBool::SetVariant(const VARIANT& variant)
{
    if (variant.vt == VT_BOOL) {
        // Compared with VARIANT_FALSE so that a caller's 1 counts as ticked as well as -1.
        m_bChecked = variant.boolVal != VARIANT_FALSE;
        return true;
    }
    LONG nValue = 0;
    if (!GridVariantToInteger(variant, nValue)) {
        return false;
    }
    m_bChecked = nValue != 0;
    return true;
}

GridCellEditor CExtGridCellBool::GetEditorKind() const
{
    return GridCellEditor::check;
}
