// Dialog template "Select Page": the site tree with OK and Cancel below it, resizable.
#include "resources/ResourceIds.h"

#include "base/WinResource.h"
#include "win/comctl/CommCtrl.h"
#include "win/core/DialogTemplate.h"

#include <iterator>

namespace {

// Tree and Cancel button share the right edge 292 (7 + 285 and 242 + 50). TVS_SHOWSELALWAYS keeps
// the chosen page marked when the focus moves to a button.
const DLGITEMDATA kItems[] = {
    {WC_BUTTON, u"OK", IDOK, 187, 234, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, nullptr, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 242, 234, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, nullptr,
     0},
    {WC_TREEVIEW, u"", IDC_SITE_TREE, 7, 8, 285, 221,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
         TVS_SHOWSELALWAYS,
     0, nullptr, 0},
};

// WS_THICKFRAME allows resizing, but a template gives only the starting layout: moving the buttons
// and stretching the tree is up to the dialog's code. DS_SETFONT with DS_FIXEDSYS lets "MS Shell
// Dlg" map to the system's dialog font.
const DLGTEMPLATEDATA kSelectPage = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | DS_SETFONT |
                                         DS_FIXEDSYS,
                                     0,
                                     0,
                                     0,
                                     300,
                                     254,
                                     u"Select Page",
                                     8,
                                     u"MS Shell Dlg",
                                     kItems,
                                     static_cast<int>(std::size(kItems))};

}  // namespace

AFX_RESOURCE(RT_DIALOG, MAKEINTRESOURCEW(IDD_SELECT_PAGE), &kSelectPage, sizeof(kSelectPage))
