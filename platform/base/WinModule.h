// Loaded modules: the executable and shared objects, each known by its load address.
#pragma once

#include "base/Types.h"

using FARPROC = INT_PTR (*)();

// Load address of the executable or shared object that holds address; null if none does.
HMODULE AFXAPI AfxModuleOfAddress(const void* address);
// Null name: the executable. Otherwise a loaded module whose file name (with or without
// its folder) matches; null when none is loaded.
HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName);

// Loads a shared object ('\' or '/' in the path); returns its load address, which is the
// handle the module sees as its own. Each call needs one FreeLibrary.
HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName);
BOOL WINAPI FreeLibrary(HMODULE hLibModule);
// Exported function or variable of a loaded module, or null.
FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);

using AFX_MODULE_ENTRY = BOOL (*)(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);

// Calls a module's entry point with DLL_PROCESS_ATTACH when the module loads and with
// DLL_PROCESS_DETACH when it unloads. A static object of this type sits in the module.
class CModuleEntryPoint {
public:
    explicit CModuleEntryPoint(AFX_MODULE_ENTRY entry);
    ~CModuleEntryPoint();
    CModuleEntryPoint(const CModuleEntryPoint&) = delete;
    CModuleEntryPoint& operator=(const CModuleEntryPoint&) = delete;

private:
    AFX_MODULE_ENTRY m_entry;
    HMODULE m_hModule;
};

// A loaded module cannot refuse to load here: a FALSE from its attach call is recorded
// instead, and the loader asks for it with this function.
BOOL AFXAPI AfxModuleAttachFailed(HMODULE hModule);

// Put once in one source file of a module to have entry called on load and unload.
#define AFX_MODULE_ENTRY_POINT(entry) static CModuleEntryPoint afxModuleEntryPoint_(entry);
