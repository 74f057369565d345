// The application object: one per process, made by the host. It keeps the application's
// profile strings in a text file of sections and entries (a ProfileStore).
#pragma once

#include "base/CString.h"
#include "win/afx/CWinThread.h"
#include "win/core/WinIcon.h"

#include <string>

// The application is the process's user-interface thread object (main window, message loop).
class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Null name: the executable's file name without its extension.
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The entry's value, or lpszDefault (null: empty) when it is not there. Section and
    // entry names match without regard to case.
    CString GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault = nullptr) const;
    // Null value removes the entry; null entry removes the section. The file is replaced
    // as a whole (written beside it, then renamed), so readers never see half of it.
    BOOL WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue);
    // The decimal number the value starts with (0 when none); nDefault when not there.
    UINT GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) const;
    BOOL WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue);

    // An icon found through the resource search of the application's modules, or null.
    HICON LoadIcon(LPCWSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;

    // File of the profile: the profile setting when set, else
    // <AfxProfileFolder()>/<application name>.ini.
    std::string ProfilePath() const;

    LPCWSTR m_pszAppName;

private:
    CString m_strAppName;
};

// The application object, or null when the host has made none.
CWinApp* AFXAPI AfxGetApp();
