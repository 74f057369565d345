/*
 * Moves cell values between VARIANTs, typed text and plain types. The functions share no state,
 * and the three that return bool leave their output untouched when they fail.
 */
#include "grid/GridVariant.h"

#include "base/CMemoryException.h"

#include <limits>

bool GridVariantToInteger(const VARIANT& variant, LONG& nValue)
{
    switch (variant.vt) {
    case VT_I2: nValue = variant.iVal; return true;
    case VT_I4: nValue = variant.lVal; return true;
    case VT_INT: nValue = variant.intVal; return true;
    case VT_UI1: nValue = variant.bVal; return true;
    default: return false;
    }
}

bool GridVariantToText(const VARIANT& variant, CString& strText)
{
    if (variant.vt != VT_BSTR) {
        return false;
    }
    // SysStringLen gives the stored length, so the copy does not depend on a terminating zero.
    strText = variant.bstrVal == nullptr ? CString()
                                         : CString(variant.bstrVal, static_cast<int>(SysStringLen(variant.bstrVal)));
    return true;
}

void GridVariantFromText(VARIANT* pVariant, const CString& strText)
{
    // VariantInit frees nothing, so the caller must pass a variant that holds no value.
    VariantInit(pVariant);
    BSTR text = SysAllocStringLen(strText.GetString(), static_cast<UINT>(strText.GetLength()));
    if (text == nullptr) {
        AfxThrowMemoryException();
    }
    pVariant->vt = VT_BSTR;
    pVariant->bstrVal = text;
}

bool GridParseInteger(LPCWSTR strText, LONG& nValue)
{
    const std::u16string_view text = TrimmedView(strText == nullptr ? std::u16string_view()
                                                                    : std::u16string_view(strText));
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) {
        pos = 1;
    }
    // Blank text or a lone sign has no digits.
    if (pos == text.size()) {
        return false;
    }
    long long magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const WCHAR ch = text[pos];
        if (ch < u'0' || ch > u'9') {
            return false;
        }
        magnitude = magnitude * 10 + (ch - u'0');
        // Checked after each digit, so magnitude cannot overflow long long. The bound is
        // 2147483648, one above the maximum, because -2147483648 is valid.
        if (magnitude > static_cast<long long>(std::numeric_limits<LONG>::max()) + 1) {
            return false;
        }
    }
    const long long value = negative ? -magnitude : magnitude;
    // Only 2147483648 without a minus is refused here.
    if (value > std::numeric_limits<LONG>::max()) {
        return false;
    }
    nValue = static_cast<LONG>(value);
    return true;
}
