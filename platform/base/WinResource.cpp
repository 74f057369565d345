/*
 * Keeps one process-wide table of resources, filled by registration objects and searched by
 * module, type and name. Constructing a CResourceRegistration appends an entry and destroying it
 * removes that entry; the object's address doubles as the HRSRC handle. LoadResource and
 * SizeofResource look the handle up again instead of following it, so one whose registration has
 * ended gives null or 0. A single mutex guards the table.
 */
#include "base/WinResource.h"

#include "base/CDynLinkLibrary.h"
#include "base/CString.h"
#include "base/WinError.h"
#include "base/WinModule.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A resource name or type: a numeric id, or an upper-cased string.
struct ResourceKey {
    WORD id = 0;
    std::u16string text;

    bool operator==(const ResourceKey&) const = default;
};

// A "#" string becomes an id only with one to five digits after the sign, which also keeps stoul
// in range. "#123" gives id 123, while "#70000" exceeds 0xFFFF and stays a string, as do "#" and
// "#12a".
ResourceKey KeyOf(LPCWSTR nameOrId)
{
    // An id travels in the pointer value itself, so this test must come before the pointer is read
    // as text.
    if (IS_INTRESOURCE(nameOrId))
        return {static_cast<WORD>(reinterpret_cast<UINT_PTR>(nameOrId)), {}};
    CString text(nameOrId);
    const bool numeric = text.GetLength() > 1 && text.GetLength() <= 6 && text[0] == u'#' &&
                         text.Mid(1).View().find_first_not_of(u"0123456789") == std::u16string_view::npos;
    if (numeric) {
        const unsigned long value = std::stoul(text.Mid(1).ToUtf8());
        if (value <= 0xFFFF)
            return {static_cast<WORD>(value), {}};
    }
    // Upper-casing both registered and requested names here lets the search compare keys with
    // plain equality.
    text.MakeUpper();
    return {0, std::u16string(text.View())};
}

struct ResourceEntry {
    // Identifies the entry and serves as its handle; it is compared but not dereferenced.
    const CResourceRegistration* owner;
    HMODULE module;
    ResourceKey type;
    ResourceKey name;
    const void* data;
    DWORD size;
};

std::mutex& ResourceMutex()
{
    // Created on first use, because static registrations in other source files may run before the
    // statics of this one.
    static std::mutex mutex;
    return mutex;
}

// Never destroyed: resources of modules unloading at exit still unregister.
std::vector<ResourceEntry>& Resources()
{
    static auto* resources = new std::vector<ResourceEntry>;
    return *resources;
}

HRSRC HandleOf(const ResourceEntry& entry)
{
    return reinterpret_cast<HRSRC>(const_cast<CResourceRegistration*>(entry.owner));
}

// The registered entry behind a handle (copied), or false when it is not registered.
bool EntryOf(HRSRC handle, ResourceEntry& found)
{
    std::lock_guard lock(ResourceMutex());
    const auto& resources = Resources();
    const auto it = std::find_if(resources.begin(), resources.end(),
                                 [handle](const ResourceEntry& entry) { return HandleOf(entry) == handle; });
    if (it == resources.end())
        return false;
    // Copied under the lock, since another registration may move the vector's elements once the
    // lock is released.
    found = *it;
    return true;
}

}  // namespace

CResourceRegistration::CResourceRegistration(LPCWSTR type, LPCWSTR name, const void* data, DWORD size)
{
    // The object's own address tells which module holds it, so it has to be a static object of
    // that module, not one on the heap or stack.
    ResourceEntry entry{this, AfxModuleOfAddress(this), KeyOf(type), KeyOf(name), data, size};
    std::lock_guard lock(ResourceMutex());
    Resources().push_back(std::move(entry));
}

CResourceRegistration::~CResourceRegistration()
{
    std::lock_guard lock(ResourceMutex());
    auto& resources = Resources();
    resources.erase(std::remove_if(resources.begin(), resources.end(),
                                   [this](const ResourceEntry& entry) { return entry.owner == this; }),
                    resources.end());
}

HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType)
{
    if (lpName == nullptr || lpType == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Entries store the real module handle, so null has to be resolved before comparing.
    const HMODULE module = hModule != nullptr ? hModule : GetModuleHandleW(nullptr);
    const ResourceKey name = KeyOf(lpName);
    const ResourceKey type = KeyOf(lpType);
    std::lock_guard lock(ResourceMutex());
    // The search runs in order of registration, so the earlier of two entries with equal keys
    // wins.
    for (const ResourceEntry& entry : Resources()) {
        if (entry.module == module && entry.type == type && entry.name == name)
            return HandleOf(entry);
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HGLOBAL WINAPI LoadResource(HMODULE, HRSRC hResInfo)
{
    ResourceEntry entry{};
    if (!EntryOf(hResInfo, entry)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // The handle is the data pointer itself: nothing is copied, and LockResource returns it
    // unchanged.
    return const_cast<void*>(entry.data);
}

LPVOID WINAPI LockResource(HGLOBAL hResData)
{
    return hResData;
}

DWORD WINAPI SizeofResource(HMODULE, HRSRC hResInfo)
{
    ResourceEntry entry{};
    return EntryOf(hResInfo, entry) ? entry.size : 0;
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType)
{
    std::vector<HMODULE> modules{AfxGetResourceHandle()};
    for (HMODULE extension : AfxExtensionModuleHandles())
        modules.push_back(extension);
    // The address of a function in this library leads to the module that contains it.
    modules.push_back(AfxModuleOfAddress(reinterpret_cast<const void*>(&AfxFindResourceHandle)));
    for (HMODULE module : modules) {
        // FindResourceW takes the mutex itself, so it must not be held here. Each miss sets the
        // last error, which remains set even when a later module has the resource.
        if (FindResourceW(module, lpszName, lpszType) != nullptr)
            return module;
    }
    return AfxGetResourceHandle();
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    return GetModuleHandleW(nullptr);
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    return GetModuleHandleW(nullptr);
}
