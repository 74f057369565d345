/*
 * Throws the memory exception as a pointer to one shared static object.
 */
#include "base/CMemoryException.h"

IMPLEMENT_DYNAMIC(CMemoryException, CException)

CString CMemoryException::ReportText() const
{
    return u"Out of memory.";
}

void AFXAPI AfxThrowMemoryException()
{
    static CMemoryException s_exception;
    throw &s_exception;
}
