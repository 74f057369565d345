// The class library's command target: a CObject that takes messages and commands through message
// maps and carries COM interfaces as embedded interface parts listed in an interface map, with its
// own reference count. The message-map half is implemented in win/CCmdTargetMessages.cpp.
#pragma once

#include "base/CObject.h"
#include "com/CmdTargetMessageMap.h"
#include "com/ComTypes.h"

#include <bit>
#include <cstddef>

// One map entry: the interface identifier and where its part lies in the owning object.
struct AFX_INTERFACEMAP_ENTRY {
    const IID* piid;
    std::size_t nOffset;
};

// A class's entries (ending with a null identifier) and the map of its base class.
struct AFX_INTERFACEMAP {
    const AFX_INTERFACEMAP* (*pfnGetBaseMap)();
    const AFX_INTERFACEMAP_ENTRY* pEntry;
};

// Byte offset of an interface part inside its owner (the owner's data-member pointer value).
template <class Owner, class Part>
std::size_t AfxPartOffset(Part Owner::*part)
{
    return static_cast<std::size_t>(std::bit_cast<std::ptrdiff_t>(part));
}

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;

    // Interface lookup through the maps; a found interface adds one reference to the object.
    DWORD InternalQueryInterface(const void* iid, LPVOID* ppvObj);
    DWORD InternalAddRef();
    // Releases one reference; the last one calls OnFinalRelease.
    DWORD InternalRelease();
    DWORD ExternalQueryInterface(const void* iid, LPVOID* ppvObj);
    DWORD ExternalAddRef();
    DWORD ExternalRelease();
    // The part carrying iid (the first entry for IUnknown), without a reference; null if none.
    LPUNKNOWN GetInterface(const void* iid);

    // Called when the last reference goes: deletes the object.
    virtual void OnFinalRelease();

    LONG m_dwRef;  // the object's reference count, 1 after construction

    // Routes a command (nCode a control notification code) or a notification
    // (nCode = MAKELONG(code, WM_NOTIFY), pExtra an AFX_NOTIFY) to this object's message map.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

protected:
    static const AFX_INTERFACEMAP* GetThisInterfaceMap();
    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // The first entry for message (and, for commands and notifications, code and id) in this
    // object's map or those of its bases; null when there is none.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
    // Calls the entry's handler; TRUE when the handler took the message.
    BOOL CallEntry(const AFX_MSGMAP_ENTRY* entry, AFX_MSGCALL& call);

private:
    static const AFX_INTERFACEMAP interfaceMap;
};

// In the class declaration: the class has an interface map of its own.
// The macro tables below are laid out by hand.
// clang-format off
#define DECLARE_INTERFACE_MAP()                                       \
private:                                                              \
    static const AFX_INTERFACEMAP_ENTRY _interfaceEntries[];          \
                                                                      \
protected:                                                            \
    static const AFX_INTERFACEMAP interfaceMap;                       \
    static const AFX_INTERFACEMAP* GetThisInterfaceMap();             \
    const AFX_INTERFACEMAP* GetInterfaceMap() const override;         \
                                                                      \
private:

// An interface part: a nested class implementing baseClass, embedded as m_x<localClass>.
#define BEGIN_INTERFACE_PART(localClass, baseClass)                               \
    class X##localClass final : public baseClass {                                \
    public:                                                                       \
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppvObj) override; \
        ULONG STDMETHODCALLTYPE AddRef() override;                                \
        ULONG STDMETHODCALLTYPE Release() override;

#define END_INTERFACE_PART(localClass) \
    }                                  \
    m_x##localClass;

// In the implementation file: the entries of theClass, followed by the map of theBase.
#define BEGIN_INTERFACE_MAP(theClass, theBase)                                                        \
    const AFX_INTERFACEMAP* theClass::GetThisInterfaceMap() { return &theClass::interfaceMap; }      \
    const AFX_INTERFACEMAP* theClass::GetInterfaceMap() const { return &theClass::interfaceMap; }    \
    const AFX_INTERFACEMAP theClass::interfaceMap = {&theBase::GetThisInterfaceMap,                  \
                                                     &theClass::_interfaceEntries[0]};               \
    const AFX_INTERFACEMAP_ENTRY theClass::_interfaceEntries[] = {
#define INTERFACE_PART(theClass, iid, localClass) {&(iid), AfxPartOffset(&theClass::m_x##localClass)},
#define END_INTERFACE_MAP() \
    {nullptr, 0}            \
    }                       \
    ;

// In a part's method: pThis is the owning object.
#define METHOD_PROLOGUE(theClass, localClass)                                   \
    theClass* pThis = reinterpret_cast<theClass*>(reinterpret_cast<BYTE*>(this) - \
                                                  AfxPartOffset(&theClass::m_x##localClass));
// clang-format on
