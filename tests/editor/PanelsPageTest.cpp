// The Panels page inside a property sheet, driven as a user would: its rows, Add, Edit, Clone,
// Remove and the moves with one or several rows selected, the double click, OK rebuilding the
// panel list in row order, Cancel, help, and its controls where the template puts them.
#include "EditorTestSupport.h"
#include "GoldenPicture.h"

#include "editor/CVendrelPage1.h"
#include "element/CXmlDocument.h"
#include "element/ModuleMain.h"
#include "element/Utilities.h"
#include "resources/ResourceIds.h"

#include "base/WinPath.h"
#include "win/afx/CPropertySheet.h"
#include "win/comctl/CommCtrl.h"
#include "win/testing/ModalScript.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Drives CVendrelPage1 inside a property sheet with simulated clicks and keys, checking the list's
// rows while the sheet is open and m_Panels after it has closed. A typical test fills
// m_page.m_Panels, then gives RunSheet a script, which runs within the modal loop before the
// closing button is pressed. Rows turns the list into text that shows selection and focus, while
// SameFields compares whole panels, including the fields that have no column. The list is the
// working copy and m_Panels takes it over on OK only, so expectations on m_Panels belong after
// RunSheet.
CProduct Panel(const char16_t* title, const char16_t* description, const char16_t* date)
{
    CProduct panel;
    panel.m_Title = title;
    panel.m_Description = description;
    panel.m_Date = date;
    return panel;
}

// A panel with every field away from the defaults, the ones Add Panel does not show included.
CProduct FullPanel()
{
    CProduct panel = Panel(u"Founded", u"In a garage", u"1998");
    panel.m_Icon = u"flag";
    panel.m_ButtonText = u"More";
    panel.m_Url = u"./history.html";
    panel.m_Color = RGB(1, 2, 3);
    panel.m_IconColor = RGB(4, 5, 6);
    panel.m_Spare1 = u"spare one";
    panel.m_Spare2 = u"spare two";
    panel.m_Features.Add(u"feature");
    return panel;
}

// Features are compared by count and first entry, which is enough for the panels made here, as
// they have one feature or none. The count is tested first so that an empty array is never
// indexed.
bool SameFields(const CProduct& a, const CProduct& b)
{
    return a.m_Title == b.m_Title && a.m_Description == b.m_Description && a.m_Date == b.m_Date &&
           a.m_Icon == b.m_Icon && a.m_ButtonText == b.m_ButtonText && a.m_Url == b.m_Url && a.m_Color == b.m_Color &&
           a.m_IconColor == b.m_IconColor && a.m_Spare1 == b.m_Spare1 && a.m_Spare2 == b.m_Spare2 &&
           a.m_Features.GetSize() == b.m_Features.GetSize() &&
           (a.m_Features.GetSize() == 0 || a.m_Features[0] == b.m_Features[0]);
}

// The rows as "title|description|date", with "*" for a selected row and "^" for the focused one.
std::vector<std::string> Rows(const CListCtrl& list)
{
    std::vector<std::string> rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        std::string text = list.GetItemText(row, 0).ToUtf8() + "|" + list.GetItemText(row, 1).ToUtf8() + "|" +
                           list.GetItemText(row, 2).ToUtf8();
        if (list.GetItemState(row, LVIS_SELECTED) != 0) {
            text += "*";
        }
        // A row can carry both marks, and the star then always comes before the caret: a row
        // clicked alone reads "Two|Second|2002*^".
        if (list.GetItemState(row, LVIS_FOCUSED) != 0) {
            text += "^";
        }
        rows.push_back(text);
    }
    return rows;
}

// The row's item data holds a pointer to its CProduct, not an index into m_Panels. The result
// refers to that object without copying it, so fetch it again after an edit, a move or a removal.
const CProduct& PanelOfRow(const CListCtrl& list, int row)
{
    return *reinterpret_cast<const CProduct*>(list.GetItemData(row));
}

// The centre of the row's label, in the list's client coordinates as UiDriver::Click takes them. A
// failed GetItemRect is reported with EXPECT because ASSERT cannot be used in a function that
// returns a value.
POINT RowPoint(const CListCtrl& list, int row)
{
    CRect bounds;
    EXPECT_TRUE(list.GetItemRect(row, &bounds, LVIR_LABEL));
    return bounds.CenterPoint();
}

// Clicks the first row, then Ctrl+clicks the others.
void SelectRows(CListCtrl& list, std::initializer_list<int> rows)
{
    bool first = true;
    for (int row : rows) {
        // The plain first click drops any earlier selection and the Ctrl+clicks add to it. For {1,
        // 3} the first click leaves only row 1 selected, then row 3 joins it and takes the focus.
        // Ctrl+click toggles, so a row listed twice would end up unselected.
        if (!first) {
            UiDriver::KeyDown(VK_CONTROL);
        }
        UiDriver::Click(list, RowPoint(list, row));
        // Ctrl is released after each click, or later clicks and keys of the script would still be
        // taken with Ctrl held down.
        if (!first) {
            UiDriver::KeyUp(VK_CONTROL);
        }
        first = false;
    }
}

// Holds one sheet with one page, set up before any window exists. The base class is constructed
// first, so m_mainWindow can already be handed to the sheet as its parent.
class PanelsPageTest : public EditorTest {
protected:
    PanelsPageTest()
    {
        m_site.Parse(u"<site><page name=\"About\" url=\"./about.html\"/></site>");
        m_page.m_SiteStructure = &m_site;
        // The Help button needs both flags: PSH_HASHELP on the sheet and PSP_HASHELP on the page.
        // They are set here because the sheet reads them when it is created.
        m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
        m_page.m_psp.dwFlags |= PSP_HASHELP;
        m_sheet.AddPage(&m_page);
    }

    // Replaces the page's panels with copies of the given ones. Call it before RunSheet, so that
    // the list has them when it is filled. SetSize comes first because an array element must exist
    // before it can be assigned.
    void SetPanels(const std::vector<CProduct>& panels)
    {
        m_page.m_Panels.SetSize(static_cast<INT_PTR>(panels.size()));
        for (size_t i = 0; i < panels.size(); ++i) {
            m_page.m_Panels[static_cast<INT_PTR>(i)] = panels[i];
        }
    }

    // Sets four panels, whatever the name says: rows 0 to 3 are One, Two, Three and Four. Tests
    // rely on that count and on row 3 being the last.
    void SetThreePanels()
    {
        SetPanels({Panel(u"One", u"First", u"2001"), Panel(u"Two", u"Second", u"2002"),
                   Panel(u"Three", u"Third", u"2003"), Panel(u"Four", u"Fourth", u"2004")});
    }

    // Runs the sheet with the script on the page's list, then presses the sheet's button.
    INT_PTR RunSheet(const std::function<void(HWND sheet, CListCtrl& list)>& script, int closeWith = IDOK)
    {
        // The button is pressed after the script has returned. A failed ASSERT in the script
        // leaves only the script, so the sheet is still closed and DoModal returns.
        return RunModal(m_sheet, [&](HWND sheet) {
            script(sheet, m_page.m_PanelList);
            UiDriver::PressButton(sheet, closeWith);
        });
    }

    // Looks the button up among the page's own controls, so it works only while the sheet is open.
    void Press(int id) { UiDriver::Click(UiDriver::FindControl(m_page, id)); }

    // Presses a page button that opens Add Panel and runs the script in that dialog; the test
    // fails when it does not open.
    void PressForDialog(int id, const std::function<void(HWND)>& script)
    {
        bool opened = false;
        // The script must be registered before the press, since the click returns only once the
        // dialog has closed. That is also why the lambda may capture locals by reference, and why
        // the given script has to close the dialog itself.
        UiDriver::OnNextModal([&](CWnd* dialog) {
            opened = true;
            EXPECT_EQ(UiDriver::GetText(*dialog), CString(u"Add Panel"));
            script(*dialog);
        });
        Press(id);
        EXPECT_TRUE(opened) << "Add Panel did not open";
    }

    // Reads the page's array and not the list, so while the sheet is open it does not show the
    // changes made to the rows.
    std::vector<std::string> PanelTitles() const
    {
        std::vector<std::string> titles;
        for (INT_PTR i = 0; i < m_page.m_Panels.GetSize(); ++i) {
            titles.push_back(m_page.m_Panels[i].m_Title.ToUtf8());
        }
        return titles;
    }

    CXmlDocument m_site;
    // Members are destroyed in reverse order, so the page goes before the sheet that lists it and
    // the site it points to.
    CPropertySheet m_sheet{u"Vendrel", &m_mainWindow};
    CVendrelPage1 m_page;
};

using Strings = std::vector<std::string>;

TEST_F(PanelsPageTest, RowsShowTitleDescriptionAndSubTitleOfEachPanel)
{
    SetThreePanels();
    RunSheet([](HWND, CListCtrl& list) {
        EXPECT_EQ(Rows(list), (Strings{"One|First|2001", "Two|Second|2002", "Three|Third|2003", "Four|Fourth|2004"}));
        LVCOLUMNW column{};
        WCHAR heading[32] = {};
        column.mask = LVCF_TEXT;
        column.pszText = heading;
        column.cchTextMax = 32;
        Strings headings;
        // GetColumn fails for the index after the last column, which ends the loop. The headings
        // are thus also checked for their number.
        for (int i = 0; list.GetColumn(i, &column); ++i) {
            headings.push_back(CString(heading).ToUtf8());
        }
        EXPECT_EQ(headings, (Strings{"Title", "Description", "Sub title"}));
        EXPECT_NE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT, 0u);
        EXPECT_GT(list.GetColumnWidth(0), 0) << "the columns are sized to their texts";
    });
}

// Runs the same clicks over an empty list and over four rows with none selected; both must leave
// the rows as they were and open nothing.
TEST_F(PanelsPageTest, WithNoRowSelectedOrNoRowsTheButtonsDoNothing)
{
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty list" : "nothing selected");
        m_page.m_Panels.RemoveAll();
        if (!empty) {
            SetThreePanels();
        }
        // Each pass gets a page and a sheet of its own, so the second does not reuse a sheet that
        // has already run.
        CVendrelPage1 page;
        page.m_Panels.Copy(m_page.m_Panels);
        CPropertySheet sheet(u"Vendrel", &m_mainWindow);
        sheet.AddPage(&page);
        RunModal(sheet, [&](HWND sheetWindow) {
            const Strings before = Rows(page.m_PanelList);
            bool opened = false;
            // No dialog is expected. If one opens all the same, this script records it and cancels
            // it, so the test fails instead of waiting in that dialog's modal loop.
            UiDriver::OnNextModal([&](CWnd* dialog) {
                opened = true;
                UiDriver::PressButton(*dialog, IDCANCEL);
            });
            for (int id : {IDC_EDIT_PANEL, IDC_CLONE_PANEL, IDC_REMOVE_PANEL, IDC_MOVE_PANEL_UP, IDC_MOVE_PANEL_DOWN}) {
                UiDriver::Click(UiDriver::FindControl(page, id));
            }
            // A point five pixels inside the bottom right corner lies below the few rows, so the
            // double click meets the list but no item.
            CRect client = UiDriver::GetClientRectOf(page.m_PanelList);
            UiDriver::DoubleClick(page.m_PanelList, POINT{client.right - 5, client.bottom - 5});
            EXPECT_FALSE(opened) << "a dialog opened";
            EXPECT_EQ(Rows(page.m_PanelList), before);
            // The script registered above has not been used up. Left in place it would answer the
            // next modal window, such as the sheet of the second pass.
            AfxClearModalScripts();
            UiDriver::PressButton(sheetWindow, IDOK);
        });
        EXPECT_EQ(page.m_Panels.GetSize(), empty ? 0 : 4);
    }
}

// The rows are compared with their marks, so a move that is refused must leave selection and focus
// alone as well as the order.
TEST_F(PanelsPageTest, MovesStopAtTheTopAndTheBottom)
{
    SetThreePanels();
    RunSheet([](HWND, CListCtrl& list) {
        SelectRows(list, {0});
        const Strings top = Rows(list);
        // GetParent(list) is the page; this lambda does not capture the fixture, so it cannot use
        // Press.
        UiDriver::Click(UiDriver::FindControl(GetParent(list), IDC_MOVE_PANEL_UP));
        EXPECT_EQ(Rows(list), top);
        SelectRows(list, {3});
        const Strings bottom = Rows(list);
        UiDriver::Click(UiDriver::FindControl(GetParent(list), IDC_MOVE_PANEL_DOWN));
        EXPECT_EQ(Rows(list), bottom);
    });
    EXPECT_EQ(PanelTitles(), (Strings{"One", "Two", "Three", "Four"}));
}

// With rows 1 and 3 selected, Move Up takes row 1 to row 0 and leaves row 3 where it is, still
// selected. The focus, which the last click put on row 3, goes to the moved row. Row 0 is then the
// first selected one, so Move Down takes it back to row 1.
TEST_F(PanelsPageTest, OnlyTheFirstSelectedRowMovesAsANewPanelSelectedAndFocused)
{
    SetPanels({Panel(u"One", u"First", u"2001"), FullPanel(), Panel(u"Three", u"Third", u"2003"),
               Panel(u"Four", u"Fourth", u"2004")});
    RunSheet([this](HWND, CListCtrl& list) {
        SelectRows(list, {1, 3});
        // Kept for its address only. It is not read after the move, when the row no longer refers
        // to this panel.
        const CProduct* before = &PanelOfRow(list, 1);
        Press(IDC_MOVE_PANEL_UP);
        EXPECT_EQ(Rows(list),
                  (Strings{"Founded|In a garage|1998*^", "One|First|2001", "Three|Third|2003", "Four|Fourth|2004*"}));
        EXPECT_NE(&PanelOfRow(list, 0), before) << "the moved row holds a new panel";
        EXPECT_TRUE(SameFields(PanelOfRow(list, 0), FullPanel()));
        Press(IDC_MOVE_PANEL_DOWN);
        EXPECT_EQ(Rows(list),
                  (Strings{"One|First|2001", "Founded|In a garage|1998*^", "Three|Third|2003", "Four|Fourth|2004*"}));
        EXPECT_TRUE(SameFields(PanelOfRow(list, 1), FullPanel()));
    });
    // The two moves cancel out, so OK must give the original order, with the moved panel complete.
    EXPECT_EQ(PanelTitles(), (Strings{"One", "Founded", "Three", "Four"}));
    EXPECT_TRUE(SameFields(m_page.m_Panels[1], FullPanel()));
}

TEST_F(PanelsPageTest, EditAndCloneActOnTheFirstSelectedRow)
{
    SetThreePanels();
    RunSheet([this](HWND, CListCtrl& list) {
        // Row 3 is clicked last and has the focus, so finding "Two" in the dialog shows that the
        // first selected row counts and not the focused one.
        SelectRows(list, {1, 3});
        PressForDialog(IDC_EDIT_PANEL, [](HWND dialog) {
            EXPECT_EQ(UiDriver::GetText(UiDriver::FindControl(dialog, IDC_PANEL_TITLE)), CString(u"Two"));
            UiDriver::PressButton(dialog, IDCANCEL);
        });
        PressForDialog(IDC_CLONE_PANEL, [](HWND dialog) {
            EXPECT_EQ(UiDriver::GetText(UiDriver::FindControl(dialog, IDC_PANEL_TITLE)), CString(u"Copy of Two"));
            UiDriver::PressButton(dialog, IDCANCEL);
        });
        EXPECT_EQ(list.GetItemCount(), 4) << "Cancel in Add Panel changes nothing";
    });
}

TEST_F(PanelsPageTest, RemoveTakesEverySelectedRowAtOnce)
{
    SetThreePanels();
    RunSheet([this](HWND, CListCtrl& list) {
        // Rows with a gap between them test the index handling: once row 0 is gone, the old rows 2
        // and 3 stand at 1 and 2, so indexes noted beforehand would hit the wrong rows.
        SelectRows(list, {0, 2, 3});
        Press(IDC_REMOVE_PANEL);
        EXPECT_EQ(Rows(list), (Strings{"Two|Second|2002"}));
    });
    EXPECT_EQ(PanelTitles(), (Strings{"Two"}));
}

// OK with an empty list must empty m_Panels too, not leave the four panels it held.
TEST_F(PanelsPageTest, RemovingEveryRowLeavesNoPanels)
{
    SetThreePanels();
    RunSheet([this](HWND, CListCtrl& list) {
        SelectRows(list, {0, 1, 2, 3});
        Press(IDC_REMOVE_PANEL);
        EXPECT_EQ(list.GetItemCount(), 0);
    });
    EXPECT_EQ(m_page.m_Panels.GetSize(), 0);
}

TEST_F(PanelsPageTest, EditChangesTheShownFieldsAndKeepsTheOthers)
{
    SetPanels({Panel(u"One", u"First", u"2001"), FullPanel()});
    RunSheet([this](HWND, CListCtrl& list) {
        SelectRows(list, {1});
        PressForDialog(IDC_EDIT_PANEL, [](HWND dialog) {
            // The click puts the focus in the title and End moves the caret behind the text, so
            // typing appends and "Founded" becomes "Founded again".
            UiDriver::Click(UiDriver::FindControl(dialog, IDC_PANEL_TITLE));
            UiDriver::PressKey(VK_END);
            UiDriver::TypeText(u" again");
            UiDriver::PressButton(dialog, IDOK);
        });
        EXPECT_EQ(Rows(list), (Strings{"One|First|2001", "Founded again|In a garage|1998*^"}));
        UiDriver::DoubleClick(list, RowPoint(list, 0));  // a double click edits too
    });
    // Every field but the title is expected as FullPanel made it, which catches an edit that
    // rebuilds the panel from the dialog's fields alone.
    CProduct expected = FullPanel();
    expected.m_Title = u"Founded again";
    EXPECT_TRUE(SameFields(m_page.m_Panels[1], expected));
}

TEST_F(PanelsPageTest, DoubleClickOnARowEditsIt)
{
    SetThreePanels();
    RunSheet([this](HWND, CListCtrl& list) {
        bool opened = false;
        // PressForDialog opens the dialog with a button, so the script for a double click is
        // registered by hand.
        UiDriver::OnNextModal([&](CWnd* dialog) {
            opened = true;
            EXPECT_EQ(UiDriver::GetText(UiDriver::FindControl(*dialog, IDC_PANEL_TITLE)), CString(u"Three"));
            UiDriver::Click(UiDriver::FindControl(*dialog, IDC_PANEL_DATE));
            UiDriver::PressKey(VK_END);
            UiDriver::TypeText(u"!");
            UiDriver::PressButton(*dialog, IDOK);
        });
        UiDriver::DoubleClick(list, RowPoint(list, 2));
        EXPECT_TRUE(opened);
        EXPECT_EQ(list.GetItemText(2, 2), CString(u"2003!"));
    });
    EXPECT_EQ(m_page.m_Panels[2].m_Date, CString(u"2003!"));
}

TEST_F(PanelsPageTest, AddAndCloneAppendAnUnselectedRowWithANewPanelsDefaults)
{
    SetPanels({FullPanel()});
    RunSheet([this](HWND, CListCtrl& list) {
        PressForDialog(IDC_ADD_PANEL, [](HWND dialog) {
            // Nothing is clicked first, so the title must have the focus when the dialog opens,
            // and what is typed must end up as the whole title.
            UiDriver::TypeText(u"Added");
            UiDriver::PressButton(dialog, IDOK);
        });
        // Selected only after Add, so the marks on row 0 alone show that the clone is appended
        // without taking over selection or focus.
        SelectRows(list, {0});
        PressForDialog(IDC_CLONE_PANEL, [](HWND dialog) { UiDriver::PressButton(dialog, IDOK); });
        EXPECT_EQ(Rows(list), (Strings{"Founded|In a garage|1998*^", "Added|Description of the product|28/03/2018",
                                       "Copy of Founded|In a garage|1998"}));
    });
    ASSERT_EQ(m_page.m_Panels.GetSize(), 3);
    // Starts from a default CProduct and sets only the fields in which an added panel is expected
    // to differ.
    CProduct added;
    added.m_Title = u"Added";
    added.m_Description = u"Description of the product";
    added.m_Date = u"28/03/2018";
    added.m_Url = u"http://";
    EXPECT_TRUE(SameFields(m_page.m_Panels[1], added));
    // The comparison above takes the icon colour from a default CProduct and would follow a change
    // of that default; this pins the value itself.
    EXPECT_EQ(m_page.m_Panels[1].m_IconColor, RGB(0x26, 0x5A, 0x88));
    // The clone keeps the description, date, icon, button text, URL and icon colour of its source.
    // The remaining fields are reset below to what a new panel has.
    CProduct cloned = FullPanel();
    cloned.m_Title = u"Copy of Founded";
    const CProduct defaults;
    cloned.m_Color = defaults.m_Color;
    cloned.m_Spare1 = defaults.m_Spare1;
    cloned.m_Spare2 = defaults.m_Spare2;
    cloned.m_Features.RemoveAll();
    EXPECT_TRUE(SameFields(m_page.m_Panels[2], cloned)) << "colour, spare texts and features from the defaults";
}

// Cancel is tried at both levels: in Add Panel it adds no row, and in the sheet it drops the
// removal of rows 0 and 1, so all four panels remain.
TEST_F(PanelsPageTest, AddCancelledAndSheetCancelledChangeNothing)
{
    SetThreePanels();
    const INT_PTR result = RunSheet(
        [this](HWND, CListCtrl& list) {
            PressForDialog(IDC_ADD_PANEL, [](HWND dialog) { UiDriver::PressButton(dialog, IDCANCEL); });
            EXPECT_EQ(list.GetItemCount(), 4);
            SelectRows(list, {0, 1});
            Press(IDC_REMOVE_PANEL);
        },
        IDCANCEL);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(PanelTitles(), (Strings{"One", "Two", "Three", "Four"}));
}

TEST_F(PanelsPageTest, HelpOpensTheHelpFileOnce)
{
    RunSheet([](HWND sheet, CListCtrl&) { UiDriver::PressButton(sheet, IDHELP); });
    WCHAR module[MAX_PATH] = {};
    GetModuleFileNameW(GetModuleInstance(), module, MAX_PATH);
    // Returns as soon as one document has come, so this call alone could not show a second
    // opening; the pause and the repeated call below do that.
    const std::vector<std::string> opened = OpenedDocuments(1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], HelpFilePath(module).ToUtf8());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // time for a second opening to show
    EXPECT_EQ(OpenedDocuments(1).size(), 1u) << "the help file was opened more than once";
}

TEST_F(PanelsPageTest, ControlsStandWhereTheTemplatePutsThem)
{
    SetPanels({FullPanel(), Panel(u"Moved to the city", u"A studio of twelve", u"2010")});
    RunSheet([this](HWND sheet, CListCtrl& list) {
        constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;
        // The table follows the creation order of the controls, which is also their tab order.
        // Positions and sizes are in dialog units.
        ExpectControlsAsDesigned(
            m_page,
            {
                {IDC_PANEL_LIST, u"SysListView32", nullptr, 6, 6, 262, 250,
                 WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER},
                {IDC_ADD_PANEL, u"Button", u"&Add...", 273, 6, 50, 14, kButton},
                {IDC_EDIT_PANEL, u"Button", u"&Edit...", 273, 24, 50, 14, kButton},
                {IDC_CLONE_PANEL, u"Button", u"&Clone...", 273, 42, 50, 14, kButton},
                {IDC_REMOVE_PANEL, u"Button", u"&Remove", 273, 60, 50, 14, kButton},
                {IDC_MOVE_PANEL_UP, u"Button", u"Move &Up", 273, 223, 50, 14, kButton},
                {IDC_MOVE_PANEL_DOWN, u"Button", u"Move &Down", 273, 241, 50, 14, kButton},
            },
            u"MS Shell Dlg", 8);
        // The table can only require bits to be set, so a bit that must be absent needs a check of
        // its own.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(list, GWL_STYLE)) & LVS_SINGLESEL, 0u)
            << "several rows may be selected";
        SelectRows(list, {1});
        ExpectWindowMatchesGolden(sheet, "panels-page", EditorGoldenFolder());
    });
}

// Needs no sheet or window, hence no fixture. CreateObject hands over ownership, and the delete
// through CObject relies on its virtual destructor.
TEST(PanelsPage, IsMadeByItsRunTimeClass)
{
    CRuntimeClass* runtimeClass = RUNTIME_CLASS(CVendrelPage1);
    EXPECT_STREQ(runtimeClass->m_lpszClassName, "CVendrelPage1");
    CObject* page = runtimeClass->CreateObject();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsKindOf(RUNTIME_CLASS(CPropertyPage)));
    delete page;
}

}  // namespace
