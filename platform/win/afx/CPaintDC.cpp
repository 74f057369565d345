/*
 * Holds a BeginPaint context for the object's lifetime; the destructor detaches it first because
 * EndPaint, not CDC, releases it.
 */
#include "win/afx/CPaintDC.h"

#include "base/CResourceException.h"
#include "win/afx/CWnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    if (m_hWnd == nullptr || !Attach(::BeginPaint(m_hWnd, &m_ps))) {
        AfxThrowResourceException();
    }
}

CPaintDC::~CPaintDC()
{
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}
