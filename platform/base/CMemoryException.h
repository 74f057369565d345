// Raised when memory runs out.
#pragma once

#include "base/CException.h"

#include <new>
#include <utility>

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CString ReportText() const override;
};

// Throws the library's one static memory exception, which needs no allocation.
[[noreturn]] void AFXAPI AfxThrowMemoryException();

// Runs work and raises the memory exception where the standard library ran out of memory
// (std::bad_alloc): for the boundaries that promise the class library's exception.
template <class Work>
decltype(auto) AfxMemoryBoundary(Work&& work)
{
    try {
        return std::forward<Work>(work)();
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}
