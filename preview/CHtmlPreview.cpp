#include "preview/CHtmlPreview.h"

#include "base/CMemoryException.h"
#include "base/CResourceException.h"
#include "base/WinMath.h"
#include "com/ComRuntime.h"
#include "com/OleInterfaces.h"
#include "com/_com_error.h"
#include "gdi/CDC.h"
#include "html/HtmlInterfaces.h"
#include "preview/CBackgroundBehavior.h"
#include "win/core/WinUser.h"

namespace {

constexpr int kHimetricPerInch = 2540;
constexpr int kDesignDpi = 96;

BSTR NewString(LPCWSTR text)
{
    BSTR result = SysAllocString(text);
    if (!result)
        AfxThrowMemoryException();
    return result;
}

// Pixels per inch of the screen.
int ScreenDpi()
{
    HDC screen = ::GetDC(nullptr);
    if (!screen)
        AfxThrowResourceException();
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

template <class Interface>
Interface* Query(IUnknown* object, const IID& iid)
{
    Interface* result = nullptr;
    if (FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(&result))))
        return nullptr;
    return result;
}

void WriteDocument(IHTMLDocument2* document, LPCWSTR text)
{
    SAFEARRAY* strings = SafeArrayCreateVector(VT_VARIANT, 0, 1);
    if (!strings)
        AfxThrowMemoryException();
    VARIANT* param = nullptr;
    SafeArrayAccessData(strings, reinterpret_cast<void**>(&param));
    param->bstrVal = SysAllocString(text ? text : u"");
    if (!param->bstrVal) {
        SafeArrayUnaccessData(strings);
        SafeArrayDestroy(strings);
        _com_issue_error(E_OUTOFMEMORY);
    }
    param->vt = VT_BSTR;
    SafeArrayUnaccessData(strings);
    document->write(strings);
    document->close();
    SafeArrayDestroy(strings);
}

void SetBodyProperties(IHTMLBodyElement* body)
{
    BSTR no = NewString(u"no");
    body->put_scroll(no);
    SysFreeString(no);

    VARIANT color;
    VariantInit(&color);
    color.bstrVal = NewString(u"transparent");
    color.vt = VT_BSTR;
    body->put_bgColor(color);
    VariantClear(&color);
}

// No border, and the page scaled back to the size it has at 96 pixels per inch.
void SetBodyStyle(IHTMLElement* body, int screenDpi)
{
    IHTMLStyle* style = nullptr;
    if (FAILED(body->get_style(&style)) || !style)
        return;
    BSTR none = SysAllocString(u"none");
    if (!none) {
        style->Release();
        AfxThrowMemoryException();
    }
    style->put_borderStyle(none);
    SysFreeString(none);
    if (screenDpi != kDesignDpi) {
        const float zoom = static_cast<float>(kDesignDpi) / static_cast<float>(screenDpi);
        if (zoom != 1.0f) {
            if (IHTMLStyle3* style3 = Query<IHTMLStyle3>(style, IID_IHTMLStyle3)) {
                VARIANT value;
                VariantInit(&value);
                value.vt = VT_R4;
                value.fltVal = zoom;
                style3->put_zoom(value);
                style3->Release();
            }
        }
    }
    style->Release();
}

void SetMargins(IHTMLElement* body)
{
    for (LPCWSTR name : {u"topmargin", u"leftmargin", u"bottommargin"}) {
        BSTR attribute = NewString(name);
        VARIANT zero;
        VariantInit(&zero);
        zero.vt = VT_I4;
        zero.lVal = 0;
        body->setAttribute(attribute, zero, 0);
        SysFreeString(attribute);
    }
}

}  // namespace

CHtmlPreview::CHtmlPreview() = default;

CHtmlPreview::~CHtmlPreview()
{
    DropDocument();
}

void CHtmlPreview::DropDocument()
{
    if (m_Background) {
        IHTMLElement* body = nullptr;
        if (m_Document && SUCCEEDED(m_Document->get_body(&body)) && body) {
            if (IHTMLElement2* element2 = Query<IHTMLElement2>(body, IID_IHTMLElement2)) {
                VARIANT_BOOL removed = VARIANT_FALSE;
                element2->removeBehavior(m_BehaviorCookie, &removed);
                m_BehaviorCookie = 0;
                element2->Release();
            }
            body->Release();
        }
        delete m_Background;
        m_Background = nullptr;
    }
    if (m_Document) {
        m_Document->Release();
        m_Document = nullptr;
    }
    if (m_ViewObject) {
        m_ViewObject->Release();
        m_ViewObject = nullptr;
    }
    m_BehaviorCookie = 0;
}

BOOL CHtmlPreview::LoadHtml(LPCWSTR text)
{
    m_FirstDraw = TRUE;
    DropDocument();
    if (FAILED(CoCreateInstance(CLSID_HTMLDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IHTMLDocument2,
                                reinterpret_cast<void**>(&m_Document)))) {
        m_Document = nullptr;
        return TRUE;
    }
    WriteDocument(m_Document, text);

    IHTMLElement* body = nullptr;
    if (FAILED(m_Document->get_body(&body)) || !body)
        return TRUE;
    m_Document->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&m_ViewObject));
    SetUpBody(body);
    body->Release();
    return TRUE;
}

void CHtmlPreview::SetUpBody(IHTMLElement* body)
{
    IHTMLBodyElement* bodyElement = Query<IHTMLBodyElement>(body, IID_IHTMLBodyElement);
    if (!bodyElement)
        return;
    const int screenDpi = ScreenDpi();
    SetBodyProperties(bodyElement);
    SetBodyStyle(body, screenDpi);
    SetMargins(body);
    AttachBackground(body);
    bodyElement->Release();
}

void CHtmlPreview::AttachBackground(IHTMLElement* body)
{
    IHTMLElement2* element2 = Query<IHTMLElement2>(body, IID_IHTMLElement2);
    if (!element2)
        return;
    m_Background = new CBackgroundBehavior;
    VARIANT factory;
    VariantInit(&factory);
    factory.vt = VT_UNKNOWN;
    factory.punkVal = &m_Background->m_xElementBehaviorFactory;
    element2->addBehavior(nullptr, &factory, &m_BehaviorCookie);
    VariantClear(&factory);
    element2->Release();
}

void CHtmlPreview::CaptureBackground(CDC* target, const RECT* rect, int width, int height)
{
    m_Background->DropBackground();
    CDC& background = m_Background->m_BackgroundDC;
    background.CreateCompatibleDC(target);
    HBITMAP capture = ::CreateCompatibleBitmap(target->m_hDC, width, height);
    m_Background->m_OldBitmap = static_cast<HBITMAP>(::SelectObject(background.m_hDC, capture));
    background.BitBlt(0, 0, width, height, target, rect->left, rect->top, SRCCOPY);
}

void CHtmlPreview::Draw(CDC* target, const RECT* rect)
{
    if (!m_ViewObject)
        return;
    int width = rect->right - rect->left;
    int height = rect->bottom - rect->top;

    if (IOleObject* oleObject = Query<IOleObject>(m_Document, IID_IOleObject)) {
        const int dpiX = target->GetDeviceCaps(LOGPIXELSX);
        const int dpiY = target->GetDeviceCaps(LOGPIXELSY);
        SIZEL extent = {MulDiv(kHimetricPerInch, width, dpiX), MulDiv(kHimetricPerInch, height, dpiY)};
        oleObject->SetExtent(DVASPECT_CONTENT, &extent);
        oleObject->GetExtent(DVASPECT_CONTENT, &extent);
        width = MulDiv(dpiX, extent.cx, kHimetricPerInch);
        height = MulDiv(dpiY, extent.cy, kHimetricPerInch);
        oleObject->Release();
    }
    const RECTL bounds = {0, 0, width, height};

    if (m_Background)
        CaptureBackground(target, rect, width, height);

    CDC rendering;
    rendering.CreateCompatibleDC(target);
    HBITMAP picture = ::CreateCompatibleBitmap(target->m_hDC, width, height);
    HGDIOBJ oldBitmap = ::SelectObject(rendering.m_hDC, picture);

    m_ViewObject->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, rendering.m_hDC, &bounds, nullptr, nullptr, 0);
    if (m_FirstDraw) {
        m_ViewObject->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, rendering.m_hDC, &bounds, nullptr, nullptr, 0);
        m_FirstDraw = FALSE;
    }
    target->BitBlt(rect->left, rect->top, width, height, &rendering, 0, 0, SRCCOPY);

    ::SelectObject(rendering.m_hDC, oldBitmap);
    if (picture)
        ::DeleteObject(picture);
    rendering.DeleteDC();
}
