// Raised when a resource cannot be found or loaded.
#pragma once

#include "base/CException.h"

class CResourceException : public CException {
    DECLARE_DYNAMIC(CResourceException)
public:
    CString ReportText() const override;
};

// Throws the library's one static resource exception.
[[noreturn]] void AFXAPI AfxThrowResourceException();
