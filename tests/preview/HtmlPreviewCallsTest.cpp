/*
 * Pins down the calls CHtmlPreview makes on an HTML document, and their order, by registering a
 * fake document class under CLSID_HTMLDocument. RecordingFactory creates a RecordingDocument on
 * request, and that document plays its own body, style and behaviour site, so calls on any of them
 * land in the one global g_log. Tests load or draw, then compare the log with an expected list,
 * clearing it in between to leave earlier calls out. g_liveDocuments counts documents not yet
 * destroyed, which reveals references left over.
 */
#include "AllocationFailure.h"
#include "PreviewTestSupport.h"

#include "com/ComRuntime.h"
#include "com/OleInterfaces.h"
#include "gdi/AfxGdi.h"
#include "html/BehaviorInterfaces.h"
#include "preview/CHtmlPreview.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using previewtest::ComTest;
using previewtest::PixelCanvas;

namespace {

std::vector<std::string> g_log;
int g_liveDocuments = 0;

std::string Text(const OLECHAR* text)
{
    std::string out;
    // Null reads as an empty string. Each 16-bit unit is cut to one char, which keeps the text
    // intact only while it is plain ASCII, as in these tests.
    for (; text && *text; ++text)
        out += static_cast<char>(*text);
    return out;
}

// A stand-in document that is its own body and style, and writes every call into g_log.
class RecordingDocument final : public IHTMLDocument2,
                                public IViewObject,
                                public IOleObject,
                                public IHTMLElement,
                                public IHTMLElement2,
                                public IHTMLBodyElement,
                                public IHTMLStyle,
                                public IHTMLStyle3,
                                public IElementBehaviorSite,
                                public IHTMLPaintSite {
public:
    explicit RecordingDocument(int id, bool hasBody) : m_id(std::to_string(id)), m_hasBody(hasBody)
    {
        ++g_liveDocuments;
    }

    // IHTMLElement, IHTMLStyle and IElementBehaviorSite are not answered here: the first two are
    // handed out by get_body and get_style, and the behaviour receives the site from addBehavior.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (IsEqualIID(iid, IID_IHTMLDocument2) || IsEqualIID(iid, IID_IUnknown))
            *object = static_cast<IHTMLDocument2*>(this);
        else if (IsEqualIID(iid, IID_IViewObject))
            *object = static_cast<IViewObject*>(this);
        else if (IsEqualIID(iid, IID_IOleObject))
            *object = static_cast<IOleObject*>(this);
        else if (IsEqualIID(iid, IID_IHTMLElement2))
            *object = static_cast<IHTMLElement2*>(this);
        else if (IsEqualIID(iid, IID_IHTMLBodyElement))
            *object = static_cast<IHTMLBodyElement*>(this);
        else if (IsEqualIID(iid, IID_IHTMLStyle3))
            *object = static_cast<IHTMLStyle3*>(this);
        else if (IsEqualIID(iid, IID_IHTMLPaintSite))
            *object = static_cast<IHTMLPaintSite*>(this);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const int left = --m_refs;
        if (left == 0) {
            --g_liveDocuments;
            // Building the entry and storing it both allocate, and the out-of-memory test makes
            // allocations fail; an exception here would leave the object undeleted with no
            // references.
            const testalloc::AllocationsAllowed allowed;  // Release never fails
            // Logged before the delete, since m_id goes with the object.
            g_log.push_back("gone " + m_id);
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE write(SAFEARRAY* strings) override
    {
        const testalloc::AllocationsAllowed allowed;  // the array is never left locked
        VARIANT* item = nullptr;
        SafeArrayAccessData(strings, reinterpret_cast<void**>(&item));
        // Only the first element is read, and as a BSTR, so the page is expected to arrive as one
        // string.
        g_log.push_back("write " + Text(item->bstrVal));
        SafeArrayUnaccessData(strings);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE close() override { return Log("close"); }
    // A missing body is reported as S_OK with null, so the caller has to test the pointer and not
    // just the result. A returned body carries a reference the caller must release.
    HRESULT STDMETHODCALLTYPE get_body(IHTMLElement** body) override
    {
        *body = m_hasBody ? static_cast<IHTMLElement*>(this) : nullptr;
        if (*body)
            AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC, LPCRECTL bounds, LPCRECTL,
                                   BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override
    {
        // Only right and bottom are logged; they equal width and height when the rectangle starts
        // at (0, 0).
        return Log("draw " + std::to_string(bounds->right) + "x" + std::to_string(bounds->bottom));
    }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL* size) override
    {
        m_extent = *size;
        return Log("extent " + std::to_string(size->cx) + "x" + std::to_string(size->cy));
    }
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL* size) override
    {
        *size = m_extent;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE setAttribute(BSTR name, VARIANT value, LONG flags) override
    {
        // The entry reads name=type:value/flags, so topmargin=3:0/0 is a VT_I4 holding 0 with
        // flags 0.
        return Log("attribute " + Text(name) + "=" + std::to_string(value.vt) + ":" + std::to_string(value.lVal) + "/" +
                   std::to_string(flags));
    }
    HRESULT STDMETHODCALLTYPE getAttribute(BSTR, LONG, VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_style(IHTMLStyle** style) override
    {
        *style = this;
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_tagName(BSTR*) override { return E_NOTIMPL; }
    // Plays the engine's part: it takes the factory out of the variant, asks it for a behaviour
    // and initialises that with this document as site. Init calls back into InvalidateRect, so the
    // invalidate entry comes before the addBehavior one. The cookie is 40 plus the number of
    // digits in the id, which gives 41 for documents 1 to 9.
    HRESULT STDMETHODCALLTYPE addBehavior(BSTR url, VARIANT* factory, LONG* cookie) override
    {
        IElementBehaviorFactory* found = nullptr;
        factory->punkVal->QueryInterface(IID_IElementBehaviorFactory, reinterpret_cast<void**>(&found));
        found->FindBehavior(nullptr, url, this, &m_behavior);
        m_behavior->Init(this);
        *cookie = 40 + static_cast<LONG>(m_id.size());
        return Log(std::string("addBehavior ") + (url ? "url" : "no url") +
                   (factory->vt == VT_UNKNOWN ? " unknown" : ""));
    }
    HRESULT STDMETHODCALLTYPE removeBehavior(LONG cookie, VARIANT_BOOL* result) override
    {
        // Logged before Detach, whose own invalidation therefore follows. Detach goes through
        // m_behavior, so addBehavior must have run first.
        Log("removeBehavior " + std::to_string(cookie));
        m_behavior->Detach();
        *result = VARIANT_TRUE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_scroll(BSTR value) override { return Log("scroll " + Text(value)); }
    HRESULT STDMETHODCALLTYPE get_scroll(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_bgColor(VARIANT value) override { return Log("bgColor " + Text(value.bstrVal)); }
    HRESULT STDMETHODCALLTYPE get_bgColor(VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_borderStyle(BSTR value) override { return Log("borderStyle " + Text(value)); }
    HRESULT STDMETHODCALLTYPE get_borderStyle(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_zoom(VARIANT value) override
    {
        char text[32];
        // The type is logged too: VT_R4 is 4. Seven significant digits keep float rounding out of
        // the text, so 2/3 reads 0.6666667.
        std::snprintf(text, sizeof text, "zoom %d:%.7g", value.vt, static_cast<double>(value.fltVal));
        return Log(text);
    }
    HRESULT STDMETHODCALLTYPE get_zoom(VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetElement(IHTMLElement**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RegisterNotification(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE InvalidatePainterInfo() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE InvalidateRect(RECT*) override { return Log("invalidate"); }

private:
    // Private, so a document can only live on the heap and end through Release.
    ~RecordingDocument() = default;
    HRESULT Log(const std::string& entry)
    {
        g_log.push_back(entry);
        return S_OK;
    }

    std::string m_id;
    bool m_hasBody;
    int m_refs = 1;
    SIZEL m_extent = {0, 0};
    IElementBehavior* m_behavior = nullptr;
};

class RecordingFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = this;
        return S_OK;
    }
    // The fixture owns the factory as a plain member, so the counts are constant and nothing here
    // deletes it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** object) override
    {
        g_log.push_back("create " + std::to_string(++created));
        auto* document = new RecordingDocument(created, hasBody);
        // The document is born with one reference; QueryInterface adds the caller's and Release
        // drops the first, leaving the caller as sole owner. If the interface is refused, that
        // same Release destroys the document.
        const HRESULT hr = document->QueryInterface(iid, object);
        document->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
    int created = 0;
    // Read when a document is created, so a test must change it before LoadHtml.
    bool hasBody = true;
};

// The renderer's calls, recorded by a document class standing in for the engine's.
class HtmlPreviewCallsTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        // The log is global and would otherwise still hold the previous test's entries.
        g_log.clear();
        CoRegisterClassObject(CLSID_HTMLDocument, &m_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie);
    }
    void TearDown() override
    {
        // Revoked before ComTest winds down, in the reverse of SetUp's order, and while m_factory
        // still exists.
        CoRevokeClassObject(m_cookie);
        ComTest::TearDown();
    }

    RecordingFactory m_factory;
    DWORD m_cookie = 0;
};

// A full load without any zoom entry. The document is written and closed before its body is
// styled, and the behaviour is attached last.
const std::vector<std::string> kLoadOne = {
    "create 1",
    "write <p>one</p>",
    "close",
    "scroll no",
    "bgColor transparent",
    "borderStyle none",
    "attribute topmargin=3:0/0",
    "attribute leftmargin=3:0/0",
    "attribute bottommargin=3:0/0",
    "invalidate",
    "addBehavior no url unknown",
};

TEST_F(HtmlPreviewCallsTest, LoadSetsUpTheBodyInOrder)
{
    CHtmlPreview preview;
    EXPECT_TRUE(preview.LoadHtml(u"<p>one</p>"));
    EXPECT_EQ(g_log, kLoadOne);
}

TEST_F(HtmlPreviewCallsTest, ZoomOnlyAwayFromNinetySixDpi)
{
    struct Case {
        int dpi;
        const char* zoom;  // null: no zoom call
    };
    // The expected factor is 96 / dpi: 96 / 120 = 0.8 and 96 / 72 = 1.333333.
    for (const Case& c : {Case{96, nullptr}, Case{120, "zoom 4:0.8"}, Case{144, "zoom 4:0.6666667"},
                          Case{192, "zoom 4:0.5"}, Case{72, "zoom 4:1.333333"}}) {
        AfxSetScreenDpi(c.dpi);
        // The preview of the previous round logged its teardown after that round's checks.
        g_log.clear();
        CHtmlPreview preview;
        preview.LoadHtml(u"x");
        const auto zoom = std::find_if(g_log.begin(), g_log.end(),
                                       [](const std::string& e) { return e.rfind("zoom", 0) == 0; });
        if (c.zoom) {
            ASSERT_NE(zoom, g_log.end()) << c.dpi;
            EXPECT_EQ(*zoom, c.zoom);
            EXPECT_EQ(*(zoom - 1), "borderStyle none");
        } else {
            EXPECT_EQ(zoom, g_log.end()) << c.dpi;
        }
    }
}

TEST_F(HtmlPreviewCallsTest, ReloadDetachesTheBehaviourBeforeTheOldDocumentGoes)
{
    CHtmlPreview preview;
    preview.LoadHtml(u"<p>one</p>");
    g_log.clear();
    preview.LoadHtml(u"<p>two</p>");
    // The old behaviour is detached first because Detach still calls the document through its
    // paint site. The entry gone 1 ahead of create 2 shows that the old document loses its last
    // reference before the new one is made.
    const std::vector<std::string> expected = {
        "removeBehavior 41",
        "invalidate",
        "gone 1",
        "create 2",
        "write <p>two</p>",
        "close",
        "scroll no",
        "bgColor transparent",
        "borderStyle none",
        "attribute topmargin=3:0/0",
        "attribute leftmargin=3:0/0",
        "attribute bottommargin=3:0/0",
        "invalidate",
        "addBehavior no url unknown",
    };
    EXPECT_EQ(g_log, expected);
    g_log.clear();
}

TEST_F(HtmlPreviewCallsTest, DrawSizesThenRendersTwiceOnlyAfterALoad)
{
    PixelCanvas canvas(300, 200);
    CHtmlPreview preview;
    preview.LoadHtml(u"x");
    g_log.clear();
    const RECT rect = {10, 20, 310, 170};
    preview.Draw(canvas.Dc(), &rect);
    preview.Draw(canvas.Dc(), &rect);
    // The rectangle is 310 - 10 = 300 by 170 - 20 = 150 pixels. The extent is in hundredths of a
    // millimetre: 300 * 2540 / 96 = 7937.5, rounded to 7938, and 150 gives 3968.75, rounded to
    // 3969. Each Draw sets it again, but only the first one after the load renders twice.
    const std::vector<std::string> expected = {"extent 7938x3969", "draw 300x150", "draw 300x150", "extent 7938x3969",
                                               "draw 300x150"};
    EXPECT_EQ(g_log, expected);
}

// Each allocation of a load failing in turn: the class library's memory exception, and no
// reference to any document kept (the body's among them, when the screen density read fails).
TEST_F(HtmlPreviewCallsTest, OutOfMemoryWhileLoadingRaisesTheMemoryExceptionAndKeepsNoReference)
{
    std::size_t allocations = 0;
    {
        // Reloading drops what a failed load left, as the destructor does at the end.
        CHtmlPreview preview;
        allocations = testalloc::ExpectMemoryExceptionAtEachAllocation([&] { preview.LoadHtml(u"<p>one</p>"); });
    }
    // With no allocation seen, nothing would have been made to fail and the check below would
    // prove nothing.
    EXPECT_GT(allocations, 0u);
    EXPECT_EQ(g_liveDocuments, 0);
}

TEST_F(HtmlPreviewCallsTest, DestroyingANeverLoadedRendererTouchesNothing)
{
    {
        CHtmlPreview preview;
    }
    EXPECT_TRUE(g_log.empty());
    // No document is created before LoadHtml, so an unloaded preview has none to release.
    EXPECT_EQ(m_factory.created, 0);
}

TEST_F(HtmlPreviewCallsTest, ADocumentWithoutBodyIsKeptButNotDrawn)
{
    m_factory.hasBody = false;
    PixelCanvas canvas(50, 50);
    {
        CHtmlPreview preview;
        preview.LoadHtml(u"x");
        const RECT rect = {0, 0, 50, 50};
        preview.Draw(canvas.Dc(), &rect);
        // The steps after close work on the body, so without one the styling, the behaviour, the
        // extent and the drawing are all skipped.
        const std::vector<std::string> expected = {"create 1", "write x", "close"};
        EXPECT_EQ(g_log, expected);
    }
    // The inner scope has ended, so the destructor has released the bodiless document.
    EXPECT_EQ(g_log.back(), "gone 1");
}

}  // namespace
