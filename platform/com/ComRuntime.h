// The object runtime: per-thread initialisation and the registry of in-process classes that
// CoCreateInstance creates from.
#pragma once

#include "com/ComTypes.h"

#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_MULTITHREADED 0x0

// S_OK on the first call of a thread, S_FALSE on nested calls; each needs a CoUninitialize.
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, DWORD flags);
void CoUninitialize();

// A new object of a registered class; CO_E_NOTINITIALIZED on a thread without CoInitialize,
// REGDB_E_CLASSNOTREG for an unknown class or context.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object);

// Makes a class factory known for its class; the registry holds one reference until revoked.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD context, DWORD flags, DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);

// Engine objects alive now (each counts itself while it exists), for leak checks.
LONG AfxLiveComObjectCount();

namespace com {
// Called by an object's constructor (+1) and destructor (-1).
void CountLiveObject(int delta);
}  // namespace com
