// Rendering behaviours: factories, behaviours, their sites and painters.
#pragma once

#include "gdi/WinGdi.h"
#include "html/HtmlInterfaces.h"

// QueryInterface matches these identifiers by value, so a changed digit makes a query fail. The
// five differ only in their first field.
inline constexpr IID IID_IElementBehavior = {
    0x3050F425, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID IID_IElementBehaviorSite = {
    0x3050F427, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID IID_IElementBehaviorFactory = {
    0x3050F429, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID IID_IHTMLPainter = {0x3050F6A6, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID IID_IHTMLPaintSite = {
    0x3050F6A7, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};

// Painter flags.
#define HTMLPAINTER_OPAQUE 0x000001
#define HTMLPAINTER_TRANSPARENT 0x000002
#define HTMLPAINTER_NOPHYSICALCLIP 0x002000

// Painting levels, from the bottom of an element's painting to the top.
#define HTMLPAINT_ZORDER_NONE 0
// A level is a single value and not a bit mask: 3 is REPLACE_BACKGROUND, not levels 1 and 2
// together.
#define HTMLPAINT_ZORDER_REPLACE_ALL 1
#define HTMLPAINT_ZORDER_REPLACE_CONTENT 2
#define HTMLPAINT_ZORDER_REPLACE_BACKGROUND 3
#define HTMLPAINT_ZORDER_BELOW_CONTENT 4
#define HTMLPAINT_ZORDER_BELOW_FLOW 5
#define HTMLPAINT_ZORDER_ABOVE_FLOW 6
#define HTMLPAINT_ZORDER_ABOVE_CONTENT 7
#define HTMLPAINT_ZORDER_WINDOW_TOP 8

// The painter fills this in GetPainterInfo. lFlags combines HTMLPAINTER_ bits, for example 0x2002
// for TRANSPARENT with NOPHYSICALCLIP, while lZOrder takes one HTMLPAINT_ZORDER_ value.
struct HTML_PAINTER_INFO {
    LONG lFlags;
    LONG lZOrder;
    IID iidDrawObject;
    RECT rcExpand;
};

struct IHTMLPaintSite : IUnknown {
    // Asks for the painter to be drawn again; null means the whole element.
    virtual HRESULT STDMETHODCALLTYPE InvalidatePainterInfo() = 0;
    virtual HRESULT STDMETHODCALLTYPE InvalidateRect(RECT* rect) = 0;
    COM_INTERFACE_DESTRUCTOR(IHTMLPaintSite)
};

struct IElementBehaviorSite : IUnknown {
    // The element comes back with a reference added, which the caller must release.
    virtual HRESULT STDMETHODCALLTYPE GetElement(IHTMLElement** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE RegisterNotification(LONG event) = 0;
    COM_INTERFACE_DESTRUCTOR(IElementBehaviorSite)
};

// As in the other interfaces here, the order of the methods fixes their vtable slots; moving or
// inserting one breaks callers built against the old order.
struct IHTMLPainter : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Draw(RECT bounds, RECT update, LONG drawFlags, HDC hdc, LPVOID drawObject) = 0;
    virtual HRESULT STDMETHODCALLTYPE onresize(SIZE size) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPainterInfo(HTML_PAINTER_INFO* info) = 0;
    virtual HRESULT STDMETHODCALLTYPE HitTestPoint(POINT point, BOOL* hit, LONG* partId) = 0;
    COM_INTERFACE_DESTRUCTOR(IHTMLPainter)
};

struct IElementBehavior : IUnknown {
    // By the COM rules, a behaviour that keeps the site after this call must add its own
    // reference, and release it when done.
    virtual HRESULT STDMETHODCALLTYPE Init(IElementBehaviorSite* site) = 0;
    virtual HRESULT STDMETHODCALLTYPE Notify(LONG event, VARIANT* var) = 0;
    virtual HRESULT STDMETHODCALLTYPE Detach() = 0;
    COM_INTERFACE_DESTRUCTOR(IElementBehavior)
};

struct IElementBehaviorFactory : IUnknown {
    // The behaviour is returned through the last parameter, and the caller then owns that
    // reference.
    virtual HRESULT STDMETHODCALLTYPE FindBehavior(BSTR name, BSTR url, IElementBehaviorSite* site,
                                                   IElementBehavior** behavior) = 0;
    COM_INTERFACE_DESTRUCTOR(IElementBehaviorFactory)
};
