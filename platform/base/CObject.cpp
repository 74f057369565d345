/*
 * Keeps a process-wide list that pairs each registered class description with the module that
 * registered it, and answers type questions from it. Static AFX_CLASSINIT objects fill the list as
 * their modules load and take their entries out as they unload, with one mutex guarding each
 * access. Name lookup walks the modules in a fixed order, while IsKindOf and IsSerializable need
 * no list: they start at the object's virtual GetRuntimeClass and read the description or follow
 * its base pointers.
 */
#include "base/CObject.h"

#include "base/CDynLinkLibrary.h"
#include "base/CString.h"
#include "base/WinModule.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

// The null base pointer ends the walk in IsDerivedFrom, and schema 0xFFFF makes IsSerializable
// return FALSE for the root.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

namespace {

struct RegisteredClass {
    CRuntimeClass* runtimeClass;
    HMODULE module;
};

std::mutex& ClassMutex()
{
    // Built on first use, so static registration objects find it ready whichever source file is
    // initialised first.
    static std::mutex mutex;
    return mutex;
}

// Never destroyed: classes of modules unloading at exit still unregister.
std::vector<RegisteredClass>& Classes()
{
    static auto* classes = new std::vector<RegisteredClass>;
    return *classes;
}

// Besides registering the root class, its address tells FromName which module this library is in.
const AFX_CLASSINIT registerCObject(RUNTIME_CLASS(CObject));

CRuntimeClass* FindInModule(LPCSTR name, HMODULE module)
{
    std::lock_guard lock(ClassMutex());
    for (const RegisteredClass& entry : Classes()) {
        // Both must match, since two modules may each register a class of the same name.
        if (entry.module == module && std::strcmp(entry.runtimeClass->m_lpszClassName, name) == 0)
            return entry.runtimeClass;
    }
    return nullptr;
}

}  // namespace

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass)
{
    // The registration object, not the class: an executable may hold a copy of a library's
    // class object (a copy relocation), while this object always stays in its own module.
    const HMODULE module = AfxModuleOfAddress(this);
    std::lock_guard lock(ClassMutex());
    Classes().push_back({pNewClass, module});
}

AFX_CLASSINIT::~AFX_CLASSINIT()
{
    std::lock_guard lock(ClassMutex());
    auto& classes = Classes();
    classes.erase(std::remove_if(classes.begin(), classes.end(),
                                 [this](const RegisteredClass& entry) { return entry.runtimeClass == m_pClass; }),
                  classes.end());
}

HMODULE AFXAPI AfxModuleOfClass(const CRuntimeClass* pClass)
{
    std::lock_guard lock(ClassMutex());
    for (const RegisteredClass& entry : Classes()) {
        if (entry.runtimeClass == pClass)
            return entry.module;
    }
    return nullptr;
}

void AFXAPI AfxDoForAllClasses(void (*pfn)(const CRuntimeClass* pClass, void* pContext), void* pContext)
{
    // pfn runs outside the lock, so that it may look classes up itself.
    std::vector<RegisteredClass> classes;
    {
        std::lock_guard lock(ClassMutex());
        // The walk covers the classes registered at this moment; those added while pfn runs are
        // not visited.
        classes = Classes();
    }
    for (const RegisteredClass& entry : classes) {
        pfn(entry.runtimeClass, pContext);
    }
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Descriptions are compared by address, not by name. A null pBaseClass gives FALSE, because
    // the loop ends before null is compared.
    for (const CRuntimeClass* current = this; current != nullptr; current = current->m_pBaseClass) {
        if (current == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    // The application: the executable and this library.
    std::vector<HMODULE> modules{GetModuleHandleW(nullptr), AfxModuleOfAddress(&registerCObject)};
    for (HMODULE extension : AfxExtensionModuleHandles())
        modules.push_back(extension);
    // The order of the list decides which class wins when several modules use one name.
    for (HMODULE module : modules) {
        if (CRuntimeClass* found = FindInModule(lpszClassName, module))
            return found;
    }
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    // Class names are stored as 8-bit text; the temporary UTF-8 string lives until the inner call
    // has returned.
    return FromName(CString(lpszClassName).ToUtf8().c_str());
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF ? TRUE : FALSE;
}

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext&) const {}
