// What a script names in a dialog, found as a user finds it: controls by their caption, by the
// label before them or by "#id", items of lists, combo boxes, trees and tabs by their text, and
// property-grid items by category and name. Each lookup throws ScriptFailure saying what is
// not there.
#pragma once

#include "base/CString.h"
#include "win/comctl/CommCtrl.h"

#include <stdexcept>
#include <string>

class CExtPropertyGridWnd;

// A script line that cannot be carried out, with what was missing.
class ScriptFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text as the user reads it: '&' marks dropped ("&&" stays one '&'), a final ':' dropped.
CString PlainText(const CString& text);

// A visible control of dialog: "#id"; a control whose caption reads name (not a label);
// the control to the right of a label that reads name; or, when none, the one list, tree or
// grid of the dialog for the names "list", "tree" and "grid".
HWND FindNamedControl(HWND dialog, const std::string& name);

// The window class of a control, in lower case ("button", "combobox", "systreeview32", ...).
std::string ClassOf(HWND control);

// Index of the item with this text (case ignored) in a list box, combo box or list view (first
// column); for a tree the item itself. Throws when there is none.
int FindListItem(HWND control, const CString& text);
HTREEITEM FindTreeItem(HWND tree, const CString& text);
// The text of the selected item ("" when none; for a list view, every selected row's first
// column, joined by ", ").
CString SelectedItemText(HWND control);
// The text of a tab control's tab, and the index of the tab with this text.
CString TabText(HWND tabs, int index);
int FindTab(HWND tabs, const CString& text);

// The view of the visible property grid in dialog, and the row of category/name in it.
CExtPropertyGridWnd& FindGridView(HWND dialog);
int FindGridRow(CExtPropertyGridWnd& view, const CString& category, const CString& name);
