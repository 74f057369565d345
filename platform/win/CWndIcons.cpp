// Icons of windows and of the application's resources, for the class library's objects.
#include "base/CWinApp.h"
#include "base/WinResource.h"
#include "win/CWnd.h"
#include "win/WinIcon.h"

// Returns the icon previously set for that size, or null if there was none.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL));
}

HICON CWinApp::LoadIcon(LPCWSTR lpszResourceName) const
{
    // Icons are looked up by their group entry, which lists the sizes available, hence
    // RT_GROUP_ICON.
    return ::LoadIconW(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    // The identifier travels inside the pointer value, so it must fit in 16 bits.
    return LoadIcon(MAKEINTRESOURCEW(nIDResource));
}
