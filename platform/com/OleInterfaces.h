// The view-object and OLE-object interfaces through which a container draws and sizes an
// embedded object (only the methods the stand-in offers).
#pragma once

#include "com/ComTypes.h"
#include "gdi/WinGdi.h"

using RECTL = RECT;
using LPRECTL = RECTL*;
using LPCRECTL = const RECTL*;
using SIZEL = SIZE;
using LPSIZEL = SIZEL*;
struct DVTARGETDEVICE;

inline constexpr IID IID_IViewObject = {0x0000010D, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IOleObject = {0x00000112, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct IViewObject : IUnknown {
    // Renders the object into hdcDraw within lprcBounds (device pixels).
    virtual HRESULT STDMETHODCALLTYPE Draw(DWORD drawAspect, LONG index, void* aspect, DVTARGETDEVICE* targetDevice,
                                           HDC targetInfo, HDC hdcDraw, LPCRECTL lprcBounds, LPCRECTL lprcWBounds,
                                           BOOL(STDMETHODCALLTYPE* pfnContinue)(ULONG_PTR), ULONG_PTR continueData) = 0;
    COM_INTERFACE_DESTRUCTOR(IViewObject)
};

struct IOleObject : IUnknown {
    // Size of the object in HIMETRIC units (0.01 mm).
    virtual HRESULT STDMETHODCALLTYPE SetExtent(DWORD drawAspect, SIZEL* size) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetExtent(DWORD drawAspect, SIZEL* size) = 0;
    COM_INTERFACE_DESTRUCTOR(IOleObject)
};
