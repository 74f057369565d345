/*
 * Turns a status code into readable text, with fixed wording for six common codes and a
 * hexadecimal fallback for the rest, and throws the code as an exception object.
 */
#include "com/_com_error.h"

CString _com_error::ErrorMessage() const
{
    switch (m_hresult) {
    case E_OUTOFMEMORY: return u"Not enough memory is available to complete this operation.";
    case E_INVALIDARG: return u"The parameter is incorrect.";
    case E_NOINTERFACE: return u"No such interface supported.";
    case E_POINTER: return u"Invalid pointer.";
    case E_NOTIMPL: return u"Not implemented.";
    case E_FAIL: return u"Unspecified error.";
    default: break;
    }
    CString text;
    // Cast because %X takes an unsigned value, while HRESULT is signed.
    text.Format(u"Unknown error 0x%08X", static_cast<unsigned>(m_hresult));
    return text;
}

void _com_issue_error(HRESULT hr)
{
    throw _com_error(hr);
}
