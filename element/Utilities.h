// Free helpers of the module: help file, host folder, string lists, fields, folders.
#pragma once

#include "base/CString.h"

class CListCtrl;
class CStringArray;

// Opens the module's PDF help file (same folder and base name) with the shell.
void OpenHelpFile();
// The help file's path for a module path: its package extension replaced by ".pdf".
CString HelpFilePath(const CString& modulePath);
// The folder of the host's executable, with its trailing separator.
void GetHostFolder(CString& folder);
// Appends the text unless an element is exactly equal to it.
void AddUniqueString(CStringArray& list, const WCHAR* text);
// Field `index` of a text separated by `separator`; empty when there are fewer fields.
CString ExtractField(const WCHAR* text, int index, WCHAR separator);
// Creates every folder of a backslash-separated path; the result of the last creation.
BOOL CreateFolderPath(const WCHAR* path);
// Sizes every column of a report-view list to the wider of its texts and its caption, at least
// 10 pixels; the last column reaches the right edge.
void AutoSizeListColumns(CListCtrl& list);
