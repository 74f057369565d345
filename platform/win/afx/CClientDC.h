// The class library's device context for a window's client area, released with the object.
#pragma once

#include "gdi/CDC.h"
#include "win/core/WinUser.h"

class CWnd;

class CClientDC : public CDC {
public:
    // The client area of pWnd, or of the whole screen for null; throws CResourceException when
    // no context can be had (a destroyed window).
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;

protected:
    HWND m_hWnd = nullptr;
};
