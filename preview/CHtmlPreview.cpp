/*
 * Renders HTML text through an off-screen HTML document. Loading drops the old document, creates
 * and fills a new one, strips the body of scroll bar, border and margins, and attaches a
 * background behaviour to it. Drawing fits the document to the rectangle, copies the target's
 * present pixels into the behaviour's device context, lets the view object paint into a memory
 * bitmap and copies that to the target. A load must come first: without a view object Draw does
 * nothing. The behaviour is owned here by plain pointer, so it is taken off the body before it is
 * deleted.
 */
#include "preview/CHtmlPreview.h"

#include "base/CMemoryException.h"
#include "base/CResourceException.h"
#include "base/WinMath.h"
#include "com/ComPtr.h"
#include "com/ComRuntime.h"
#include "com/OleInterfaces.h"
#include "com/_com_error.h"
#include "gdi/CDC.h"
#include "html/HtmlInterfaces.h"
#include "preview/CBackgroundBehavior.h"
#include "win/core/WinUser.h"

#include <memory>

namespace {

// OLE extents are in units of 0.01 mm, and an inch is 25.4 mm.
constexpr int kHimetricPerInch = 2540;
constexpr int kDesignDpi = 96;

// A BSTR points past its length prefix, so it must go back through SysFreeString and not through
// delete or free.
struct StringRelease {
    void operator()(OLECHAR* text) const noexcept { SysFreeString(text); }
};
using StringHolder = std::unique_ptr<OLECHAR, StringRelease>;

// Destroying the array also clears the VARIANTs in it, which frees the string that WriteDocument
// stores there.
struct SafeArrayRelease {
    void operator()(SAFEARRAY* array) const noexcept { SafeArrayDestroy(array); }
};

StringHolder NewString(LPCWSTR text)
{
    StringHolder result(SysAllocString(text));
    // SysAllocString also returns null for null text, so callers must pass a real string or get
    // the memory exception.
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

// A reference to the object's interface iid, or null.
template <class Interface>
ComPtr<Interface> Query(IUnknown* object, const IID& iid)
{
    ComPtr<Interface> result;
    if (object == nullptr || FAILED(object->QueryInterface(iid, result.ReceiveVoid())))
        result.Detach();  // a failed query leaves nothing to release
    return result;
}

void WriteDocument(IHTMLDocument2* document, LPCWSTR text)
{
    const std::unique_ptr<SAFEARRAY, SafeArrayRelease> strings(SafeArrayCreateVector(VT_VARIANT, 0, 1));
    if (!strings)
        AfxThrowMemoryException();
    VARIANT* param = nullptr;
    SafeArrayAccessData(strings.get(), reinterpret_cast<void**>(&param));
    // Null text is written as an empty page. The element's vt is set only once the string exists,
    // so on failure the array is destroyed with an empty element.
    param->bstrVal = SysAllocString(text ? text : u"");
    if (!param->bstrVal) {
        // A locked array cannot be destroyed, so the lock has to go before the exception unwinds
        // through the holder.
        SafeArrayUnaccessData(strings.get());
        _com_issue_error(E_OUTOFMEMORY);
    }
    param->vt = VT_BSTR;
    SafeArrayUnaccessData(strings.get());
    document->write(strings.get());
    document->close();
}

void SetBodyProperties(IHTMLBodyElement* body)
{
    body->put_scroll(NewString(u"no").get());

    VARIANT color;
    VariantInit(&color);
    // Ownership moves from the holder to the VARIANT; once vt says VT_BSTR, the VariantClear below
    // frees the string.
    color.bstrVal = NewString(u"transparent").release();
    color.vt = VT_BSTR;
    body->put_bgColor(color);
    VariantClear(&color);
}

// No border, and the page scaled back to the size it has at 96 pixels per inch.
void SetBodyStyle(IHTMLElement* body, int screenDpi)
{
    ComPtr<IHTMLStyle> style;
    if (FAILED(body->get_style(style.Receive())) || !style)
        return;
    style->put_borderStyle(NewString(u"none").get());
    if (screenDpi != kDesignDpi) {
        // At 144 pixels per inch this gives 96 / 144, about 0.67, which undoes an enlargement by
        // 1.5.
        const float zoom = static_cast<float>(kDesignDpi) / static_cast<float>(screenDpi);
        if (zoom != 1.0f) {
            if (const ComPtr<IHTMLStyle3> style3 = Query<IHTMLStyle3>(style.Get(), IID_IHTMLStyle3)) {
                VARIANT value;
                VariantInit(&value);
                value.vt = VT_R4;
                value.fltVal = zoom;
                style3->put_zoom(value);
            }
        }
    }
}

void SetMargins(IHTMLElement* body)
{
    for (LPCWSTR name : {u"topmargin", u"leftmargin", u"bottommargin"}) {
        const StringHolder attribute = NewString(name);
        VARIANT zero;
        VariantInit(&zero);
        zero.vt = VT_I4;
        zero.lVal = 0;
        // Flag 0 ignores the case of the name, so a margin that the page's own body tag spells
        // differently is overwritten too.
        body->setAttribute(attribute.get(), zero, 0);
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
    // The order matters: the parts' reference counts do nothing, so a reference held by the
    // document would not keep the behaviour alive. It is therefore removed with its cookie while
    // the document still exists, and deleted after that.
    if (m_Background) {
        ComPtr<IHTMLElement> body;
        if (m_Document && SUCCEEDED(m_Document->get_body(body.Receive())) && body) {
            if (const ComPtr<IHTMLElement2> element2 = Query<IHTMLElement2>(body.Get(), IID_IHTMLElement2)) {
                VARIANT_BOOL removed = VARIANT_FALSE;
                element2->removeBehavior(m_BehaviorCookie, &removed);
                m_BehaviorCookie = 0;
            }
        }
        delete m_Background;
        m_Background = nullptr;
    }
    m_Document.Reset();
    m_ViewObject.Reset();
    m_BehaviorCookie = 0;
}

BOOL CHtmlPreview::LoadHtml(LPCWSTR text)
{
    // Out of memory, the host gets the class library's exception.
    return AfxMemoryBoundary([&] { return LoadDocument(text); });
}

// The result is TRUE on every path, so it does not tell whether a document was made. After an
// early return m_ViewObject is still null from DropDocument, and Draw then paints nothing.
BOOL CHtmlPreview::LoadDocument(LPCWSTR text)
{
    m_FirstDraw = TRUE;
    DropDocument();
    if (FAILED(CoCreateInstance(CLSID_HTMLDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IHTMLDocument2,
                                m_Document.ReceiveVoid()))) {
        m_Document.Detach();  // a failed creation leaves nothing to release
        return TRUE;
    }
    WriteDocument(m_Document.Get(), text);

    ComPtr<IHTMLElement> body;
    if (FAILED(m_Document->get_body(body.Receive())) || !body)
        return TRUE;
    m_ViewObject = Query<IViewObject>(m_Document.Get(), IID_IViewObject);
    SetUpBody(body.Get());
    return TRUE;
}

void CHtmlPreview::SetUpBody(IHTMLElement* body)
{
    // Without this interface the page stays unstyled and gets no behaviour, so Draw skips the
    // background capture.
    const ComPtr<IHTMLBodyElement> bodyElement = Query<IHTMLBodyElement>(body, IID_IHTMLBodyElement);
    if (!bodyElement)
        return;
    const int screenDpi = ScreenDpi();
    SetBodyProperties(bodyElement.Get());
    SetBodyStyle(body, screenDpi);
    SetMargins(body);
    AttachBackground(body);
}

void CHtmlPreview::AttachBackground(IHTMLElement* body)
{
    const ComPtr<IHTMLElement2> element2 = Query<IHTMLElement2>(body, IID_IHTMLElement2);
    if (!element2)
        return;
    m_Background = new CBackgroundBehavior;
    VARIANT factory;
    VariantInit(&factory);
    factory.vt = VT_UNKNOWN;
    factory.punkVal = &m_Background->m_xElementBehaviorFactory;
    element2->addBehavior(nullptr, &factory, &m_BehaviorCookie);
    // Clearing calls Release on the factory part, although no AddRef was made for the VARIANT; the
    // part's Release only returns 1, so m_Background stays alive until DropDocument.
    VariantClear(&factory);
}

void CHtmlPreview::CaptureBackground(CDC* target, const RECT* rect, int width, int height)
{
    // The previous capture is dropped before the device context is created anew. The new bitmap
    // stays selected in it after this method returns, and the bitmap it displaced is kept in
    // m_OldBitmap.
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

    if (const ComPtr<IOleObject> oleObject = Query<IOleObject>(m_Document.Get(), IID_IOleObject)) {
        const int dpiX = target->GetDeviceCaps(LOGPIXELSX);
        const int dpiY = target->GetDeviceCaps(LOGPIXELSY);
        // At 96 pixels per inch a width of 192 becomes 2540 * 192 / 96 = 5080 units, and 96 * 5080
        // / 2540 turns it back into 192. The extent is read back because the document may settle
        // on another size, which then sets the size of the bitmaps and of the final copy.
        SIZEL extent = {MulDiv(kHimetricPerInch, width, dpiX), MulDiv(kHimetricPerInch, height, dpiY)};
        oleObject->SetExtent(DVASPECT_CONTENT, &extent);
        oleObject->GetExtent(DVASPECT_CONTENT, &extent);
        width = MulDiv(dpiX, extent.cx, kHimetricPerInch);
        height = MulDiv(dpiY, extent.cy, kHimetricPerInch);
    }
    const RECTL bounds = {0, 0, width, height};

    // Must precede the final copy to the target, which overwrites the pixels captured here.
    if (m_Background)
        CaptureBackground(target, rect, width, height);

    CDC rendering;
    rendering.CreateCompatibleDC(target);
    HBITMAP picture = ::CreateCompatibleBitmap(target->m_hDC, width, height);
    HGDIOBJ oldBitmap = ::SelectObject(rendering.m_hDC, picture);

    m_ViewObject->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, rendering.m_hDC, &bounds, nullptr, nullptr, 0);
    // The first paint after each load renders twice into the same bitmap; LoadDocument sets the
    // flag again.
    if (m_FirstDraw) {
        m_ViewObject->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, rendering.m_hDC, &bounds, nullptr, nullptr,
                           0);
        m_FirstDraw = FALSE;
    }
    target->BitBlt(rect->left, rect->top, width, height, &rendering, 0, 0, SRCCOPY);

    ::SelectObject(rendering.m_hDC, oldBitmap);
    // GDI does not delete a bitmap that is still selected, hence the old one is put back first.
    if (picture)
        ::DeleteObject(picture);
    rendering.DeleteDC();
}
