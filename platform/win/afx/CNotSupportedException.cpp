/*
 * Throws a heap-allocated exception by pointer, so handlers catch CNotSupportedException* or a
 * base pointer.
 */
#include "win/afx/CNotSupportedException.h"

IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

CString CNotSupportedException::ReportText() const
{
    return u"The operation is not supported.";
}

void AFXAPI AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}
