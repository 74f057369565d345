/*
 * Clones the cell through CloneAs with the caller's allocator, and adds sorting while keeping the
 * list's other style bits.
 */
#include "editor/CExtGridCellFontComboBox.h"

#include "base/CArchive.h"
#include "win/core/WinUser.h"

CExtGridCell* CExtGridCellFontComboBox::Clone(IMalloc* pAllocator) const
{
    return CloneAs<CExtGridCellFontComboBox>(pAllocator);
}

void CExtGridCellFontComboBox::OnDropDownListStyle(DWORD& dwListBoxStyle)
{
    dwListBoxStyle |= LBS_SORT;
}
