/*
 * Supplies the exception's message text and throws it as a heap object, caught by pointer.
 */
#include "win/afx/CUserException.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

CString CUserException::ReportText() const
{
    return u"The operation was stopped.";
}

void AFXAPI AfxThrowUserException()
{
    throw new CUserException;
}
