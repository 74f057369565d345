/*
 * Forwards palette work to the global palette functions, passing the attached handle; creation
 * gives the new handle to Attach.
 */
#include "gdi/CPalette.h"

CPalette* CPalette::FromHandle(HPALETTE h)
{
    return static_cast<CPalette*>(CGdiObject::FromHandle(h));
}

BOOL CPalette::CreatePalette(const LOGPALETTE* palette)
{
    return Attach(::CreatePalette(palette));
}

int CPalette::GetEntryCount() const
{
    // GetObject reports a palette's entry count as a 16-bit WORD.
    WORD count = 0;
    return GetObject(sizeof count, &count) != 0 ? count : 0;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries) const
{
    return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
}
