/*
 * Raises resource failures by throwing a pointer to one static object that every call shares.
 */
#include "base/CResourceException.h"

IMPLEMENT_DYNAMIC(CResourceException, CException)

CString CResourceException::ReportText() const
{
    return u"A required resource was unavailable.";
}

void AFXAPI AfxThrowResourceException()
{
    static CResourceException s_exception;
    throw &s_exception;
}
