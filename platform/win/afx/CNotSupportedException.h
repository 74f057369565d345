// Raised when an operation is not possible on the object it was asked of, such as binding a
// dialog control that does not exist.
#pragma once

#include "base/CException.h"

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CString ReportText() const override;
};

[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
