// The class library's logical palette object.
#pragma once

#include "gdi/CGdiObject.h"

class CPalette : public CGdiObject {
public:
    static CPalette* FromHandle(HPALETTE h);
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }  // NOLINT

    // FALSE when the palette cannot be made, because Attach refuses a null handle.
    BOOL CreatePalette(const LOGPALETTE* palette);
    // 0 when GetObject reports nothing.
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries) const;
};
