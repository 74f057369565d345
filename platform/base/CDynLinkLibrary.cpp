/*
 * Keeps one process-wide list of extension-module objects behind a single mutex. Constructing a
 * CDynLinkLibrary appends it and destroying it takes it out, so the list holds plain pointers
 * without owning them. AfxInitExtensionModule has to run first, because the constructor copies the
 * handles that it puts into the state.
 */
#include "base/CDynLinkLibrary.h"

#include <algorithm>
#include <mutex>

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

namespace {

std::mutex& LibraryMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Never destroyed: modules unloading at exit still unregister.
std::vector<CDynLinkLibrary*>& Libraries()
{
    static auto* libraries = new std::vector<CDynLinkLibrary*>;
    return *libraries;
}

// Returns a copy so that the lock is released before AfxTermExtensionModule deletes anything: each
// destructor locks the same non-recursive mutex and erases from the list being searched here.
std::vector<CDynLinkLibrary*> LibrariesOf(HMODULE hModule)
{
    std::lock_guard lock(LibraryMutex());
    std::vector<CDynLinkLibrary*> found;
    std::copy_if(Libraries().begin(), Libraries().end(), std::back_inserter(found),
                 [hModule](const CDynLinkLibrary* library) { return library->m_hModule == hModule; });
    return found;
}

}  // namespace

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL)
{
    for (CDynLinkLibrary* library : LibrariesOf(state.hModule))
        delete library;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem)
{
    std::lock_guard lock(LibraryMutex());
    Libraries().push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    std::lock_guard lock(LibraryMutex());
    auto& libraries = Libraries();
    libraries.erase(std::remove(libraries.begin(), libraries.end(), this), libraries.end());
}

std::vector<HMODULE> AFXAPI AfxExtensionModuleHandles()
{
    std::lock_guard lock(LibraryMutex());
    std::vector<HMODULE> handles;
    for (const CDynLinkLibrary* library : Libraries()) {
        // A module with two registered objects yields its handle once, at the place of the first.
        if (std::find(handles.begin(), handles.end(), library->m_hModule) == handles.end())
            handles.push_back(library->m_hModule);
    }
    return handles;
}
