// A spin-button integer cell: a 32-bit integer (VT_I4) that the up-down buttons and the
// arrow keys step by one. Typed values are not bounded.
#pragma once

#include "grid/CExtGridCell.h"

class CExtGridCellUpDown : public CExtGridCell {
    DECLARE_SERIAL(CExtGridCellUpDown)

public:
    explicit CExtGridCellUpDown(CObject* pOwner = nullptr) : CExtGridCell(pOwner) {}

    // Archive record: the value as a 32-bit integer.
    void Serialize(CArchive& ar) override;
    void AssignFrom(const CExtGridCell& other) override;
    CExtGridCell* Clone(IMalloc* pAllocator = nullptr) const override;
    // One more or one less; FALSE, changing nothing, at the ends of the 32-bit range.
    bool StepUp() override;
    bool StepDown() override;
    // Decimal text; SetText takes an optional sign and digits, nothing else.
    CString GetText() const override;
    bool SetText(LPCWSTR strText) override;
    // VT_I4; SetVariant takes the integer types and text.
    void GetVariant(VARIANT* pVariant) const override;
    bool SetVariant(const VARIANT& variant) override;
    GridCellEditor GetEditorKind() const override;

    LONG GetValue() const { return m_nValue; }
    void SetValue(LONG nValue) { m_nValue = nValue; }

private:
    LONG m_nValue = 0;
};
