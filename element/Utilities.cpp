/*
 * Free functions over the Win32 shell, path and list view calls; none keeps state between calls.
 * OpenHelpFile chains two of them, turning the module's own file name into the help file's path,
 * while GetHostFolder asks for a null module and so gets the executable of the process.
 */
#include "element/Utilities.h"

#include "element/ModuleMain.h"

#include "base/CStringArray.h"
#include "base/WinPath.h"
#include "base/WinShell.h"
#include "win/afx/CListCtrl.h"

#include <algorithm>

namespace {

CString ModuleFileName(HMODULE module)
{
    // The zeroed buffer yields an empty string when the call fails.
    WCHAR path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
}

}  // namespace

CString HelpFilePath(const CString& modulePath)
{
    CString path = modulePath;
    // The longer extension goes first: replacing ".cvx" in "a.cvx64" would leave "a.pdf64".
    path.Replace(u".cvx64", u".pdf");
    path.Replace(u".cvx", u".pdf");
    path.Replace(u".ucvx", u".pdf");
    return path;
}

void OpenHelpFile()
{
    const CString path = HelpFilePath(ModuleFileName(GetModuleInstance()));
    ShellExecuteW(nullptr, u"open", path, nullptr, nullptr, SW_SHOWNORMAL);
}

void GetHostFolder(CString& folder)
{
    const CString path = ModuleFileName(nullptr);
    WCHAR drive[_MAX_DRIVE] = {};
    WCHAR directory[_MAX_DIR] = {};
    _wsplitpath(path, drive, directory, nullptr, nullptr);
    folder.Format(u"%s%s", drive, directory);
}

void AddUniqueString(CStringArray& list, const WCHAR* text)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i].Compare(text) == 0) {
            return;
        }
    }
    list.Add(text);
}

CString ExtractField(const WCHAR* text, int index, WCHAR separator)
{
    CString field;
    AfxExtractSubString(field, text, index, separator);
    return field;
}

BOOL CreateFolderPath(const WCHAR* path)
{
    const CString folder(path);
    // Starting at 1 skips a leading backslash, which has no folder name before it. For "C:\a\b"
    // the loop tries "C:" and "C:\a"; failures are ignored because those usually exist already.
    for (int i = 1; i < folder.GetLength(); ++i) {
        if (folder[i] == u'\\') {
            CreateDirectoryW(folder.Left(i), nullptr);
        }
    }
    return CreateDirectoryW(folder, nullptr);
}

void AutoSizeListColumns(CListCtrl& list)
{
    constexpr int kMinimumWidth = 10;
    list.SendMessage(WM_SETREDRAW, FALSE);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    int count = header != nullptr ? static_cast<int>(header->SendMessage(HDM_GETITEMCOUNT)) : 0;
    for (int column = 0; column < count; ++column) {
        list.SetColumnWidth(column, LVSCW_AUTOSIZE);
        int byItems = list.GetColumnWidth(column);
        // For the last column this mode takes all the remaining width, hence its reach to the
        // right edge.
        list.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
        int byHeader = list.GetColumnWidth(column);
        list.SetColumnWidth(column, std::max({byItems, byHeader, kMinimumWidth}));
    }
    list.SendMessage(WM_SETREDRAW, TRUE);
}
