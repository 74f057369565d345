/*
 * Keeps one path string and passes it unchanged between the archive, the text and variant
 * accessors and other cells of this class; nothing here checks that it names a file. The base
 * class goes first when storing and when loading, so its part of the record precedes the path.
 */
#include "grid/CExtGridCellFile.h"

#include "base/CArchive.h"
#include "grid/GridVariant.h"

IMPLEMENT_SERIAL(CExtGridCellFile, CExtGridCell, VERSIONABLE_SCHEMA | 1)

void CExtGridCellFile::Serialize(CArchive& ar)
{
    CExtGridCell::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strPath;
    } else {
        ar >> m_strPath;
    }
}

void CExtGridCellFile::AssignFrom(const CExtGridCell& other)
{
    CExtGridCell::AssignFrom(other);
    // A cell of another kind gives only what the base class copies; the path stays as it was.
    if (other.IsKindOf(RUNTIME_CLASS(CExtGridCellFile))) {
        m_strPath = static_cast<const CExtGridCellFile&>(other).m_strPath;
    }
}

CExtGridCell* CExtGridCellFile::Clone(IMalloc* pAllocator) const
{
    return CloneAs<CExtGridCellFile>(pAllocator);
}

CString CExtGridCellFile::GetText() const
{
    return m_strPath;
}

bool CExtGridCellFile::SetText(LPCWSTR strText)
{
    m_strPath = strText;
    return true;
}

void CExtGridCellFile::GetVariant(VARIANT* pVariant) const
{
    GridVariantFromText(pVariant, m_strPath);
}

bool CExtGridCellFile::SetVariant(const VARIANT& variant)
{
    return GridVariantToText(variant, m_strPath);
}

GridCellEditor CExtGridCellFile::GetEditorKind() const
{
    return GridCellEditor::button;
}
