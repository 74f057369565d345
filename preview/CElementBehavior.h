// Base of the rendering behaviours: one command target carrying the behaviour factory, the
// behaviour and its painter, turning the engine's paint request into PaintBehavior.
#pragma once

#include "com/CCmdTarget.h"
#include "html/BehaviorInterfaces.h"

class CElementBehavior : public CCmdTarget {
    DECLARE_DYNCREATE(CElementBehavior)
public:
    CElementBehavior();
    ~CElementBehavior() override;

    // Paints the behaviour into the element's bounds on hdc; nothing here.
    virtual void PaintBehavior(LONG left, LONG top, LONG right, LONG bottom, HDC hdc);

    BEGIN_INTERFACE_PART(HTMLPainter, IHTMLPainter)
    HRESULT STDMETHODCALLTYPE Draw(RECT bounds, RECT update, LONG drawFlags, HDC hdc, LPVOID drawObject) override;
    HRESULT STDMETHODCALLTYPE onresize(SIZE size) override;
    HRESULT STDMETHODCALLTYPE GetPainterInfo(HTML_PAINTER_INFO* info) override;
    HRESULT STDMETHODCALLTYPE HitTestPoint(POINT point, BOOL* hit, LONG* partId) override;
    END_INTERFACE_PART(HTMLPainter)

    BEGIN_INTERFACE_PART(ElementBehavior, IElementBehavior)
    HRESULT STDMETHODCALLTYPE Init(IElementBehaviorSite* site) override;
    HRESULT STDMETHODCALLTYPE Notify(LONG event, VARIANT* var) override;
    HRESULT STDMETHODCALLTYPE Detach() override;
    END_INTERFACE_PART(ElementBehavior)

    BEGIN_INTERFACE_PART(ElementBehaviorFactory, IElementBehaviorFactory)
    HRESULT STDMETHODCALLTYPE FindBehavior(BSTR name, BSTR url, IElementBehaviorSite* site,
                                           IElementBehavior** behavior) override;
    END_INTERFACE_PART(ElementBehaviorFactory)

    DECLARE_INTERFACE_MAP()

public:
    IHTMLPaintSite* m_PaintSite;           // asked for in Init; one reference
    IElementBehaviorSite* m_BehaviorSite;  // the site given to Init; no reference
    LONG m_PainterFlags;                   // HTMLPAINTER_TRANSPARENT
    LONG m_ZOrder;                         // HTMLPAINT_ZORDER_BELOW_CONTENT
};
