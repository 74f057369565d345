/*
 * Puts the class library's file interface over a POSIX descriptor and turns errno values into file
 * exceptions. m_fd is negative while no file is open; transfers and queries refuse that state
 * through RequireOpen, whereas Close and Abort accept it. Open reports failure by its result and
 * an optional error record, which the constructor turns into an exception. Nothing is buffered
 * here, so reads and writes go straight to system calls.
 */
#include "base/CFile.h"

#include "base/CInvalidArgException.h"
#include "base/WinPath.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {
// Largest transfer handed to one system call.
constexpr std::size_t kMaxTransfer = 0x40000000;

int SystemOpenFlags(UINT nOpenFlags)
{
    int flags = O_CLOEXEC;
    switch (nOpenFlags & 3) {
    case CFile::modeWrite: flags |= O_WRONLY; break;
    case CFile::modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    if ((nOpenFlags & CFile::modeCreate) != 0) {
        flags |= O_CREAT;
        // An existing file is emptied unless modeNoTruncate is given; without modeCreate that flag
        // has no effect.
        if ((nOpenFlags & CFile::modeNoTruncate) == 0)
            flags |= O_TRUNC;
    }
    return flags;
}

int SystemWhence(UINT nFrom)
{
    switch (nFrom) {
    case CFile::begin: return SEEK_SET;
    case CFile::current: return SEEK_CUR;
    case CFile::end: return SEEK_END;
    default: AfxThrowInvalidArgException();
    }
}
}  // namespace

CFile::CFile() = default;

CFile::CFile(LPCWSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // Abort ignores a failing close, so the destructor does not throw; call Close to learn of such
    // an error.
    if (m_fd >= 0)
        Abort();
}

BOOL CFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_fd >= 0)
        Abort();
    m_strFileName = lpszFileName;
    const std::string path = AfxSystemPath(lpszFileName);
    const int fd = path.empty() ? -1 : ::open(path.c_str(), SystemOpenFlags(nOpenFlags), 0666);
    // errno is saved at once because the calls below may change it.
    int error = path.empty() ? ENOENT : errno;
    struct stat info {};
    // The system lets a directory be opened for reading, so it is detected afterwards and reported
    // as EISDIR.
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        error = EISDIR;
    } else if (fd >= 0) {
        m_fd = fd;
        return TRUE;
    }
    if (pError != nullptr) {
        pError->m_cause = CFileException::ErrnoToException(error);
        pError->m_lOsError = error;
        pError->m_strFileName = m_strFileName;
    }
    return FALSE;
}

void CFile::RequireOpen() const
{
    if (m_fd < 0)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
}

void CFile::ThrowLastError() const
{
    CFileException::ThrowErrno(errno, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    RequireOpen();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        // A call may deliver less than asked, so the loop continues at out + done; a request for
        // 0xC0000000 bytes takes at least three calls. Only a result of 0, the end of the data,
        // makes the returned count fall short.
        const ssize_t got = ::read(m_fd, out + done, std::min<std::size_t>(nCount - done, kMaxTransfer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowLastError();
        if (got == 0)
            break;
        done += static_cast<UINT>(got);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    RequireOpen();
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        const ssize_t put = ::write(m_fd, in + done, std::min<std::size_t>(nCount - done, kMaxTransfer));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            ThrowLastError();
        // A partial write resumes after the bytes already taken. If a later call fails, those
        // bytes stay in the file.
        done += static_cast<UINT>(put);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    RequireOpen();
    const off_t position = ::lseek(m_fd, lOff, SystemWhence(nFrom));
    if (position < 0) {
        // A position before the start is a bad seek, not a bad path.
        if (errno == EINVAL)
            AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
        ThrowLastError();
    }
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const
{
    RequireOpen();
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
        ThrowLastError();
    // Only a regular file has a length to report here; a pipe or device raises badSeek.
    if (!S_ISREG(info.st_mode))
        AfxThrowFileException(CFileException::badSeek, ESPIPE, m_strFileName);
    return static_cast<ULONGLONG>(info.st_size);
}

ULONGLONG CFile::GetPosition() const
{
    RequireOpen();
    const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
    if (position < 0)
        ThrowLastError();
    return static_cast<ULONGLONG>(position);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    RequireOpen();
    if (::ftruncate(m_fd, static_cast<off_t>(dwNewLen)) != 0)
        ThrowLastError();
}

void CFile::Flush()
{
    RequireOpen();
    // fsync gives EINVAL for descriptors that cannot be synchronized, such as pipes; that counts
    // as success.
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        ThrowLastError();
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    // Cleared before closing, so that even when Close throws, the destructor does not close the
    // number again, which may by then belong to another file.
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowLastError();
}

void CFile::Abort()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
