/*
 * Turns an archive failure code into a thrown exception and, on request, into readable text.
 * AfxThrowArchiveException allocates the exception, so whoever catches the pointer releases it
 * with Delete(). The message is put together only when ReportText runs, from the cause and archive
 * name stored at construction.
 */
#include "base/CArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {
const WCHAR* ArchiveCauseText(int cause)
{
    switch (cause) {
    case CArchiveException::none: return u"No archive error occurred";
    case CArchiveException::readOnly: return u"Tried to write to an archive opened for loading";
    case CArchiveException::endOfFile: return u"Unexpected end of the archive";
    case CArchiveException::writeOnly: return u"Tried to read from an archive opened for storing";
    case CArchiveException::badIndex: return u"The archive has an invalid format";
    case CArchiveException::badClass: return u"The archive holds an object of the wrong type";
    case CArchiveException::badSchema: return u"The archive holds an object of an unknown version";
    case CArchiveException::badFormat: return u"The archive holds a length or count larger than its data";
    // genericException has no case of its own and ends here, as does a number outside the enum.
    default: return u"An unknown error occurred while using the archive";
    }
}
}  // namespace

CArchiveException::CArchiveException(int cause, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{}

CString CArchiveException::ReportText() const
{
    return WithFileName(ArchiveCauseText(m_cause), m_strFileName);
}

void AFXAPI AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}
