/*
 * Caches one theme handle with the window and class list it was opened for, so that repeated opens
 * reuse it until a real close clears all three.
 */
#include "grid/CExtUxTheme.h"

CExtUxTheme::~CExtUxTheme()
{
    CloseThemeData(FALSE);
}

BOOL CExtUxTheme::IsAppThemed() const
{
    return ::IsAppThemed();
}

HTHEME CExtUxTheme::OpenThemeData(HWND hWnd, LPCWSTR lpszClassList)
{
    const CString classList(lpszClassList != nullptr ? lpszClassList : u"");
    if (m_hTheme != nullptr && hWnd == m_hWndOpenedFor && classList == m_strClassList) {
        return m_hTheme;
    }
    CloseThemeData(FALSE);
    m_hTheme = ::OpenThemeData(hWnd, lpszClassList);
    // After a failed open the window and class list stay cleared, so the next call tries again.
    if (m_hTheme != nullptr) {
        m_hWndOpenedFor = hWnd;
        m_strClassList = classList;
    }
    return m_hTheme;
}

HRESULT CExtUxTheme::CloseThemeData(BOOL bKeep)
{
    if (m_hTheme == nullptr) {
        return S_FALSE;
    }
    // Handle, window and class list all stay, so a matching OpenThemeData returns the same handle.
    if (bKeep) {
        return S_OK;
    }
    const HRESULT hr = ::CloseThemeData(m_hTheme);
    m_hTheme = nullptr;
    m_hWndOpenedFor = nullptr;
    m_strClassList.Empty();
    return hr;
}

HRESULT CExtUxTheme::DrawThemeBackground(HDC hDC, int iPartId, int iStateId, LPCRECT pRect, LPCRECT pClipRect)
{
    if (m_hTheme == nullptr) {
        return E_FAIL;
    }
    return ::DrawThemeBackground(m_hTheme, hDC, iPartId, iStateId, pRect, pClipRect);
}
