/*
 * Ties drawing-object handles to their wrapper objects and deletes the handle with the wrapper
 * that holds it. Creation in the derived classes ends in Attach, which enters the pair in a shared
 * map; Detach removes it, and deletion detaches first. FromHandle returns the attached object or a
 * temporary wrapper of the matching class.
 */
#include "gdi/CGdiObject.h"

#include "gdi/CBitmap.h"
#include "gdi/CBrush.h"
#include "gdi/CDC.h"
#include "gdi/CFont.h"
#include "gdi/CPalette.h"
#include "gdi/CPen.h"
#include "gdi/GdiObjects.h"
#include "gdi/WrapperMap.h"

namespace gdi {
namespace {

// A temporary wrapper of the class that matches the object's kind.
CGdiObject* MakeWrapper(void* handle)
{
    // The exact class matters: the derived FromHandle methods cast the result down without a
    // check.
    CGdiObject* wrapper = nullptr;
    switch (::GetObjectType(handle)) {
    case OBJ_BITMAP: wrapper = new CBitmap; break;
    case OBJ_BRUSH: wrapper = new CBrush; break;
    case OBJ_PEN: wrapper = new CPen; break;
    case OBJ_FONT: wrapper = new CFont; break;
    case OBJ_PAL: wrapper = new CPalette; break;
    default: wrapper = new CGdiObject; break;
    }
    wrapper->m_hObject = handle;
    return wrapper;
}

// Leaves the destructor nothing to delete, as a temporary wrapper does not own its handle.
void EmptyWrapper(CGdiObject* wrapper)
{
    wrapper->m_hObject = nullptr;
}

}  // namespace

WrapperMap<CGdiObject>& GdiObjectMap()
{
    static auto* map = new WrapperMap<CGdiObject>(MakeWrapper, EmptyWrapper);
    return *map;
}

// Takes only a bare handle, so it clears both maps without asking which kind it was. A reused
// handle value would otherwise find an old wrapper.
void ForgetTemporaryWrapper(void* handle)
{
    GdiObjectMap().Forget(handle);
    DeviceContextMap().Forget(handle);
}

}  // namespace gdi

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h)
{
    // Device contexts belong to the CDC map, and type 0 means that the handle names no object.
    if (::GetObjectType(h) == 0 || ::GetObjectType(h) == OBJ_DC || ::GetObjectType(h) == OBJ_MEMDC) {
        return nullptr;
    }
    return gdi::GdiObjectMap().FromHandle(h);
}

void CGdiObject::DeleteTempMap()
{
    gdi::GdiObjectMap().DeleteTemporaries();
}

BOOL CGdiObject::Attach(HGDIOBJ h)
{
    if (h == nullptr) {
        return FALSE;
    }
    m_hObject = h;
    gdi::GdiObjectMap().Attach(h, this);
    return TRUE;
}

// Ownership passes to the caller; the destructor then finds null and deletes nothing.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h != nullptr) {
        gdi::GdiObjectMap().Detach(h, this);
    }
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr) {
        return FALSE;
    }
    // Detach runs before the deletion, so the map does not hold a dead handle for this object.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index)
{
    return Attach(::GetStockObject(index));
}

int CGdiObject::GetObject(int size, LPVOID buffer) const
{
    return ::GetObject(m_hObject, size, buffer);
}

UINT CGdiObject::GetObjectType() const
{
    return ::GetObjectType(m_hObject);
}
