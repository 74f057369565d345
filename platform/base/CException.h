// Base of the class library's exceptions. They are thrown by pointer and caught as
// CException*; the catcher calls Delete() when done.
#pragma once

#include "base/CObject.h"
#include "base/CString.h"

#include <cstddef>

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException();
    ~CException() override = default;

    // Frees an exception made with new; a static or local one stays.
    void Delete();
    // Copies the description, cut to maxError - 1 characters and a zero; FALSE when
    // maxError is 0. The help context, when asked for, is always 0.
    virtual BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    // Readable description of the failure.
    virtual CString ReportText() const;

    // Marks heap-made exceptions so that Delete() knows which ones to free.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

protected:
    // text, then " (file 'name')" when there is a name, then a full stop.
    static CString WithFileName(const CString& text, const CString& name);

    BOOL m_bAutoDelete;
};
