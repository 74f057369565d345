// Identifiers of the module's resources and of the controls of its dialog templates.
#pragma once

#define IDB_TOOLBAR 31293

// Icons of the site tree.
#define IDI_WEB_SITE 31718
#define IDI_PAGE 31717
#define IDI_FOLDER 131

// "Select Page".
#define IDD_SELECT_PAGE 31716
#define IDC_SITE_TREE 1006

// "Add Panel".
#define IDD_ADD_PANEL 31292
#define IDC_PANEL_TITLE 5038
#define IDC_PANEL_DATE 5010
#define IDC_PANEL_DESCRIPTION 5009
#define IDC_PANEL_ICON 285
#define IDC_ICON_COLOR 153
#define IDC_ICON_HEIGHT_REFERENCE 5014
#define IDC_BUTTON_TEXT 5008
#define IDC_LINK_TYPE 148
#define IDC_URL_LABEL 205
#define IDC_PAGE_NAME 434
#define IDC_SELECT_PAGE 192
#define IDC_URL 5022

// "Panels".
#define IDD_PANELS 31794
#define IDC_PANEL_LIST 5013
#define IDC_ADD_PANEL 1239
#define IDC_EDIT_PANEL 124
#define IDC_CLONE_PANEL 303
#define IDC_REMOVE_PANEL 1347
#define IDC_MOVE_PANEL_UP 291
#define IDC_MOVE_PANEL_DOWN 292

// "Style".
#define IDD_STYLE 31795
#define IDC_PROPERTY_GRID 1001
