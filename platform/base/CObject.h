// Root of the class library's objects, with run-time class information, dynamic
// creation by class name and the registration of classes by the module that holds them.
#pragma once

#include "base/Types.h"

class CArchive;
class CDumpContext;
class CObject;

// Describes one class: its name, size, schema, creator and base class.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                   // 0xFFFF for classes that are not serializable
    CObject* (*m_pfnCreateObject)();  // null unless the class is dynamically creatable
    CRuntimeClass* m_pBaseClass;

    // A new object of this class, or null when the class cannot be created dynamically.
    CObject* CreateObject() const;
    // TRUE when this class is pBaseClass or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // Registered class of that name: the application's own classes first, then those of
    // the registered extension modules in registration order; null when none.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CRuntimeClass* FromName(LPCWSTR lpszClassName);
};

// A static object of this type registers a class while the module holding it is loaded.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
    ~AFX_CLASSINIT();
    AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
    AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;

private:
    CRuntimeClass* m_pClass;
};

// Module that registered pClass (its load address), or null when it is not registered.
HMODULE AFXAPI AfxModuleOfClass(const CRuntimeClass* pClass);

// Calls pfn for every registered class, in the order the classes were registered.
void AFXAPI AfxDoForAllClasses(void (*pfn)(const CRuntimeClass* pClass, void* pContext), void* pContext);

class CObject {
public:
    // The virtual operations stand in the class library's slot order: run-time class first.
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    // Reads or writes the object's data; the root has none.
    virtual void Serialize(CArchive& ar);
    // Diagnostics hooks; they check and print nothing here.
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
};

// The macro tables below are laid out by hand.
// clang-format off
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                        \
public:                                                                                    \
    static CRuntimeClass class##class_name;                                                \
    CRuntimeClass* GetRuntimeClass() const override;                                       \
                                                                                           \
private:

#define DECLARE_DYNCREATE(class_name)                                                      \
    DECLARE_DYNAMIC(class_name)                                                            \
public:                                                                                    \
    static CObject* CreateObject();                                                        \
                                                                                           \
private:

#define DECLARE_SERIAL(class_name)                                                         \
    DECLARE_DYNCREATE(class_name)                                                          \
public:                                                                                    \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);                           \
                                                                                           \
private:

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)               \
    CRuntimeClass class_name::class##class_name = {                                        \
        #class_name, static_cast<int>(sizeof(class_name)), wSchema, pfnNew,                \
        RUNTIME_CLASS(base_class_name)};                                                   \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); } \
    static const AFX_CLASSINIT afxClassInit_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                     \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                   \
    CObject* class_name::CreateObject() { return new class_name; }                         \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Needs the complete CArchive where it is used.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                             \
    CObject* class_name::CreateObject() { return new class_name; }                         \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
    CArchive& operator>>(CArchive& ar, class_name*& pOb)                                   \
    {                                                                                      \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));          \
        return ar;                                                                         \
    }
// clang-format on
