/*
 * Presents shared objects opened with dlopen as modules known by their load address. Loading turns
 * the dlopen handle into that address and files the handle under it; freeing takes one handle out
 * and closes it. While an object loads, its static CModuleEntryPoint calls the entry function, and
 * a refusal is put in a set that LoadLibraryW consults once dlopen has returned. One mutex guards
 * the table and the set; it is not held across dlopen, dlclose or an entry function, as these can
 * lead back into this code.
 */
#include "base/WinModule.h"

#include "base/CString.h"
#include "base/WinError.h"
#include "base/WinPath.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#define ERROR_DLL_INIT_FAILED 1114

namespace {

// A local static is ready on first use, even when a static constructor elsewhere asks for it
// before this file's own statics are set up.
std::mutex& ModuleMutex()
{
    static std::mutex mutex;
    return mutex;
}

// dlopen handles by load address, one per LoadLibraryW call not yet freed. Never
// destroyed, so modules unloading at exit still find it.
std::map<HMODULE, std::vector<void*>>& OpenedLibraries()
{
    static auto* libraries = new std::map<HMODULE, std::vector<void*>>;
    return *libraries;
}

// Modules whose attach call returned FALSE, until they unload. Not destroyed either, since
// ~CModuleEntryPoint still erases from it at exit.
std::set<HMODULE>& FailedAttaches()
{
    static auto* failed = new std::set<HMODULE>;
    return *failed;
}

HMODULE ModuleOfHandle(void* handle)
{
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return nullptr;
    // l_ld points to the dynamic section, which lies inside the mapped object, so the address
    // lookup can find the base from it.
    return AfxModuleOfAddress(map->l_ld);
}

// dlopen handle for an already loaded module; the caller closes it.
void* ReopenModule(HMODULE hModule)
{
    if (hModule == GetModuleHandleW(nullptr))
        return dlopen(nullptr, RTLD_NOW);
    Dl_info info{};
    // The handle must be the load address itself; an address further inside a module is refused.
    if (dladdr(hModule, &info) == 0 || info.dli_fbase != hModule || info.dli_fname == nullptr)
        return nullptr;
    // RTLD_NOLOAD gives a handle only for what is already loaded, so a lookup cannot load a file.
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

struct ModuleSearch {
    std::string wanted;
    bool byFullPath;
    HMODULE found;
};

// Callback of dl_iterate_phdr: 0 goes on to the next object, 1 ends the walk with the first match.
int MatchModule(dl_phdr_info* info, size_t, void* data)
{
    auto* search = static_cast<ModuleSearch*>(data);
    const char* name = info->dlpi_name;
    // On Linux the main program is listed with an empty name, so it is skipped here and is found
    // through the null name instead.
    if (name == nullptr || *name == 0)
        return 0;
    const char* slash = std::strrchr(name, '/');
    const char* compared = search->byFullPath || slash == nullptr ? name : slash + 1;
    if (search->wanted != compared)
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        // An address in the first loaded segment is enough for AfxModuleOfAddress to give the same
        // base that the other functions use as the handle.
        if (info->dlpi_phdr[i].p_type == PT_LOAD) {
            const auto address = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
            search->found = AfxModuleOfAddress(reinterpret_cast<const void*>(address));
            return 1;
        }
    }
    return 0;
}

}  // namespace

HMODULE AFXAPI AfxModuleOfAddress(const void* address)
{
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0)
        return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName)
{
    // AT_ENTRY is the program's entry address, so this finds the executable even when this code
    // sits in a shared object.
    if (lpModuleName == nullptr)
        return AfxModuleOfAddress(reinterpret_cast<const void*>(getauxval(AT_ENTRY)));
    ModuleSearch search{AfxSystemPath(lpModuleName), false, nullptr};
    // Tested after the conversion, so a '\' counts as well: "lib\a.so" must match the whole loaded
    // name, "a.so" just its last part.
    search.byFullPath = search.wanted.find('/') != std::string::npos;
    dl_iterate_phdr(MatchModule, &search);
    if (search.found == nullptr)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return search.found;
}

HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName)
{
    if (lpLibFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    void* handle = dlopen(AfxSystemPath(lpLibFileName).c_str(), RTLD_NOW);
    if (handle == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    const HMODULE module = ModuleOfHandle(handle);
    // A module whose entry point refused to attach is unloaded again, as the loader of
    // the original platform does.
    if (module == nullptr || AfxModuleAttachFailed(module)) {
        // If this unloads the object, ~CModuleEntryPoint also clears the failure record, and a
        // later load starts afresh.
        dlclose(handle);
        SetLastError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    std::lock_guard lock(ModuleMutex());
    // Loading an object twice files two handles under one address, because dlopen counts its opens
    // and each needs its own dlclose.
    OpenedLibraries()[module].push_back(handle);
    return module;
}

BOOL WINAPI FreeLibrary(HMODULE hLibModule)
{
    void* handle = nullptr;
    {
        std::lock_guard lock(ModuleMutex());
        auto it = OpenedLibraries().find(hLibModule);
        if (it == OpenedLibraries().end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // back() is valid because an entry is erased together with its last handle.
        handle = it->second.back();
        it->second.pop_back();
        if (it->second.empty())
            OpenedLibraries().erase(it);
    }
    // Outside the lock: unloading runs the module's destructors, which may call in here.
    return dlclose(handle) == 0 ? TRUE : FALSE;
}

FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName)
{
    // A small number in place of a name, an ordinal, is refused: dlsym looks up names.
    if (lpProcName == nullptr || IS_INTRESOURCE(lpProcName)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* handle = ReopenModule(hModule);
    if (handle == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    void* symbol = dlsym(handle, lpProcName);
    // Drops just the reference taken for this lookup; a module that its loader still holds stays
    // in place, and so does the symbol.
    dlclose(handle);
    if (symbol == nullptr)
        SetLastError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(symbol);
}

// The object is a static of its module, so its own address identifies that module.
CModuleEntryPoint::CModuleEntryPoint(AFX_MODULE_ENTRY entry) : m_entry(entry), m_hModule(AfxModuleOfAddress(this))
{
    if (m_entry(m_hModule, DLL_PROCESS_ATTACH, nullptr))
        return;
    std::lock_guard lock(ModuleMutex());
    FailedAttaches().insert(m_hModule);
}

CModuleEntryPoint::~CModuleEntryPoint()
{
    // Sent even when the attach was refused, so an entry function must cope with a detach after
    // its own FALSE.
    m_entry(m_hModule, DLL_PROCESS_DETACH, nullptr);
    std::lock_guard lock(ModuleMutex());
    // Another module may later load at this address and would look refused if the record stayed.
    FailedAttaches().erase(m_hModule);
}

BOOL AFXAPI AfxModuleAttachFailed(HMODULE hModule)
{
    std::lock_guard lock(ModuleMutex());
    return FailedAttaches().count(hModule) != 0 ? TRUE : FALSE;
}
