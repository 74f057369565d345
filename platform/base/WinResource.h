// Resources compiled into a module: each is registered by a static object of the module
// that holds it, and found by module, name and type as on the original platform.
#pragma once

#include "base/Types.h"

struct HRSRC__;
using HRSRC = HRSRC__*;

// Registers one resource while the module that holds this object is loaded. type and name
// are MAKEINTRESOURCE ids or strings; data stays owned by the module.
class CResourceRegistration {
public:
    CResourceRegistration(LPCWSTR type, LPCWSTR name, const void* data, DWORD size);
    ~CResourceRegistration();
    CResourceRegistration(const CResourceRegistration&) = delete;
    CResourceRegistration& operator=(const CResourceRegistration&) = delete;
};

#define AFX_RESOURCE_JOIN2(a, b) a##b
#define AFX_RESOURCE_JOIN(a, b) AFX_RESOURCE_JOIN2(a, b)
// Put in a module's source file to add a resource to that module.
#define AFX_RESOURCE(type, name, data, size)                                                                           \
    static const CResourceRegistration AFX_RESOURCE_JOIN(afxResource_, __LINE__)(type, name, data, size);

// The resource of that name and type in the module (null: the executable), or null.
// String names match without regard to case; "#123" stands for the id 123.
HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType);
HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID WINAPI LockResource(HGLOBAL hResData);
DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo);

// The module to load a resource from: the executable when it has it, else the first
// registered extension module that has it, else this library; the executable when none.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType);
// The application's module: the executable.
HINSTANCE AFXAPI AfxGetResourceHandle();
HINSTANCE AFXAPI AfxGetInstanceHandle();
