/*
 * Implements a file on one memory buffer, tracking capacity, file length and position separately;
 * the length never exceeds the capacity. Write and SetLength get room from GrowBuffer before they
 * touch the bytes. Attach marks the buffer as the caller's, while Detach and Close restore
 * ownership, so that a buffer allocated afterwards is freed by the file.
 */
#include "base/CMemFile.h"

#include "base/CInvalidArgException.h"
#include "base/CMemoryException.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    FreeBuffer();
}

void CMemFile::FreeBuffer()
{
    if (m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    FreeBuffer();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer != nullptr ? nBufferSize : 0;
    // Without a grow step the buffer's bytes are the file's content; with one they are only room
    // to write into.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* buffer = m_lpBuffer;
    // Cleared first so that FreeBuffer cannot free the buffer being handed out.
    m_lpBuffer = nullptr;
    FreeBuffer();
    m_bAutoDelete = TRUE;
    return buffer;
}

BOOL CMemFile::Open(LPCWSTR, UINT, CFileException* pError)
{
    if (pError != nullptr)
        pError->m_cause = CFileException::genericException;
    return FALSE;
}

void CMemFile::GrowBuffer(std::size_t newLength)
{
    if (newLength <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // Whole grow steps, and at least doubling so that long writes stay linear.
    std::size_t size = std::max(newLength, m_nBufferSize * 2);
    // With a step of 1024, a first write of 100 bytes allocates 1024; needing 5000 bytes with 2048
    // present gives 5120.
    size = (size + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    void* grown = std::realloc(m_lpBuffer, size);
    // A failed realloc keeps the old block, so the members change only after success.
    if (grown == nullptr)
        AfxThrowMemoryException();
    m_lpBuffer = static_cast<BYTE*>(grown);
    m_nBufferSize = size;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // Seek may leave the position past the end, where the subtraction below would wrap.
    if (m_nPosition >= m_nFileSize)
        return 0;
    const std::size_t count = std::min<std::size_t>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, count);
    m_nPosition += count;
    return static_cast<UINT>(count);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (m_nPosition > std::numeric_limits<std::size_t>::max() - nCount)
        AfxThrowMemoryException();
    const std::size_t newEnd = m_nPosition + nCount;
    // This may move the buffer, so it precedes every use of the pointer.
    GrowBuffer(newEnd);
    // A gap left by seeking past the end reads as zeros.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = newEnd;
    m_nFileSize = std::max(m_nFileSize, newEnd);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base = 0;
    switch (nFrom) {
    case begin: base = 0; break;
    case current: base = static_cast<LONGLONG>(m_nPosition); break;
    case end: base = static_cast<LONGLONG>(m_nFileSize); break;
    default: AfxThrowInvalidArgException();
    }
    LONGLONG position = 0;
    // Positions past the end are allowed. In a file of 10 bytes, -3 from the end gives 7, while
    // -11 throws and leaves the position unchanged.
    if (__builtin_add_overflow(base, lOff, &position) || position < 0)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    m_nPosition = static_cast<std::size_t>(position);
    return static_cast<ULONGLONG>(position);
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > std::numeric_limits<std::size_t>::max())
        AfxThrowMemoryException();
    const auto length = static_cast<std::size_t>(dwNewLen);
    GrowBuffer(length);
    if (length > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, length - m_nFileSize);
    m_nFileSize = length;
    // Shrinking keeps the buffer's capacity but pulls a position beyond the new end back to it.
    m_nPosition = std::min(m_nPosition, m_nFileSize);
}

void CMemFile::Close()
{
    FreeBuffer();
    m_bAutoDelete = TRUE;
}
