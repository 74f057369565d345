// Property-sheet headers, page descriptions, flags and notifications.
#pragma once

#include "win/core/DialogTemplate.h"

struct PROPSHEETPAGEW {
    DWORD dwSize;
    DWORD dwFlags;  // PSP_ flags
    HINSTANCE hInstance;
    LPCWSTR pszTemplate;               // dialog resource name or id
    const DLGTEMPLATEDATA* pResource;  // the template itself, with PSP_DLGINDIRECT
    HICON hIcon;
    LPCWSTR pszTitle;  // tab caption, with PSP_USETITLE
    LPARAM lParam;
};
using PROPSHEETPAGE = PROPSHEETPAGEW;

struct PROPSHEETHEADERW {
    DWORD dwSize;
    DWORD dwFlags;  // PSH_ flags
    HWND hwndParent;
    HINSTANCE hInstance;
    HICON hIcon;
    LPCWSTR pszCaption;
    UINT nPages;
    UINT nStartPage;
};
using PROPSHEETHEADER = PROPSHEETHEADERW;

#define PSP_DEFAULT 0x0000
#define PSP_DLGINDIRECT 0x0001
#define PSP_USETITLE 0x0008
#define PSP_HASHELP 0x0020

#define PSH_DEFAULT 0x0000
#define PSH_PROPTITLE 0x0001
#define PSH_PROPSHEETPAGE 0x0008
#define PSH_NOAPPLYNOW 0x0080
#define PSH_HASHELP 0x0200

#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)

#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_PRESSBUTTON (WM_USER + 112)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)

#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

#define ID_APPLY_NOW 0x3021
// The class library's help command: what a page receives for PSN_HELP when it does not handle it.
#define ID_HELP 0xE146
#define AFX_IDC_TAB_CONTROL 0x3020
