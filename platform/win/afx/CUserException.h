// Raised to stop an operation after the user has been told why, such as a failed data exchange.
#pragma once

#include "base/CException.h"

class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    CString ReportText() const override;
};

[[noreturn]] void AFXAPI AfxThrowUserException();
