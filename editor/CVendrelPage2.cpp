/*
 * Runs a property sheet page whose grid edits a working copy of style settings held in the page's
 * own members. OnInitDialog puts the store from BuildPropertyStore into the grid; an edited item
 * then reaches OnPropertyChanged, which picks the member to set from the item's name and, where a
 * name occurs in several categories, from its parent category too. Tables of names and member
 * pointers cover the plain settings, and TakeStyleValue covers the text styles. The names are the
 * link between items and members, so an item renamed in the store must be renamed here as well.
 */
#include "editor/CVendrelPage2.h"

#include "element/Utilities.h"
#include "resources/ResourceIds.h"

#include "grid/CExtGridCellBool.h"
#include "grid/CExtGridCellColor.h"
#include "grid/CExtGridCellComboBox.h"
#include "grid/CExtGridCellUpDown.h"
#include "grid/CExtPropertyGridComboBoxBar.h"
#include "grid/CExtPropertyGridWnd.h"
#include "grid/CExtPropertyStore.h"
#include "grid/CExtPropertyValue.h"
#include "win/afx/CDataExchange.h"
#include "win/comctl/PropSheet.h"

#include "base/WinText.h"

IMPLEMENT_DYNCREATE(CVendrelPage2, CPropertyPage)

BEGIN_MESSAGE_MAP(CVendrelPage2, CPropertyPage)
ON_COMMAND(IDHELP, &CVendrelPage2::OnHelp)
// The sheet's Help button reaches a page without a PSN_HELP handler as this command.
ON_COMMAND(ID_HELP, &CVendrelPage2::OnHelp)
END_MESSAGE_MAP()

namespace {

// Gives null for a null item and for an item that is not a value, so the readers below can cast
// the result without a check of their own.
CExtGridCell* CurrentCell(CExtPropertyItem* pItem)
{
    auto* pValue = dynamic_cast<CExtPropertyValue*>(pItem);
    return pValue != nullptr ? pValue->GetCurrentCell() : nullptr;
}

// The 32-bit integer of an up-down (range) cell.
int IntegerOf(CExtPropertyItem* pItem)
{
    auto* pCell = dynamic_cast<CExtGridCellUpDown*>(CurrentCell(pItem));
    return pCell != nullptr ? static_cast<int>(pCell->GetValue()) : 0;
}

// A missing cell or one of another kind gives 0, which is black.
COLORREF ColorOf(CExtPropertyItem* pItem)
{
    auto* pCell = dynamic_cast<CExtGridCellColor*>(CurrentCell(pItem));
    return pCell != nullptr ? pCell->GetColor() : 0;
}

// Reduces the check state to exactly 1 or 0; without a tick box cell the answer is 0.
BOOL TickOf(CExtPropertyItem* pItem)
{
    auto* pCell = dynamic_cast<CExtGridCellBool*>(CurrentCell(pItem));
    return pCell != nullptr && pCell->GetCheck() ? 1 : 0;
}

// Null means that the item has no list cell; callers test for it and leave the setting as it was.
CExtGridCellComboBox* ListOf(CExtPropertyItem* pItem)
{
    return dynamic_cast<CExtGridCellComboBox*>(CurrentCell(pItem));
}

CString TextOf(CExtPropertyItem* pItem)
{
    CExtGridCell* pCell = CurrentCell(pItem);
    return pCell != nullptr ? pCell->GetText() : CString();
}

// Pairs a name with the page member it sets. The member pointer is applied with this->*, so one
// loop can serve a whole table.
struct IntegerItem {
    const WCHAR* name;
    int CVendrelPage2::*member;
};

struct ColorItem {
    const WCHAR* name;
    COLORREF CVendrelPage2::*member;
};

// Integer items found by name alone; "Margin" goes by its category.
constexpr IntegerItem kIntegerItems[] = {
    {u"Border Radius", &CVendrelPage2::m_ButtonBorderRadius},
    {u"Ruler Width", &CVendrelPage2::m_RulerWidth},
    {u"Badge Border Width", &CVendrelPage2::m_BadgeBorderWidth},
    {u"Badge Size", &CVendrelPage2::m_BadgeSize},
    {u"Icon Size", &CVendrelPage2::m_IconSize},
    {u"Panel Border Radius", &CVendrelPage2::m_PanelBorderRadius},
    {u"Breakpoint", &CVendrelPage2::m_Breakpoint},
    {u"Blur", &CVendrelPage2::m_ShadowBlur},
    {u"Alpha", &CVendrelPage2::m_ShadowAlpha},
    {u"Offset X", &CVendrelPage2::m_ShadowOffsetX},
    {u"Offset Y", &CVendrelPage2::m_ShadowOffsetY},
    {u"Padding", &CVendrelPage2::m_PanelPadding},
    {u"Padding (horizontal)", &CVendrelPage2::m_ButtonPaddingH},
    {u"Padding (vertical)", &CVendrelPage2::m_ButtonPaddingV},
};

// Matched by name alone, so each name here must occur only once in the store. "Text Color" occurs
// in four categories and is therefore left to TakeStyleValue.
constexpr ColorItem kColorItems[] = {
    {u"Badge Color", &CVendrelPage2::m_BadgeColor},
    {u"Badge Background Color", &CVendrelPage2::m_BadgeBackground},
    {u"Badge Border Color", &CVendrelPage2::m_BadgeBorderColor},
    {u"Ruler Color", &CVendrelPage2::m_RulerColor},
    {u"Panel Background Color", &CVendrelPage2::m_PanelBackground},
    {u"Panel Border Color", &CVendrelPage2::m_PanelBorderColor},
    {u"Color", &CVendrelPage2::m_ShadowColor},
};

// Here the name is that of the category. "General" has no entry because its margin is the fallback
// in OnPropertyChanged.
constexpr IntegerItem kMarginItems[] = {
    {u"Description", &CVendrelPage2::m_DescriptionMargin},
    {u"Title", &CVendrelPage2::m_TitleMargin},
    {u"Date", &CVendrelPage2::m_DateMargin},
    {u"Button", &CVendrelPage2::m_ButtonMargin},
};

}  // namespace

CVendrelPage2::CVendrelPage2() : CPropertyPage(IDD_STYLE) {}

CVendrelPage2::~CVendrelPage2()
{
    // The pointer is still null when BuildPropertyStore never ran.
    if (m_PropertyStore != nullptr) {
        m_PropertyStore->Delete();
        m_PropertyStore = nullptr;
    }
}

void CVendrelPage2::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROPERTY_GRID, m_PropertyGrid);
}

BOOL CVendrelPage2::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_PropertyGrid to its window; the grid
    // calls below depend on that.
    CPropertyPage::OnInitDialog();
    if (CExtPropertyGridWnd* pView = m_PropertyGrid.GetFirstVisibleView()) {
        // Categories keep the order in which BuildPropertyStore inserts them, while the values
        // inside a category are sorted.
        pView->SetSortedCategories(false);
        pView->SetSortedValues(true);
    }
    CExtPropertyGridComboBoxBar* pBar = nullptr;
    // Searches the grid's direct child windows and stops at the first combo box bar.
    for (CWnd* pChild = m_PropertyGrid.GetWindow(GW_CHILD); pChild != nullptr && pBar == nullptr;
         pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        if (pChild->IsKindOf(RUNTIME_CLASS(CExtPropertyGridComboBoxBar))) {
            pBar = static_cast<CExtPropertyGridComboBoxBar*>(pChild);
        }
    }
    if (pBar != nullptr) {
        pBar->InsertStore(BuildPropertyStore(), -1);
        // The store is selected in code because the bar is hidden next and can no longer be used
        // to choose one.
        pBar->SendMessage(CB_SETCURSEL, 0, 0);
        pBar->ShowWindow(SW_HIDE);
    }
    m_PropertyGrid.RecalcLayout();
    return TRUE;
}

void CVendrelPage2::OnHelp()
{
    OpenHelpFile();
}

// Compares whole names, so "Padding" in General does not catch "Padding (horizontal)" in Button.
// The first match ends the search, and an unknown name falls through to TakeStyleValue, which
// ignores it.
bool CVendrelPage2::OnPropertyChanged(CExtPropertyItem* pItem)
{
    if (pItem == nullptr) {
        return false;
    }
    const CString& name = pItem->GetName();
    const CString category = pItem->GetParent() != nullptr ? pItem->GetParent()->GetName() : CString();
    for (const IntegerItem& item : kIntegerItems) {
        if (name == item.name) {
            this->*item.member = IntegerOf(pItem);
            return true;
        }
    }
    if (name == u"Margin") {
        // Starts at the General margin and is redirected if the category has an entry: under
        // "Title" the value goes to m_TitleMargin, under "General" it stays with m_RulerMargin.
        int CVendrelPage2::*member = &CVendrelPage2::m_RulerMargin;
        for (const IntegerItem& item : kMarginItems) {
            if (category == item.name) {
                member = item.member;
            }
        }
        this->*member = IntegerOf(pItem);
        return true;
    }
    if (name == u"Link Target") {
        m_LinkTarget = TextOf(pItem);
        return true;
    }
    if (name == u"Text Alignment") {
        const CExtGridCellComboBox* pList = ListOf(pItem);
        // The list index is the stored value, so "center", the second option, is saved as 1. With
        // no selection the old alignment stays.
        if (pList != nullptr && pList->GetCurSel() >= 0) {
            m_TextAlign = pList->GetCurSel();
        }
        return false;
    }
    for (const ColorItem& item : kColorItems) {
        if (name == item.name) {
            this->*item.member = ColorOf(pItem);
            return false;
        }
    }
    TakeStyleValue(pItem, name, category);
    return false;
}

// General and Shadow have no text style and give null. Otherwise the pointer refers to a member of
// the page, so writing through it changes the working copy directly.
CFontStyle* CVendrelPage2::StyleOfCategory(const CString& category)
{
    if (category == u"Title") {
        return &m_TitleStyle;
    }
    if (category == u"Date") {
        return &m_DateStyle;
    }
    if (category == u"Button") {
        return &m_ButtonStyle;
    }
    if (category == u"Description") {
        return &m_DescriptionStyle;
    }
    return nullptr;
}

// The items of a text-style category.
void CVendrelPage2::TakeStyleValue(CExtPropertyItem* pItem, const CString& name, const CString& category)
{
    CFontStyle* pStyle = StyleOfCategory(category);
    if (pStyle == nullptr) {
        return;
    }
    if (name == u"Font Family") {
        const CExtGridCellComboBox* pList = ListOf(pItem);
        if (pList != nullptr) {
            // A typed family that is not selected in the list is taken from the cell's text.
            pStyle->m_FontFamily = pList->GetCurSel() >= 0 ? pList->GetLBText(pList->GetCurSel()) : pList->GetText();
        }
    } else if (name == u"Font Size") {
        const CExtGridCellComboBox* pList = ListOf(pItem);
        if (pList != nullptr && pList->GetCurSel() >= 0) {
            // The size is the entry's text, not its index: index 8 holds "14" and gives 14.
            pStyle->m_FontSize = _wtoi(pList->GetLBText(pList->GetCurSel()));
        }
    } else if (name == u"Text Color") {
        pStyle->m_Color = ColorOf(pItem);
    } else if (name == u"Bold") {
        pStyle->m_Bold = TickOf(pItem);
    } else if (name == u"Italic") {
        pStyle->m_Italic = TickOf(pItem);
    } else if (name == u"Underline") {
        pStyle->m_Underline = TickOf(pItem);
    } else if (name == u"Background Color") {
        // This colour is a member of the page, not of CFontStyle, so pStyle is not used; Button is
        // the category that has the item.
        m_ButtonBackground = ColorOf(pItem);
    }
}
