/*
 * Extends storing, copying and cloning of the file cell by one string, with the base part handled
 * first in Serialize and AssignFrom.
 */
#include "editor/CExtGridCellMultilineText.h"

#include "base/CArchive.h"

void CExtGridCellMultilineText::Serialize(CArchive& ar)
{
    CExtGridCellFile::Serialize(ar);
    // Both branches must keep the same order, or stored cells no longer load.
    if (ar.IsStoring()) {
        ar << m_MultilineText;
    } else {
        ar >> m_MultilineText;
    }
}

void CExtGridCellMultilineText::AssignFrom(const CExtGridCell& other)
{
    CExtGridCellFile::AssignFrom(other);
    // A source of another kind leaves the present text as it is.
    if (other.IsKindOf(RUNTIME_CLASS(CExtGridCellMultilineText))) {
        m_MultilineText = static_cast<const CExtGridCellMultilineText&>(other).m_MultilineText;
    }
}

CExtGridCell* CExtGridCellMultilineText::Clone(IMalloc* pAllocator) const
{
    return CloneAs<CExtGridCellMultilineText>(pAllocator);
}

bool CExtGridCellMultilineText::OnButtonPressed(CWnd* /*pWndParent*/)
{
    return false;
}
