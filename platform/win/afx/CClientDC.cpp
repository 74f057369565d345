/*
 * Borrows a window's display context from GetDC for the object's lifetime and returns it in the
 * destructor.
 */
#include "win/afx/CClientDC.h"

#include "base/CResourceException.h"
#include "win/afx/CWnd.h"

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    if (!Attach(::GetDC(m_hWnd))) {
        AfxThrowResourceException();
    }
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
