// Extension modules: a module registers itself with the class library so that its run-time
// classes and resources are found after the application's own.
#pragma once

#include "base/CObject.h"
#include "base/WinResource.h"

#include <vector>

// State a module keeps about itself between its attach and detach calls.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
};

// Records the module's handles; always TRUE.
BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Deletes the CDynLinkLibrary objects of the module (bAll: of every thread; the same here).
void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// While it exists, the module's classes and resources take part in the searches.
class CDynLinkLibrary : public CObject {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    ~CDynLinkLibrary() override;

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;
};

// Handles of the registered extension modules, in registration order.
std::vector<HMODULE> AFXAPI AfxExtensionModuleHandles();
