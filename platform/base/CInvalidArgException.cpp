/*
 * Throws the invalid-argument exception as a pointer to one static object shared by all throws.
 */
#include "base/CInvalidArgException.h"

IMPLEMENT_DYNAMIC(CInvalidArgException, CException)

CString CInvalidArgException::ReportText() const
{
    return u"An invalid argument was encountered.";
}

void AFXAPI AfxThrowInvalidArgException()
{
    static CInvalidArgException s_exception;
    throw &s_exception;
}
