/*
 * Throws COM failures as heap-allocated exceptions; the unsigned cast prints a status of
 * -2147467259 as 0x80004005.
 */
#include "base/COleException.h"

IMPLEMENT_DYNAMIC(COleException, CException)

COleException::COleException(LONG sc) : m_sc(sc) {}

CString COleException::ReportText() const
{
    CString text;
    text.Format(u"A COM operation failed with status 0x%08X.", static_cast<UINT>(m_sc));
    return text;
}

void AFXAPI AfxThrowOleException(LONG sc)
{
    throw new COleException(sc);
}
