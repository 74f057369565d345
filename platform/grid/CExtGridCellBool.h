// A yes/no cell: a tick state, edited with a tick box.
#pragma once

#include "grid/CExtGridCell.h"

class CExtGridCellBool : public CExtGridCell {
    DECLARE_SERIAL(CExtGridCellBool)

public:
    explicit CExtGridCellBool(CObject* pOwner = nullptr) : CExtGridCell(pOwner) {}

    // Archive record: the tick state as a 32-bit integer, 1 ticked, 0 not (loading takes
    // any nonzero value as ticked).
    void Serialize(CArchive& ar) override;
    void AssignFrom(const CExtGridCell& other) override;
    CExtGridCell* Clone(IMalloc* pAllocator = nullptr) const override;
    // "True" or "False"; SetText also takes "1"/"0" and "Yes"/"No", in any case.
    CString GetText() const override;
    bool SetText(LPCWSTR strText) override;
    // VT_BOOL; SetVariant also takes the integer types (nonzero is ticked).
    void GetVariant(VARIANT* pVariant) const override;
    bool SetVariant(const VARIANT& variant) override;
    GridCellEditor GetEditorKind() const override;

    bool GetCheck() const { return m_bChecked; }
    void SetCheck(bool bChecked) { m_bChecked = bChecked; }

private:
    bool m_bChecked = false;
};
