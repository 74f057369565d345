/*
 * Serves the HTML engine three COM interfaces from one object, each through an embedded part that
 * gets back to the object with METHOD_PROLOGUE. The engine asks the factory part for the
 * behaviour, Init then obtains the paint site, and Draw on the painter part ends in the virtual
 * PaintBehavior, where a derived class does its drawing. Detach gives the paint site back. The
 * parts share the object's members and their pointers are handed out uncounted, so whoever deletes
 * the object must first take the behaviour off its element.
 */
#include "preview/CElementBehavior.h"

IMPLEMENT_DYNCREATE(CElementBehavior, CCmdTarget)

BEGIN_INTERFACE_MAP(CElementBehavior, CCmdTarget)
INTERFACE_PART(CElementBehavior, IID_IHTMLPainter, HTMLPainter)
INTERFACE_PART(CElementBehavior, IID_IElementBehavior, ElementBehavior)
INTERFACE_PART(CElementBehavior, IID_IElementBehaviorFactory, ElementBehaviorFactory)
END_INTERFACE_MAP()

CElementBehavior::CElementBehavior()
    : m_PaintSite(nullptr),
      m_BehaviorSite(nullptr),
      m_PainterFlags(HTMLPAINTER_TRANSPARENT),
      m_ZOrder(HTMLPAINT_ZORDER_BELOW_CONTENT)
{}

CElementBehavior::~CElementBehavior()
{
    // Still set only if Detach has not run since Init, because Detach clears the pointer after
    // releasing it.
    if (m_PaintSite)
        m_PaintSite->Release();
    m_dwRef = 0;
}

void CElementBehavior::PaintBehavior(LONG, LONG, LONG, LONG, HDC) {}

// The parts' reference counts do nothing: the renderer alone owns the object.

HRESULT CElementBehavior::XHTMLPainter::QueryInterface(REFIID iid, void** ppvObj)
{
    METHOD_PROLOGUE(CElementBehavior, HTMLPainter)
    return static_cast<HRESULT>(pThis->ExternalQueryInterface(&iid, ppvObj));
}

ULONG CElementBehavior::XHTMLPainter::AddRef()
{
    return 1;
}

ULONG CElementBehavior::XHTMLPainter::Release()
{
    return 1;
}

HRESULT CElementBehavior::XHTMLPainter::Draw(RECT bounds, RECT, LONG, HDC hdc, LPVOID)
{
    METHOD_PROLOGUE(CElementBehavior, HTMLPainter)
    pThis->PaintBehavior(bounds.left, bounds.top, bounds.right, bounds.bottom, hdc);
    return S_OK;
}

HRESULT CElementBehavior::XHTMLPainter::onresize(SIZE)
{
    return S_OK;
}

HRESULT CElementBehavior::XHTMLPainter::GetPainterInfo(HTML_PAINTER_INFO* info)
{
    METHOD_PROLOGUE(CElementBehavior, HTMLPainter)
    if (!info)
        return E_POINTER;
    info->lFlags = pThis->m_PainterFlags;
    info->lZOrder = pThis->m_ZOrder;
    // GUID_NULL asks the engine for no particular drawing object, which is why Draw can ignore its
    // last argument.
    info->iidDrawObject = GUID_NULL;
    info->rcExpand = {0, 0, 0, 0};
    return S_OK;
}

HRESULT CElementBehavior::XHTMLPainter::HitTestPoint(POINT, BOOL* hit, LONG*)
{
    // Reports a miss for any point, so the painted area takes no mouse hits of its own.
    if (hit)
        *hit = FALSE;
    return S_OK;
}

HRESULT CElementBehavior::XElementBehavior::QueryInterface(REFIID iid, void** ppvObj)
{
    METHOD_PROLOGUE(CElementBehavior, ElementBehavior)
    return static_cast<HRESULT>(pThis->ExternalQueryInterface(&iid, ppvObj));
}

ULONG CElementBehavior::XElementBehavior::AddRef()
{
    return 1;
}

ULONG CElementBehavior::XElementBehavior::Release()
{
    return 1;
}

HRESULT CElementBehavior::XElementBehavior::Init(IElementBehaviorSite* site)
{
    METHOD_PROLOGUE(CElementBehavior, ElementBehavior)
    if (site)
        site->QueryInterface(IID_IHTMLPaintSite, reinterpret_cast<void**>(&pThis->m_PaintSite));
    // Null when there is no site or it offers no IHTMLPaintSite; Init still succeeds then, only
    // without requesting a first repaint of the whole area.
    if (pThis->m_PaintSite)
        pThis->m_PaintSite->InvalidateRect(nullptr);
    pThis->m_BehaviorSite = site;
    return S_OK;
}

HRESULT CElementBehavior::XElementBehavior::Notify(LONG, VARIANT* var)
{
    return var ? E_NOTIMPL : E_POINTER;
}

HRESULT CElementBehavior::XElementBehavior::Detach()
{
    METHOD_PROLOGUE(CElementBehavior, ElementBehavior)
    if (pThis->m_PaintSite) {
        // The repaint has to be requested while the reference is still held; clearing the pointer
        // afterwards keeps the destructor from releasing it twice.
        pThis->m_PaintSite->InvalidateRect(nullptr);
        pThis->m_PaintSite->Release();
        pThis->m_PaintSite = nullptr;
    }
    return S_OK;
}

HRESULT CElementBehavior::XElementBehaviorFactory::QueryInterface(REFIID iid, void** ppvObj)
{
    METHOD_PROLOGUE(CElementBehavior, ElementBehaviorFactory)
    if (!ppvObj)
        return E_POINTER;
    // The other two parts go through the interface map; this one picks the pointer itself. An
    // unknown iid stores null, from which the return value below is derived.
    if (IsEqualIID(iid, IID_IUnknown))
        *ppvObj = &pThis->m_xHTMLPainter;
    else if (IsEqualIID(iid, IID_IElementBehavior))
        *ppvObj = &pThis->m_xElementBehavior;
    else if (IsEqualIID(iid, IID_IElementBehaviorFactory))
        *ppvObj = this;
    else if (IsEqualIID(iid, IID_IHTMLPainter))
        *ppvObj = &pThis->m_xHTMLPainter;
    else
        *ppvObj = nullptr;
    return *ppvObj ? S_OK : E_NOINTERFACE;
}

ULONG CElementBehavior::XElementBehaviorFactory::AddRef()
{
    return 1;
}

ULONG CElementBehavior::XElementBehaviorFactory::Release()
{
    return 1;
}

// Name, URL and site are ignored: the object carries a single behaviour, so repeated calls yield
// the same part, and one object suits one element at a time.
HRESULT CElementBehavior::XElementBehaviorFactory::FindBehavior(BSTR, BSTR, IElementBehaviorSite*,
                                                                IElementBehavior** behavior)
{
    METHOD_PROLOGUE(CElementBehavior, ElementBehaviorFactory)
    if (!behavior)
        return E_POINTER;
    *behavior = &pThis->m_xElementBehavior;
    return S_OK;
}
