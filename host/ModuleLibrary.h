// The element module as the host sees it: loaded from the host's own folder, reached only through
// its five exported functions and the exported element class.
#pragma once

#include "base/CString.h"

#include <memory>

class CCorvaneExtension;
struct HBITMAP__;

class ModuleLibrary {
public:
    // Loads the module file next to the host executable; throws HostError when it cannot.
    ModuleLibrary();
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    struct ElementDeleter {
        const ModuleLibrary* library;
        void operator()(CCorvaneExtension* element) const;
    };
    using Element = std::unique_ptr<CCorvaneExtension, ElementDeleter>;

    Element CreateElement() const;
    CString Description() const;
    CString ToolbarText() const;
    HBITMAP__* ToolbarBitmap() const;
    const CString& Path() const { return m_path; }

private:
    using CreateFn = CCorvaneExtension* (*)();
    using DeleteFn = void (*)(CCorvaneExtension*);
    using TextFn = UINT (*)(WCHAR*, UINT);
    using BitmapFn = HBITMAP__* (*)();

    void* Resolve(const char* name) const;
    static CString ReadText(TextFn function);

    CString m_path;
    HMODULE m_module = nullptr;
    CreateFn m_create = nullptr;
    DeleteFn m_delete = nullptr;
    TextFn m_description = nullptr;
    TextFn m_toolbarText = nullptr;
    BitmapFn m_toolbarBitmap = nullptr;
};
