/*
 * Gives objects a reference count and finds their interfaces through linked static maps. The
 * search starts at the map GetInterfaceMap returns and follows the base functions until a map has
 * none, as the one here. The External calls forward to the Internal ones. An object starts with
 * one reference, and releasing the last one deletes it.
 */
#include "com/CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_INTERFACEMAP CCmdTarget::interfaceMap = {nullptr, nullptr};

CCmdTarget::CCmdTarget() : m_dwRef(1) {}

CCmdTarget::~CCmdTarget() = default;

const AFX_INTERFACEMAP* CCmdTarget::GetThisInterfaceMap()
{
    return &CCmdTarget::interfaceMap;
}

const AFX_INTERFACEMAP* CCmdTarget::GetInterfaceMap() const
{
    return &CCmdTarget::interfaceMap;
}

LPUNKNOWN CCmdTarget::GetInterface(const void* iid)
{
    const IID& wanted = *static_cast<const IID*>(iid);
    const bool wantsUnknown = IsEqualIID(wanted, IID_IUnknown);
    BYTE* self = reinterpret_cast<BYTE*>(this);
    for (const AFX_INTERFACEMAP* map = GetInterfaceMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_INTERFACEMAP_ENTRY* entry = map->pEntry; entry && entry->piid; ++entry) {
            // A request for IUnknown takes the first entry met, so repeated queries give the same
            // pointer, as COM identity requires.
            if (wantsUnknown || IsEqualIID(*entry->piid, wanted))
                return reinterpret_cast<LPUNKNOWN>(self + entry->nOffset);
        }
    }
    return nullptr;
}

DWORD CCmdTarget::InternalQueryInterface(const void* iid, LPVOID* ppvObj)
{
    *ppvObj = GetInterface(iid);
    if (!*ppvObj)
        return static_cast<DWORD>(E_NOINTERFACE);
    InternalAddRef();
    return S_OK;
}

DWORD CCmdTarget::InternalAddRef()
{
    return static_cast<DWORD>(++m_dwRef);
}

DWORD CCmdTarget::InternalRelease()
{
    // A count already at zero stays there, so an extra release during finalisation does not run
    // OnFinalRelease again.
    if (m_dwRef == 0)
        return 0;
    // Kept in a local because the object may be gone after OnFinalRelease.
    const LONG left = --m_dwRef;
    if (left == 0)
        OnFinalRelease();
    return static_cast<DWORD>(left);
}

DWORD CCmdTarget::ExternalQueryInterface(const void* iid, LPVOID* ppvObj)
{
    return InternalQueryInterface(iid, ppvObj);
}

DWORD CCmdTarget::ExternalAddRef()
{
    return InternalAddRef();
}

DWORD CCmdTarget::ExternalRelease()
{
    return InternalRelease();
}

void CCmdTarget::OnFinalRelease()
{
    // Requires that the object was created with new.
    delete this;
}
