/*
 * Drives the HTML document object through its COM interfaces and judges it by the pixels it draws.
 * The fixture creates one document per test, Write gives it a text, and Target supplies a white
 * bitmap to render into, whose pixels are then read. Further tests cover painters attached to the
 * body, script and network access, and the browser process the documents share. The fixture
 * compares the number of live COM objects before and after, so every interface a test obtains must
 * be released by its end.
 */
#include "ProcessGone.h"
#include "base/CString.h"
#include "base/ScopedEnvironment.h"
#include "com/ComRuntime.h"
#include "com/OleInterfaces.h"
#include "gdi/AfxGdi.h"
#include "gdi/CDC.h"
#include "html/BehaviorInterfaces.h"
#include "html/HtmlEngine.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Returns null when the object does not support the interface; otherwise the caller owns the
// reference and must release it. Interface and iid must name the same interface, because the
// answer is cast from a plain void pointer.
template <class Interface>
Interface* Ask(IUnknown* object, const IID& iid)
{
    void* answer = nullptr;
    return SUCCEEDED(object->QueryInterface(iid, &answer)) ? static_cast<Interface*>(answer) : nullptr;
}

class HtmlDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        // Counted before the document is created, so TearDown also notices a document that
        // outlives its release.
        m_liveObjects = AfxLiveComObjectCount();
        // TearDown still runs after a skip, with m_document null, which is why it tests the
        // pointer.
        if (!AfxHtmlBrowserAvailable())
            GTEST_SKIP() << "no browser found";
        ASSERT_EQ(CoCreateInstance(CLSID_HTMLDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IHTMLDocument2,
                                   reinterpret_cast<void**>(&m_document)),
                  S_OK);
    }
    void TearDown() override
    {
        // The fixture's own reference has to go before the count, or the document itself would
        // appear as a leak.
        if (m_document)
            m_document->Release();
        EXPECT_EQ(AfxLiveComObjectCount(), m_liveObjects);
        CDC::DeleteTempMap();
        CoUninitialize();
    }

    // Replaces the document's text. IHTMLDocument2::write takes an array of variants, so the text
    // travels as a single VT_BSTR element.
    void Write(const char16_t* text)
    {
        SAFEARRAY* strings = SafeArrayCreateVector(VT_VARIANT, 0, 1);
        VARIANT* item = nullptr;
        SafeArrayAccessData(strings, reinterpret_cast<void**>(&item));
        item->vt = VT_BSTR;
        item->bstrVal = SysAllocString(text);
        // An array still locked by SafeArrayAccessData cannot be destroyed.
        SafeArrayUnaccessData(strings);
        m_document->write(strings);
        m_document->close();
        // Destroying the array clears its variants and with them the string, so the string must
        // not be freed separately.
        SafeArrayDestroy(strings);
    }

    // The caller must release the body. The result is null while no text has been written.
    IHTMLElement* Body()
    {
        IHTMLElement* body = nullptr;
        m_document->get_body(&body);
        return body;
    }

    IHTMLDocument2* m_document = nullptr;
    LONG m_liveObjects = 0;
};

// A memory context of its own size, white, freed with the object.
struct Target {
    Target(int w, int h) : width(w), height(h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap = ::CreateCompatibleBitmap(dc.m_hDC, w, h);
        old = ::SelectObject(dc.m_hDC, bitmap);
        // Starting from white makes pixels the page leaves unpainted recognisable.
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
    ~Target()
    {
        ::SelectObject(dc.m_hDC, old);
        ::DeleteObject(bitmap);
    }
    // Draws the document over the whole bitmap and returns the result of Draw. The document must
    // support IViewObject, as the pointer is used straight away.
    HRESULT Render(IUnknown* document)
    {
        IViewObject* view = Ask<IViewObject>(document, IID_IViewObject);
        const RECTL bounds = {0, 0, width, height};
        const HRESULT hr = view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc.m_hDC, &bounds, nullptr,
                                      nullptr, 0);
        view->Release();
        return hr;
    }
    int width, height;
    // Members are destroyed after the destructor's body, so the context still exists when the old
    // bitmap is selected back and the new one deleted.
    CDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

// Stands outside the fixture, whose SetUp skips when there is no browser, the very condition
// tested here.
TEST(HtmlDocumentClass, CannotBeCreatedWithoutABrowser)
{
    CoInitialize(nullptr);
    basetest::ScopedVariable noBrowser("VENDREL_BROWSER", "/nonexistent/browser");
    EXPECT_FALSE(AfxHtmlBrowserAvailable());
    // Starts out non-null, so the check below proves that the failed call itself cleared the
    // pointer.
    void* document = reinterpret_cast<void*>(1);
    EXPECT_TRUE(
        FAILED(CoCreateInstance(CLSID_HTMLDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IHTMLDocument2, &document)));
    EXPECT_EQ(document, nullptr);
    CoUninitialize();
}

TEST_F(HtmlDocumentTest, AnswersItsInterfaces)
{
    for (const IID* iid : {&IID_IHTMLDocument2, &IID_IViewObject, &IID_IOleObject, &IID_IUnknown}) {
        IUnknown* answer = Ask<IUnknown>(m_document, *iid);
        ASSERT_NE(answer, nullptr);
        answer->Release();
    }
    // The element interfaces belong to the body, not to the document.
    EXPECT_EQ(Ask<IUnknown>(m_document, IID_IHTMLElement), nullptr);
    IHTMLElement* none = reinterpret_cast<IHTMLElement*>(1);
    m_document->get_body(&none);
    EXPECT_EQ(none, nullptr);  // nothing written yet

    Write(u"<body>x</body>");
    IHTMLElement* body = Body();
    ASSERT_NE(body, nullptr);
    for (const IID* iid : {&IID_IHTMLElement, &IID_IHTMLElement2, &IID_IHTMLBodyElement}) {
        IUnknown* answer = Ask<IUnknown>(body, *iid);
        ASSERT_NE(answer, nullptr);
        answer->Release();
    }
    IHTMLStyle* style = nullptr;
    ASSERT_EQ(body->get_style(&style), S_OK);
    IHTMLStyle3* style3 = Ask<IHTMLStyle3>(style, IID_IHTMLStyle3);
    ASSERT_NE(style3, nullptr);
    VARIANT zoom;
    VariantInit(&zoom);
    // The zoom goes in as a float and must come back with the same type, not just the same value.
    zoom.vt = VT_R4;
    zoom.fltVal = 0.8f;
    style3->put_zoom(zoom);
    VARIANT read;
    style3->get_zoom(&read);
    EXPECT_EQ(read.vt, VT_R4);
    EXPECT_FLOAT_EQ(read.fltVal, 0.8f);
    style3->Release();
    style->Release();
    body->Release();
}

TEST_F(HtmlDocumentTest, ExtentRoundTrips)
{
    IOleObject* ole = Ask<IOleObject>(m_document, IID_IOleObject);
    // Extents are in hundredths of a millimetre, and the pair must come back exactly as set.
    SIZEL size = {21167, 15875};
    EXPECT_EQ(ole->SetExtent(DVASPECT_CONTENT, &size), S_OK);
    SIZEL back = {0, 0};
    ole->GetExtent(DVASPECT_CONTENT, &back);
    EXPECT_EQ(back.cx, 21167);
    EXPECT_EQ(back.cy, 15875);
    ole->Release();
}

// Overrides the page through the body's interfaces and looks for each setting in the picture:
// background, scroll bar and margins.
TEST_F(HtmlDocumentTest, BodySettingsTakeEffectInTheRendering)
{
    // The green body would show wherever the override failed, and the 3000 pixel block makes the
    // page far taller than the 100 pixel picture, so a scroll bar would have reason to appear.
    Write(u"<html><body style=\"background:#00FF00\"><div style=\"width:40px;height:20px;background:#FF0000\"></div>"
          u"<div style=\"height:3000px\"></div></body></html>");
    IHTMLElement* body = Body();
    IHTMLBodyElement* bodyElement = Ask<IHTMLBodyElement>(body, IID_IHTMLBodyElement);
    VARIANT transparent;
    VariantInit(&transparent);
    transparent.vt = VT_BSTR;
    transparent.bstrVal = SysAllocString(u"transparent");
    bodyElement->put_bgColor(transparent);
    // Frees the string too, since the variant owns it.
    VariantClear(&transparent);
    BSTR no = SysAllocString(u"no");
    bodyElement->put_scroll(no);
    SysFreeString(no);
    // With both margins at zero the red block starts at (0, 0); a browser's default margin would
    // leave that corner unpainted.
    for (const char16_t* name : {u"topmargin", u"leftmargin"}) {
        BSTR attribute = SysAllocString(name);
        VARIANT zero;
        VariantInit(&zero);
        zero.vt = VT_I4;
        body->setAttribute(attribute, zero, 0);
        SysFreeString(attribute);
    }

    Target target(200, 100);
    ASSERT_EQ(target.Render(m_document), S_OK);
    EXPECT_EQ(target.dc.GetPixel(0, 0), RGB(255, 0, 0));
    // The block is 40 by 20, so (39, 19) is its last pixel and (40, 19) lies just outside.
    EXPECT_EQ(target.dc.GetPixel(39, 19), RGB(255, 0, 0));
    EXPECT_EQ(target.dc.GetPixel(40, 19), RGB(255, 255, 255));   // no body background
    EXPECT_EQ(target.dc.GetPixel(199, 50), RGB(255, 255, 255));  // no scroll bar
    bodyElement->Release();
    body->Release();
}

// The text is kept between pictures: a new size renders the same text again, and a new text
// replaces it.
TEST_F(HtmlDocumentTest, EveryPictureShowsTheTextLastWritten)
{
    const char16_t* red =
        u"<body style=\"margin:0\"><div style=\"width:400px;height:400px;background:#FF0000\"></div></body>";
    const char16_t* blue =
        u"<body style=\"margin:0\"><div style=\"width:400px;height:400px;background:#0000FF\"></div></body>";
    struct Step {
        const char16_t* text;  // written before the picture; null keeps the text
        int size;
        COLORREF expected;
    };
    // Covers the same text at the same size, the same text at a new size, and a new text at an
    // unchanged size, so a picture reused for the wrong reason shows in at least one step.
    const Step steps[] = {
        {red, 20, RGB(255, 0, 0)},  {nullptr, 20, RGB(255, 0, 0)}, {nullptr, 30, RGB(255, 0, 0)},
        {blue, 30, RGB(0, 0, 255)}, {nullptr, 40, RGB(0, 0, 255)}, {red, 40, RGB(255, 0, 0)},
    };
    for (const Step& step : steps) {
        if (step.text)
            Write(step.text);
        // A fresh white target for each step keeps the previous picture from passing for the new
        // one.
        Target target(step.size, step.size);
        ASSERT_EQ(target.Render(m_document), S_OK);
        // The far corner reveals a picture kept at its old size: going from 20 to 30, pixel (29,
        // 29) lies outside the smaller one.
        EXPECT_EQ(target.dc.GetPixel(step.size - 1, step.size - 1), step.expected) << "size " << step.size;
    }
}

// The page points a stylesheet, an image and a frame at a local listener, and its script would
// turn the background blue. Neither a connection nor the blue may appear.
TEST_F(HtmlDocumentTest, RunsNoScriptAndFetchesNothing)
{
    // Non-blocking, so that accept returns at once with -1 when nobody has connected, which is the
    // expected outcome.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    // The address was bound with port 0, which lets the system pick a free one; getsockname tells
    // which, for use in the page's links.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    listen(listener, 8);
    const std::u16string port = CString::FromUtf8(std::to_string(ntohs(address.sin_port))).GetString();
    const std::u16string url = u"http://127.0.0.1:" + port;
    const std::u16string page = u"<html><head><link rel=\"stylesheet\" href=\"" + url +
                                u"/a.css\"></head><body>"
                                u"<img src=\"" +
                                url + u"/b.png\"><iframe src=\"" + url +
                                u"/c.html\"></iframe>"
                                u"<script>document.documentElement.style.background='#0000FF'</script></body></html>";
    Write(page.c_str());
    Target target(100, 100);
    target.Render(m_document);
    EXPECT_NE(target.dc.GetPixel(99, 99), RGB(0, 0, 255));
    // Gives a late request 200 ms to arrive before the absence of a connection is taken as proof.
    usleep(200000);
    const int connection = accept(listener, nullptr, nullptr);
    char request[200] = {};
    if (connection >= 0) {
        // Only on the failing path: waits for the request's text so that the message can show what
        // was asked for. One byte of the zeroed buffer is left over to end the string.
        usleep(100000);
        recv(connection, request, sizeof request - 1, MSG_DONTWAIT);
        close(connection);
    }
    EXPECT_LT(connection, 0) << "the page reached the network: " << request;
    close(listener);
}

// Records the painter calls of the engine.
class RecordingBehavior final : public IElementBehaviorFactory, public IElementBehavior, public IHTMLPainter {
public:
    // Each interface is a separate base with its own address within the object, so the cast has to
    // match the id asked for. Any other id, IID_IUnknown included, gets null and E_NOINTERFACE.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (IsEqualIID(iid, IID_IElementBehaviorFactory))
            *object = static_cast<IElementBehaviorFactory*>(this);
        else if (IsEqualIID(iid, IID_IElementBehavior))
            *object = static_cast<IElementBehavior*>(this);
        else if (IsEqualIID(iid, IID_IHTMLPainter))
            *object = static_cast<IHTMLPainter*>(this);
        return *object ? S_OK : E_NOINTERFACE;
    }
    // The counts are fixed because the object lives on the test's stack and must not delete
    // itself. It therefore has to outlive the engine's use of it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE FindBehavior(BSTR, BSTR, IElementBehaviorSite*, IElementBehavior** behavior) override
    {
        *behavior = this;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Init(IElementBehaviorSite* site) override
    {
        // Only checks that the site offers a paint site. The reference is given back at once, so
        // none is left for the live object count.
        IHTMLPaintSite* paintSite = nullptr;
        site->QueryInterface(IID_IHTMLPaintSite, reinterpret_cast<void**>(&paintSite));
        gotPaintSite = paintSite != nullptr;
        if (paintSite)
            paintSite->Release();
        ++inits;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Notify(LONG, VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Detach() override
    {
        ++detaches;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Draw(RECT bounds, RECT, LONG, HDC hdc, LPVOID) override
    {
        ++draws;
        lastBounds = bounds;
        // Paints the whole body blue, below the page's content.
        CDC::FromHandle(hdc)->FillSolidRect(&bounds, RGB(0, 0, 255));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE onresize(SIZE) override { return S_OK; }
    // Asks to be drawn below the content and declares itself transparent, with no extra margin
    // around the bounds.
    HRESULT STDMETHODCALLTYPE GetPainterInfo(HTML_PAINTER_INFO* info) override
    {
        *info = {HTMLPAINTER_TRANSPARENT, HTMLPAINT_ZORDER_BELOW_CONTENT, GUID_NULL, {0, 0, 0, 0}};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE HitTestPoint(POINT, BOOL* hit, LONG*) override
    {
        *hit = FALSE;
        return S_OK;
    }

    int inits = 0, detaches = 0, draws = 0;
    bool gotPaintSite = false;
    RECT lastBounds = {0, 0, 0, 0};
};

TEST_F(HtmlDocumentTest, PaintersBelowTheContentDrawTheBodyFirst)
{
    // Heights of 100% on both html and body stretch the body over the whole target, so the
    // painter's bounds should be 120 by 60.
    Write(u"<html><style>body{margin:0;height:100%}html{height:100%}</style><body>"
          u"<div style=\"width:10px;height:10px;background:#FF0000\"></div></body></html>");
    IHTMLElement* body = Body();
    IHTMLElement2* element2 = Ask<IHTMLElement2>(body, IID_IHTMLElement2);
    RecordingBehavior behavior;
    VARIANT factory;
    VariantInit(&factory);
    factory.vt = VT_UNKNOWN;
    // The class inherits IUnknown along three paths, so the cast has to pick one; the factory is
    // the interface addBehavior needs.
    factory.punkVal = static_cast<IElementBehaviorFactory*>(&behavior);
    LONG cookie = 0;
    ASSERT_EQ(element2->addBehavior(nullptr, &factory, &cookie), S_OK);
    EXPECT_NE(cookie, 0);
    EXPECT_EQ(behavior.inits, 1);
    EXPECT_TRUE(behavior.gotPaintSite);

    Target target(120, 60);
    target.Render(m_document);
    EXPECT_EQ(behavior.draws, 1);
    EXPECT_EQ(behavior.lastBounds.right, 120);
    EXPECT_EQ(behavior.lastBounds.bottom, 60);
    EXPECT_EQ(target.dc.GetPixel(5, 5), RGB(255, 0, 0));    // content over the painter
    EXPECT_EQ(target.dc.GetPixel(60, 30), RGB(0, 0, 255));  // the painter where the page is transparent

    VARIANT_BOOL removed = VARIANT_FALSE;
    element2->removeBehavior(cookie, &removed);
    EXPECT_EQ(removed, VARIANT_TRUE);
    EXPECT_EQ(behavior.detaches, 1);
    // The cookie is already used up: the second removal reports false and must not detach the
    // behaviour again.
    element2->removeBehavior(cookie, &removed);
    EXPECT_EQ(removed, VARIANT_FALSE);
    EXPECT_EQ(behavior.detaches, 1);
    element2->Release();
    body->Release();
}

// First shows that twenty more documents start no further browser, then kills the browser and
// expects the next rendering to start exactly one new process.
TEST_F(HtmlDocumentTest, TwentyDocumentsShareOneBrowserThatComesBackAfterDying)
{
    Target target(50, 50);
    Write(u"<body></body>");
    // This rendering makes sure the browser is running, so the start count and process id below
    // are a valid baseline.
    target.Render(m_document);
    const int starts = AfxHtmlBrowserStartCount();
    const int pid = AfxHtmlBrowserProcessId();
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 20; ++i) {
        IHTMLDocument2* other = nullptr;
        CoCreateInstance(CLSID_HTMLDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IHTMLDocument2,
                         reinterpret_cast<void**>(&other));
        // Nothing was written to these documents, and drawing them must still succeed.
        EXPECT_EQ(target.Render(other), S_OK);
        other->Release();
    }
    EXPECT_EQ(AfxHtmlBrowserStartCount(), starts);
    EXPECT_EQ(AfxHtmlBrowserProcessId(), pid);

    // The path is read before the kill, because the function reports another folder once a new
    // browser runs.
    const std::filesystem::path profile = AfxHtmlBrowserProfileFolder().ToUtf8();
    EXPECT_TRUE(std::filesystem::is_directory(profile));
    kill(pid, SIGKILL);
    // Waits for the process to be really gone, so the next rendering cannot race with its end.
    ASSERT_TRUE(testprocess::WaitUntilGone(pid));
    Write(u"<body><div style=\"width:5px;height:5px;background:#FF0000\"></div></body>");
    EXPECT_EQ(target.Render(m_document), S_OK);
    EXPECT_EQ(AfxHtmlBrowserStartCount(), starts + 1);
    EXPECT_NE(AfxHtmlBrowserProcessId(), pid);
    // By the time the replacement has drawn, the dead browser's profile folder must have been
    // removed.
    EXPECT_FALSE(std::filesystem::exists(profile));

    const std::filesystem::path current = AfxHtmlBrowserProfileFolder().ToUtf8();
    // Stopping on request must leave neither a process id nor the current profile folder.
    AfxHtmlStopBrowser();
    EXPECT_EQ(AfxHtmlBrowserProcessId(), 0);
    EXPECT_FALSE(std::filesystem::exists(current));
}

}  // namespace
