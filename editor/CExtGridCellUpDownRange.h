// A spin-button integer cell bounded by a minimum and a maximum: the spin steps stop at the
// bounds, while a typed value is taken as it is.
#pragma once

#include "grid/CExtGridCellUpDown.h"

class CExtGridCellUpDownRange : public CExtGridCellUpDown {
    DECLARE_SERIAL(CExtGridCellUpDownRange)

public:
    explicit CExtGridCellUpDownRange(CObject* pOwner = nullptr) : CExtGridCellUpDown(pOwner) {}

    // Archive record: the up-down cell's record, then m_Min and m_Max as 32-bit integers.
    void Serialize(CArchive& ar) override;
    // Copies the value; the bounds too when the source is a range cell.
    void AssignFrom(const CExtGridCell& other) override;
    CExtGridCell* Clone(IMalloc* pAllocator = nullptr) const override;
    // A step only while the value is below m_Max (up) or above m_Min (down).
    bool StepUp() override;
    bool StepDown() override;

    int m_Min = 0;
    int m_Max = 99;
};
