// The list cell of font families: its drop-down list is a sorted list box.
#pragma once

#include "grid/CExtGridCellComboBox.h"

class CExtGridCellFontComboBox : public CExtGridCellComboBox {
    DECLARE_SERIAL(CExtGridCellFontComboBox)

public:
    explicit CExtGridCellFontComboBox(CObject* pOwner = nullptr) : CExtGridCellComboBox(pOwner) {}

    CExtGridCell* Clone(IMalloc* pAllocator = nullptr) const override;
    // Adds LBS_SORT to the drop-down list's style.
    void OnDropDownListStyle(DWORD& dwListBoxStyle) override;
};
