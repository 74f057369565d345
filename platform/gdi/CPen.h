// The class library's pen object.
#pragma once

#include "gdi/CGdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color);  // resource exception when it cannot be made

    static CPen* FromHandle(HPEN h);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT

    BOOL CreatePen(int style, int width, COLORREF color);
};
