// The module's entry point and the functions it exports to the host.
#pragma once

#include "base/Types.h"
#include "gdi/WinGdi.h"

class CCorvaneExtension;

// The module's own instance handle, as registered with the class library.
HMODULE GetModuleInstance();

extern "C" {
// Registers the module with the class library on load and ends the registration on unload.
BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);

AFX_EXPORT HBITMAP GetToolbarBitmap();
AFX_EXPORT UINT GetToolbarText(WCHAR* buffer, UINT maxCount);
AFX_EXPORT CCorvaneExtension* CreateExtensionObject();
AFX_EXPORT void DeleteExtensionObject(CCorvaneExtension* element);
AFX_EXPORT UINT GetDescription(WCHAR* buffer, UINT maxCount);
}
