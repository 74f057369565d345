// Bitmaps loaded from a module's RT_BITMAP resources.
#include "gdi/CBitmap.h"
#include "gdi/GdiInternals.h"

#include "base/WinResource.h"

// Turns an RT_BITMAP resource into a new bitmap by finding, loading and locking it, then passing
// its bytes and size to gdi::BitmapFromPackedDib; a failed step gives null. Both CBitmap overloads
// attach that result, the numeric one by way of the named one.
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name)
{
    HRSRC found = FindResourceW(instance, name, RT_BITMAP);
    if (found == nullptr) {
        return nullptr;
    }
    HGLOBAL loaded = LoadResource(instance, found);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    return data != nullptr ? gdi::BitmapFromPackedDib(data, SizeofResource(instance, found)) : nullptr;
}

BOOL CBitmap::LoadBitmap(LPCWSTR resourceName)
{
    return Attach(::LoadBitmapW(AfxFindResourceHandle(resourceName, RT_BITMAP), resourceName));
}

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    return LoadBitmap(MAKEINTRESOURCEW(resourceId));
}
