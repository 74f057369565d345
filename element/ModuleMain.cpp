#include "element/ModuleMain.h"

#include "element/CCorvaneExtension.h"
#include "resources/ResourceIds.h"

#include "base/CDynLinkLibrary.h"
#include "base/CMemoryException.h"
#include "base/WinModule.h"
#include "base/WinResource.h"
#include "base/WinText.h"
#include "gdi/CBitmap.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

AFX_EXTENSION_MODULE vendrelModule = {FALSE, nullptr, nullptr};

constexpr const WCHAR* descriptionText = u"Create a responsive vendrel.";
constexpr const WCHAR* toolbarText = u"Vendrel";

// Copies at most maxCount - 1 characters and a zero; the length, or maxCount when cut.
// Nothing is allocated, so nothing can run out of memory.
UINT CopyText(const WCHAR* text, WCHAR* buffer, UINT maxCount)
{
    lstrcpynW(buffer, text, static_cast<int>(std::min<UINT>(maxCount, INT_MAX)));
    return std::min(static_cast<UINT>(lstrlenW(text)), maxCount);
}

// The toolbar bitmap as a new handle that the caller owns, or null.
HBITMAP LoadToolbarBitmap()
{
    HINSTANCE resources = AfxFindResourceHandle(MAKEINTRESOURCE(IDB_TOOLBAR), RT_BITMAP);
    HBITMAP handle = LoadBitmapW(resources, MAKEINTRESOURCEW(IDB_TOOLBAR));
    if (handle == nullptr) {
        return nullptr;
    }
    // The temporary wrapper never deletes the bitmap: the caller owns the new handle.
    CBitmap bitmap;
    bitmap.Attach(handle);
    return static_cast<HBITMAP>(bitmap.Detach());
}

}  // namespace

AFX_MODULE_ENTRY_POINT(DllMain)

BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID /*lpReserved*/)
{
    if (dwReason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(vendrelModule, hInstance)) {
            return FALSE;
        }
        // The class library keeps the registration and deletes it at detach.
        new (std::nothrow) CDynLinkLibrary(vendrelModule, FALSE);
    } else if (dwReason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(vendrelModule, FALSE);
    }
    return TRUE;
}

HMODULE GetModuleInstance()
{
    return vendrelModule.hModule;
}

// The exported functions raise the class library's exceptions only: out of memory, its
// memory exception.
HBITMAP GetToolbarBitmap()
{
    return AfxMemoryBoundary([] { return LoadToolbarBitmap(); });
}

CCorvaneExtension* CreateExtensionObject()
{
    return AfxMemoryBoundary([] { return new CCorvaneExtension; });
}

UINT GetToolbarText(WCHAR* buffer, UINT maxCount)
{
    return CopyText(toolbarText, buffer, maxCount);
}

void DeleteExtensionObject(CCorvaneExtension* element)
{
    delete element;
}

UINT GetDescription(WCHAR* buffer, UINT maxCount)
{
    return CopyText(descriptionText, buffer, maxCount);
}
