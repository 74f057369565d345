/*
 * Turns system error numbers into the class library's file exceptions and words them for the user.
 * ThrowErrno maps the number to a cause with ErrnoToException and hands cause, number and file
 * name to AfxThrowFileException, which throws the exception. ReportText later builds the message
 * from those three stored values. The number is kept beside the cause because several numbers
 * share one cause.
 */
#include "base/CFileException.h"

#include <cerrno>
#include <system_error>

IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {
// Causes without a case here, genericException among them, get the default text.
const WCHAR* FileCauseText(int cause)
{
    switch (cause) {
    case CFileException::none: return u"No file error occurred";
    case CFileException::fileNotFound: return u"The file was not found";
    case CFileException::badPath: return u"The path is invalid";
    case CFileException::tooManyOpenFiles: return u"Too many files are open";
    case CFileException::accessDenied: return u"Access to the file was denied";
    case CFileException::invalidFile: return u"The file handle is invalid";
    case CFileException::removeCurrentDir: return u"The current folder cannot be removed";
    case CFileException::directoryFull: return u"The folder is full";
    case CFileException::badSeek: return u"The file position could not be set";
    case CFileException::hardIO: return u"A hardware error occurred while using the file";
    case CFileException::sharingViolation: return u"The file is in use";
    case CFileException::lockViolation: return u"The file is locked";
    case CFileException::diskFull: return u"The disk is full";
    case CFileException::endOfFile: return u"Unexpected end of the file";
    default: return u"An unknown error occurred while using the file";
    }
}
}  // namespace

CFileException::CFileException(int cause, LONG lOsError, LPCWSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{}

CString CFileException::ReportText() const
{
    CString text = FileCauseText(m_cause);
    // The default -1 means there is no system error and 0 means success, so neither adds a system
    // message. With ENOENT the text becomes "The file was not found (No such file or directory)".
    if (m_lOsError > 0)
        text += u" (" + CString::FromUtf8(std::generic_category().message(m_lOsError)) + u")";
    return WithFileName(text, m_strFileName);
}

int CFileException::ErrnoToException(int nErrno)
{
    switch (nErrno) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    // An exhausted quota and a file over the size limit count as a full disk too.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
    }
}

void CFileException::ThrowErrno(int nErrno, LPCWSTR lpszFileName)
{
    AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCWSTR lpszFileName)
{
    // Handlers must catch a pointer, and the heap object outlives the unwinding until a handler
    // releases it.
    throw new CFileException(cause, lOsError, lpszFileName);
}
