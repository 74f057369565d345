/*
 * Drives a behaviour object through the COM interface parts embedded in it, with a counting fake
 * as its site, then checks the pixels its background-copying subclass paints. ElementBehaviorTest
 * hands out the three parts of one fresh object per test; Init connects it to a FakeSite, and
 * Detach or the destructor lets go. The painting test fills the capture itself, since
 * PaintBehavior copies from m_BackgroundDC, and counts GDI objects before and after.
 */
#include "gdi/AfxGdi.h"
#include "gdi/CDC.h"
#include "preview/CBackgroundBehavior.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A behaviour site that may or may not offer a paint site; counts what the behaviour does.
class FakeSite final : public IElementBehaviorSite, public IHTMLPaintSite {
public:
    explicit FakeSite(bool offersPaintSite) : m_offersPaintSite(offersPaintSite) {}

    // The out pointer is cleared first, so a refused interface leaves null beside E_NOINTERFACE.
    // IUnknown goes through IElementBehaviorSite because both bases bring their own IUnknown and a
    // direct cast would be ambiguous.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (IsEqualIID(iid, IID_IHTMLPaintSite) && m_offersPaintSite)
            *object = static_cast<IHTMLPaintSite*>(this);
        else if (IsEqualIID(iid, IID_IElementBehaviorSite) || IsEqualIID(iid, IID_IUnknown))
            *object = static_cast<IElementBehaviorSite*>(this);
        if (!*object)
            return E_NOINTERFACE;
        ++refs;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
    // Only counts: the fakes live on the test's stack, so reaching zero must not delete them.
    // Tests read refs to see what is held beyond the initial 1.
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
    HRESULT STDMETHODCALLTYPE GetElement(IHTMLElement** element) override
    {
        *element = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE RegisterNotification(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE InvalidatePainterInfo() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE InvalidateRect(RECT* rect) override
    {
        ++invalidations;
        lastRectWasNull = rect == nullptr;
        return S_OK;
    }

    int refs = 1;
    int invalidations = 0;
    bool lastRectWasNull = false;

private:
    bool m_offersPaintSite;
};

class ElementBehaviorTest : public ::testing::Test {
protected:
    CElementBehavior m_behavior;
    IHTMLPainter* Painter() { return &m_behavior.m_xHTMLPainter; }
    IElementBehavior* Behavior() { return &m_behavior.m_xElementBehavior; }
    IElementBehaviorFactory* Factory() { return &m_behavior.m_xElementBehaviorFactory; }
};

// Asking for IUnknown must give one pointer whichever part is asked, here the painter's, since COM
// clients compare that pointer to tell objects apart.
TEST_F(ElementBehaviorTest, EveryPartAnswersTheSameInterfaces)
{
    struct Case {
        const char* name;
        const IID* iid;
        void* expected;
    };
    const Case cases[] = {
        {"IUnknown", &IID_IUnknown, Painter()},
        {"IHTMLPainter", &IID_IHTMLPainter, Painter()},
        {"IElementBehavior", &IID_IElementBehavior, Behavior()},
        {"IElementBehaviorFactory", &IID_IElementBehaviorFactory, Factory()},
        {"IDispatch", &IID_IDispatch, nullptr},
        {"IHTMLPaintSite", &IID_IHTMLPaintSite, nullptr},
    };
    IUnknown* parts[] = {Painter(), Behavior(), Factory()};
    for (IUnknown* part : parts) {
        for (const Case& c : cases) {
            // Starts non-null so that a refusal has to write null itself.
            void* answer = reinterpret_cast<void*>(1);
            const HRESULT hr = part->QueryInterface(*c.iid, &answer);
            EXPECT_EQ(answer, c.expected) << c.name;
            EXPECT_EQ(hr, c.expected ? S_OK : E_NOINTERFACE) << c.name;
        }
    }
}

// The painter and behaviour parts each add one to m_dwRef for the interface they hand out, which
// makes start + 2. The factory's success and the painter's refusal add nothing, so the count is
// not a tally of all pointers given out.
TEST_F(ElementBehaviorTest, LookupsThroughTheClassLibraryCountButTheFactoryDoesNot)
{
    const LONG start = m_behavior.m_dwRef;
    void* answer = nullptr;
    Painter()->QueryInterface(IID_IElementBehavior, &answer);
    Behavior()->QueryInterface(IID_IHTMLPainter, &answer);
    EXPECT_EQ(m_behavior.m_dwRef, start + 2);
    Factory()->QueryInterface(IID_IHTMLPainter, &answer);
    Painter()->QueryInterface(IID_IDispatch, &answer);
    EXPECT_EQ(m_behavior.m_dwRef, start + 2);
}

TEST_F(ElementBehaviorTest, ReferenceCountsAlwaysAnswerOne)
{
    IUnknown* parts[] = {Painter(), Behavior(), Factory()};
    for (IUnknown* part : parts) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(part->AddRef(), 1u);
            EXPECT_EQ(part->Release(), 1u);
            // A second Release without a matching AddRef still answers 1: the returned number says
            // nothing about how many references are held.
            EXPECT_EQ(part->Release(), 1u);
        }
    }
}

TEST_F(ElementBehaviorTest, PainterInfo)
{
    EXPECT_EQ(Painter()->GetPainterInfo(nullptr), E_POINTER);
    HTML_PAINTER_INFO info;
    // The 0xAB fill exposes a field that is not written; zeroed memory would pass for the expected
    // rcExpand.
    std::memset(&info, 0xAB, sizeof info);
    ASSERT_EQ(Painter()->GetPainterInfo(&info), S_OK);
    EXPECT_EQ(info.lFlags, 2);
    EXPECT_EQ(info.lZOrder, 4);
    EXPECT_TRUE(IsEqualGUID(info.iidDrawObject, GUID_NULL));
    EXPECT_EQ(info.rcExpand.left, 0);
    EXPECT_EQ(info.rcExpand.top, 0);
    EXPECT_EQ(info.rcExpand.right, 0);
    EXPECT_EQ(info.rcExpand.bottom, 0);
}

TEST_F(ElementBehaviorTest, HitTestNeverHitsAndLeavesThePartAlone)
{
    for (const POINT point : {POINT{0, 0}, POINT{5, 7}, POINT{-3, 100000}}) {
        // Both outputs start with telling values: hit must be cleared, while part must still be
        // 1234.
        BOOL hit = TRUE;
        LONG part = 1234;
        EXPECT_EQ(Painter()->HitTestPoint(point, &hit, &part), S_OK);
        EXPECT_FALSE(hit);
        EXPECT_EQ(part, 1234);
    }
}

TEST_F(ElementBehaviorTest, NotifyAndFindBehavior)
{
    VARIANT var;
    VariantInit(&var);
    for (const LONG event : {0L, 1L, 99L}) {
        EXPECT_EQ(Behavior()->Notify(event, nullptr), E_POINTER);
        EXPECT_EQ(Behavior()->Notify(event, &var), E_NOTIMPL);
    }
    FakeSite site(true);
    BSTR name = SysAllocString(u"anything");
    IElementBehavior* found = nullptr;
    // The name, the URL and the site may be null: the factory answers with its own behaviour part
    // whatever it is given. With a site passed in below, refs staying at 1 shows that no reference
    // to it is kept.
    EXPECT_EQ(Factory()->FindBehavior(nullptr, nullptr, nullptr, &found), S_OK);
    EXPECT_EQ(found, Behavior());
    found = nullptr;
    EXPECT_EQ(Factory()->FindBehavior(name, name, &site, &found), S_OK);
    EXPECT_EQ(found, Behavior());
    EXPECT_EQ(site.refs, 1);
    SysFreeString(name);
}

TEST_F(ElementBehaviorTest, InitTakesThePaintSiteAndDetachGivesItUpOnce)
{
    FakeSite site(true);
    ASSERT_EQ(Behavior()->Init(&site), S_OK);
    EXPECT_EQ(m_behavior.m_PaintSite, static_cast<IHTMLPaintSite*>(&site));
    EXPECT_EQ(m_behavior.m_BehaviorSite, static_cast<IElementBehaviorSite*>(&site));
    // Two pointers to the site are stored but the count rises only from 1 to 2, so one of them is
    // borrowed and the site must outlive the connection.
    EXPECT_EQ(site.refs, 2);
    EXPECT_EQ(site.invalidations, 1);
    EXPECT_TRUE(site.lastRectWasNull);

    EXPECT_EQ(Behavior()->Detach(), S_OK);
    EXPECT_EQ(site.invalidations, 2);
    EXPECT_EQ(site.refs, 1);
    EXPECT_EQ(m_behavior.m_PaintSite, nullptr);
    // A second Detach finds no paint site and so neither invalidates nor releases again; otherwise
    // refs would fall to 0.
    EXPECT_EQ(Behavior()->Detach(), S_OK);
    EXPECT_EQ(site.invalidations, 2);
    EXPECT_EQ(site.refs, 1);
}

TEST_F(ElementBehaviorTest, SiteWithoutPaintSite)
{
    FakeSite site(false);
    // A missing paint site is no error: Init still answers S_OK, and Detach then has nothing to
    // invalidate or release.
    EXPECT_EQ(Behavior()->Init(&site), S_OK);
    EXPECT_EQ(m_behavior.m_PaintSite, nullptr);
    EXPECT_EQ(Behavior()->Detach(), S_OK);
    EXPECT_EQ(site.invalidations, 0);
    EXPECT_EQ(site.refs, 1);
}

TEST(ElementBehavior, DestructorReleasesAPaintSiteThatWasNeverDetached)
{
    // Declared outside the block so that the site outlives the behaviour, whose destructor calls
    // Release on it.
    FakeSite site(true);
    {
        CElementBehavior behavior;
        behavior.m_xElementBehavior.Init(&site);
        EXPECT_EQ(site.refs, 2);
    }
    EXPECT_EQ(site.refs, 1);
}

TEST(ElementBehavior, RuntimeClassAndDynamicCreation)
{
    CRuntimeClass* runtime = RUNTIME_CLASS(CElementBehavior);
    EXPECT_STREQ(runtime->m_lpszClassName, "CElementBehavior");
    EXPECT_EQ(runtime->m_pBaseClass, RUNTIME_CLASS(CCmdTarget));
    EXPECT_EQ(runtime->m_wSchema, 0xFFFFu);
    CObject* created = runtime->CreateObject();
    ASSERT_NE(created, nullptr);
    auto* behavior = static_cast<CElementBehavior*>(created);
    EXPECT_EQ(behavior->m_PainterFlags, 2);
    EXPECT_EQ(behavior->m_ZOrder, 4);
    EXPECT_EQ(behavior->m_PaintSite, nullptr);
    delete created;

    CBackgroundBehavior background;
    // The subclass reports its base's runtime class, so runtime type checks cannot tell the two
    // apart.
    EXPECT_EQ(background.GetRuntimeClass(), runtime);
    EXPECT_EQ(background.m_BackgroundDC.m_hDC, nullptr);
    EXPECT_EQ(background.m_OldBitmap, nullptr);
}

// A colour of its own for every pixel of the capture.
COLORREF PatternColour(int x, int y)
{
    // The casts keep the low 8 bits: column 299 gets red 299 - 256 = 43, while rows up to 199 fit
    // unchanged.
    return RGB(static_cast<BYTE>(x), static_cast<BYTE>(y), 77);
}

// The behaviour's capture: a 300 by 200 pattern, as the renderer's Draw leaves it.
void Capture(CBackgroundBehavior& behavior)
{
    behavior.m_BackgroundDC.CreateCompatibleDC(nullptr);
    HBITMAP capture = ::CreateCompatibleBitmap(behavior.m_BackgroundDC.m_hDC, 300, 200);
    // The bitmap selected before is kept in m_OldBitmap and the capture stays selected. From here
    // on the behaviour owns the capture, so the tests do not delete it.
    behavior.m_OldBitmap = static_cast<HBITMAP>(::SelectObject(behavior.m_BackgroundDC.m_hDC, capture));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            behavior.m_BackgroundDC.SetPixel(x, y, PatternColour(x, y));
}

TEST(BackgroundBehavior, PaintsTheTopLeftBlockOfItsCapture)
{
    const int liveObjects = AfxLiveGdiObjectCount();
    {
        CBackgroundBehavior behavior;
        Capture(behavior);
        CDC target;
        target.CreateCompatibleDC(nullptr);
        HBITMAP targetBitmap = ::CreateCompatibleBitmap(target.m_hDC, 320, 220);
        HGDIOBJ old = ::SelectObject(target.m_hDC, targetBitmap);
        target.FillSolidRect(0, 0, 320, 220, RGB(1, 2, 3));

        // Right and bottom are exclusive: 110 - 10 = 100 columns and 60 - 10 = 50 rows, so the
        // last pixel (109, 59) shows capture pixel (99, 49). The copy starts at the capture's (0,
        // 0) although the target starts at (10, 10).
        behavior.PaintBehavior(10, 10, 110, 60, target.m_hDC);
        EXPECT_EQ(target.GetPixel(10, 10), PatternColour(0, 0));
        EXPECT_EQ(target.GetPixel(109, 59), PatternColour(99, 49));
        EXPECT_EQ(target.GetPixel(110, 59), RGB(1, 2, 3));
        EXPECT_EQ(target.GetPixel(109, 60), RGB(1, 2, 3));
        EXPECT_EQ(target.GetPixel(9, 10), RGB(1, 2, 3));

        target.FillSolidRect(0, 0, 320, 220, RGB(1, 2, 3));
        RECT bounds = {0, 0, 300, 200};
        // The painter part reaches the same painting with its bounds, here the full 300 by 200
        // capture.
        behavior.m_xHTMLPainter.Draw(bounds, bounds, 0, target.m_hDC, nullptr);
        EXPECT_EQ(target.GetPixel(0, 0), PatternColour(0, 0));
        EXPECT_EQ(target.GetPixel(299, 199), PatternColour(299, 199));
        EXPECT_EQ(target.GetPixel(300, 199), RGB(1, 2, 3));
        ::SelectObject(target.m_hDC, old);
        ::DeleteObject(targetBitmap);
    }
    CDC::DeleteTempMap();
    EXPECT_EQ(AfxLiveGdiObjectCount(), liveObjects);  // the capture went with the behaviour
}

TEST(BackgroundBehavior, PaintsNothingBeforeACapture)
{
    CBackgroundBehavior behavior;
    CDC target;
    target.CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(target.m_hDC, 20, 20);
    HGDIOBJ old = ::SelectObject(target.m_hDC, bitmap);
    target.FillSolidRect(0, 0, 20, 20, RGB(9, 8, 7));
    // Without a capture m_BackgroundDC has a null m_hDC, and the call must leave the target as it
    // was.
    behavior.PaintBehavior(0, 0, 20, 20, target.m_hDC);
    EXPECT_EQ(target.GetPixel(5, 5), RGB(9, 8, 7));
    ::SelectObject(target.m_hDC, old);
    ::DeleteObject(bitmap);
}

}  // namespace
