/*
 * Loads the element module from the host's folder and wraps its exported functions. The
 * constructor resolves every export up front, so a finished ModuleLibrary can call them without
 * further checks. Elements are created and deleted by the module's own functions.
 */
#include "host/ModuleLibrary.h"

#include "element/CCorvaneExtension.h"
#include "host/HostError.h"
#include "host/HostFolder.h"

#include "base/WinModule.h"

namespace {

constexpr const char* moduleFileName = "vendrel.cvx64";

}  // namespace

ModuleLibrary::ModuleLibrary() : m_path(CString::FromUtf8(HostFolder() + moduleFileName))
{
    m_module = LoadLibraryW(m_path);
    if (m_module == nullptr) {
        throw HostError(HostError::input, m_path.ToUtf8() + ": cannot load the module");
    }
    m_create = reinterpret_cast<CreateFn>(Resolve("CreateExtensionObject"));
    m_delete = reinterpret_cast<DeleteFn>(Resolve("DeleteExtensionObject"));
    m_description = reinterpret_cast<TextFn>(Resolve("GetDescription"));
    m_toolbarText = reinterpret_cast<TextFn>(Resolve("GetToolbarText"));
    m_toolbarBitmap = reinterpret_cast<BitmapFn>(Resolve("GetToolbarBitmap"));
}

ModuleLibrary::~ModuleLibrary()
{
    FreeLibrary(m_module);
}

void* ModuleLibrary::Resolve(const char* name) const
{
    void* function = reinterpret_cast<void*>(GetProcAddress(m_module, name));
    if (function == nullptr) {
        // Called from the constructor: if that throws, the destructor does not run, so the module
        // is released here.
        FreeLibrary(m_module);
        throw HostError(HostError::input, m_path.ToUtf8() + ": the module does not export " + name);
    }
    return function;
}

void ModuleLibrary::ElementDeleter::operator()(CCorvaneExtension* element) const
{
    // The deleter keeps a plain pointer to the library, so each element must be gone before the
    // library is destroyed and its module unloaded.
    library->m_delete(element);
}

ModuleLibrary::Element ModuleLibrary::CreateElement() const
{
    return Element(m_create(), ElementDeleter{this});
}

CString ModuleLibrary::ReadText(TextFn function)
{
    // Zeroed, so that a function that writes nothing yields an empty text.
    WCHAR buffer[256] = {};
    function(buffer, 256);
    return CString(buffer);
}

CString ModuleLibrary::Description() const
{
    return ReadText(m_description);
}

CString ModuleLibrary::ToolbarText() const
{
    return ReadText(m_toolbarText);
}

HBITMAP__* ModuleLibrary::ToolbarBitmap() const
{
    return m_toolbarBitmap();
}
