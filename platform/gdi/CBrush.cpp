/*
 * Creates solid and system-colour brushes and attaches their handles; the colour constructor
 * throws on failure, while the other creators return FALSE.
 */
#include "gdi/CBrush.h"

#include "base/CResourceException.h"

CBrush::CBrush(COLORREF color)
{
    if (!CreateSolidBrush(color)) {
        AfxThrowResourceException();
    }
}

CBrush* CBrush::FromHandle(HBRUSH h)
{
    return static_cast<CBrush*>(CGdiObject::FromHandle(h));
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    return Attach(::CreateSolidBrush(color));
}

BOOL CBrush::CreateSysColorBrush(int index)
{
    return Attach(::GetSysColorBrush(index));
}
