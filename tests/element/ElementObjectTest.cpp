/*
 * Exercises the element object as its host would: its state when new, its fixed answers, its
 * stored bytes, its virtual table layout and its drawing. Most tests build a TestElement, change
 * it through one or two calls, then compare fields or generated text with what was there before.
 * The slot test needs no object, because it works on member pointers alone. The drawing test is
 * the only one that needs a browser and COM, and it is skipped when no browser is found.
 */
#include "ElementTestSupport.h"

#include "element/ModuleMain.h"

#include "base/CStringArray.h"
#include "base/WinModule.h"
#include "com/ComRuntime.h"
#include "gdi/CDC.h"
#include "gdi/WinGdi.h"
#include "html/HtmlEngine.h"
#include "win/afx/CWnd.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// A failed ASSERT returns from this helper only, so the caller's loop goes on to the next panel.
// The size check comes first so that the indexing below stays within the array.
void ExpectFeatures(const CProduct& panel)
{
    ASSERT_EQ(panel.m_Features.GetSize(), 5);
    for (INT_PTR i = 0; i < 5; ++i) {
        // The digit is computed from the index: 0 gives "Feature 1" and 4 gives "Feature 5". The
        // sum is wider than a character, hence the cast.
        EXPECT_EQ(panel.m_Features[i], CString(u"Feature ") + CString(static_cast<WCHAR>(u'1' + i)));
    }
}

}  // namespace

TEST(ElementObject, NewElementHasTheThreeSamplePanels)
{
    TestElement element;
    ASSERT_EQ(element.m_Panels.GetSize(), 3);
    const char* titles[] = {"Heading 1", "Heading 2", "Heading 3"};
    const char* icons[] = {"apple", "windows", "linux"};
    for (INT_PTR i = 0; i < 3; ++i) {
        const CProduct& panel = element.m_Panels[i];
        EXPECT_EQ(panel.m_Title.ToUtf8(), titles[i]);
        EXPECT_EQ(panel.m_Icon.ToUtf8(), icons[i]);
        EXPECT_EQ(panel.m_Date, CString(u"28/03/2018"));
        EXPECT_EQ(panel.m_ButtonText, CString(u"Read more"));
        EXPECT_EQ(panel.m_Url, CString());
        EXPECT_EQ(panel.m_Color, 0x00FFFFFFu);
        // In COLORREF order this is red 0x26, green 0x5A and blue 0x88.
        EXPECT_EQ(panel.m_IconColor, 0x00885A26u);
        EXPECT_EQ(panel.m_Description,
                  CString(u"Lorem ipsum dolor sit amet, consectetur adipisicing elit. Saepe, eaque amet deleniti "
                          u"hic quas qui cumque delectus aliquid, eius quia quod, quae, aliquam aspernatur facilis."));
        EXPECT_TRUE(panel.m_Spare1.IsEmpty() && panel.m_Spare2.IsEmpty());
        ExpectFeatures(panel);
    }
}

TEST(ElementObject, NewElementHasTheDefaultSettings)
{
    TestElement element;
    EXPECT_EQ(element.m_TextAlign, 0);
    EXPECT_EQ(element.m_Breakpoint, 480);
    EXPECT_EQ(element.m_ShadowAlpha, 44);
    EXPECT_EQ(element.m_ShadowBlur, 0);
    EXPECT_EQ(element.m_LinkTarget, CString());
    EXPECT_EQ(element.m_MonetarySymbol, CString(u"$"));
    EXPECT_EQ(element.m_SpareValue, 0);
    EXPECT_EQ(element.m_Rect, CRect(0, 0, 0, 0));
    // The style is held by reference, so the table reads the live element and must not outlive it.
    struct Expected {
        const CFontStyle& style;
        COLORREF color;
        int size;
        BOOL bold;
        BOOL spareFlag;
    };
    // The title style alone is bold and larger than the other visible text; the button text colour
    // 0x00DAA446 is red 0x46, green 0xA4, blue 0xDA.
    const Expected styles[] = {
        {element.m_TitleStyle, 0x00FFFFFF, 14, TRUE, TRUE},
        {element.m_DescriptionStyle, 0x00FFFFFF, 10, FALSE, FALSE},
        {element.m_DateStyle, 0x00FFFFFF, 10, FALSE, TRUE},
        {element.m_ButtonStyle, 0x00DAA446, 10, FALSE, TRUE},
        {element.m_SpareStyle, 0x00000000, 12, FALSE, FALSE},
    };
    for (const Expected& e : styles) {
        EXPECT_EQ(e.style.m_Color, e.color);
        EXPECT_EQ(e.style.m_FontSize, e.size);
        EXPECT_EQ(e.style.m_Bold, e.bold);
        EXPECT_EQ(e.style.m_SpareFlag, e.spareFlag);
        EXPECT_EQ(e.style.m_FontFamily, CString(u"Arial"));
        EXPECT_EQ(e.style.m_Italic, FALSE);
        EXPECT_EQ(e.style.m_Underline, FALSE);
        EXPECT_EQ(e.style.m_SpareValue, -1);
    }
}

TEST(ElementObject, SetDefaultsAppendsTheSamplesAfterExistingPanels)
{
    TestElement element;
    // A new element already has three panels, so this cuts it down to one. SetDefaults then adds
    // three more, which puts "Heading 3" at index 3 of 4.
    element.m_Panels.SetSize(1);
    element.m_Panels[0].m_Title = u"Mine";
    element.m_LinkTarget = u"_self";
    element.SetDefaults();
    ASSERT_EQ(element.m_Panels.GetSize(), 4);
    EXPECT_EQ(element.m_Panels[0].m_Title, CString(u"Mine"));
    EXPECT_EQ(element.m_Panels[3].m_Title, CString(u"Heading 3"));
    // A link target set earlier survives SetDefaults; only the panel list is shown to grow.
    EXPECT_EQ(element.m_LinkTarget, CString(u"_self"));
}

TEST(ElementObject, HooksTheElementDoesNotNeedGiveFixedResults)
{
    TestElement element;
    EXPECT_EQ(element.GetVersion(), 9);
    // The braced list keeps copies of the returned strings alive for the whole loop. GetURL is
    // asked for index -1 and GetAssetFileName for 3, although both counts are 0, so out-of-range
    // indexes must yield empty text too.
    for (const CString& text :
         {element.GetHeaderHtml(), element.GetAssetFileName(3), element.GetURL(-1), element.GetTheme(),
          element.GetBkColor(), element.GetBkImage(), element.GetUniqueName(), element.GetStartofPageHTML(),
          element.GetBeginOfBodyHTML(), element.GetEndOfBodyHTML(), element.GetDocumentReadyScript()}) {
        EXPECT_TRUE(text.IsEmpty()) << text.ToUtf8();
    }
    EXPECT_EQ(element.UseDIV(), 1);
    EXPECT_EQ(element.GetDisplayMode(), 1);
    EXPECT_EQ(element.CopyFiles(u"a", u"b"), 1);
    EXPECT_EQ(element.GetAssetCount(), 0);
    EXPECT_EQ(element.GetURLCount(), 0);
    EXPECT_EQ(element.IncludePngFix(), 0);
    int width = 100;
    int height = 50;
    // Both sizes are passed by reference, and the values given must come back untouched.
    element.GetMinimumSize(width, height);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
    // The serialized form is taken before the setters run, so the comparison at the end shows that
    // none of them changes what gets saved.
    const Bytes record = StoredBytes(element);
    element.SetUniqueName(u"n");
    element.SetAssetFileName(1, u"f");
    element.SetURL(1, u"u");
    element.SetRootFolder(u"r");
    element.SetSharedFolder(u"s");
    element.SetStyleSheet(u"c");
    element.Properties(nullptr);  // with no display and no script the sheet ends as Cancel
    CWnd::DeleteTempMap();        // the class library's idle-time cleanup of the sheet's window objects
    EXPECT_EQ(StoredBytes(element), record);
}

TEST(ElementObject, MoveKeepsTheRectangleAndChangesNoOutput)
{
    TestElement element;
    // Both texts are captured before the move, since they serve as the expected values after it.
    const CString css = element.GetCSS();
    const CString html = element.GetHtml(u"");
    // RECT fields run left, top, right, bottom, so this is 100 wide and 50 high.
    const RECT rect = {10, 20, 110, 70};
    element.Move(&rect);
    EXPECT_EQ(element.m_Rect, CRect(10, 20, 110, 70));
    EXPECT_EQ(element.GetCSS(), css);
    EXPECT_EQ(element.GetHtml(u""), html);
}

TEST(ElementObject, SiteStructureHoldsOnlyTheLastText)
{
    TestElement element;
    EXPECT_EQ(element.m_SiteStructure.m_Root.m_Name, CString());
    element.SetSiteStructure(u"<site><page name=\"A\"/></site>");
    // The second text uses different tag names, so anything left over from the first would show up
    // in the root name or among the children.
    element.SetSiteStructure(u"<web><folder name=\"B\"/></web>");
    EXPECT_EQ(element.m_SiteStructure.m_Root.m_Name, CString(u"web"));
    CXmlElement* folder = element.m_SiteStructure.GetFirstChild(&element.m_SiteStructure.m_Root);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->GetAttribute(u"name"), CString(u"B"));
    // GetNextChild continues the walk that GetFirstChild began on the same parent. Null here means
    // that the folder is the only child.
    EXPECT_EQ(element.m_SiteStructure.GetNextChild(&element.m_SiteStructure.m_Root), nullptr);
}

TEST(ElementObject, VirtualOperationsSitInTheHostsSlotOrder)
{
    // Slots 0 and 1 hold the two forms of the virtual destructor.
    using E = CCorvaneExtension;
    // Slot numbers count from zero in declaration order. Adding, removing or reordering a virtual
    // function in CCorvaneExtension shifts every later slot, and a host that calls by position
    // would then reach the wrong function. A changed number here means a broken binary interface,
    // not an outdated test.
    EXPECT_EQ(SlotOf(&E::GetVersion), 2);
    EXPECT_EQ(SlotOf(&E::Draw), 3);
    EXPECT_EQ(SlotOf(&E::Properties), 4);
    EXPECT_EQ(SlotOf(&E::GetHtml), 5);
    EXPECT_EQ(SlotOf(&E::GetHeaderHtml), 6);
    EXPECT_EQ(SlotOf(&E::UseDIV), 7);
    EXPECT_EQ(SlotOf(&E::Move), 8);
    EXPECT_EQ(SlotOf(&E::Serialize), 9);
    EXPECT_EQ(SlotOf(&E::GetDisplayMode), 10);
    EXPECT_EQ(SlotOf(&E::GetMinimumSize), 11);
    EXPECT_EQ(SlotOf(&E::GetBkColor), 12);
    EXPECT_EQ(SlotOf(&E::GetBkImage), 13);
    EXPECT_EQ(SlotOf(&E::GetUniqueName), 14);
    EXPECT_EQ(SlotOf(&E::SetUniqueName), 15);
    EXPECT_EQ(SlotOf(&E::SetSiteStructure), 16);
    EXPECT_EQ(SlotOf(&E::SetID), 17);
    EXPECT_EQ(SlotOf(&E::GetAssetCount), 18);
    EXPECT_EQ(SlotOf(&E::GetURLCount), 19);
    EXPECT_EQ(SlotOf(&E::GetAssetFileName), 20);
    EXPECT_EQ(SlotOf(&E::SetAssetFileName), 21);
    EXPECT_EQ(SlotOf(&E::GetStartofPageHTML), 22);
    EXPECT_EQ(SlotOf(&E::IncludePngFix), 23);
    EXPECT_EQ(SlotOf(&E::GetURL), 24);
    EXPECT_EQ(SlotOf(&E::SetURL), 25);
    EXPECT_EQ(SlotOf(&E::GetDocumentReadyScript), 26);
    EXPECT_EQ(SlotOf(&E::IncludeResource), 27);
    EXPECT_EQ(SlotOf(&E::GetTheme), 28);
    EXPECT_EQ(SlotOf(&E::SetPublishFolders), 29);
    EXPECT_EQ(SlotOf(&E::SetRootFolder), 30);
    EXPECT_EQ(SlotOf(&E::SetSharedFolder), 31);
    EXPECT_EQ(SlotOf(&E::SetStyleSheet), 32);
    EXPECT_EQ(SlotOf(&E::GetBeginOfBodyHTML), 33);
    EXPECT_EQ(SlotOf(&E::GetEndOfBodyHTML), 34);
    EXPECT_EQ(SlotOf(&E::GetCSS), 35);
    EXPECT_EQ(SlotOf(&E::IncludeFonts), 36);
    EXPECT_EQ(SlotOf(&E::CopyFiles), 37);
}

TEST(ElementObject, ModuleInstanceIsTheModuleThatHoldsTheElement)
{
    // The expected module is looked up from the address of a function in the element's own code,
    // so the check holds whichever binary that code is linked into.
    EXPECT_EQ(GetModuleInstance(), AfxModuleOfAddress(reinterpret_cast<const void*>(&GetModuleInstance)));
}

TEST(ElementObject, DrawingAReversedRectanglePaintsLikeItsNormalisedForm)
{
    if (!AfxHtmlBrowserAvailable()) {
        GTEST_SKIP() << "no browser found";
    }
    // COM has to be started before the element is created and drawn. SUCCEEDED also accepts
    // S_FALSE, which reports that COM was already initialised on this thread.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    constexpr int side = 120;
    constexpr COLORREF background = RGB(200, 10, 10);
    // The same 100 by 100 square is given three ways: normal, with both axes swapped, and with
    // only left and right swapped.
    const RECT rects[] = {{10, 10, 110, 110}, {110, 110, 10, 10}, {110, 10, 10, 110}};
    std::vector<std::vector<COLORREF>> pictures;
    // The element lives on the heap so that it can be destroyed before CoUninitialize rather than
    // at the end of the scope.
    auto element = std::make_unique<TestElement>();
    for (const RECT& rect : rects) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, side, side);
        HGDIOBJ previous = SelectObject(dc, bitmap);
        // Every pixel starts in a known colour, so whatever differs from it later was painted by
        // Draw.
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                SetPixel(dc, x, y, background);
            }
        }
        element->Draw(dc, &rect);
        std::vector<COLORREF> picture;
        // Every third pixel in both directions is read, giving 40 by 40 = 1600 samples per
        // picture.
        for (int y = 0; y < side; y += 3) {
            for (int x = 0; x < side; x += 3) {
                picture.push_back(GetPixel(dc, x, y));
            }
        }
        pictures.push_back(picture);
        // A bitmap cannot be deleted properly while it is selected into a device context, so the
        // previous one goes back first.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    EXPECT_EQ(pictures[1], pictures[0]);
    EXPECT_EQ(pictures[2], pictures[0]);
    // Three untouched pictures would also be equal, so at least one sample has to differ from the
    // background.
    const auto painted = std::count_if(pictures[0].begin(), pictures[0].end(),
                                       [&](COLORREF pixel) { return pixel != background; });
    EXPECT_GT(painted, 0) << "the preview painted nothing";
    // The order matters: the element and the temporary CDC wrappers are released while COM is
    // still running, and CoUninitialize balances the successful CoInitialize above.
    element.reset();
    CDC::DeleteTempMap();
    CoUninitialize();
}
