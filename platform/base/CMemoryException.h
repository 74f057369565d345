// Raised when memory runs out.
#pragma once

#include "base/CException.h"

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CString ReportText() const override;
};

// Throws the library's one static memory exception, which needs no allocation.
[[noreturn]] void AFXAPI AfxThrowMemoryException();
