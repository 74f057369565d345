// Loading and unloading extension modules: handles, entry points, and the class and
// resource searches that registered modules take part in.
#include "ScopedEnvironment.h"
#include "TestPrinters.h"

#include "base/CDynLinkLibrary.h"
#include "base/CObject.h"
#include "base/WinError.h"
#include "base/WinModule.h"
#include "base/WinPath.h"
#include "base/WinResource.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr BYTE appBitmap[] = {9, 9};

// The test program itself holds bitmap 301, while the loaded modules hold 300, so the handle a
// search returns tells which side answered.
AFX_RESOURCE(RT_BITMAP, MAKEINTRESOURCE(301), appBitmap, sizeof(appBitmap))

std::string BesideTheTests(const std::string& name)
{
    // A null module asks for the path of the running program. Keeping the text up to and including
    // the last slash turns "/b/tests" into "/b/"; with no slash, npos + 1 wraps to 0 and the bare
    // name is returned.
    WCHAR path[4096] = {};
    GetModuleFileNameW(nullptr, path, 4096);
    const std::string self = CString(path).ToUtf8();
    return self.substr(0, self.rfind('/') + 1) + name;
}

// One LoadLibraryW of a test module, freed at the end of the scope.
class LoadedModule {
public:
    // The load reads m_path, so m_path must stay declared before m_handle. A failed load leaves
    // the handle null, and the tests check for that themselves.
    explicit LoadedModule(const char* tag)
        : m_path(CString::FromUtf8(BesideTheTests(std::string("test_base_module_") + tag + ".so"))),
          m_handle(LoadLibraryW(m_path))
    {}
    ~LoadedModule() { Free(); }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    HMODULE Handle() const { return m_handle; }
    const CString& Path() const { return m_path; }
    // Clearing the handle lets a test unload early: the destructor calls this again and then does
    // nothing, so one load is matched by one free.
    void Free()
    {
        if (m_handle != nullptr)
            FreeLibrary(m_handle);
        m_handle = nullptr;
    }
    template <typename Function>
    Function Resolve(const char* name) const
    {
        // A missing name comes out as a null function pointer, so callers check the result before
        // calling it.
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(m_handle, name)));
    }

private:
    CString m_path;
    HMODULE m_handle;
};

using HandleFunction = HINSTANCE (*)();
using TagFunction = const char* (*)();

TEST(ExtensionModule, HandleIsTheLoadAddressTheModuleSees)
{
    LoadedModule first("first");
    ASSERT_NE(first.Handle(), nullptr);
    const auto attachedAs = first.Resolve<HandleFunction>("ModuleAttachedAs");
    ASSERT_NE(attachedAs, nullptr);
    EXPECT_EQ(attachedAs(), first.Handle());
    // An address inside the module's code leads back to the same handle that the loader gave out.
    EXPECT_EQ(AfxModuleOfAddress(reinterpret_cast<const void*>(attachedAs)), first.Handle());
    EXPECT_FALSE(AfxModuleAttachFailed(first.Handle()));
    EXPECT_EQ(GetModuleHandleW(u"test_base_module_first.so"), first.Handle());
    EXPECT_EQ(GetModuleHandleW(first.Path()), first.Handle());

    WCHAR path[4096];
    // The returned length leaves out the terminator, so it equals the length of the path.
    EXPECT_EQ(GetModuleFileNameW(first.Handle(), path, 4096), static_cast<DWORD>(first.Path().GetLength()));
    EXPECT_EQ(CString(path), first.Path());

    EXPECT_EQ(GetProcAddress(first.Handle(), "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
}

TEST(ExtensionModule, LoadFailuresAndUnknownHandles)
{
    EXPECT_EQ(LoadLibraryW(u"/no/such/module.so"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    // This value never came from a load, and must be refused rather than followed.
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(0x1000)));
    EXPECT_EQ(GetModuleHandleW(u"test_base_module_none.so"), nullptr);
}

TEST(ExtensionModule, RefusedAttachUnloadsTheModule)
{
    // Set before the load, because the module decides whether to refuse while LoadLibraryW is
    // still running.
    basetest::ScopedVariable mode("TEST_MODULE_MODE", "refuse");
    LoadedModule refused("first");
    EXPECT_EQ(refused.Handle(), nullptr);
    EXPECT_EQ(GetLastError(), 1114u);
    // A refused module must not stay behind in the process, so a lookup by name finds nothing.
    EXPECT_EQ(GetModuleHandleW(u"test_base_module_first.so"), nullptr);
}

TEST(ExtensionModule, AttachFailureIsRecordedForTheLoader)
{
    basetest::ScopedVariable mode("TEST_MODULE_MODE", "refuse");
    // Plain dlopen bypasses LoadLibraryW, so the refusal does not undo the load. The module stays
    // mapped and the failure can only be learnt by asking for it.
    void* handle = dlopen(BesideTheTests("test_base_module_second.so").c_str(), RTLD_NOW);
    ASSERT_NE(handle, nullptr);
    // The address of an exported symbol is enough to identify the module.
    const HMODULE module = AfxModuleOfAddress(dlsym(handle, "ModuleTag"));
    EXPECT_TRUE(AfxModuleAttachFailed(module));
    dlclose(handle);
    // The record goes away with the module. Were it kept, a later module loaded at the same
    // address would seem to have failed.
    EXPECT_FALSE(AfxModuleAttachFailed(module));
}

TEST(ExtensionModule, ClassesOfRegisteredModulesAreFoundInOrder)
{
    // Shows that the name is unknown before the loads, so the later hits come from the modules.
    EXPECT_EQ(CRuntimeClass::FromName("CModuleThing"), nullptr);
    LoadedModule first("first");
    LoadedModule second("second");
    ASSERT_NE(first.Handle(), nullptr);
    ASSERT_NE(second.Handle(), nullptr);

    // Both modules hold a class of this name, and the one loaded first wins.
    CRuntimeClass* thing = CRuntimeClass::FromName("CModuleThing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(AfxModuleOfClass(thing), first.Handle());
    std::unique_ptr<CObject> made(thing->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_EQ(made->GetRuntimeClass(), thing);
    // The object's code, its destructor included, lives in the first module, so it has to be
    // destroyed before that module is unloaded.
    made.reset();

    // The application's own class of that name comes before the modules'.
    EXPECT_EQ(AfxModuleOfClass(CRuntimeClass::FromName("CAppAlsoHas")), GetModuleHandleW(nullptr));

    // After this, thing points into unloaded memory. It is looked up afresh, and the search now
    // falls through to the second module.
    first.Free();
    thing = CRuntimeClass::FromName("CModuleThing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(AfxModuleOfClass(thing), second.Handle());
    second.Free();
    EXPECT_EQ(CRuntimeClass::FromName("CModuleThing"), nullptr);
}

TEST(ExtensionModule, ClassesOfUnregisteredModulesAreNotFound)
{
    // In this mode the module loads normally but takes no part in the class and resource searches.
    basetest::ScopedVariable mode("TEST_MODULE_MODE", "unregistered");
    LoadedModule loaded("first");
    ASSERT_NE(loaded.Handle(), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CModuleThing"), nullptr);
    // The application has no bitmap 300. Its handle is the fallback answer when the search finds
    // nothing, so getting it back does not prove that the resource exists.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(300), RT_BITMAP), GetModuleHandleW(nullptr));
}

TEST(Resources, FoundByModuleNameAndType)
{
    LoadedModule first("first");
    ASSERT_NE(first.Handle(), nullptr);
    HRSRC found = FindResourceW(first.Handle(), MAKEINTRESOURCE(300), RT_BITMAP);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(SizeofResource(first.Handle(), found), 5u);
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(first.Handle(), found)));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[4], 5);

    // Names match without regard to case, and so do types: "tag" here and "TAG" in the search test
    // both find the entry.
    for (const WCHAR* name : {u"Name", u"NAME", u"name"}) {
        HRSRC tag = FindResourceW(first.Handle(), name, u"tag");
        ASSERT_NE(tag, nullptr);
        EXPECT_STREQ(static_cast<const char*>(LockResource(LoadResource(first.Handle(), tag))), "first");
    }
    // A name of "#" and digits means the number, so "#300" gives the very same resource as
    // MAKEINTRESOURCE(300).
    EXPECT_EQ(FindResourceW(first.Handle(), u"#300", RT_BITMAP), found);
    EXPECT_EQ(FindResourceW(first.Handle(), MAKEINTRESOURCE(300), RT_ICON), nullptr);
    EXPECT_EQ(FindResourceW(first.Handle(), MAKEINTRESOURCE(999), RT_BITMAP), nullptr);
    // A null module means the application alone, which holds 301 but not 300. Loaded modules are
    // not searched here, unlike in AfxFindResourceHandle.
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCE(300), RT_BITMAP), nullptr);
    EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCE(301), RT_BITMAP), nullptr);
}

TEST(Resources, SearchGoesApplicationFirstThenModulesInOrder)
{
    // The fallback answer again, as no module is loaded yet.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(300), RT_BITMAP), GetModuleHandleW(nullptr));
    LoadedModule first("first");
    LoadedModule second("second");
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(300), RT_BITMAP), first.Handle());
    // Found in the application, although two modules are loaded by now.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(301), RT_BITMAP), GetModuleHandleW(nullptr));
    first.Free();
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(300), RT_BITMAP), second.Handle());
    HRSRC tag = FindResourceW(second.Handle(), u"Name", u"TAG");
    ASSERT_NE(tag, nullptr);
    EXPECT_STREQ(static_cast<const char*>(LockResource(LoadResource(second.Handle(), tag))), "second");
    second.Free();
    // tag outlives the module it was found in, so its data is gone. LoadResource has to answer
    // null for it instead of reading through it.
    EXPECT_EQ(LoadResource(nullptr, tag), nullptr);
}

}  // namespace
