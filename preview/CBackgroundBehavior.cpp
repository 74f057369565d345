/*
 * Keeps the capture selected in a memory context, blits it when painted, and releases it in
 * DropBackground, which the destructor calls too.
 */
#include "preview/CBackgroundBehavior.h"

CBackgroundBehavior::CBackgroundBehavior() : m_OldBitmap(nullptr)
{
    m_PainterFlags = HTMLPAINTER_TRANSPARENT;
    m_ZOrder = HTMLPAINT_ZORDER_BELOW_CONTENT;
}

CBackgroundBehavior::~CBackgroundBehavior()
{
    DropBackground();
}

void CBackgroundBehavior::PaintBehavior(LONG left, LONG top, LONG right, LONG bottom, HDC hdc)
{
    if (!m_BackgroundDC.m_hDC)
        return;
    CDC::FromHandle(hdc)->BitBlt(left, top, right - left, bottom - top, &m_BackgroundDC, 0, 0, SRCCOPY);
}

void CBackgroundBehavior::DropBackground()
{
    if (!m_BackgroundDC.m_hDC)
        return;
    // A bitmap cannot be deleted while it is selected, so the old one goes back first and the call
    // hands out the capture.
    HGDIOBJ captured = ::SelectObject(m_BackgroundDC.m_hDC, m_OldBitmap);
    m_BackgroundDC.DeleteDC();
    if (captured)
        ::DeleteObject(captured);
    m_OldBitmap = nullptr;
}
