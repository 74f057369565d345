// The class library's device context for WM_PAINT: BeginPaint on construction, EndPaint with
// the object.
#pragma once

#include "gdi/CDC.h"
#include "win/core/WinUser.h"

class CWnd;

class CPaintDC : public CDC {
public:
    // Begins painting pWnd; throws CResourceException when it cannot (a destroyed window).
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    PAINTSTRUCT m_ps{};  // what BeginPaint gave: the area to paint and whether to erase

protected:
    HWND m_hWnd = nullptr;
};
