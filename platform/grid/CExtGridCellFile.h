// A file cell: a path that the user types, with a "..." button beside the text. The button
// runs the cell's button action; this cell's own action changes nothing (no file dialog).
#pragma once

#include "grid/CExtGridCell.h"

class CExtGridCellFile : public CExtGridCell {
    DECLARE_SERIAL(CExtGridCellFile)

public:
    explicit CExtGridCellFile(CObject* pOwner = nullptr) : CExtGridCell(pOwner) {}

    // Archive record: the path as a string.
    void Serialize(CArchive& ar) override;
    void AssignFrom(const CExtGridCell& other) override;
    CExtGridCell* Clone(IMalloc* pAllocator = nullptr) const override;
    // The path; any text is taken.
    CString GetText() const override;
    bool SetText(LPCWSTR strText) override;
    // VT_BSTR; SetVariant takes text only.
    void GetVariant(VARIANT* pVariant) const override;
    bool SetVariant(const VARIANT& variant) override;
    GridCellEditor GetEditorKind() const override;

private:
    CString m_strPath;
};
