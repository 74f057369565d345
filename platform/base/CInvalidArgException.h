// Raised when an argument is out of range, such as an array index.
#pragma once

#include "base/CException.h"

class CInvalidArgException : public CException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CString ReportText() const override;
};

// Throws the library's one static invalid-argument exception (Delete() leaves it).
[[noreturn]] void AFXAPI AfxThrowInvalidArgException();
