// A file cell with one more string, the multi-line text. Its button does nothing.
#pragma once

#include "grid/CExtGridCellFile.h"

class CExtGridCellMultilineText : public CExtGridCellFile {
    DECLARE_SERIAL(CExtGridCellMultilineText)

public:
    explicit CExtGridCellMultilineText(CObject* pOwner = nullptr) : CExtGridCellFile(pOwner) {}
    ~CExtGridCellMultilineText() override = default;

    // Archive record: the file cell's record, then m_MultilineText as a string.
    void Serialize(CArchive& ar) override;
    // Copies the path; the multi-line text too when the source is a multi-line text cell.
    void AssignFrom(const CExtGridCell& other) override;
    CExtGridCell* Clone(IMalloc* pAllocator = nullptr) const override;
    bool OnButtonPressed(CWnd* pWndParent) override;

    CString m_MultilineText;
};
