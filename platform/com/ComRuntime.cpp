/*
 * Keeps a process-wide table of class factories and creates objects from it on threads that have
 * initialised. Registration stores a counted factory reference and hands out a cookie; creation
 * finds the factory by class and context and lets it build the object; revocation removes the
 * entry by cookie and drops the reference. One mutex guards the table, the initialisation count is
 * per thread, and the live-object count is atomic.
 */
#include "com/ComRuntime.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace {

struct Registration {
    CLSID clsid;
    IUnknown* factory;
    DWORD context;
    DWORD cookie;
};

struct ClassRegistry {
    std::mutex lock;
    std::vector<Registration> entries;
    DWORD nextCookie = 1;
};

ClassRegistry& Registry()
{
    // Built on first use, so a registration made during static initialisation finds a constructed
    // table.
    static ClassRegistry registry;
    return registry;
}

thread_local int t_initCount = 0;
std::atomic<LONG> g_liveObjects{0};

IUnknown* FindFactory(REFCLSID clsid, DWORD context)
{
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // The latest registration of a class wins, so that a later one can stand in for it.
    for (auto it = registry.entries.rbegin(); it != registry.entries.rend(); ++it) {
        const Registration& entry = *it;
        // One shared context bit is enough: an entry with 0x1 answers a request for 0x7.
        if (IsEqualGUID(entry.clsid, clsid) && (entry.context & context) != 0) {
            // Taken under the lock, so a concurrent revocation cannot drop the last reference
            // before the caller has its own.
            entry.factory->AddRef();
            return entry.factory;
        }
    }
    return nullptr;
}

}  // namespace

HRESULT CoInitializeEx(void*, DWORD)
{
    return t_initCount++ == 0 ? S_OK : S_FALSE;
}

HRESULT CoInitialize(void* reserved)
{
    return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

void CoUninitialize()
{
    if (t_initCount > 0)
        --t_initCount;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (t_initCount == 0)
        return CO_E_NOTINITIALIZED;
    IUnknown* unknown = FindFactory(clsid, context);
    if (!unknown)
        return REGDB_E_CLASSNOTREG;
    IClassFactory* factory = nullptr;
    HRESULT hr = unknown->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&factory));
    // The lookup's reference is finished with either way; on success the factory pointer carries
    // its own.
    unknown->Release();
    if (FAILED(hr))
        return REGDB_E_CLASSNOTREG;
    hr = factory->CreateInstance(outer, riid, object);
    factory->Release();
    return hr;
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD context, DWORD, DWORD* cookie)
{
    if (!factory || !cookie)
        return E_INVALIDARG;
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    factory->AddRef();
    *cookie = registry.nextCookie++;
    registry.entries.push_back({clsid, factory, context, *cookie});
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie)
{
    IUnknown* factory = nullptr;
    {
        ClassRegistry& registry = Registry();
        std::lock_guard<std::mutex> guard(registry.lock);
        for (auto it = registry.entries.begin(); it != registry.entries.end(); ++it) {
            if (it->cookie == cookie) {
                factory = it->factory;
                registry.entries.erase(it);
                break;
            }
        }
    }
    if (!factory)
        return E_INVALIDARG;
    // Released outside the lock: a factory's destructor may call back into the registry, and
    // std::mutex is not recursive.
    factory->Release();
    return S_OK;
}

LONG AfxLiveComObjectCount()
{
    return g_liveObjects;
}

void com::CountLiveObject(int delta)
{
    g_liveObjects += delta;
}
