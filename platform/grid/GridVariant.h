// Conversions between the cells' values and VARIANTs or typed text.
#pragma once

#include "base/CString.h"
#include "com/OleAuto.h"

// The integer of a VT_I2, VT_I4, VT_INT or VT_UI1 variant; FALSE for any other type.
bool GridVariantToInteger(const VARIANT& variant, LONG& nValue);
// The text of a VT_BSTR variant (a null string is empty); FALSE for any other type.
bool GridVariantToText(const VARIANT& variant, CString& strText);
// A new VT_BSTR variant holding the text.
void GridVariantFromText(VARIANT* pVariant, const CString& strText);
// A decimal 32-bit integer with an optional sign and white space around it; FALSE for
// anything else, an overflow included.
bool GridParseInteger(LPCWSTR strText, LONG& nValue);
