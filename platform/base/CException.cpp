/*
 * Lets Delete() tell heap exceptions from static or local ones, and builds the message text.
 * operator new leaves the block's address in a per-thread slot, which the constructor compares
 * with its own address.
 */
#include "base/CException.h"

#include <algorithm>
#include <new>

IMPLEMENT_DYNAMIC(CException, CObject)

namespace {
// Address handed out by the last CException::operator new on this thread, until the
// constructor of that object has claimed it.
thread_local void* t_pendingHeapException = nullptr;
}  // namespace

void* CException::operator new(std::size_t size)
{
    void* block = ::operator new(size);
    t_pendingHeapException = block;
    return block;
}

void CException::operator delete(void* block) noexcept
{
    ::operator delete(block);
}

// Clearing the slot keeps a later local exception from matching an old address.
CException::CException() : m_bAutoDelete(static_cast<void*>(this) == t_pendingHeapException ? TRUE : FALSE)
{
    t_pendingHeapException = nullptr;
}

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    const CString text = ReportText();
    // One place is kept for the zero: with nMaxError 5, a 10-character text gives 4 characters.
    // The check for 0 above keeps the subtraction from wrapping.
    const UINT length = std::min(static_cast<UINT>(text.GetLength()), nMaxError - 1);
    std::copy_n(text.GetString(), length, lpszError);
    lpszError[length] = 0;
    return TRUE;
}

CString CException::ReportText() const
{
    return u"An unknown error occurred.";
}

CString CException::WithFileName(const CString& text, const CString& name)
{
    if (name.IsEmpty())
        return text + u".";
    return text + u" (file '" + name + u"').";
}
