// The class library's brush object.
#pragma once

#include "gdi/CGdiObject.h"

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color);  // a solid brush; resource exception when it cannot be made

    static CBrush* FromHandle(HBRUSH h);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateSysColorBrush(int index);
};
