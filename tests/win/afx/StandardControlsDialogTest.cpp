// The standard controls inside a dialog made from a template: initial combo items, owner drawing
// reflected to the class-library control, data exchange, and a picture of them all.
#include "GoldenPicture.h"
#include "SampleDialogs.h"

#include "win/afx/CComboBox.h"
#include "win/afx/CDataExchange.h"
#include "win/afx/CImageList.h"
#include "win/afx/CListBox.h"
#include "win/afx/CListCtrl.h"
#include "win/afx/CTreeCtrl.h"
#include "win/core/WinIcon.h"
#include "win/testing/UiDriver.h"

#include "gdi/CDC.h"

#include <gtest/gtest.h>

namespace {

// Runs a modal dialog built from an in-memory template and checks what its controls did while it
// was open. The template pointer goes in at construction, DoModal makes the window, and
// OnInitDialog first attaches the control members through DoDataExchange and then fills them.
// Because DoModal does not return until the dialog closes, each test registers a callback
// beforehand that works the open window and presses a button. The results are read afterwards from
// the dialog's members, which outlive its window.
enum ControlId {
    IDC_LINK = 148,
    IDC_SWATCHES = 285,
    IDC_FONTS = 5014,
    IDC_SIZES = 300,
    IDC_PANELS = 5013,
    IDC_PAGES = 1006,
    IDC_GRIP = 0xE801,
};

const LPCWSTR kLinkItems[] = {u"Web site", u"Internal web page"};
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// Positions and sizes are in dialog units, not pixels. The height of a combo box includes its
// dropped list, so 50, 80 and 60 leave room for rows beneath the field. Only the link box gets its
// strings here; the other lists are filled in OnInitDialog. The label comes directly before the
// link box so that its mnemonic, Alt+L, moves the focus there.
const DLGITEMDATA kControlItems[] = {
    {WC_STATIC, u"&Link to:", -1, 7, 9, 40, 8, WS_CHILD | WS_VISIBLE, 0, nullptr, 0},
    {WC_COMBOBOX, nullptr, IDC_LINK, 50, 7, 100, 50, kChild | CBS_DROPDOWNLIST | WS_VSCROLL, 0, kLinkItems, 2},
    {WC_COMBOBOX, nullptr, IDC_SWATCHES, 160, 7, 100, 80,
     kChild | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VSCROLL, 0, nullptr, 0},
    {WC_COMBOBOX, nullptr, IDC_FONTS, 270, 7, 80, 60, kChild | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 0, nullptr, 0},
    {WC_LISTBOX, nullptr, IDC_SIZES, 270, 26, 80, 60, kChild | LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 0,
     nullptr, 0},
    {WC_LISTVIEW, nullptr, IDC_PANELS, 7, 26, 253, 60,
     kChild | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER, 0, nullptr, 0},
    {WC_TREEVIEW, nullptr, IDC_PAGES, 7, 92, 253, 70,
     kChild | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER, 0, nullptr, 0},
    {WC_BUTTON, u"OK", IDOK, 246, 168, 50, 14, kChild | BS_DEFPUSHBUTTON, 0, nullptr, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 300, 168, 50, 14, kChild, 0, nullptr, 0},
};

// DS_SETFONT makes the font named below set the scale of the dialog units, so changing it resizes
// the whole dialog and alters the golden picture. The item count is computed from the array, so an
// added row is picked up without another edit.
const DLGTEMPLATEDATA kControlsTemplate = {DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                           0,
                                           0,
                                           0,
                                           357,
                                           188,
                                           u"Controls",
                                           8,
                                           u"MS Sans Serif",
                                           kControlItems,
                                           static_cast<int>(sizeof(kControlItems) / sizeof(kControlItems[0]))};

// An owner-drawn combo box of colour swatches, as the module's own combo boxes are made.
class CSwatchCombo : public CComboBox {
public:
    // Counts calls of MeasureItem. The test expects at least three, one for each swatch.
    int measured = 0;
    int drawnField = 0;  // drawings of the empty selection field, index -1

    // CBS_OWNERDRAWVARIABLE asks for a height per item rather than one for the whole list. A
    // height of 20 pixels makes the swatch in DrawItem square: 20 less 3 above and 3 below is 14,
    // the same as its width from 2 to 16.
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        ++measured;
        mis->itemHeight = 20;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        CDC* dc = CDC::FromHandle(dis->hDC);
        bool selected = (dis->itemState & ODS_SELECTED) != 0;
        dc->FillSolidRect(&dis->rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        // itemID is unsigned, so the index -1 arrives as 0xFFFFFFFF and shows as negative only
        // after the cast. The early return matters because an empty field has no text or item data
        // for the lines below to read.
        if (static_cast<int>(dis->itemID) < 0) {
            ++drawnField;
            dc->DrawFocusRect(&dis->rcItem);
            return;
        }
        RECT swatch{dis->rcItem.left + 2, dis->rcItem.top + 3, dis->rcItem.left + 16, dis->rcItem.bottom - 3};
        // The item data is the colour itself, stored by FillSwatches, so no separate table has to
        // be kept in step with the list.
        dc->FillSolidRect(&swatch, static_cast<COLORREF>(dis->itemData));
        CString text;
        GetLBText(static_cast<int>(dis->itemID), text);
        RECT label = dis->rcItem;
        // The swatch ends at 16, so the text starts 4 pixels to the right of it.
        label.left += 20;
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        dc->DrawText(text, &label, DT_SINGLELINE | DT_VCENTER);
    }
};

// A 16 by 16 icon: a square of one colour with a grey outline.
HICON SquareIcon(COLORREF color)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 16, 16);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The right and bottom edges of a RECT are exclusive: the outline covers pixels 1 to 14 and
    // the inner square 2 to 13, which leaves a grey ring one pixel wide and an untouched border
    // around it.
    RECT outline{1, 1, 15, 15};
    RECT inner{2, 2, 14, 14};
    dc.FillSolidRect(&outline, RGB(96, 96, 96));
    dc.FillSolidRect(&inner, color);
    // The bitmap has to leave the device context before it is made into an icon and deleted, since
    // a selected bitmap cannot be deleted. The icon has its own copy of the picture, so the bitmap
    // can go at once; the icon belongs to the caller, who must destroy it.
    SelectObject(dc, old);
    ICONINFO info{TRUE, 0, 0, nullptr, bitmap};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(bitmap);
    return icon;
}

class CControlsDlg : public CDialog {
public:
    // Only the pointer to the template is handed over here. The template is a namespace constant,
    // so it is still there when DoModal reads it.
    CControlsDlg() { InitModalIndirect(&kControlsTemplate); }

    // Starting at 1 opens the dialog on the second link item. The first test moves up to 0, so a
    // value that was never written back would be noticed.
    int m_LinkType = 1;
    CSwatchCombo m_Swatches;
    CComboBox m_Fonts;
    CListBox m_Sizes;
    CListCtrl m_Panels;
    CTreeCtrl m_Pages;
    CImageList m_Images;

protected:
    // Runs in both directions: once from CDialog::OnInitDialog to load the controls, and again on
    // OK to save. The first run attaches the members to their windows; later runs find them
    // attached already. Cancel skips the saving run, so m_LinkType then keeps its value.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_SWATCHES, m_Swatches);
        DDX_Control(pDX, IDC_FONTS, m_Fonts);
        DDX_Control(pDX, IDC_SIZES, m_Sizes);
        DDX_Control(pDX, IDC_PANELS, m_Panels);
        DDX_Control(pDX, IDC_PAGES, m_Pages);
        DDX_CBIndex(pDX, IDC_LINK, m_LinkType);
    }

    BOOL OnInitDialog() override
    {
        // Must come first: it runs DoDataExchange, and until then the members have no window to
        // fill. It also puts CSwatchCombo in place before any swatch is added, so the measuring
        // requests reach its MeasureItem.
        CDialog::OnInitDialog();
        FillSwatches();
        for (const char16_t* font : {u"Verdana", u"Arial", u"Tahoma"}) {
            m_Fonts.AddString(font);
            m_Sizes.AddString(font);
        }
        // Both lists sort, so these indexes refer to Arial, Tahoma, Verdana and not to the order
        // of insertion: 0 picks Arial in the combo box and 1 picks Tahoma in the list box.
        m_Fonts.SetCurSel(0);
        m_Sizes.SetCurSel(1);
        FillPanels();
        FillPages();
        CreateGrip();
        return TRUE;
    }

private:
    void FillSwatches()
    {
        const std::pair<const char16_t*, COLORREF> swatches[] = {
            {u"Navy", RGB(0, 0, 128)}, {u"Firebrick", RGB(178, 34, 34)}, {u"Gold", RGB(255, 215, 0)}};
        for (const auto& [name, color] : swatches) {
            // AddString returns the index the item received, which is used at once to attach the
            // colour to that same item.
            m_Swatches.SetItemData(m_Swatches.AddString(name), color);
        }
    }
    void FillPanels()
    {
        m_Panels.InsertColumn(0, u"Title");
        m_Panels.InsertColumn(1, u"Description");
        m_Panels.InsertColumn(2, u"Sub title");
        m_Panels.SetExtendedStyle(m_Panels.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        const char16_t* rows[][3] = {{u"Founded", u"A garage and an idea", u"28/03/2018"},
                                     {u"First client", u"A bakery around the corner", u"02/05/2018"},
                                     {u"Twelve people", u"A studio of our own", u"14/01/2020"}};
        for (int i = 0; i < 3; ++i) {
            m_Panels.InsertItem(i, rows[i][0]);
            m_Panels.SetItemText(i, 1, rows[i][1]);
            m_Panels.SetItemText(i, 2, rows[i][2]);
        }
        // Widths are set after the rows exist because they depend on the texts. Going from left to
        // right matters too: the last column takes the width that the first two leave over.
        for (int c = 0; c < 3; ++c) {
            m_Panels.SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
        }
        m_Panels.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    void FillPages()
    {
        m_Images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
        // The order here fixes the image indexes used below: green is 0 for the root, white is 1
        // for the pages and yellow is 2 for the folder. The list keeps its own copy of each
        // picture, so every icon is destroyed right after it is added.
        for (COLORREF color : {RGB(0, 128, 0), RGB(255, 255, 255), RGB(230, 190, 60)}) {
            HICON icon = SquareIcon(color);
            m_Images.Add(icon);
            DestroyIcon(icon);
        }
        // The tree refers to the image list without owning it, which is why m_Images is a member
        // and not a local of this method.
        m_Pages.SetImageList(&m_Images, TVSIL_NORMAL);
        HTREEITEM root = m_Pages.InsertItem(u"Web Site", 0, 0);
        HTREEITEM folder = m_Pages.InsertItem(u"Company", 2, 2, root);
        m_Pages.InsertItem(u"about", 1, 1, folder);
        HTREEITEM team = m_Pages.InsertItem(u"team", 1, 1, folder);
        m_Pages.InsertItem(u"contact", 1, 1, root);
        // An item can be expanded only once it has children, so this follows the insertions. The
        // folder is not expanded explicitly; selecting "team" opens it, because the tree reveals
        // the item it selects.
        m_Pages.Expand(root, TVE_EXPAND);
        m_Pages.SelectItem(team);
    }
    void CreateGrip()
    {
        // The grip is given the whole client area, and SBS_SIZEBOXBOTTOMRIGHTALIGN places a box of
        // the standard size in the lower right corner of that rectangle.
        RECT client{};
        GetClientRect(&client);
        ::CreateWindowExW(0, WC_SCROLLBAR, u"", WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN, 0,
                          0, client.right, client.bottom, m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_GRIP)), nullptr, nullptr);
    }
};

using StandardControlsDialogTest = WindowTest;

}  // namespace

TEST_F(StandardControlsDialogTest, TemplateItemsOwnerDrawingAndDataExchangeReachTheControls)
{
    CControlsDlg dlg;
    int linkCount = 0;
    UiDriver::OnNextModal([&](CWnd* wnd) {
        HWND link = UiDriver::FindControl(*wnd, IDC_LINK);
        linkCount = static_cast<int>(::SendMessageW(link, CB_GETCOUNT, 0, 0));
        UiDriver::Click(link);
        // The selection goes from 1 to 0. Return then closes the dropped list with that choice,
        // and the OK button ends the dialog and triggers the saving exchange.
        UiDriver::PressKey(VK_UP);
        UiDriver::PressKey(VK_RETURN);
        UiDriver::PressButton(*wnd, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(linkCount, 2) << "the template's initial items";
    EXPECT_EQ(dlg.m_LinkType, 0) << "the choice made in the dropped list came back";
    EXPECT_GE(dlg.m_Swatches.measured, 3) << "every item of the variable list was measured by the control";
    EXPECT_GE(dlg.m_Swatches.drawnField, 1) << "nothing selected: the field is drawn with index -1";
}

TEST_F(StandardControlsDialogTest, ThePictureOfEveryControl)
{
    CControlsDlg dlg;
    // Selecting item 1, Firebrick, makes the swatch field show a colour and its text instead of
    // the empty field that the other test covers.
    UiDriver::OnNextModal([](CWnd* wnd) {
        ::SendMessageW(UiDriver::FindControl(*wnd, IDC_SWATCHES), CB_SETCURSEL, 1, 0);
        ExpectWindowMatchesGolden(*wnd, "standard-controls");
        UiDriver::PressButton(*wnd, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}
