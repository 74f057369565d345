/*
 * Keeps the process-wide application pointer and serves profile values and icons. The constructor
 * settles the name, which also forms the default profile file name. Each profile call works out
 * the path again and opens its own ProfileStore, so a changed profile setting takes effect at the
 * next call.
 */
#include "win/afx/CWinApp.h"

#include "base/PlatformSettings.h"
#include "base/ProfileStore.h"
#include "base/WinPath.h"
#include "base/WinResource.h"

#include <filesystem>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

CWinApp* g_application = nullptr;

// Takes the name without folder or last extension: a path ending in editor.exe gives editor.
std::string ExecutableTitle()
{
    WCHAR path[MAX_PATH * 4] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    return std::filesystem::path(CString(path).ToUtf8()).stem().string();
}

}  // namespace

CWinApp::CWinApp(LPCWSTR lpszAppName)
    : m_pszAppName(nullptr),
      m_strAppName(lpszAppName != nullptr ? CString(lpszAppName) : CString::FromUtf8(ExecutableTitle()))
{
    // Points into m_strAppName's buffer, so that string must stay unchanged while the pointer is
    // in use.
    m_pszAppName = m_strAppName.GetString();
    g_application = this;
}

CWinApp::~CWinApp()
{
    // A later application object may have taken the pointer over, and its registration must
    // survive this one's end.
    if (g_application == this)
        g_application = nullptr;
}

std::string CWinApp::ProfilePath() const
{
    if (std::string profile = AfxGetSetting(PlatformSetting::Profile); !profile.empty()) {
        return profile;
    }
    return AfxProfileFolder() + "/" + m_strAppName.ToUtf8() + ".ini";
}

CString CWinApp::GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault) const
{
    return ProfileStore(ProfilePath()).Get(lpszSection, lpszEntry).value_or(CString(lpszDefault));
}

BOOL CWinApp::WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue)
{
    return ProfileStore(ProfilePath()).Write(lpszSection, lpszEntry, lpszValue) ? TRUE : FALSE;
}

UINT CWinApp::GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) const
{
    const auto value = ProfileStore(ProfilePath()).Get(lpszSection, lpszEntry);
    if (!value)
        return static_cast<UINT>(nDefault);
    // Parsing stops at the first character that is no digit: "12px" gives 12. A negative number
    // wraps, so "-1" gives 4294967295.
    return static_cast<UINT>(std::strtol(value->ToUtf8().c_str(), nullptr, 10));
}

BOOL CWinApp::WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue)
{
    return WriteProfileString(lpszSection, lpszEntry, CString::FromUtf8(std::to_string(nValue)));
}

HICON CWinApp::LoadIcon(LPCWSTR lpszResourceName) const
{
    return ::LoadIconW(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return LoadIcon(MAKEINTRESOURCEW(nIDResource));
}

CWinApp* AFXAPI AfxGetApp()
{
    return g_application;
}
