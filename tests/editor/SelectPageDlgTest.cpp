// The Select Page dialog driven as a user would: the tree it builds from the site structure, the
// start item from the current page or the remembered expansion, OK only on pages, the resizing.
#include "EditorTestSupport.h"
#include "GoldenPicture.h"

#include "editor/CSelectPageDlg.h"
#include "editor/PagePrompt.h"
#include "element/CXmlDocument.h"
#include "resources/ResourceIds.h"

#include "base/WinMath.h"
#include "win/comctl/CommCtrl.h"
#include "win/core/WinIcon.h"

#include <optional>
#include <string>

namespace {

// Two folders and a page of the same name as a folder, a folder and a page in other letter
// cases, a page holding pages, an element of another name with a page inside, an element
// without a name.
constexpr const WCHAR* kSite =
    u"<site>"
    u"<folder name=\"Products\"><page name=\"Index\" url=\"./products/index.html\"/>"
    u"<Folder name=\"Trips\"><PAGE name=\"Paris\" url=\"./trips/paris.html\"/></Folder></folder>"
    u"<page name=\"About\" url=\"./about.html\"><page name=\"Team\" url=\"./team.html\"/></page>"
    u"<image name=\"Logo\"><page name=\"Hidden\" url=\"./hidden.html\"/></image>"
    u"<folder name=\"News\"><page name=\"Latest\" url=\"./latest.html\"/></folder>"
    u"<page name=\"news\" url=\"./news.html\"/>"
    u"<page url=\"./nameless.html\"/>"
    u"</site>";

// The tree as text: each item's text and image, its children in braces.
std::string Describe(const CTreeCtrl& tree, HTREEITEM item)
{
    // Siblings are joined by commas in tree order and each child list is described by a recursive
    // call, so the stack depth follows the tree depth. That suits the small site above; the tests
    // with 100000 nested folders walk the tree with loops instead.
    std::string text;
    for (; item != nullptr; item = tree.GetNextSiblingItem(item)) {
        // Starting at -1 keeps an item whose images could not be read apart from image 0, which
        // belongs to the root.
        int image = -1;
        int selectedImage = -1;
        tree.GetItemImage(item, image, selectedImage);
        // The selected image is added only when it differs from the normal one: images 2 and 2
        // give "News[2]", images 2 and 3 would give "News[2/3]". The expected texts below have no
        // slash, so they also check that selecting an item does not change its picture.
        text += (text.empty() ? "" : ",") + tree.GetItemText(item).ToUtf8() + "[" + std::to_string(image) +
                (selectedImage == image ? "" : "/" + std::to_string(selectedImage)) + "]";
        if (HTREEITEM child = tree.GetChildItem(item)) {
            text += "{" + Describe(tree, child) + "}";
        }
    }
    return text;
}

// Searches in pre-order: an item is compared first, then everything below it, then its next
// sibling. The comparison minds letter case, so "News" finds the folder and "news" the page
// further down. A null start, as for an item without children, gives null.
HTREEITEM ItemNamed(const CTreeCtrl& tree, HTREEITEM from, const CString& text)
{
    for (HTREEITEM item = from; item != nullptr; item = tree.GetNextSiblingItem(item)) {
        if (tree.GetItemText(item) == text) {
            return item;
        }
        if (HTREEITEM inside = ItemNamed(tree, tree.GetChildItem(item), text)) {
            return inside;
        }
    }
    return nullptr;
}

// Searches from the root and records a failure when the text is missing, but still returns null,
// so the calling helper goes on with a null item and the test fails rather than stops here.
HTREEITEM ItemNamed(const CTreeCtrl& tree, const CString& text)
{
    HTREEITEM item = ItemNamed(tree, tree.GetRootItem(), text);
    EXPECT_NE(item, nullptr) << text.ToUtf8();
    return item;
}

// TRUE asks for the rectangle of the text alone, so the click lands on the label and not on the
// expand button or the indentation. A tree view has no rectangle for an item inside a closed
// parent, so the folders above an item must be open before it can be clicked.
POINT LabelCentre(const CTreeCtrl& tree, HTREEITEM item)
{
    CRect label;
    EXPECT_TRUE(tree.GetItemRect(item, &label, TRUE));
    return label.CenterPoint();
}

void ClickItem(CTreeCtrl& tree, const CString& text)
{
    UiDriver::Click(tree, LabelCentre(tree, ItemNamed(tree, text)));
}

void DoubleClickItem(CTreeCtrl& tree, const CString& text)
{
    UiDriver::DoubleClick(tree, LabelCentre(tree, ItemNamed(tree, text)));
}

// The state is masked again after the call, so other state bits cannot make a closed item look
// open.
bool IsExpanded(const CTreeCtrl& tree, const CString& text)
{
    return (tree.GetItemState(ItemNamed(tree, text), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

// Gives a readable word for a missing selection, so that a failed comparison prints something
// telling; no item in the test sites has this text.
CString SelectedText(const CTreeCtrl& tree)
{
    HTREEITEM selected = tree.GetSelectedItem();
    return selected != nullptr ? tree.GetItemText(selected) : CString(u"(nothing)");
}

// Fixture with one parsed site and at most one dialog built by Run. Tests that need several
// dialogs over the same site make local ones and set the same two members before calling RunModal.
class SelectPageDlgTest : public EditorTest {
protected:
    // The site is parsed anew for each test, because opening the dialog changes element names in
    // the document.
    SelectPageDlgTest() { m_site.Parse(kSite); }

    // The dialog goes before the leak checks.
    void TearDown() override
    {
        m_dialog.reset();
        EditorTest::TearDown();
    }

    // Opens the dialog on the test site with a current page and runs the script in it.
    INT_PTR Run(const CString& currentPage, const std::function<void(HWND, CSelectPageDlg&)>& script)
    {
        // Replaces any dialog left from an earlier run. The site and the current page must be set
        // before RunModal, since the tree and the start item are made from them while the dialog
        // opens. The object stays after the run, so a test can still read m_SelectedElement.
        m_dialog.emplace();
        m_dialog->m_SiteStructure = &m_site;
        m_dialog->m_CurrentPage = currentPage;
        return RunModal(*m_dialog, [&](HWND dialog) { script(dialog, *m_dialog); });
    }

    // The dialog points to this document, and its m_SelectedElement is an element inside it, so
    // the document has to outlive the dialog. Being declared first, it is destroyed last.
    CXmlDocument m_site;
    // Optional, so that Run decides when it is built and TearDown when it is destroyed.
    std::optional<CSelectPageDlg> m_dialog;
};

// The image element is missing from the tree together with the page inside it: the walk does not
// go below an element that is neither folder nor page. Pages may hold pages, as About does, and
// the page without a name becomes an item with empty text, the final "[1]".
TEST_F(SelectPageDlgTest, TreeHoldsTheFoldersAndPagesUnderWebSite)
{
    const INT_PTR result = Run(u"", [](HWND dialog, CSelectPageDlg& dlg) {
        EXPECT_EQ(Describe(dlg.m_Tree, dlg.m_Tree.GetRootItem()),
                  "Web Site[0]{Products[2]{Index[1],Trips[2]{Paris[1]}},About[1]{Team[1]},News[2]{Latest[1]},"
                  "news[1],[1]}");
        // Opening the dialog expands the root and nothing below it when there is neither a current
        // page nor a remembered item.
        EXPECT_TRUE(IsExpanded(dlg.m_Tree, u"Web Site"));
        EXPECT_FALSE(IsExpanded(dlg.m_Tree, u"Products"));
        // Item data 0 marks the root as an item without an element behind it; OK on the root has
        // nothing to return.
        EXPECT_EQ(dlg.m_Tree.GetItemData(dlg.m_Tree.GetRootItem()), 0u);
        EXPECT_EQ(SelectedText(dlg.m_Tree), CString(u"(nothing)"));
        UiDriver::PressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m_dialog->m_SelectedElement, nullptr);
}

// The dialog lower-cases the names it visits in the document itself, not in a copy: "Folder"
// becomes "folder" and "PAGE" becomes "page". Code that reads the site structure after the dialog
// sees the changed names.
TEST_F(SelectPageDlgTest, VisitedNamesAreLowerCasedInTheDocumentAndOthersLeftAlone)
{
    Run(u"", [](HWND dialog, CSelectPageDlg&) { UiDriver::PressButton(dialog, IDCANCEL); });
    // Products is the first child of the site, and Trips is the last child of Products because the
    // page Index comes before it.
    CXmlElement& products = *static_cast<CXmlElement*>(m_site.m_Root.m_Children.GetHead());
    CXmlElement& trips = *static_cast<CXmlElement*>(products.m_Children.GetTail());
    CXmlElement& paris = *static_cast<CXmlElement*>(trips.m_Children.GetHead());
    EXPECT_EQ(trips.m_Name, CString(u"folder"));
    EXPECT_EQ(paris.m_Name, CString(u"page"));
    EXPECT_EQ(m_site.m_Root.m_Name, CString(u"site"));
    // FindIndex counts from zero: Products is 0, About is 1, Logo is 2.
    const auto* image = static_cast<CXmlElement*>(
        m_site.m_Root.m_Children.GetAt(m_site.m_Root.m_Children.FindIndex(2)));
    EXPECT_EQ(image->m_Name, CString(u"image"));
    EXPECT_EQ(static_cast<CXmlElement*>(image->m_Children.GetHead())->m_Name, CString(u"page"));
}

// The page inside the script element must not appear, as with the image in the main site. That
// leaves a tree of one item with no element, the case where OK has nothing to end the dialog with.
TEST_F(SelectPageDlgTest, RootWithoutFoldersOrPagesShowsWebSiteAloneAndOkDoesNothing)
{
    m_site.Parse(u"<site><image name=\"Logo\"/><script name=\"x\"><page name=\"Inside\"/></script></site>");
    const INT_PTR result = Run(u"", [](HWND dialog, CSelectPageDlg& dlg) {
        EXPECT_EQ(Describe(dlg.m_Tree, dlg.m_Tree.GetRootItem()), "Web Site[0]");
        UiDriver::PressButton(dialog, IDOK);
        EXPECT_TRUE(UiDriver::IsVisible(dialog)) << "OK without a selection ended the dialog";
        // The second half repeats OK with the root selected. The button is still enabled, because
        // selecting the root does not change its state, so the refusal has to come from the OK
        // handling and not from a disabled button.
        ClickItem(dlg.m_Tree, u"Web Site");
        EXPECT_TRUE(UiDriver::IsEnabled(UiDriver::FindControl(dialog, IDOK)));
        UiDriver::PressButton(dialog, IDOK);
        EXPECT_TRUE(UiDriver::IsVisible(dialog)) << "OK on the root ended the dialog";
        UiDriver::PressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// Looking up the current page ignores letter case and takes the first match in pre-order. "NEWS"
// therefore finds the folder News, which stands before the page news, and OK is disabled although
// a page of that name exists. For the root and for a name that is not found, OK keeps the enabled
// state it starts with.
TEST_F(SelectPageDlgTest, CurrentPageIsSelectedWithoutRegardToCaseFirstInPreOrder)
{
    struct Case {
        const char16_t* currentPage;
        const char16_t* selected;
        bool okEnabled;
    };
    const Case cases[] = {
        {u"PARIS", u"Paris", true},  // nested two folders deep: the folders open
        {u"about", u"About", true},
        {u"NEWS", u"News", false},         // the folder comes before the page of the same name
        {u"web site", u"Web Site", true},  // the root matches its own text
        {u"Nowhere", u"(nothing)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.currentPage).ToUtf8());
        // A new dialog for each case, so the selection and the state of OK cannot carry over; the
        // parsed site is shared.
        CSelectPageDlg dlg;
        dlg.m_SiteStructure = &m_site;
        dlg.m_CurrentPage = c.currentPage;
        RunModal(dlg, [&](HWND dialog) {
            EXPECT_EQ(SelectedText(dlg.m_Tree), CString(c.selected));
            EXPECT_EQ(UiDriver::IsEnabled(UiDriver::FindControl(dialog, IDOK)), c.okEnabled ? TRUE : FALSE);
            UiDriver::PressButton(dialog, IDCANCEL);
        });
    }
}

// The root is clicked once after a folder and once after a page. Both clicks are needed: the first
// shows that the root does not enable OK, the second that it does not disable it.
TEST_F(SelectPageDlgTest, OkFollowsTheSelection)
{
    Run(u"", [](HWND dialog, CSelectPageDlg& dlg) {
        HWND ok = UiDriver::FindControl(dialog, IDOK);
        EXPECT_TRUE(UiDriver::IsEnabled(ok));
        ClickItem(dlg.m_Tree, u"News");
        EXPECT_FALSE(UiDriver::IsEnabled(ok)) << "a folder";
        ClickItem(dlg.m_Tree, u"Web Site");
        EXPECT_FALSE(UiDriver::IsEnabled(ok)) << "the root leaves OK as it was";
        ClickItem(dlg.m_Tree, u"About");
        EXPECT_TRUE(UiDriver::IsEnabled(ok)) << "a page";
        ClickItem(dlg.m_Tree, u"Web Site");
        EXPECT_TRUE(UiDriver::IsEnabled(ok)) << "the root leaves OK as it was";
        UiDriver::PressButton(dialog, IDCANCEL);
    });
}

// Trips is written with a capital F in the site, so this also shows that the type check ignores
// the letter case of the element name.
TEST_F(SelectPageDlgTest, ElementWrittenFolderCountsAsAFolder)
{
    Run(u"Trips", [](HWND dialog, CSelectPageDlg& dlg) {
        EXPECT_EQ(SelectedText(dlg.m_Tree), CString(u"Trips"));
        EXPECT_FALSE(UiDriver::IsEnabled(UiDriver::FindControl(dialog, IDOK)));
        // Enter in a dialog goes to the default button, which is OK; with OK disabled the dialog
        // must stay open.
        UiDriver::PressKey(VK_RETURN);
        EXPECT_TRUE(UiDriver::IsVisible(dialog)) << "Enter on a folder ended the dialog";
        UiDriver::PressButton(dialog, IDCANCEL);
    });
}

// Three ways to accept a page that must give the same result: IDOK and the element behind the
// item.
TEST_F(SelectPageDlgTest, OkClickEnterAndDoubleClickEndWithThePage)
{
    struct Case {
        const char* how;
        std::function<void(HWND, CTreeCtrl&)> accept;
    };
    const Case cases[] = {
        {"OK",
         [](HWND dialog, CTreeCtrl& tree) {
             ClickItem(tree, u"Team");
             UiDriver::PressButton(dialog, IDOK);
         }},
        {"Enter",
         [](HWND, CTreeCtrl& tree) {
             ClickItem(tree, u"Team");
             UiDriver::PressKey(VK_RETURN);
         }},
        {"double click", [](HWND, CTreeCtrl& tree) { DoubleClickItem(tree, u"Team"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CSelectPageDlg dlg;
        dlg.m_SiteStructure = &m_site;
        // Makes the dialog open About and select Team at the start. Without it Team would sit
        // inside a closed item and could not be clicked.
        dlg.m_CurrentPage = u"Team";
        const INT_PTR result = RunModal(dlg, [&](HWND dialog) { c.accept(dialog, dlg.m_Tree); });
        EXPECT_EQ(result, IDOK);
        // Asserted rather than expected, because the next line uses the pointer.
        ASSERT_NE(dlg.m_SelectedElement, nullptr);
        EXPECT_EQ(dlg.m_SelectedElement->GetAttribute(u"url"), CString(u"./team.html"));
    }
}

// On a folder a double click keeps the tree's usual meaning and toggles the expansion, so the
// second one closes what the first opened. On a page it accepts, even when the page has children
// that could be opened, and so the script presses no button afterwards.
TEST_F(SelectPageDlgTest, DoubleClickOnAFolderOpensAndClosesItAndKeepsTheDialog)
{
    const INT_PTR result = Run(u"", [](HWND dialog, CSelectPageDlg& dlg) {
        DoubleClickItem(dlg.m_Tree, u"Products");
        EXPECT_TRUE(UiDriver::IsVisible(dialog));
        EXPECT_TRUE(IsExpanded(dlg.m_Tree, u"Products"));
        DoubleClickItem(dlg.m_Tree, u"Products");
        EXPECT_FALSE(IsExpanded(dlg.m_Tree, u"Products"));
        DoubleClickItem(dlg.m_Tree, u"About");  // a page with pages: the page is taken
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_NE(m_dialog->m_SelectedElement, nullptr);
    EXPECT_EQ(m_dialog->m_SelectedElement->GetAttribute(u"name"), CString(u"About"));
}

// The text of the last expanded folder is stored at once, while the dialog is still open, so
// closing with Cancel does not undo it. The right arrow key expands the selected tree item and the
// left arrow key collapses it.
TEST_F(SelectPageDlgTest, ExpandingAFolderIsRememberedButNotTheRootOrCollapsing)
{
    Run(u"", [this](HWND dialog, CSelectPageDlg& dlg) {
        // The root was already expanded by the dialog as it opened, and that must leave the stored
        // value alone.
        EXPECT_EQ(LastExpanded(), CString(u"(none)")) << "the root's expansion is not stored";
        ClickItem(dlg.m_Tree, u"Products");
        UiDriver::PressKey(VK_RIGHT);
        EXPECT_TRUE(IsExpanded(dlg.m_Tree, u"Products"));
        EXPECT_EQ(LastExpanded(), CString(u"Products"));
        // Trips can be clicked now because Products was opened just before.
        ClickItem(dlg.m_Tree, u"Trips");
        UiDriver::PressKey(VK_RIGHT);
        EXPECT_EQ(LastExpanded(), CString(u"Trips"));
        ClickItem(dlg.m_Tree, u"Products");
        UiDriver::PressKey(VK_LEFT);
        EXPECT_FALSE(IsExpanded(dlg.m_Tree, u"Products"));
        EXPECT_EQ(LastExpanded(), CString(u"Trips")) << "collapsing stores nothing";
        // Here the root is closed and opened by the user instead of by the dialog, and it still
        // does not replace the stored "Trips".
        ClickItem(dlg.m_Tree, u"Web Site");
        UiDriver::PressKey(VK_LEFT);
        UiDriver::PressKey(VK_RIGHT);
        EXPECT_EQ(LastExpanded(), CString(u"Trips")) << "the root is not stored";
        UiDriver::PressButton(dialog, IDCANCEL);
    });
}

// An empty current page and the prompt text both mean that no page has been chosen. The remembered
// item is then expanded, which needs its parent Products open as well, but it is not selected.
TEST_F(SelectPageDlgTest, WithoutACurrentPageTheRememberedItemOpens)
{
    for (const char16_t* currentPage : {u"", kChoosePagePrompt}) {
        SCOPED_TRACE(CString(currentPage).ToUtf8());
        // Set again on each pass, because the run before has stored "Trips" in place of "trips".
        // The lower case shows that the remembered text is matched without regard to case.
        SetLastExpanded(u"trips");
        CSelectPageDlg dlg;
        dlg.m_SiteStructure = &m_site;
        dlg.m_CurrentPage = currentPage;
        RunModal(dlg, [&](HWND dialog) {
            EXPECT_TRUE(IsExpanded(dlg.m_Tree, u"Products"));
            EXPECT_TRUE(IsExpanded(dlg.m_Tree, u"Trips"));
            EXPECT_FALSE(IsExpanded(dlg.m_Tree, u"News"));
            EXPECT_EQ(SelectedText(dlg.m_Tree), CString(u"(nothing)"));
            UiDriver::PressButton(dialog, IDCANCEL);
        });
        EXPECT_EQ(LastExpanded(), CString(u"Trips")) << "the opened item's own text is stored again";
    }
}

// Products holds Trips, so a closed Products proves that the remembered item was not opened.
// "Latest" lies inside News, and selecting it must not open Products.
TEST_F(SelectPageDlgTest, TheRememberedItemDoesNotCountWithACurrentPageOrWhenGone)
{
    struct Case {
        const char16_t* currentPage;
        const char16_t* remembered;
    };
    // A prompt in another letter case is a page name; a remembered text may match nothing.
    for (const Case& c :
         {Case{u"click 'select' to choose a page", u"Trips"}, Case{u"", u"Gone"}, Case{u"Latest", u"Trips"}}) {
        SCOPED_TRACE(CString(c.currentPage).ToUtf8());
        SetLastExpanded(c.remembered);
        CSelectPageDlg dlg;
        dlg.m_SiteStructure = &m_site;
        dlg.m_CurrentPage = c.currentPage;
        RunModal(dlg, [&](HWND dialog) {
            EXPECT_FALSE(IsExpanded(dlg.m_Tree, u"Products"));
            UiDriver::PressButton(dialog, IDCANCEL);
        });
    }
}

// Key 0 stands for pressing the Cancel button. The dialog opens with About selected, so a null
// result shows that m_SelectedElement is filled on accepting and not by the selection itself.
TEST_F(SelectPageDlgTest, CancelAndEscapeEndWithoutAResult)
{
    for (UINT key : {0u, static_cast<UINT>(VK_ESCAPE)}) {
        CSelectPageDlg dlg;
        dlg.m_SiteStructure = &m_site;
        dlg.m_CurrentPage = u"About";
        const INT_PTR result = RunModal(
            dlg, [key](HWND dialog) { key == 0 ? UiDriver::PressButton(dialog, IDCANCEL) : UiDriver::PressKey(key); });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dlg.m_SelectedElement, nullptr);
    }
}

TEST_F(SelectPageDlgTest, DialogShowsTheHouseIconAndTheTreeItsThreeImages)
{
    Run(u"", [](HWND dialog, CSelectPageDlg& dlg) {
        EXPECT_NE(dlg.m_hIcon, nullptr);
        // TRUE asks for the large icon and FALSE for the small one; the same handle serves for
        // both.
        EXPECT_EQ(CWnd::FromHandle(dialog)->GetIcon(TRUE), dlg.m_hIcon);
        EXPECT_EQ(CWnd::FromHandle(dialog)->GetIcon(FALSE), dlg.m_hIcon);
        // Three images match the numbers in the tree description: 0 for the root, 1 for a page, 2
        // for a folder.
        EXPECT_EQ(dlg.m_ImageList.GetImageCount(), 3);
        UiDriver::PressButton(dialog, IDCANCEL);
    });
}

// Checks the layout in dialog units, then compares the window with a stored picture. Paris as the
// current page puts open folders and a selected item into that picture.
TEST_F(SelectPageDlgTest, ControlsStandWhereTheTemplatePutsThem)
{
    Run(u"Paris", [](HWND dialog, CSelectPageDlg&) {
        EXPECT_EQ(UiDriver::GetText(dialog), CString(u"Select Page"));
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE));
        // The mask is the sum of the five styles: 0x80000000 popup, 0x00C00000 caption, 0x00080000
        // system menu, 0x00040000 thick frame and 0x00010000 maximise box. The thick frame and the
        // maximise box are what the resizing test relies on.
        EXPECT_EQ(style & 0x80CD0000, 0x80CD0000u) << "popup, caption, system menu, thick frame, maximise box";
        EXPECT_NE(style & WS_CLIPCHILDREN, 0u);
        const SIZE units = AfxGetDialogBaseUnits(u"MS Shell Dlg", 8);
        const CRect client = UiDriver::GetClientRectOf(dialog);
        // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of
        // the base height. With base units of 6 by 13, the client area is 300 * 6 / 4 = 450 by 254
        // * 13 / 8 = 412.75, which MulDiv rounds to 413.
        EXPECT_EQ(client.Size(), CSize(MulDiv(300, units.cx, 4), MulDiv(254, units.cy, 8)));
        ExpectControlsAsDesigned(
            dialog,
            {{IDOK, u"Button", u"OK", 187, 234, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
             {IDCANCEL, u"Button", u"Cancel", 242, 234, 50, 14, WS_VISIBLE | WS_TABSTOP},
             {IDC_SITE_TREE, u"SysTreeView32", nullptr, 7, 8, 285, 221,
              WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                  TVS_SHOWSELALWAYS}},
            u"MS Shell Dlg", 8);
        ExpectWindowMatchesGolden(dialog, "select-page", EditorGoldenFolder());
        UiDriver::PressButton(dialog, IDCANCEL);
    });
}

TEST_F(SelectPageDlgTest, TreeGrowsWithTheDialogAndTheButtonsKeepToTheCorner)
{
    Run(u"", [](HWND dialog, CSelectPageDlg&) {
        HWND tree = UiDriver::FindControl(dialog, IDC_SITE_TREE);
        HWND ok = UiDriver::FindControl(dialog, IDOK);
        HWND cancel = UiDriver::FindControl(dialog, IDCANCEL);
        // The starting positions are measured before the first drag, and every later position is
        // compared with them, so no pixel values depend on the font.
        const CRect startWindow = UiDriver::GetScreenRect(dialog);
        const CRect startTree = RectInParent(tree);
        const CRect startOk = RectInParent(ok);
        const CRect startCancel = RectInParent(cancel);
        HWND grip = UiDriver::FindControl(dialog, 0xE801);
        ASSERT_NE(grip, nullptr);
        EXPECT_TRUE(UiDriver::IsVisible(grip));

        // Dragging the lower right corner leaves the tree's left and top edges alone and adds 60
        // and 40 to its size, while the buttons keep their size and move by the same amounts.
        UiDriver::DragFrame(dialog, HTBOTTOMRIGHT, 60, 40);
        CRect grown = startTree;
        grown.right += 60;
        grown.bottom += 40;
        EXPECT_EQ(RectInParent(tree), grown);
        EXPECT_EQ(RectInParent(ok), startOk + CPoint(60, 40));
        EXPECT_EQ(RectInParent(cancel), startCancel + CPoint(60, 40));

        // From 60 by 40 above the opening size, this would end 140 narrower and 160 lower than it.
        // The dialog stops at its opening size, and the controls return exactly to where they
        // started.
        UiDriver::DragFrame(dialog, HTBOTTOMRIGHT, -200, -200);
        EXPECT_EQ(CRect(UiDriver::GetScreenRect(dialog)).Size(), startWindow.Size()) << "smaller than it opened";
        EXPECT_EQ(RectInParent(tree), startTree);
        EXPECT_EQ(RectInParent(ok), startOk);

        // The size of a maximised window depends on the screen, so the tree is only checked to be
        // wider. The same caption button then restores the dialog to the size it had before.
        UiDriver::ClickCaptionButton(dialog, HTMAXBUTTON);
        EXPECT_FALSE(UiDriver::IsVisible(grip)) << "maximised";
        EXPECT_GT(RectInParent(tree).Width(), startTree.Width());
        UiDriver::ClickCaptionButton(dialog, HTMAXBUTTON);
        EXPECT_TRUE(UiDriver::IsVisible(grip)) << "restored";
        EXPECT_EQ(RectInParent(tree), startTree);
        EXPECT_EQ(RectInParent(cancel), startCancel);
        UiDriver::PressButton(dialog, IDCANCEL);
    });
}

}  // namespace

namespace {

// One level of recursion for each folder would need 100000 stack frames, so reading the site and
// building the tree have to manage this depth without it.
TEST_F(SelectPageDlgTest, DeeplyNestedFoldersOpenWithoutExhaustingTheStack)
{
    constexpr int depth = 100000;
    std::u16string text = u"<site>";
    for (int i = 0; i < depth; ++i) {
        text += u"<folder name=\"f\">";
    }
    text += u"<page name=\"Deep\" url=\"./deep.html\"/></site>";
    m_site.Parse(text.c_str());
    const INT_PTR result = Run(u"", [](HWND dialog, CSelectPageDlg& dlg) {
        int levels = 0;
        HTREEITEM deepest = dlg.m_Tree.GetRootItem();
        // Each item here has one child at most, so following first children reaches the page. The
        // count is 1 for the site, 100000 for the folders and 1 for the page, 100002 in all.
        for (HTREEITEM item = deepest; item != nullptr; item = dlg.m_Tree.GetChildItem(item)) {
            deepest = item;
            ++levels;
        }
        EXPECT_EQ(levels, depth + 2) << "the site, every folder and the page";
        EXPECT_EQ(dlg.m_Tree.GetItemText(deepest), CString(u"Deep"));
        UiDriver::PressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// Showing a page at the end of a long chain of folders opens every folder above it, outermost
// first, and remembers the innermost as the last one expanded.
TEST_F(SelectPageDlgTest, APageDeepInTheSiteIsSelectedWithEveryFolderAboveItOpen)
{
    constexpr int depth = 100000;
    std::u16string text = u"<site>";
    // Numbered from 1, so the innermost folder is f100000. The names must differ here, or the last
    // check could not tell which folder was remembered.
    for (int i = 1; i <= depth; ++i) {
        const std::string number = std::to_string(i);
        // Decimal digits are plain ASCII, so widening them character by character gives the right
        // UTF-16 text.
        text += u"<folder name=\"f" + std::u16string(number.begin(), number.end()) + u"\">";
    }
    text += u"<page name=\"Deep\" url=\"./deep.html\"/></site>";
    m_site.Parse(text.c_str());
    const INT_PTR result = Run(u"DEEP", [](HWND dialog, CSelectPageDlg& dlg) {
        EXPECT_EQ(SelectedText(dlg.m_Tree), CString(u"Deep"));
        EXPECT_TRUE(UiDriver::IsEnabled(UiDriver::FindControl(dialog, IDOK)));
        int closed = 0;
        int levels = 0;
        // Walks upwards from the page's parent, which leaves the page itself out: 100000 folders
        // and the site give 100001 levels. Closed items are counted and checked once after the
        // loop, instead of making one check per level.
        for (HTREEITEM up = dlg.m_Tree.GetParentItem(dlg.m_Tree.GetSelectedItem()); up != nullptr;
             up = dlg.m_Tree.GetParentItem(up)) {
            closed += (dlg.m_Tree.GetItemState(up, TVIS_EXPANDED) & TVIS_EXPANDED) == 0 ? 1 : 0;
            ++levels;
        }
        EXPECT_EQ(levels, depth + 1) << "every folder and the site";
        EXPECT_EQ(closed, 0);
        UiDriver::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_NE(m_dialog->m_SelectedElement, nullptr);
    EXPECT_EQ(m_dialog->m_SelectedElement->GetAttribute(u"url"), CString(u"./deep.html"));
    EXPECT_EQ(LastExpanded(), CString(u"f100000"));
}

}  // namespace
