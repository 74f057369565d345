// The toolkit's wrapper of the visual-styles functions. It keeps one theme open: opening the
// same class list for the same window again reuses it, a close with the keep flag leaves it
// open for the next paint, and the wrapper closes it when it is destroyed.
#pragma once

#include "base/CString.h"
#include "win/comctl/UxTheme.h"

class CExtUxTheme {
public:
    CExtUxTheme() = default;
    ~CExtUxTheme();
    CExtUxTheme(const CExtUxTheme&) = delete;
    CExtUxTheme& operator=(const CExtUxTheme&) = delete;

    // TRUE while the application draws themed controls.
    BOOL IsAppThemed() const;
    // The theme of a ';'-separated class list for a window, or null; the open theme when the
    // window and the list are those it was opened for, else that one is closed first.
    HTHEME OpenThemeData(HWND hWnd, LPCWSTR lpszClassList);
    // Closes the open theme; with bKeep TRUE it stays open for the next OpenThemeData.
    HRESULT CloseThemeData(BOOL bKeep = FALSE);
    // Draws a part of the open theme; E_FAIL when none is open.
    HRESULT DrawThemeBackground(HDC hDC, int iPartId, int iStateId, LPCRECT pRect, LPCRECT pClipRect);
    HTHEME GetThemeHandle() const { return m_hTheme; }

private:
    HTHEME m_hTheme = nullptr;
    HWND m_hWndOpenedFor = nullptr;
    CString m_strClassList;
};
