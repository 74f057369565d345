// Raised when a COM call fails; carries its status code.
#pragma once

#include "base/CException.h"

class COleException : public CException {
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(LONG sc = 0);
    CString ReportText() const override;

    LONG m_sc;  // the failing status code (an HRESULT)
};

[[noreturn]] void AFXAPI AfxThrowOleException(LONG sc);
