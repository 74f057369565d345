/*
 * Makes pens with the global CreatePen and attaches the result; the constructor turns a failure
 * into a resource exception.
 */
#include "gdi/CPen.h"

#include "base/CResourceException.h"

CPen::CPen(int style, int width, COLORREF color)
{
    if (!CreatePen(style, width, color)) {
        AfxThrowResourceException();
    }
}

CPen* CPen::FromHandle(HPEN h)
{
    return static_cast<CPen*>(CGdiObject::FromHandle(h));
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    return Attach(::CreatePen(style, width, color));
}
