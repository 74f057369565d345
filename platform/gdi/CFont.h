// The class library's font object.
#pragma once

#include "gdi/CGdiObject.h"

class CFont : public CGdiObject {
public:
    static CFont* FromHandle(HFONT h);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT

    BOOL CreateFontIndirect(const LOGFONTW* font);
    // A font of pointSize tenths of a point at the screen's density.
    BOOL CreatePointFont(int pointSize, LPCWSTR faceName);
    int GetLogFont(LOGFONTW* font) const;
};
