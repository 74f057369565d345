/*
 * Carries out dialog data exchange one control at a time. Each DDX function first prepares its
 * control, which looks up the handle and records it in the CDataExchange, then copies the value in
 * the direction of m_bSaveAndValidate. When a text cannot be converted, Fail uses that record to
 * put the focus on the offending control and leaves by an exception, so later exchanges in the
 * same pass do not run.
 */
#include "win/afx/CDataExchange.h"

#include "win/afx/CNotSupportedException.h"
#include "win/afx/CUserException.h"
#include "win/afx/CWnd.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND control = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (control == nullptr) {
        AfxThrowNotSupportedException();
    }
    m_hWndLastControl = control;
    // Cleared for every control, so that an edit prepared earlier does not make Fail select text
    // in a control of another kind.
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND control = PrepareCtrl(nIDC);
    // Must follow PrepareCtrl, which resets the flag.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    // The focus moves only while saving; a failure while filling the controls just raises the
    // exception.
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) {
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

static CString ControlText(HWND control)
{
    CString text;
    CWnd(control).GetWindowText(text);
    return text;
}

// Sets the text only when it differs, so that unchanged controls do not flicker or notify.
static void SetControlText(HWND control, const CString& text)
{
    if (ControlText(control) != text) {
        ::SetWindowTextW(control, text);
    }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = ControlText(control);
    } else {
        SetControlText(control, value);
    }
}

// Accepts a decimal number with optional sign and surrounding blanks: " 42 " gives 42, while an
// empty text and "12a" are refused. On refusal out keeps its old value.
static bool ParseInt(const CString& text, int& out)
{
    CString trimmed = text;
    trimmed.Trim();
    std::string utf8 = trimmed.ToUtf8();
    if (utf8.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise be mistaken for one.
    errno = 0;
    long parsed = std::strtol(utf8.c_str(), &end, 10);
    // The end check catches trailing characters. The range check matters where long is wider than
    // int: 3000000000 then parses without an error but exceeds INT_MAX.
    if (*end != '\0' || errno != 0 || parsed < INT_MIN || parsed > INT_MAX) {
        return false;
    }
    out = static_cast<int>(parsed);
    return true;
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format(u"%d", value);
        SetControlText(control, text);
    } else if (!ParseInt(ControlText(control), value)) {
        pDX->Fail();
    }
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
    } else {
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    } else {
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // An object that already has a window is left alone, so repeated exchanges in either direction
    // do not subclass twice.
    if (rControl.m_hWnd != nullptr) {
        return;
    }
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(control)) {
        AfxThrowNotSupportedException();
    }
}
