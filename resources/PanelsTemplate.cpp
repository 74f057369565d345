// Dialog template "Panels", the first page of the properties sheet: the panel list with the
// buttons that add, edit, clone, remove and reorder panels.
#include "resources/ResourceIds.h"

#include "base/WinResource.h"
#include "win/comctl/CommCtrl.h"
#include "win/core/DialogTemplate.h"

#include <iterator>

namespace {

constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const DLGITEMDATA kItems[] = {
    {WC_LISTVIEW, u"", IDC_PANEL_LIST, 6, 6, 262, 250,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, 0, nullptr, 0},
    {WC_BUTTON, u"&Add...", IDC_ADD_PANEL, 273, 6, 50, 14, kButton, 0, nullptr, 0},
    {WC_BUTTON, u"&Edit...", IDC_EDIT_PANEL, 273, 24, 50, 14, kButton, 0, nullptr, 0},
    {WC_BUTTON, u"&Clone...", IDC_CLONE_PANEL, 273, 42, 50, 14, kButton, 0, nullptr, 0},
    {WC_BUTTON, u"&Remove", IDC_REMOVE_PANEL, 273, 60, 50, 14, kButton, 0, nullptr, 0},
    {WC_BUTTON, u"Move &Up", IDC_MOVE_PANEL_UP, 273, 223, 50, 14, kButton, 0, nullptr, 0},
    {WC_BUTTON, u"Move &Down", IDC_MOVE_PANEL_DOWN, 273, 241, 50, 14, kButton, 0, nullptr, 0},
};

// A property page: a disabled child with a caption (the tab's text) in the sheet's usual font.
const DLGTEMPLATEDATA kPanels = {WS_CHILD | WS_DISABLED | WS_CAPTION | DS_SETFONT | DS_FIXEDSYS,
                                 0,
                                 0,
                                 0,
                                 330,
                                 260,
                                 u"Panels",
                                 8,
                                 u"MS Shell Dlg",
                                 kItems,
                                 static_cast<int>(std::size(kItems))};

}  // namespace

AFX_RESOURCE(RT_DIALOG, MAKEINTRESOURCEW(IDD_PANELS), &kPanels, sizeof(kPanels))
