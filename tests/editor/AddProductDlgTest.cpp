// The Add Panel dialog driven as a user would: its defaults, the link mode worked out from the
// URL and switched by the user, the page chosen in Select Page, the icon list, the description's
// Enter and Ctrl+Enter, and its controls where the template puts them.
#include "EditorTestSupport.h"
#include "GoldenPicture.h"

#include "controls/IconTable.h"
#include "editor/CAddProductDlg.h"
#include "editor/CSelectPageDlg.h"
#include "element/CXmlDocument.h"
#include "resources/ResourceIds.h"

#include "base/WinMath.h"
#include "win/comctl/CommCtrl.h"

#include <string>

namespace {

// Given to each dialog before it opens; the tests compare it afterwards to see that neither OK nor
// Cancel changes the colour.
constexpr COLORREF kIconColor = RGB(0x26, 0x5A, 0x88);
constexpr const WCHAR* kPrompt = u"Click 'Select' to choose a page";

// One page inside a folder, one at the top level, one without a url and one without a name, so
// that Select Page can be tried on each kind.
constexpr const WCHAR* kSite = u"<site><folder name=\"Docs\"><page name=\"Guide\" url=\"./docs/guide.html\"/></folder>"
                               u"<page name=\"About\" url=\"./about.html\"/>"
                               u"<page name=\"Unlinked\"/>"
                               u"<page url=\"./anonymous.html\"/></site>";

// Reports a missing control by its id and still returns the null handle, because a fatal assertion
// cannot be used in a function that returns a value.
HWND Control(HWND dialog, int id)
{
    HWND control = UiDriver::FindControl(dialog, id);
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// The index counts from 0, and is CB_ERR (-1) when nothing is selected.
int Selection(HWND combo)
{
    return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

// What the link part of the dialog shows: the mode, which controls are visible, their texts.
struct LinkView {
    int linkType;
    bool urlShown;
    bool pageShown;  // the page-name edit and Select... together
    CString url;
    CString pageName;
    // Compares every field, so a single EXPECT_EQ checks mode, visibility and both texts together.
    bool operator==(const LinkView&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it to print both views when a
// comparison fails.
void PrintTo(const LinkView& view, std::ostream* os)
{
    *os << "{type " << view.linkType << (view.urlShown ? ", URL shown \"" : ", URL hidden \"") << view.url.ToUtf8()
        << (view.pageShown ? "\", page shown \"" : "\", page hidden \"") << view.pageName.ToUtf8() << "\"}";
}

LinkView LinkViewOf(HWND dialog)
{
    const bool pageShown = UiDriver::IsVisible(Control(dialog, IDC_PAGE_NAME)) != FALSE;
    // The edit and the button must appear and vanish together; that is what lets one flag stand
    // for both in the view.
    EXPECT_EQ(UiDriver::IsVisible(Control(dialog, IDC_SELECT_PAGE)) != FALSE, pageShown);
    return {Selection(Control(dialog, IDC_LINK_TYPE)), UiDriver::IsVisible(Control(dialog, IDC_URL)) != FALSE,
            pageShown, UiDriver::GetText(Control(dialog, IDC_URL)), UiDriver::GetText(Control(dialog, IDC_PAGE_NAME))};
}

// Searches depth first: an item, then its children, then the next sibling. An item with the right
// text but zero item data is not accepted, though its children are still searched. Returns null
// when nothing fits, also for an empty tree.
HTREEITEM PageItem(const CTreeCtrl& tree, HTREEITEM from, const CString& text)
{
    for (HTREEITEM item = from; item != nullptr; item = tree.GetNextSiblingItem(item)) {
        if (tree.GetItemText(item) == text && tree.GetItemData(item) != 0) {
            return item;
        }
        if (HTREEITEM inside = PageItem(tree, tree.GetChildItem(item), text)) {
            return inside;
        }
    }
    return nullptr;
}

// Opens the item's folders and clicks the page item of that text.
void ClickTreeItem(CTreeCtrl& tree, const CString& text)
{
    HTREEITEM item = PageItem(tree, tree.GetRootItem(), text);
    ASSERT_NE(item, nullptr) << text.ToUtf8();
    // Has to come before GetItemRect, which gives no rectangle for an item inside a collapsed
    // folder. It also scrolls the item into view so that the click can land on it.
    tree.EnsureVisible(item);
    CRect label;
    // TRUE asks for the rectangle of the text alone, so its centre is on the label and not on the
    // empty part of the row.
    tree.GetItemRect(item, &label, TRUE);
    UiDriver::Click(tree, label.CenterPoint());
}

// Parses the site once per test and lends it to the dialogs by pointer. The document is a member
// of the fixture, so it outlives every dialog made in a test body.
class AddProductDlgTest : public EditorTest {
protected:
    AddProductDlgTest() { m_site.Parse(kSite); }

    // A dialog as the Panels page makes it for Add.
    void Prepare(CAddProductDlg& dlg)
    {
        dlg.m_SiteStructure = &m_site;
        dlg.m_IconColor = kIconColor;
    }

    CXmlDocument m_site;
};

TEST_F(AddProductDlgTest, OpensWithTheDefaultsOfANewPanel)
{
    CAddProductDlg dlg;
    Prepare(dlg);
    // The script runs while the dialog is open and has to close it itself. What is checked inside
    // it are the controls; the members checked after RunModal are what OK copied back.
    const INT_PTR result = RunModal(dlg, [](HWND dialog) {
        EXPECT_EQ(UiDriver::GetText(Control(dialog, IDC_PANEL_TITLE)), CString());
        EXPECT_TRUE(UiDriver::IsFocused(Control(dialog, IDC_PANEL_TITLE)));
        EXPECT_EQ(UiDriver::GetText(Control(dialog, IDC_PANEL_DATE)), CString(u"28/03/2018"));
        EXPECT_EQ(UiDriver::GetText(Control(dialog, IDC_PANEL_DESCRIPTION)), CString(u"Description of the product"));
        EXPECT_EQ(UiDriver::GetText(Control(dialog, IDC_BUTTON_TEXT)), CString());
        EXPECT_EQ(Selection(Control(dialog, IDC_PANEL_ICON)), 0);
        EXPECT_EQ(LinkViewOf(dialog), (LinkView{0, true, false, u"http://", kPrompt}));
        // These two exist in the template but are not shown to the user.
        for (int hidden : {IDC_ICON_COLOR, IDC_ICON_HEIGHT_REFERENCE}) {
            EXPECT_FALSE(UiDriver::IsVisible(Control(dialog, hidden))) << hidden;
        }
        UiDriver::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_Title, CString());
    EXPECT_EQ(dlg.m_Date, CString(u"28/03/2018"));
    EXPECT_EQ(dlg.m_Description, CString(u"Description of the product"));
    EXPECT_EQ(dlg.m_Icon, CString());
    EXPECT_EQ(dlg.m_ButtonText, CString());
    EXPECT_EQ(dlg.m_Url, CString(u"http://"));
    EXPECT_EQ(dlg.m_IconColor, kIconColor);
}

TEST_F(AddProductDlgTest, TypedTextsComeBackOnOkAndNothingOnCancel)
{
    // The same typing ends once with OK and once with Cancel, so the dialog's members must differ
    // only through the button. The title starts as "Old" to tell a value left alone from one
    // cleared.
    for (int button : {IDOK, IDCANCEL}) {
        CAddProductDlg dlg;
        Prepare(dlg);
        dlg.m_Title = u"Old";
        const INT_PTR result = RunModal(dlg, [button](HWND dialog) {
            UiDriver::Click(Control(dialog, IDC_PANEL_TITLE));
            UiDriver::PressKey(VK_END);
            UiDriver::TypeText(u" title");
            UiDriver::Click(Control(dialog, IDC_BUTTON_TEXT));
            UiDriver::TypeText(u"Read more");
            UiDriver::Click(Control(dialog, IDC_URL));
            UiDriver::PressKey(VK_END);
            UiDriver::TypeText(u"example.com");
            UiDriver::PressButton(dialog, button);
        });
        EXPECT_EQ(result, button);
        EXPECT_EQ(dlg.m_Title, CString(button == IDOK ? u"Old title" : u"Old"));
        EXPECT_EQ(dlg.m_ButtonText, CString(button == IDOK ? u"Read more" : u""));
        EXPECT_EQ(dlg.m_IconColor, kIconColor);
        if (button == IDOK) {
            EXPECT_EQ(dlg.m_Url, CString(u"http://example.com"));
        }
    }
}

TEST_F(AddProductDlgTest, LinkModeIsWorkedOutFromTheUrl)
{
    struct Case {
        const char16_t* url;
        LinkView shown;
    };
    // "./" selects the internal page mode, and the page name is then the last part of the path
    // without its last extension: "./docs/guide.final.html" gives "guide.final". A web or mail
    // address leaves the name empty, while an address of neither kind leaves the prompt there.
    const Case cases[] = {
        {u"http://x", {0, true, false, u"http://x", u""}},
        {u"mailto:team@example.com", {0, true, false, u"mailto:team@example.com", u""}},
        {u"./about.html", {1, false, true, u"./about.html", u"about"}},
        {u"./docs/guide.final.html", {1, false, true, u"./docs/guide.final.html", u"guide.final"}},
        {u"./readme", {1, false, true, u"./readme", u"readme"}},
        {u"page.html", {0, true, false, u"page.html", kPrompt}},  // kept: neither a scheme nor "./"
        {u"", {0, true, false, u"http://", kPrompt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.url).ToUtf8());
        CAddProductDlg dlg;
        Prepare(dlg);
        dlg.m_Url = c.url;
        RunModal(dlg, [&](HWND dialog) {
            EXPECT_EQ(LinkViewOf(dialog), c.shown);
            UiDriver::PressButton(dialog, IDOK);
        });
        EXPECT_EQ(dlg.m_Url, c.shown.url) << "OK right after opening";
    }
}

TEST_F(AddProductDlgTest, SwitchingToAnInternalPageAndBack)
{
    CAddProductDlg dlg;
    Prepare(dlg);
    dlg.m_Url = u"https://example.com";
    RunModal(dlg, [](HWND dialog) {
        ChooseComboItem(Control(dialog, IDC_LINK_TYPE), 1);
        EXPECT_EQ(LinkViewOf(dialog), (LinkView{1, false, true, u"", kPrompt}));
        EXPECT_TRUE(UiDriver::IsFocused(Control(dialog, IDC_SELECT_PAGE)));
        ChooseComboItem(Control(dialog, IDC_LINK_TYPE), 0);
        EXPECT_EQ(LinkViewOf(dialog), (LinkView{0, true, false, u"http://", kPrompt}));
        EXPECT_TRUE(UiDriver::IsFocused(Control(dialog, IDC_URL)));
        ChooseComboItem(Control(dialog, IDC_LINK_TYPE), 1);
        UiDriver::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(dlg.m_Url, CString()) << "OK right after choosing an internal page";
}

// The counterpart of the test above: only the mode and the visible controls change here. The
// "./about.html" stays in the URL edit, page name included, and OK returns it although the mode is
// now the web one.
TEST_F(AddProductDlgTest, BackToWebSiteKeepsAnInternalUrl)
{
    CAddProductDlg dlg;
    Prepare(dlg);
    dlg.m_Url = u"./about.html";
    RunModal(dlg, [](HWND dialog) {
        ChooseComboItem(Control(dialog, IDC_LINK_TYPE), 0);
        EXPECT_EQ(LinkViewOf(dialog), (LinkView{0, true, false, u"./about.html", u"about"}));
        UiDriver::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(dlg.m_Url, CString(u"./about.html"));
}

TEST_F(AddProductDlgTest, SelectPageTakesThePagesNameAndUrl)
{
    struct Case {
        const char16_t* page;
        LinkView shown;
    };
    const Case cases[] = {
        {u"Guide", {1, false, true, u"./docs/guide.html", u"Guide"}},
        {u"Unlinked", {1, false, true, u"", u"Unlinked"}},  // no url attribute: an empty URL
        {u"", {1, false, true, u"./anonymous.html", u""}},  // no name attribute: an empty name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.page).ToUtf8());
        CAddProductDlg dlg;
        Prepare(dlg);
        dlg.m_Url = u"./about.html";
        RunModal(dlg, [&](HWND dialog) {
            bool selectPageOpened = false;
            // Registered before the click on Select..., because that click opens the second dialog
            // and comes back only when it has closed. The flag proves that the handler ran;
            // without it, the checks inside could be skipped unnoticed.
            UiDriver::OnNextModal([&](CWnd* selectPage) {
                selectPageOpened = true;
                auto& tree = *static_cast<CTreeCtrl*>(
                    CWnd::FromHandle(UiDriver::FindControl(*selectPage, IDC_SITE_TREE)));
                // The selection follows from the URL the panel came with: "./about.html" is the
                // address of the page named About.
                EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), CString(u"About")) << "the current page";
                EXPECT_FALSE(UiDriver::IsEnabled(dialog))
                    << "Select Page, made without a parent, is owned by Add Panel";
                ClickTreeItem(tree, c.page);
                UiDriver::PressButton(*selectPage, IDOK);
            });
            // The dialog already opened in page mode, so this picks the same item again. The URL
            // must survive that, or Select Page would not open on About.
            ChooseComboItem(Control(dialog, IDC_LINK_TYPE), 1);
            UiDriver::Click(Control(dialog, IDC_SELECT_PAGE));
            EXPECT_TRUE(selectPageOpened);
            // The name now comes from the site's page and not from the address: "Guide", where
            // opening a dialog on ./docs/guide.html would work out "guide".
            EXPECT_EQ(LinkViewOf(dialog), c.shown);
            UiDriver::PressButton(dialog, IDOK);
        });
        EXPECT_EQ(dlg.m_Url, c.shown.url);
    }
}

TEST_F(AddProductDlgTest, SelectPageCancelledLeavesEverything)
{
    // One start is already in page mode, the other has to be switched to it first, as Select... is
    // hidden in web mode.
    for (const char16_t* url : {u"./about.html", u"http://x"}) {
        SCOPED_TRACE(CString(url).ToUtf8());
        CAddProductDlg dlg;
        Prepare(dlg);
        dlg.m_Url = url;
        RunModal(dlg, [](HWND dialog) {
            const LinkView before = LinkViewOf(dialog);
            if (before.linkType == 0) {
                ChooseComboItem(Control(dialog, IDC_LINK_TYPE), 1);
            }
            // Taken after the possible switch, since the switch itself changes the view.
            // Cancelling is compared with this state and not with the one on opening.
            const LinkView chosen = LinkViewOf(dialog);
            bool selectPageOpened = false;
            UiDriver::OnNextModal([&](CWnd*) {
                selectPageOpened = true;
                UiDriver::PressKey(VK_ESCAPE);
            });
            UiDriver::Click(Control(dialog, IDC_SELECT_PAGE));
            EXPECT_TRUE(selectPageOpened);
            EXPECT_EQ(UiDriver::FindWindowByCaption(u"Select Page"), nullptr);
            EXPECT_EQ(LinkViewOf(dialog), chosen);
            UiDriver::PressButton(dialog, IDOK);
        });
        EXPECT_EQ(dlg.m_Url, CString(CString(url) == u"./about.html" ? url : u""));
    }
}

TEST_F(AddProductDlgTest, EveryIconNameInEitherCaseOpensOnItsOwnItem)
{
    for (int row = 0; row < kIconCount; ++row) {
        CString name(g_IconTable[row].name);
        CString upper = name;
        upper.MakeUpper();
        for (const CString& given : {name, upper}) {
            CAddProductDlg dlg;
            Prepare(dlg);
            dlg.m_Icon = given;
            RunModal(dlg, [&](HWND dialog) {
                // Item 0 is "(None)", so table row 0 is item 1. A name that also begins a longer
                // one, such as "facebook" and "facebook-f", must still open on its own item.
                EXPECT_EQ(Selection(Control(dialog, IDC_PANEL_ICON)), row + 1) << given.ToUtf8();
                UiDriver::PressButton(dialog, IDOK);
            });
            // The name comes back in the letter case it was given in, not in that of the table,
            // because the user picked nothing.
            EXPECT_EQ(dlg.m_Icon, given);
        }
    }
}

TEST_F(AddProductDlgTest, AnIconNameIsFoundByItsBeginningAndKeptUnlessTheUserPicks)
{
    struct Case {
        const char16_t* icon;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"arrow", u"arrow-circle-down"},  // the first name in table order that begins with it
        {u"ARROWS-", u"arrows-alt"},
        {u"no-such-icon", u"(None)"},
        {u"", u"(None)"},  // not the first icon, which every name begins with
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.icon).ToUtf8());
        CAddProductDlg dlg;
        Prepare(dlg);
        dlg.m_Icon = c.icon;
        RunModal(dlg, [&](HWND dialog) {
            HWND combo = Control(dialog, IDC_PANEL_ICON);
            // CB_GETLBTEXT copies without being told the size of the buffer, so this has to stay
            // longer than the longest name in the list.
            WCHAR text[64] = {};
            SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(Selection(combo)), reinterpret_cast<LPARAM>(text));
            EXPECT_EQ(CString(text), CString(c.shown));
            UiDriver::PressButton(dialog, IDOK);
        });
        // The list shows the nearest name, but the panel keeps its own: "arrow" stays "arrow"
        // although arrow-circle-down is selected.
        EXPECT_EQ(dlg.m_Icon, CString(c.icon));
    }
}

TEST_F(AddProductDlgTest, PickingAnIconGivesItsNameAndNoneGivesNoName)
{
    CAddProductDlg dlg;
    Prepare(dlg);
    dlg.m_Icon = u"star";
    RunModal(dlg, [](HWND dialog) {
        HWND combo = Control(dialog, IDC_PANEL_ICON);
        UiDriver::Click(combo);
        // Home goes to item 0, "(None)", and two steps down reach item 2. That is table row 1, one
        // less than the item's index.
        UiDriver::PressKey(VK_HOME);
        UiDriver::PressKey(VK_DOWN);
        UiDriver::PressKey(VK_DOWN);
        UiDriver::PressKey(VK_RETURN);
        EXPECT_EQ(Selection(combo), 2);
        UiDriver::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(dlg.m_Icon, CString(g_IconTable[1].name));

    // Set again before each run, because OK in the run before has overwritten it.
    dlg.m_Icon = u"star";
    RunModal(dlg, [](HWND dialog) {
        HWND combo = Control(dialog, IDC_PANEL_ICON);
        // The combo box is reached by Tab from the title, past the sub title and the description,
        // as a click on it would drop its list. The wheel is thus tried on a closed list.
        UiDriver::Click(Control(dialog, IDC_PANEL_TITLE));
        UiDriver::PressKey(VK_TAB);
        UiDriver::PressKey(VK_TAB);
        UiDriver::PressKey(VK_TAB);
        ASSERT_TRUE(UiDriver::IsFocused(combo));
        UiDriver::TurnWheel(combo, POINT{5, 5}, -1);
        UiDriver::TurnWheel(combo, POINT{5, 5}, -1);
        UiDriver::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(dlg.m_Icon, CString(u"star-half-o")) << "two notches towards the user: two items on";

    dlg.m_Icon = u"star";
    RunModal(dlg, [](HWND dialog) {
        UiDriver::Click(Control(dialog, IDC_PANEL_ICON));
        // Picks item 0, which must give an empty name and not the text "(None)".
        UiDriver::PressKey(VK_HOME);
        UiDriver::PressKey(VK_RETURN);
        UiDriver::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(dlg.m_Icon, CString());
}

TEST_F(AddProductDlgTest, EnterInTheDescriptionPressesOkAndCtrlEnterStartsALine)
{
    CAddProductDlg dlg;
    Prepare(dlg);
    // Replaces the default text, so that only what is typed below can be in the result.
    dlg.m_Description = u"";
    const INT_PTR result = RunModal(dlg, [](HWND dialog) {
        UiDriver::Click(Control(dialog, IDC_PANEL_DESCRIPTION));
        UiDriver::TypeText(u"First line");
        // The last argument holds Ctrl down. This Enter adds a line break, stored as \r\n, and the
        // dialog stays open for the second line.
        UiDriver::PressKey(VK_RETURN, false, true);
        UiDriver::TypeText(u"Second line");
        // Plain Enter closes the dialog through OK, so no button is pressed afterwards.
        UiDriver::PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_Description, CString(u"First line\r\nSecond line"));
}

TEST_F(AddProductDlgTest, ControlsStandWhereTheTemplatePutsThem)
{
    CAddProductDlg dlg;
    Prepare(dlg);
    dlg.m_Title = u"Our history";
    dlg.m_Icon = u"flag";
    dlg.m_ButtonText = u"Read more";
    // An internal address, so the dialog opens in page mode with "history" worked out as the page
    // name. The list below expects that text and the visible Select... button.
    dlg.m_Url = u"./history.html";
    RunModal(dlg, [](HWND dialog) {
        EXPECT_EQ(UiDriver::GetText(dialog), CString(u"Add Panel"));
        // Template sizes are in dialog units, a quarter of the base width and an eighth of the
        // base height. With base units of 6 by 13, 360 by 214 becomes 540 by 348, as MulDiv rounds
        // 347.75.
        const SIZE units = AfxGetDialogBaseUnits(u"MS Sans Serif", 8);
        EXPECT_EQ(CRect(UiDriver::GetClientRectOf(dialog)).Size(),
                  CSize(MulDiv(360, units.cx, 4), MulDiv(214, units.cy, 8)));
        // The styles common to the dialog's single-line edits. WS_VISIBLE is added per control,
        // because the URL edit shares its place with the page name and is hidden in page mode.
        constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
        // The combo boxes' vertical scroll bars belong to their drop-down lists.
        ExpectControlsAsDesigned(
            dialog,
            {
                {-1, u"Button", u"General", 6, 4, 347, 112, WS_VISIBLE | BS_GROUPBOX},
                {-1, u"Static", u"Title:", 12, 16, 44, 12, WS_VISIBLE},
                {IDC_PANEL_TITLE, u"Edit", nullptr, 68, 16, 276, 12, WS_VISIBLE | kEdit},
                {-1, u"Static", u"Sub title:", 12, 33, 44, 12, WS_VISIBLE},
                {IDC_PANEL_DATE, u"Edit", nullptr, 68, 33, 276, 12, WS_VISIBLE | kEdit},
                {-1, u"Static", u"Description:", 12, 50, 44, 12, WS_VISIBLE},
                {IDC_PANEL_DESCRIPTION, u"Edit", nullptr, 68, 50, 276, 40,
                 WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL},
                {-1, u"Static", u"Icon:", 12, 95, 44, 12, WS_VISIBLE},
                {IDC_PANEL_ICON, u"ComboBox", nullptr, 68, 95, 100, 175,
                 WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS},
                {-1, u"Static", u"Icon Color:", 195, 95, 42, 12, 0},
                {IDC_ICON_COLOR, u"Button", nullptr, 242, 95, 100, 12, BS_OWNERDRAW, true},  // the colour button
                {IDC_ICON_HEIGHT_REFERENCE, u"ComboBox", nullptr, 296, 94, 48, 30, CBS_DROPDOWN | CBS_SORT},
                {-1, u"Button", u"Button", 6, 120, 347, 66, WS_VISIBLE | BS_GROUPBOX},
                {-1, u"Static", u"Text:", 12, 131, 44, 12, WS_VISIBLE},
                {IDC_BUTTON_TEXT, u"Edit", nullptr, 68, 131, 100, 12, WS_VISIBLE | kEdit},
                {-1, u"Static", u"&Link to:", 12, 148, 50, 12, WS_VISIBLE},
                {IDC_LINK_TYPE, u"ComboBox", nullptr, 68, 148, 100, 50, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST},
                {IDC_URL_LABEL, u"Static", u"&URL:", 12, 165, 47, 12, WS_VISIBLE},
                {IDC_PAGE_NAME, u"Edit", u"history", 68, 165, 219, 12, WS_VISIBLE | kEdit | ES_READONLY},
                {IDC_SELECT_PAGE, u"Button", u"&Select...", 293, 164, 50, 14, WS_VISIBLE},
                {IDOK, u"Button", u"OK", 247, 195, 50, 14, WS_VISIBLE | BS_DEFPUSHBUTTON},
                {IDCANCEL, u"Button", u"Cancel", 302, 195, 50, 14, WS_VISIBLE},
                {IDC_URL, u"Edit", u"./history.html", 68, 165, 276, 12, kEdit},
                {-1, u"Static", u"(Use Ctrl+Enter for a new line)", 12, 67, 52, 18, WS_VISIBLE},
            },
            u"MS Sans Serif", 8);
        // Index -1 asks for the height of the closed combo box's field instead of a list item. An
        // owner-drawn combo box does not take that height from the font by itself, hence the
        // comparison with an ordinary one.
        HWND iconCombo = Control(dialog, IDC_PANEL_ICON);
        EXPECT_EQ(
            SendMessageW(iconCombo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0),
            SendMessageW(Control(dialog, IDC_ICON_HEIGHT_REFERENCE), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0))
            << "the icon list's field is as high as the reference combo box's";
        // One item more than the table has rows, for "(None)" at the top.
        EXPECT_EQ(SendMessageW(iconCombo, CB_GETCOUNT, 0, 0), kIconCount + 1);
        HWND linkType = Control(dialog, IDC_LINK_TYPE);
        ASSERT_EQ(SendMessageW(linkType, CB_GETCOUNT, 0, 0), 2);
        // The picture is compared while the dialog is still open, so this has to stay ahead of the
        // button that closes it.
        ExpectWindowMatchesGolden(dialog, "add-panel", EditorGoldenFolder());
        UiDriver::PressButton(dialog, IDCANCEL);
    });
}

}  // namespace
