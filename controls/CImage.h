// A bitmap image object. Only its construction and destruction exist here: no image is ever
// loaded, drawn or saved, so every instance stays empty.
#pragma once

#include "base/Types.h"
#include "gdi/WinGdi.h"

class CImage {
public:
    // An empty image; counts one more live image.
    CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;
    // Deletes a held bitmap, counts one live image fewer, frees a held library.
    virtual ~CImage();

    // Deletes the held bitmap and clears what described it.
    void Destroy();
    // TRUE when no bitmap is held.
    BOOL IsNull() const;

    // Number of images alive in the module.
    static LONG GetLiveCount();

protected:
    UINT_PTR m_reserved = 0;
    HBITMAP m_hBitmap = nullptr;
    void* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nPitch = 0;
    int m_nBitsPerPixel = 0;
    bool m_bIsDibSection = false;
    bool m_bHasAlphaChannel = false;
    LONG m_iTransparentColor = -1;  // palette index, -1 for none
    HMODULE m_hLibrary = nullptr;   // freed at destruction when set
    HDC m_hDC = nullptr;
    int m_nDCRefCount = 0;
    HBITMAP m_hOldBitmap = nullptr;
    BOOL m_bAlphaBlendingAvailable = FALSE;
};
