/*
 * Makes and queries bitmaps by passing the wrapped handle to the global functions, leaving
 * attachment to the base class.
 */
#include "gdi/CBitmap.h"

#include "gdi/CDC.h"

CBitmap* CBitmap::FromHandle(HBITMAP h)
{
    return static_cast<CBitmap*>(CGdiObject::FromHandle(h));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc != nullptr ? dc->m_hDC : nullptr, width, height));
}

int CBitmap::GetBitmap(BITMAP* info) const
{
    return GetObject(sizeof(BITMAP), info);
}
