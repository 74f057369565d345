/*
 * Turns text written through COM into a picture taken by a browser page and draws it into a device
 * context. Writing collects the text and raises its version; drawing works out the layout size,
 * reuses the last picture if text, body and size are unchanged, and otherwise has a page render a
 * new one. Painters of the body's behaviours run before or after the picture, depending on their
 * layer. A factory registered during static initialisation creates the documents, and the
 * functions at the end expose counters, the last failure and control of the browser.
 */
#include "html/HtmlDocument.h"

#include "base/CString.h"
#include "base/Trace.h"
#include "base/Utf8Codec.h"
#include "base/WinMath.h"
#include "gdi/GdiInternals.h"
#include "html/BrowserProcess.h"
#include "html/HtmlBodyElement.h"
#include "html/HtmlEngine.h"

#include <atomic>
#include <utility>

namespace html {

namespace {

// HIMETRIC units are hundredths of a millimetre, and an inch is 25.4 mm.
constexpr int kHimetricPerInch = 2540;

// Raised by every Draw call, even one refused for its arguments; g_pictures rises only when a
// picture was taken.
std::atomic<LONG> g_renderings{0};
std::atomic<LONG> g_pictures{0};
// Why the last document creation or rendering drew nothing; empty after a rendering that worked.
std::string g_lastFailure;

void NoteFailure(const std::string& reason)
{
    g_lastFailure = reason;
    AfxTrace("html", "nothing drawn: " + reason);
}

// The document class; creation fails where no browser can be found.
class DocumentFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // A static object: the registry's references do not own it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // Checked before anything is created, so a machine without a browser reports the class as
        // not registered and the reason can be read afterwards.
        if (BrowserProcess::FindBinary().empty()) {
            NoteFailure(BrowserProcess::MissingBinaryReason());
            return REGDB_E_CLASSNOTREG;
        }
        auto* document = new HtmlDocument;
        const HRESULT hr = document->QueryInterface(iid, object);
        // Drops the reference the object was created with. After a successful query the caller's
        // reference keeps it alive; after a failed one the document is destroyed here.
        document->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

DocumentFactory g_factory;

struct DocumentClassRegistration {
    DocumentClassRegistration()
    {
        CoRegisterClassObject(CLSID_HTMLDocument, &g_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    }
    ~DocumentClassRegistration() { CoRevokeClassObject(cookie); }
    DWORD cookie = 0;
};

// Must stay below g_factory: objects of one source file are destroyed in reverse order, so the
// class is revoked before the factory goes.
const DocumentClassRegistration g_registration;

RECT Offset(const RECT& rect, LONG dx, LONG dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// Lays a picture over the context's pixels with its alpha, within bounds.
void Composite(HDC target, cairo_surface_t* picture, const RECT& bounds)
{
    const gdi::ContextHolder cr(gdi::CreateCairoFor(target));
    if (!cr)
        return;
    // The picture is drawn unscaled from the top left corner of the bounds. When the extent makes
    // it larger than the bounds, the clip cuts off the rest.
    cairo_rectangle(cr.get(), bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    cairo_clip(cr.get());
    cairo_set_source_surface(cr.get(), picture, bounds.left, bounds.top);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    cairo_paint(cr.get());
}

}  // namespace

HtmlDocument::HtmlDocument() = default;

HtmlDocument::~HtmlDocument()
{
    m_body.Reset();
    // Hands the page over to BrowserPage instead of letting the member destroy it.
    BrowserPage::GiveBack(std::move(m_page));
}

HRESULT HtmlDocument::QueryInterface(REFIID iid, void** object)
{
    return AnswerQuery<IHTMLDocument2, IViewObject, IOleObject>(iid, object, IID_IHTMLDocument2, IID_IViewObject,
                                                                IID_IOleObject);
}

HRESULT HtmlDocument::write(SAFEARRAY* strings)
{
    if (!strings)
        return E_INVALIDARG;
    VARTYPE vt = VT_EMPTY;
    // Refused before the document is touched, so a wrong array does not discard the text and body
    // of a closed document.
    if (FAILED(SafeArrayGetVartype(strings, &vt)) || vt != VT_VARIANT)
        return E_INVALIDARG;
    if (!m_open) {
        // Writing to a closed document starts a new one, with a new body.
        m_text.Clear();
        m_body = ComPtr<HtmlBodyElement>::Adopt(new HtmlBodyElement);
        m_open = true;
    }
    void* data = nullptr;
    SafeArrayAccessData(strings, &data);
    const auto* items = static_cast<const VARIANT*>(data);
    for (ULONG i = 0; i < strings->rgsabound[0].cElements; ++i) {
        // The stored length is used, so a string with embedded null characters is appended whole.
        // Other elements, null strings included, go through VariantText.
        if (items[i].vt == VT_BSTR && items[i].bstrVal)
            m_text.Append({items[i].bstrVal, SysStringLen(items[i].bstrVal)});
        else
            m_text.Append(CString::FromUtf8(VariantText(items[i])).View());
    }
    SafeArrayUnaccessData(strings);
    // Outdates both the picture and the held UTF-8 copy.
    ++m_textVersion;
    return S_OK;
}

HRESULT HtmlDocument::close()
{
    // Closing again, or before any write, changes nothing and keeps the picture current.
    if (!m_open)
        return S_OK;
    m_open = false;
    ++m_textVersion;
    return S_OK;
}

HRESULT HtmlDocument::get_body(IHTMLElement** body)
{
    if (!body)
        return E_POINTER;
    *body = m_body.Get();
    // Before the first write there is no body: the caller gets null together with S_OK.
    if (m_body)
        m_body->AddRef();
    return S_OK;
}

HRESULT HtmlDocument::SetExtent(DWORD drawAspect, SIZEL* size)
{
    if (drawAspect != DVASPECT_CONTENT)
        return E_INVALIDARG;
    if (!size)
        return E_POINTER;
    m_extent = *size;
    return S_OK;
}

HRESULT HtmlDocument::GetExtent(DWORD drawAspect, SIZEL* size)
{
    if (drawAspect != DVASPECT_CONTENT)
        return E_INVALIDARG;
    if (!size)
        return E_POINTER;
    *size = m_extent;
    return S_OK;
}

// The size in pixels at which the page is laid out: the extent if both its sides are positive,
// else the size of the bounds. An extent 5080 wide at 96 dpi gives 5080 * 96 / 2540 = 192 pixels.
// A device that reports no resolution counts as 96 dpi.
SIZE HtmlDocument::LayoutSize(HDC target, const RECT& bounds) const
{
    if (m_extent.cx <= 0 || m_extent.cy <= 0)
        return {bounds.right - bounds.left, bounds.bottom - bounds.top};
    const int dpiX = GetDeviceCaps(target, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(target, LOGPIXELSY);
    return {MulDiv(m_extent.cx, dpiX > 0 ? dpiX : 96, kHimetricPerInch),
            MulDiv(m_extent.cy, dpiY > 0 ? dpiY : 96, kHimetricPerInch)};
}

bool HtmlDocument::PictureIsCurrent(SIZE size) const
{
    // A new body may repeat the version number of the old one, but the write that creates it also
    // raises m_textVersion, so the old picture does not pass for current.
    const unsigned bodyVersion = m_body ? m_body->State().version : 0;
    return m_picture.surface && m_pictureTextVersion == m_textVersion && m_pictureBodyVersion == bodyVersion &&
           m_pictureSize.cx == size.cx && m_pictureSize.cy == size.cy;
}

bool HtmlDocument::TakePicture(SIZE size)
{
    PageContent content;
    content.html = TakeUtf8Text();
    if (m_body) {
        content.bodyAttributes = m_body->State().PageAttributes();
        content.bodyStyle = m_body->State().PageStyle();
    }
    PagePicture picture;
    bool taken = false;
    // Cleared first, so that a reason read below comes from this attempt and not from an earlier
    // one.
    BrowserProcess::Instance().ForgetFailure();
    // A page of a browser that died is replaced once, which starts the browser again.
    for (int attempt = 0; attempt < 2 && !taken; ++attempt) {
        // A page that is still alive after a failed rendering is kept and tried once more.
        if (!m_page || !m_page->IsAlive())
            m_page = BrowserPage::Acquire();
        taken = m_page && m_page->Render(content, size.cx, size.cy, picture);
    }
    // Given back on failure too, which spares the next attempt the copy.
    KeepUtf8Text(std::move(content.html));
    if (!taken) {
        const std::string& reason = BrowserProcess::Instance().LastFailure();
        NoteFailure(reason.empty() ? "the page could not be rendered" : reason);
        return false;
    }
    g_lastFailure.clear();
    ++g_pictures;
    // Replaced only on success. After a failure the earlier picture stays with its own versions
    // and size, and still serves a draw that matches them.
    m_picture = std::move(picture);
    m_pictureTextVersion = m_textVersion;
    m_pictureBodyVersion = m_body ? m_body->State().version : 0;
    m_pictureSize = size;
    return true;
}

std::string HtmlDocument::TakeUtf8Text()
{
    if (!m_utf8Held || m_utf8TextVersion != m_textVersion)
        m_utf8Text = m_text.Text();
    // The text is moved out to the caller, so the member counts as empty until KeepUtf8Text
    // returns it.
    m_utf8Held = false;
    return std::move(m_utf8Text);
}

void HtmlDocument::KeepUtf8Text(std::string text)
{
    m_utf8Text = std::move(text);
    m_utf8TextVersion = m_textVersion;
    m_utf8Held = true;
}

void HtmlDocument::CallPainters(HDC target, const RECT& body, bool aboveContent) const
{
    if (!m_body)
        return;
    for (const AttachedBehavior& attached : m_body->Behaviors()) {
        HTML_PAINTER_INFO info = {};
        if (!attached.painter || FAILED(attached.painter->GetPainterInfo(&info)))
            continue;
        // Draw calls this twice, and the comparison puts each painter in exactly one pass: layers
        // from HTMLPAINT_ZORDER_ABOVE_FLOW upwards after the picture, lower ones before it.
        if ((info.lZOrder >= HTMLPAINT_ZORDER_ABOVE_FLOW) == aboveContent)
            attached.painter->Draw(body, body, 0, target, nullptr);
    }
}

HRESULT HtmlDocument::Draw(DWORD drawAspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdcDraw, LPCRECTL lprcBounds,
                           LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR)
{
    ++g_renderings;
    if (drawAspect != DVASPECT_CONTENT)
        return E_INVALIDARG;
    if (!hdcDraw || !lprcBounds)
        return E_INVALIDARG;
    const RECT bounds = *lprcBounds;
    const SIZE size = LayoutSize(hdcDraw, bounds);
    // An empty area is a success: no browser is needed and no painter is called.
    if (size.cx <= 0 || size.cy <= 0)
        return S_OK;
    const bool pictured = PictureIsCurrent(size) || TakePicture(size);
    // The body rectangle is relative to the picture: a left edge of 8 with bounds starting at 100
    // becomes 108. Without a picture the painters get the whole bounds.
    const RECT body = pictured ? Offset(m_picture.body, bounds.left, bounds.top) : bounds;
    CallPainters(hdcDraw, body, false);
    if (pictured)
        Composite(hdcDraw, m_picture.surface.get(), bounds);
    CallPainters(hdcDraw, body, true);
    // The painters have drawn even when this reports failure; only the page's content is absent.
    return pictured ? S_OK : E_FAIL;
}

}  // namespace html

LONG AfxHtmlRenderingCount()
{
    return html::g_renderings;
}

LONG AfxHtmlPictureCount()
{
    return html::g_pictures;
}

int AfxHtmlBrowserStartCount()
{
    return html::BrowserProcess::Instance().StartCount();
}

int AfxHtmlBrowserProcessId()
{
    const html::BrowserProcess& browser = html::BrowserProcess::Instance();
    // The process id is not positive while no browser runs, which callers see as 0.
    return browser.IsRunning() ? static_cast<int>(browser.ProcessId()) : 0;
}

CString AfxHtmlBrowserProfileFolder()
{
    return CString::FromUtf8(html::BrowserProcess::Instance().ProfileFolder());
}

BOOL AfxHtmlBrowserAvailable()
{
    // Only looks for the binary and starts nothing, so TRUE does not promise that the browser will
    // start.
    return html::BrowserProcess::FindBinary().empty() ? FALSE : TRUE;
}

CString AfxHtmlLastFailure()
{
    return CString::FromUtf8(html::g_lastFailure);
}

void AfxHtmlStopBrowser()
{
    // Stop, unlike EndForGood, allows a later start. Until a new picture is needed, documents go
    // on drawing the one they hold.
    html::BrowserProcess::Instance().Stop();
}
