// The COM support library's error object, thrown by value when a call fails.
#pragma once

#include "base/CString.h"
#include "com/ComTypes.h"

class _com_error {
public:
    explicit _com_error(HRESULT hr) noexcept : m_hresult(hr) {}

    HRESULT Error() const noexcept { return m_hresult; }
    // A readable description of the status code.
    CString ErrorMessage() const;

private:
    HRESULT m_hresult;
};

[[noreturn]] void _com_issue_error(HRESULT hr);
