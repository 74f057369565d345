// Dialog data exchange: moves values between a dialog's controls and its members, in the
// direction m_bSaveAndValidate says.
#pragma once

#include "base/CString.h"
#include "win/core/WinUser.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;          // the dialog whose controls are exchanged

    // The handle of control nIDC, remembered for Fail(); a missing control raises
    // CNotSupportedException.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Ends a failed validation: the focus goes back to the last prepared control (its text
    // selected when it is an edit) and CUserException is raised.
    [[noreturn]] void Fail();

private:
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Whole numbers; text that is not one fails the exchange.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// Selection index of a combo box; -1 for none.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Check state of a button: BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Binds control nIDC to rControl (subclassing it) the first time; nothing later.
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
