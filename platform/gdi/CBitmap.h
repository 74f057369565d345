// The class library's bitmap object.
#pragma once

#include "gdi/CGdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
public:
    static CBitmap* FromHandle(HBITMAP h);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT

    // Loads an RT_BITMAP resource through the class library's resource search.
    BOOL LoadBitmap(LPCWSTR resourceName);
    BOOL LoadBitmap(UINT resourceId);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    int GetBitmap(BITMAP* info) const;
};
