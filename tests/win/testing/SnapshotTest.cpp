// Pictures of a sample dialog and a sample sheet compared with the golden PNG files in support/golden/.
#include "GoldenPicture.h"
#include "SampleDialogs.h"
#include "win/afx/CPropertySheet.h"
#include "win/comctl/TabControl.h"
#include "win/testing/UiDriver.h"

namespace {

using SnapshotTest = WindowTest;

// Positions and sizes are dialog units. The group box ends at y 44 (4 + 40), so the check box at y
// 50 sits below its frame. The texts with id -1 are not looked up by the tests.
const DLGITEMDATA kStylePageItems[] = {
    {WC_BUTTON, u"Ruler", -1, 7, 4, 166, 40, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, nullptr, 0},
    {WC_STATIC, u"Width:", -1, 14, 18, 40, 8, WS_CHILD | WS_VISIBLE, 0, nullptr, 0},
    {WC_EDIT, u"4", 1002, 60, 16, 40, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, nullptr, 0},
    {WC_BUTTON, u"Show shadow", 1003, 14, 50, 80, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, nullptr,
     0},
};
// The closing 4 is the number of items and is written by hand: a row added to the array has to
// raise it too.
const DLGTEMPLATEDATA kStylePage = {
    DS_SETFONT | WS_CHILD | WS_CAPTION, 0, 0, 0, 180, 70, u"Style", 8, u"Arial", kStylePageItems, 4};

class CStylePage : public CPropertyPage {
public:
    // The page is handed a pointer to the template, which lives at namespace scope and so outlasts
    // the page.
    CStylePage() { ConstructIndirect(&kStylePage, nullptr); }
};

constexpr DWORD kPageButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// The buttons stand 18 units apart (7, 25, 43) and are 14 high, which leaves gaps of 4. Remove is
// disabled so that the picture covers a greyed button as well.
const DLGITEMDATA kPanelsPageItems[] = {
    {WC_EDIT, u"First panel\r\nSecond panel", 1013, 7, 7, 110, 56,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0, nullptr, 0},
    {WC_BUTTON, u"&Add...", 1239, 123, 7, 50, 14, kPageButton, 0, nullptr, 0},
    {WC_BUTTON, u"&Edit...", 124, 123, 25, 50, 14, kPageButton, 0, nullptr, 0},
    {WC_BUTTON, u"&Remove", 1347, 123, 43, 50, 14, kPageButton | WS_DISABLED, 0, nullptr, 0},
};
const DLGTEMPLATEDATA kPanelsPage = {
    DS_SETFONT | WS_CHILD | WS_CAPTION, 0, 0, 0, 180, 70, u"Panels", 8, u"Arial", kPanelsPageItems, 4};

class CPanelsPage : public CPropertyPage {
public:
    CPanelsPage() { ConstructIndirect(&kPanelsPage, nullptr); }
};

}  // namespace

TEST_F(SnapshotTest, SampleDialog)
{
    CSamplePanelDlg dlg;
    dlg.m_Title = u"Our history";
    dlg.m_Description = u"Founded in a garage, grown into a studio of twelve.";
    dlg.m_PageName = u"about";
    // Set up before DoModal, which does not return until the dialog ends. The script therefore has
    // to end it, here with Cancel, after the picture is taken.
    UiDriver::OnNextModal([](CWnd* wnd) {
        ExpectWindowMatchesGolden(*wnd, "sample-dialog");
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(SnapshotTest, SampleSheet)
{
    CPropertySheet sheet(u"Vendrel");
    // Or-ed in, so that flags the constructor may have set are kept.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
    CPanelsPage panels;
    CStylePage style;
    panels.m_psp.dwFlags |= PSP_HASHELP;
    // The order of adding is the order of the tabs: Panels becomes tab 0 and Style tab 1, the
    // index asked for below.
    sheet.AddPage(&panels);
    sheet.AddPage(&style);
    UiDriver::OnNextModal([](CWnd* wnd) {
        ExpectWindowMatchesGolden(*wnd, "sample-sheet");
        HWND tabs = ::GetDlgItem(*wnd, AFX_IDC_TAB_CONTROL);
        // The tab's own rectangle is asked for, so the click finds the label whatever its width.
        RECT second{};
        ::SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
        // Middle of the tab, in the tab control's client coordinates: a tab from 50 to 90 is
        // clicked at 70.
        UiDriver::Click(tabs, POINT{(second.left + second.right) / 2, (second.top + second.bottom) / 2});
        ExpectWindowMatchesGolden(*wnd, "sample-sheet-style");
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}
