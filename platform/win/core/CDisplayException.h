// Raised when the display cannot be reached or its connection is lost.
#pragma once

#include "base/CException.h"

#include <utility>

class CDisplayException : public CException {
    DECLARE_DYNAMIC(CDisplayException)
public:
    explicit CDisplayException(CString reason = CString()) : m_reason(std::move(reason)) {}
    CString ReportText() const override;

private:
    CString m_reason;
};

// Throws a display exception with the reason.
[[noreturn]] void AFXAPI AfxThrowDisplayException(const CString& reason);
