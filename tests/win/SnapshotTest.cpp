// Pictures of a sample dialog and a sample sheet compared with golden PNG files kept beside this
// file. A mismatch writes NAME-FAILED.png next to the golden; a missing golden is written and
// reported, so that it can be looked at and kept.
#include "SampleDialogs.h"
#include "gdi/AfxGdi.h"
#include "win/CPropertySheet.h"
#include "win/UiDriver.h"
#include "win/WindowSnapshot.h"

#include <filesystem>

namespace {

using SnapshotTest = WindowTest;

// Built from the source file's path, so the pictures are kept with the sources and not with the
// binary: "sample-sheet" becomes golden/sample-sheet.png.
std::filesystem::path GoldenPath(const std::string& name)
{
    return std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".png");
}

CString PathText(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

// The number of pixels that differ, or -1 when the sizes differ.
int CountDifferences(HBITMAP a, HBITMAP b)
{
    BITMAP ba{};
    BITMAP bb{};
    GetObjectW(a, sizeof(ba), &ba);
    GetObjectW(b, sizeof(bb), &bb);
    // The loops below use the size of the first bitmap for both, so unequal sizes have to leave
    // here. The result -1 can't be taken for a match, which is 0.
    if (ba.bmWidth != bb.bmWidth || ba.bmHeight != bb.bmHeight) {
        return -1;
    }
    // A bitmap can be selected into one device context at a time, so each gets its own, and the
    // caller must not have either selected elsewhere.
    HDC da = CreateCompatibleDC(nullptr);
    HDC db = CreateCompatibleDC(nullptr);
    HGDIOBJ oa = SelectObject(da, a);
    HGDIOBJ ob = SelectObject(db, b);
    int differences = 0;
    for (int y = 0; y < ba.bmHeight; ++y) {
        for (int x = 0; x < ba.bmWidth; ++x) {
            // Whole colours are compared with no tolerance: a channel that is off by one counts as
            // a differing pixel.
            differences += GetPixel(da, x, y) != GetPixel(db, x, y) ? 1 : 0;
        }
    }
    // Putting the old bitmaps back frees both arguments from the contexts, so the caller can
    // delete them.
    SelectObject(da, oa);
    SelectObject(db, ob);
    DeleteDC(da);
    DeleteDC(db);
    return differences;
}

// Both bitmaps belong to this function and are deleted on either way out. A failure is recorded
// without ending the calling script, which must still close its dialog.
void ExpectMatchesGolden(HWND hwnd, const std::string& name)
{
    HBITMAP picture = AfxSnapshotWindow(hwnd);
    ASSERT_NE(picture, nullptr);
    std::filesystem::path golden = GoldenPath(name);
    HBITMAP expected = AfxLoadBitmapPng(PathText(golden));
    // The first run for a new name fails even though it writes the picture. The next run compares
    // against that file.
    if (expected == nullptr) {
        AfxSaveBitmapPng(picture, PathText(golden));
        DeleteObject(picture);
        ADD_FAILURE() << "no golden picture yet; wrote " << golden << " to be looked at";
        return;
    }
    int differences = CountDifferences(picture, expected);
    if (differences != 0) {
        // The new picture gets a name of its own, so the golden stays as it was.
        std::filesystem::path failed = golden.parent_path() / (name + "-FAILED.png");
        AfxSaveBitmapPng(picture, PathText(failed));
        ADD_FAILURE() << name << ": " << differences << " pixels differ (-1: size); new picture in " << failed;
    }
    DeleteObject(expected);
    DeleteObject(picture);
}

// Positions are in dialog units. The group box runs from 7 to 173 on a page 180 wide, which leaves
// 7 on both sides.
const DLGITEMDATA kStylePageItems[] = {
    {WC_BUTTON, u"Ruler", -1, 7, 4, 166, 40, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, nullptr, 0},
    {WC_STATIC, u"Width:", -1, 14, 18, 40, 8, WS_CHILD | WS_VISIBLE, 0, nullptr, 0},
    {WC_EDIT, u"4", 1002, 60, 16, 40, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, nullptr, 0},
    {WC_BUTTON, u"Show shadow", 1003, 14, 50, 80, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, nullptr,
     0},
};
// The last number is the count of items and must change with the array. The caption becomes the
// label of the page's tab.
const DLGTEMPLATEDATA kStylePage = {DS_SETFONT | WS_CHILD | WS_CAPTION, 0, 0, 0, 180, 70, u"Style", 8,
                                    u"MS Sans Serif", kStylePageItems, 4};

class CStylePage : public CPropertyPage {
public:
    CStylePage() { ConstructIndirect(&kStylePage, nullptr); }
};

constexpr DWORD kPageButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// The buttons stand 18 units apart (7, 25, 43) and are 14 high, leaving gaps of 4. The last one
// starts disabled, so the picture covers a greyed button too.
const DLGITEMDATA kPanelsPageItems[] = {
    {WC_EDIT, u"First panel\r\nSecond panel", 1013, 7, 7, 110, 56,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0, nullptr, 0},
    {WC_BUTTON, u"&Add...", 1239, 123, 7, 50, 14, kPageButton, 0, nullptr, 0},
    {WC_BUTTON, u"&Edit...", 124, 123, 25, 50, 14, kPageButton, 0, nullptr, 0},
    {WC_BUTTON, u"&Remove", 1347, 123, 43, 50, 14, kPageButton | WS_DISABLED, 0, nullptr, 0},
};
const DLGTEMPLATEDATA kPanelsPage = {DS_SETFONT | WS_CHILD | WS_CAPTION, 0, 0, 0, 180, 70, u"Panels", 8,
                                     u"MS Sans Serif", kPanelsPageItems, 4};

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
    UiDriver::OnNextModal([](CWnd* wnd) {
        ExpectMatchesGolden(*wnd, "sample-dialog");
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    dlg.DoModal();
}

TEST_F(SnapshotTest, SampleSheet)
{
    CPropertySheet sheet(u"Vendrel");
    // These flags leave out the Apply button and add a Help button. Help also depends on the page:
    // the first page asks for it below and the second doesn't, so the two pictures show it in
    // different states.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
    CPanelsPage panels;
    CStylePage style;
    panels.m_psp.dwFlags |= PSP_HASHELP;
    // The sheet is given the addresses of the pages, so they have to live until DoModal returns.
    sheet.AddPage(&panels);
    sheet.AddPage(&style);
    UiDriver::OnNextModal([](CWnd* wnd) {
        ExpectMatchesGolden(*wnd, "sample-sheet");
        HWND tabs = ::GetDlgItem(*wnd, AFX_IDC_TAB_CONTROL);
        // Filled by the tab control through the message below. Index 1 is the second tab, since
        // tabs count from zero.
        RECT second{};
        ::SendMessageW(tabs, 0x1300 + 10, 1, reinterpret_cast<LPARAM>(&second));
        // Clicking the middle of the tab changes the page the way a user would, before the second
        // picture is taken.
        UiDriver::Click(tabs, POINT{(second.left + second.right) / 2, (second.top + second.bottom) / 2});
        ExpectMatchesGolden(*wnd, "sample-sheet-style");
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    sheet.DoModal();
}
