// Dialog template "Add Panel": one panel's texts and icon in "General", its button and link in
// "Button". The page-name edit and "Select..." share the URL edit's place and are hidden at
// start; the icon colour button, its label and the height reference combo are never shown.
#include "resources/ResourceIds.h"

#include "base/WinResource.h"
#include "win/comctl/CommCtrl.h"
#include "win/core/DialogTemplate.h"

#include <iterator>

namespace {

constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
// ES_AUTOHSCROLL lets the text grow beyond the visible width of the box.
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// No WS_TABSTOP: a group box is only a frame and takes no input.
constexpr DWORD kGroup = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The link combo has no CBS_SORT, so its rows keep this order: "Web site" is index 0 and "Internal
// web page" index 1.
const LPCWSTR kLinkTypes[] = {u"Web site", u"Internal web page"};

// Positions are in dialog units. The URL edit spans 68 to 344, the same strip as the page-name
// edit (68 to 287) plus "Select..." (293 to 343), so only one of the two sets may be visible at a
// time. The heights of the drop-down lists, 175 and 50, include the opened list. The icon combo is
// owner-drawn with variable heights, so its items must be measured and drawn by code, while
// CBS_HASSTRINGS keeps their texts in the control. The description edit lacks ES_WANTRETURN, so
// plain Enter presses the default button, hence the Ctrl+Enter hint.
const DLGITEMDATA kItems[] = {
    {WC_BUTTON, u"General", -1, 6, 4, 347, 112, kGroup, 0, nullptr, 0},
    {WC_STATIC, u"Title:", -1, 12, 16, 44, 12, kLabel, 0, nullptr, 0},
    {WC_EDIT, u"", IDC_PANEL_TITLE, 68, 16, 276, 12, kEdit, 0, nullptr, 0},
    {WC_STATIC, u"Sub title:", -1, 12, 33, 44, 12, kLabel, 0, nullptr, 0},
    {WC_EDIT, u"", IDC_PANEL_DATE, 68, 33, 276, 12, kEdit, 0, nullptr, 0},
    {WC_STATIC, u"Description:", -1, 12, 50, 44, 12, kLabel, 0, nullptr, 0},
    {WC_EDIT, u"", IDC_PANEL_DESCRIPTION, 68, 50, 276, 40,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, nullptr, 0},
    {WC_STATIC, u"Icon:", -1, 12, 95, 44, 12, kLabel, 0, nullptr, 0},
    {WC_COMBOBOX, u"", IDC_PANEL_ICON, 68, 95, 100, 175,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, 0,
     nullptr, 0},
    {WC_STATIC, u"Icon Color:", -1, 195, 95, 42, 12, WS_CHILD | SS_LEFT, 0, nullptr, 0},
    {WC_BUTTON, u"Color", IDC_ICON_COLOR, 242, 95, 100, 12, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, nullptr, 0},
    {WC_COMBOBOX, u"", IDC_ICON_HEIGHT_REFERENCE, 296, 94, 48, 30, WS_CHILD | CBS_DROPDOWN | CBS_SORT, 0, nullptr, 0},
    {WC_BUTTON, u"Button", -1, 6, 120, 347, 66, kGroup, 0, nullptr, 0},
    {WC_STATIC, u"Text:", -1, 12, 131, 44, 12, kLabel, 0, nullptr, 0},
    {WC_EDIT, u"", IDC_BUTTON_TEXT, 68, 131, 100, 12, kEdit, 0, nullptr, 0},
    {WC_STATIC, u"&Link to:", -1, 12, 148, 50, 12, kLabel, 0, nullptr, 0},
    {WC_COMBOBOX, u"", IDC_LINK_TYPE, 68, 148, 100, 50,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, kLinkTypes,
     static_cast<int>(std::size(kLinkTypes))},
    {WC_STATIC, u"&URL:", IDC_URL_LABEL, 12, 165, 47, 12, kLabel, 0, nullptr, 0},
    {WC_EDIT, u"", IDC_PAGE_NAME, 68, 165, 219, 12, WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, 0,
     nullptr, 0},
    {WC_BUTTON, u"&Select...", IDC_SELECT_PAGE, 293, 164, 50, 14, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, nullptr, 0},
    {WC_BUTTON, u"OK", IDOK, 247, 195, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, nullptr, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 302, 195, 50, 14, kButton, 0, nullptr, 0},
    {WC_EDIT, u"", IDC_URL, 68, 165, 276, 12, kEdit, 0, nullptr, 0},
    {WC_STATIC, u"(Use Ctrl+Enter for a new line)", -1, 12, 67, 52, 18, kLabel, 0, nullptr, 0},
};

// Dialog units scale with the font, so another face or size resizes the whole dialog. The lower
// group ends at 120 + 66 = 186 and the buttons at 195 + 14 = 209, inside the height of 214.
const DLGTEMPLATEDATA kAddPanel = {DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   0,
                                   0,
                                   0,
                                   360,
                                   214,
                                   u"Add Panel",
                                   8,
                                   u"MS Sans Serif",
                                   kItems,
                                   static_cast<int>(std::size(kItems))};

}  // namespace

// The size covers the descriptor alone; the items and the link texts are reached through pointers
// and must stay in static storage.
AFX_RESOURCE(RT_DIALOG, MAKEINTRESOURCEW(IDD_ADD_PANEL), &kAddPanel, sizeof(kAddPanel))
