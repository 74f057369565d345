/*
 * Throws a heap-allocated exception that keeps its reason as the report text.
 */
#include "win/core/CDisplayException.h"

IMPLEMENT_DYNAMIC(CDisplayException, CException)

CString CDisplayException::ReportText() const
{
    return m_reason;
}

void AFXAPI AfxThrowDisplayException(const CString& reason)
{
    throw new CDisplayException(reason);
}
