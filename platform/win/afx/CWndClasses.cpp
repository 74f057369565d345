// Window classes registered for class-library windows.
#include "win/afx/CWnd.h"

#include <map>
#include <string>

// Builds a text key from the four settings that serves both to look up names already handed out
// and, converted, as the class name itself.
LPCWSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // One class per combination of settings, named after them.
    static std::map<std::string, CString> names;
    // Style 3 with three null handles gives Afx:3:0:0:0.
    std::string key = "Afx:" + std::to_string(nClassStyle) + ":" + std::to_string(reinterpret_cast<UINT_PTR>(hCursor)) +
                      ":" + std::to_string(reinterpret_cast<UINT_PTR>(hbrBackground)) + ":" +
                      std::to_string(reinterpret_cast<UINT_PTR>(hIcon));
    auto it = names.find(key);
    if (it != names.end()) {
        return it->second;
    }
    CString name = CString::FromUtf8(key);
    WNDCLASSW wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = &DefWindowProcW;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    AfxRegisterClass(&wc);
    // The returned pointer refers to the string held in the map; entries are never erased, so it
    // stays valid.
    return names.emplace(key, name).first->second;
}

BOOL AFXAPI AfxRegisterClass(WNDCLASSW* lpWndClass)
{
    WNDCLASSW existing{};
    // An existing class of that name is accepted as it is, without comparing its settings.
    if (::GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) {
        return TRUE;
    }
    return ::RegisterClassW(lpWndClass);
}
