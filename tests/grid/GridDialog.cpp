/*
 * Builds the dialog, the recording grid and the property stores shared by the grid tests, and
 * turns a row's name into a mouse click. Creating the dialog leads to OnInitDialog, whose base
 * call runs the data exchange that ties m_grid to the template's control; after that the store
 * goes in and the bar that lists it is hidden. The dialog keeps a plain pointer to the store, so
 * the caller owns the store and keeps it for as long as the grid shows it. Stores are built by
 * filling initial cells first and copying them to current cells at the end.
 */
#include "GridDialog.h"

#include "base/CRect.h"
#include "grid/CExtGridCellBool.h"
#include "grid/CExtGridCellColor.h"
#include "grid/CExtGridCellComboBox.h"
#include "grid/CExtGridCellFile.h"
#include "grid/CExtGridCellUpDown.h"
#include "grid/CExtPropertyCategory.h"
#include "grid/CExtPropertyGridComboBoxBar.h"
#include "grid/CExtPropertyValue.h"
#include "win/afx/CDataExchange.h"
#include "win/testing/UiDriver.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The grid is created by window class name, so that class must be registered before the dialog is
// made; constructing the dialog's m_grid member does that.
const std::array<DLGITEMDATA, 3> kItems{{
    {CExtPropertyGridCtrl::kWindowClassName, u"Properties", IDC_GRID, 5, 5, 190, 150, WS_VISIBLE | WS_TABSTOP, 0,
     nullptr, 0},
    {u"Button", u"OK", IDOK, 90, 160, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, nullptr, 0},
    {u"Button", u"Cancel", IDCANCEL, 145, 160, 50, 14, WS_VISIBLE | WS_TABSTOP, 0, nullptr, 0},
}};

// WS_VISIBLE is absent, so a modeless dialog stays hidden until ShowWindow. Sizes are in dialog
// units, which follow the font given here: another font shifts pixel positions.
const DLGTEMPLATEDATA kGridTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                    0,
                                    0,
                                    0,
                                    200,
                                    180,
                                    u"Grid",
                                    8,
                                    u"Arial",
                                    kItems.data(),
                                    static_cast<int>(kItems.size())};

template <class TCell>
TCell* AddValue(CExtPropertyItem& category, LPCWSTR name, LPCWSTR description)
{
    auto* pValue = new CExtPropertyValue(name);
    const TCell probe;  // names its run-time class
    // The cast holds because the cell is created from TCell's own run-time class. The result is
    // the initial cell; what callers set on it reaches the current cell through FinishValues.
    auto* pCell = static_cast<TCell*>(pValue->CreateInitialCell(probe.GetRuntimeClass()));
    pValue->SetDescription(description);
    category.InsertChild(pValue);
    return pCell;
}

void FinishValues(CExtPropertyItem& item)
{
    for (int i = 0; i < item.GetChildCount(); ++i) {
        // Categories fail this cast and are skipped, yet the recursion below still enters them to
        // reach their values.
        if (auto* pValue = dynamic_cast<CExtPropertyValue*>(item.GetChildAt(i))) {
            pValue->CopyInitialToCurrent();
        }
        FinishValues(*item.GetChildAt(i));
    }
}

void ClickAt(CExtPropertyGridWnd& view, LPCWSTR category, LPCWSTR name, bool value, int offset)
{
    const int row = view.FindRow(category, name);
    ASSERT_GE(row, 0) << CString(name).ToUtf8();
    CRect rect;
    // A row scrolled out of view has no rectangle, so it is made the top row and measured again
    // below.
    if (!view.GetRowRect(row, &rect)) {
        view.SetTopRow(row);
    }
    ASSERT_TRUE(value ? view.GetValueRect(row, &rect) : view.GetRowRect(row, &rect));
    // A name click lands 30 pixels in, clear of the fold box near the left edge.
    const int x = value ? rect.left + offset : rect.left + 30;
    UiDriver::Click(view.m_hWnd, POINT{x, rect.CenterPoint().y});
}

}  // namespace

BOOL RecordingGrid::PreTranslateMessage(MSG* pMsg)
{
    // IsDialogMessage dispatches the key to the focused window itself, so TRUE must follow or the
    // key would be handled twice.
    if (m_bDeleteToEditors && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && IsDialogMessage(pMsg)) {
        return TRUE;
    }
    return CExtPropertyGridCtrl::PreTranslateMessage(pMsg);
}

void RecordingGrid::OnValueNotify(CExtPropertyGridWnd*, CExtPropertyItem* pItem)
{
    m_notified.push_back(pItem);
}

void RecordingGrid::OnValueChanged(CExtPropertyGridWnd* pView, CExtPropertyItem* pItem)
{
    CExtPropertyGridCtrl::OnValueChanged(pView, pItem);
    m_resets.push_back(pItem);
}

GridDialog::GridDialog(CExtPropertyStore* pStore) : m_pStore(pStore)
{
    InitModalIndirect(&kGridTemplate);
}

BOOL GridDialog::CreateModeless(HWND owner)
{
    if (!CreateIndirect(&kGridTemplate, CWnd::FromHandle(owner))) {
        return FALSE;
    }
    ShowWindow(SW_SHOW);
    UiDriver::Pump();
    return TRUE;
}

void GridDialog::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_GRID, m_grid);
}

BOOL GridDialog::OnInitDialog()
{
    // Must come first: m_grid has no window until the base class has run DoDataExchange.
    CDialog::OnInitDialog();
    CExtPropertyGridWnd* pView = m_grid.GetFirstVisibleView();
    pView->SetSortedCategories(false);
    pView->SetSortedValues(true);
    for (CWnd* pChild = m_grid.GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        if (pChild->IsKindOf(RUNTIME_CLASS(CExtPropertyGridComboBoxBar))) {
            static_cast<CExtPropertyGridComboBoxBar*>(pChild)->InsertStore(m_pStore, -1);
            pChild->SendMessage(CB_SETCURSEL, 0);
            pChild->ShowWindow(SW_HIDE);
            break;
        }
    }
    // Hiding the bar does not move the view; the new layout gives the view the bar's space.
    m_grid.RecalcLayout();
    return TRUE;
}

std::unique_ptr<CExtPropertyStore> MakeSampleStore()
{
    auto store = std::make_unique<CExtPropertyStore>(u"Page");
    auto* general = new CExtPropertyCategory(u"General");
    auto* shadow = new CExtPropertyCategory(u"Shadow");
    store->InsertChild(general);
    store->InsertChild(shadow);

    AddValue<CExtGridCellBool>(*general, u"Bold", u"Specifies whether to use Bold style");
    auto* color = AddValue<CExtGridCellColor>(*general, u"Ruler Color", u"Specifies the ruler color");
    color->SetColor(RGB(255, 0, 0));
    color->SetTextMode(CExtGridCellColor::TextModeRGB);
    AddValue<CExtGridCellUpDown>(*general, u"Ruler Width", u"Specifies the width of the vertical ruler.")->SetValue(3);
    auto* align = AddValue<CExtGridCellComboBox>(*general, u"Text Alignment", u"Specifies the alignment of the text.");
    for (const WCHAR* option : {u"left", u"center", u"right"}) {
        align->AddString(option);
    }
    align->SetCurSel(1);
    align->EnableFirstLetterSelection();
    auto* link = AddValue<CExtGridCellComboBox>(*general, u"Link Target", u"Specifies target window for links.");
    link->AddString(u"_blank");
    link->AddString(u"_self");
    link->SetCurSel(1);
    AddValue<CExtGridCellFile>(*general, u"Picture", u"A picture file.")->SetText(u"a.png");
    AddValue<CExtGridCellUpDown>(*shadow, u"Blur", u"Specifies shadow blur.")->SetValue(5);
    FinishValues(*store);
    return store;
}

std::unique_ptr<CExtPropertyStore> MakeLongStore()
{
    auto store = std::make_unique<CExtPropertyStore>(u"Long");
    auto* many = new CExtPropertyCategory(u"Many");
    store->InsertChild(many);
    // The padded number keeps name order equal to number order: unpadded, "Value 10" would sort
    // before "Value 2".
    for (int i = 1; i <= 55; ++i) {
        CString name;
        name.Format(u"Value %02d", i);
        AddValue<CExtGridCellUpDown>(*many, name, u"")->SetValue(i);
    }
    FinishValues(*store);
    return store;
}

void ClickValue(CExtPropertyGridWnd& view, LPCWSTR category, LPCWSTR name, int offset)
{
    ClickAt(view, category, name, true, offset);
}

void ClickName(CExtPropertyGridWnd& view, LPCWSTR category, LPCWSTR name)
{
    ClickAt(view, category, name, false, 0);
}
