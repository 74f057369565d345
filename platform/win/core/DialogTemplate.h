// Dialog templates in the window system's own data form: the dialog's caption, font, size and
// styles and every control, all positions in dialog units. Resources of type RT_DIALOG hold a
// DLGTEMPLATEDATA; combo boxes can carry their initial items.
#pragma once

#include "win/core/WinUser.h"

struct DLGITEMDATA {
    LPCWSTR className;   // WC_BUTTON, WC_EDIT, WC_STATIC, u"ComboBox", or a registered class
    LPCWSTR text;        // caption or initial text; may be null
    int id;              // control id; -1 for controls without one
    short x, y, cx, cy;  // dialog units, in the dialog's client area
    DWORD style;         // WS_CHILD is implied
    DWORD exStyle;
    const LPCWSTR* initItems;  // initial items of a combo box, or null
    int initItemCount;
};

struct DLGTEMPLATEDATA {
    DWORD style;  // window and DS_ styles
    DWORD exStyle;
    short x, y, cx, cy;  // dialog units; cx and cy are the client size
    LPCWSTR caption;
    WORD pointSize;  // dialog font, with DS_SETFONT
    LPCWSTR faceName;
    const DLGITEMDATA* items;
    int itemCount;
};

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Creates a modeless dialog from a template; proc (may be null) sees each message first.
HWND CreateDialogIndirectParamW(HINSTANCE instance, const DLGTEMPLATEDATA* dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM initParam);
// The template of a dialog resource (RT_DIALOG) of the registered modules; null when none.
const DLGTEMPLATEDATA* AFXAPI AfxFindDialogTemplate(LPCWSTR name);
// Dialog base units of a font: average character width and height in pixels.
SIZE AfxGetDialogBaseUnits(LPCWSTR faceName, WORD pointSize);

#define WM_NEXTDLGCTL 0x0028
