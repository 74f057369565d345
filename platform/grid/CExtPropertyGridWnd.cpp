/*
 * Shows a property store as a scrolled list of rows, with a name column and a value column, and
 * edits the selected value in place. BuildGridRows turns the store into m_rows; m_nSelected and
 * m_nTopRow index that list, and painting and hit testing work out their rectangles from them.
 * BeginEdit clones the value's cell into m_editCell, and keys, buttons and popups change that
 * clone. EndEdit(true) copies a changed clone into the value and tells the grid control, while
 * EndEdit(false) drops it. Selecting, scrolling, resizing and rebuilding rows end the edit,
 * because the editor window stays where it was created.
 */
#include "grid/CExtPropertyGridWnd.h"

#include "base/CPoint.h"
#include "base/CRect.h"
#include "gdi/CDC.h"
#include "grid/CExtGridCellBool.h"
#include "grid/CExtGridCellColor.h"
#include "grid/CExtGridCellComboBox.h"
#include "grid/CExtGridColorPopup.h"
#include "grid/CExtGridInplaceEdit.h"
#include "grid/CExtGridInplaceList.h"
#include "grid/CExtPropertyGridCtrl.h"
#include "grid/CExtPropertyStore.h"
#include "grid/CExtPropertyValue.h"
#include "grid/GridPopupResult.h"
#include "grid/GridTextHeight.h"
#include "win/dialogs/CColorDialog.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CExtPropertyGridWnd, CWnd)

BEGIN_MESSAGE_MAP(CExtPropertyGridWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_GETDLGCODE, &CExtPropertyGridWnd::OnGetDlgCodeMessage)
ON_MESSAGE(WM_MOUSEWHEEL, &CExtPropertyGridWnd::OnMouseWheel)
ON_MESSAGE(WM_VSCROLL, &CExtPropertyGridWnd::OnVScroll)
ON_MESSAGE(WM_SETFONT, &CExtPropertyGridWnd::OnSetFontMessage)
ON_MESSAGE(WM_GRID_POPUP_RESULT, &CExtPropertyGridWnd::OnPopupResult)
ON_MESSAGE(WM_GRID_RETIRE, &CExtPropertyGridWnd::OnRetire)
END_MESSAGE_MAP()

namespace {

constexpr int kIndent = 14;      // per tree level
constexpr int kGutter = 14;      // the band left of a row's text that holds the fold box
constexpr int kDividerGrip = 3;  // how near the divider a press starts moving it
constexpr int kMinColumn = 24;   // narrowest name or value column
constexpr int kWheelRows = 3;    // rows per wheel notch
constexpr int kListRows = 8;     // most rows a drop-down list shows at once

void FillSys(HDC dc, const RECT& rect, int nColor)
{
    FillRect(dc, &rect, GetSysColorBrush(nColor));
}

// LineTo leaves out the end point, so a line from x 2 to x 7 colours pixels 2 to 6. The old pen
// goes back into the DC before the new one is deleted, since a pen must not be deleted while it is
// selected.
void DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The rectangle is taken by value, so the 3 pixel inset stays local. DT_NOPREFIX shows an
// ampersand in a name or value as it is instead of underlining the next letter.
void DrawRowText(HDC dc, const CString& text, RECT rect, COLORREF color)
{
    rect.left += 3;
    SetTextColor(dc, color);
    DrawTextW(dc, text, -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

bool HasButton(GridCellEditor kind)
{
    return kind == GridCellEditor::spin || kind == GridCellEditor::dropDown || kind == GridCellEditor::color ||
           kind == GridCellEditor::button;
}

// True for a combo cell whose value is picked by first letter and not typed. TakeEditorText skips
// such a cell, so its value changes only through SetCurSel or SelectByFirstLetter.
bool IsPickList(const CExtGridCell& cell)
{
    const auto* pCombo = dynamic_cast<const CExtGridCellComboBox*>(&cell);
    return pCombo != nullptr && pCombo->IsFirstLetterSelection();
}

// The swatch that a colour cell shows left of its text.
RECT SwatchRect(const RECT& valueRect)
{
    return {valueRect.left + 3, valueRect.top + 3, valueRect.left + 23, valueRect.bottom - 3};
}

}  // namespace

CExtPropertyGridWnd::CExtPropertyGridWnd() = default;

// With m_bEnding set, EndEdit and OnEditorFocusLost return at once, so focus messages sent while
// the child windows go cannot commit into the store.
CExtPropertyGridWnd::~CExtPropertyGridWnd()
{
    m_bEnding = true;  // the store may already be gone: nothing is taken now
    m_editor.reset();
    m_list.reset();
    m_colors.reset();
}

BOOL CExtPropertyGridWnd::Create(CExtPropertyGridCtrl* pGridCtrl, const RECT& rect, UINT nID)
{
    // Set before the window is created, because handlers that run from then on call the grid
    // control through this pointer.
    m_pGridCtrl = pGridCtrl;
    // CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK; without it OnLButtonDblClk would not
    // be reached.
    LPCWSTR className = AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    if (!CWnd::Create(className, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, pGridCtrl, nID)) {
        return FALSE;
    }
    m_hWndScrollBar = CreateWindowExW(0, WC_SCROLLBAR, u"", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, m_hWnd,
                                      nullptr, nullptr, nullptr);
    CRect client;
    GetClientRect(&client);
    // Called by hand because a WM_SIZE sent during creation came before the scroll bar existed, so
    // the bar still has no size here.
    OnSize(0, client.Width(), client.Height());
    return TRUE;
}

// ---- rows, selection and scrolling -------------------------------------------------------

void CExtPropertyGridWnd::SetSortedCategories(bool bSorted)
{
    m_options.bSortCategories = bSorted;
    RefreshRows();
}

void CExtPropertyGridWnd::SetSortedValues(bool bSorted)
{
    m_options.bSortValues = bSorted;
    RefreshRows();
}

// The edit is dropped while the old store is still set. The fold set is emptied because it holds
// pointers to the old store's items, and selection and scroll position start afresh.
void CExtPropertyGridWnd::ShowStore(CExtPropertyStore* pStore)
{
    EndEdit(false);
    m_pStore = pStore;
    m_folded.clear();
    m_nSelected = -1;
    m_nTopRow = 0;
    RefreshRows();
}

// Rebuilds m_rows from the store, sort options and fold set, dropping an edit in progress. The
// selection follows the item and not the index: if item X was row 5 and two rows above it
// disappear, X is selected as row 3. If its row is gone, for instance inside a folded parent,
// nothing is selected. The control is told in every case, so the description is brought up to date
// too.
void CExtPropertyGridWnd::RefreshRows()
{
    EndEdit(false);
    // Read before m_rows is rebuilt, since the old index means nothing in the new list.
    CExtPropertyItem* pSelected = GetSelectedItem();
    m_rows = BuildGridRows(m_pStore, m_options, m_folded);
    m_nSelected = -1;
    for (int i = 0; i < GetRowCount(); ++i) {
        if (m_rows[static_cast<std::size_t>(i)].pItem == pSelected) {
            m_nSelected = i;
        }
    }
    m_nTopRow = std::clamp(m_nTopRow, 0, MaxTopRow());
    UpdateScrollBar();
    if (m_hWnd != nullptr) {
        Invalidate();
    }
    if (m_pGridCtrl != nullptr) {
        m_pGridCtrl->OnViewSelectionChanged(this);
    }
}

CExtPropertyItem* CExtPropertyGridWnd::GetRowItem(int nRow) const
{
    if (nRow < 0 || nRow >= GetRowCount()) {
        return nullptr;
    }
    return m_rows[static_cast<std::size_t>(nRow)].pItem;
}

// Commits a running edit even when nRow is already selected, so a press on the name of the row
// being edited ends the edit. An index out of range clears the selection, and the control is told
// only when the index changes.
void CExtPropertyGridWnd::SelectRow(int nRow)
{
    EndEdit(true);
    if (nRow < -1 || nRow >= GetRowCount()) {
        nRow = -1;
    }
    if (nRow == m_nSelected) {
        EnsureVisible(nRow);
        return;
    }
    m_nSelected = nRow;
    EnsureVisible(nRow);
    Invalidate();
    m_pGridCtrl->OnViewSelectionChanged(this);
}

// The row is clamped first, so scrolling past either end changes nothing and leaves an edit
// running. A real move commits the edit, because the editor window would otherwise stay behind
// while its row moves.
void CExtPropertyGridWnd::SetTopRow(int nRow)
{
    nRow = std::clamp(nRow, 0, MaxTopRow());
    if (nRow == m_nTopRow) {
        return;
    }
    EndEdit(true);
    m_nTopRow = nRow;
    UpdateScrollBar();
    Invalidate();
}

// Counts whole rows only, and at least one so that paging always moves: with a height of 100 and
// rows of 16 the result is 6, though a seventh row is partly painted.
int CExtPropertyGridWnd::GetPageRowCount() const
{
    const RECT rows = RowsRect();
    return std::max(1, static_cast<int>(rows.bottom - rows.top) / m_nRowHeight);
}

// The top row that puts the last row at the bottom of the page: 20 rows with a page of 6 give 14.
// It is 0 when all rows fit.
int CExtPropertyGridWnd::MaxTopRow() const
{
    return std::max(0, GetRowCount() - GetPageRowCount());
}

// Scrolls as little as possible. With the top row at 0 and a page of 6, asking for row 10 sets the
// top to 10 - 6 + 1 = 5, so rows 5 to 10 show. A negative row, meaning no selection, is ignored.
void CExtPropertyGridWnd::EnsureVisible(int nRow)
{
    if (nRow < 0) {
        return;
    }
    if (nRow < m_nTopRow) {
        SetTopRow(nRow);
    } else if (nRow >= m_nTopRow + GetPageRowCount()) {
        SetTopRow(nRow - GetPageRowCount() + 1);
    }
}

// Clamps where SelectRow would clear the selection, so paging or stepping beyond an end stops at
// the first or last row.
void CExtPropertyGridWnd::MoveSelection(int nRow)
{
    if (GetRowCount() > 0) {
        SelectRow(std::clamp(nRow, 0, GetRowCount() - 1));
    }
}

void CExtPropertyGridWnd::UpdateScrollBar()
{
    if (m_hWndScrollBar == nullptr) {
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // SIF_DISABLENOSCROLL keeps the bar in place but greyed when all rows fit. RowsRect leaves out
    // the width of the bar in any case, so a hidden bar would leave an empty strip.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // The range is inclusive and Windows stops the position at nMax - nPage + 1. For 20 rows and a
    // page of 6 that is 19 - 6 + 1 = 14, the same as MaxTopRow.
    info.nMax = std::max(0, GetRowCount() - 1);
    info.nPage = static_cast<UINT>(GetPageRowCount());
    info.nPos = m_nTopRow;
    ::SetScrollInfo(m_hWndScrollBar, SB_CTL, &info, TRUE);
}

// The fold set is keyed by item pointer, so it stays valid when rows are renumbered by sorting or
// folding. RefreshRows then builds the rows anew and drops any edit.
void CExtPropertyGridWnd::SetFolded(const CExtPropertyItem* pItem, bool bFolded)
{
    if (bFolded) {
        m_folded.insert(pItem);
    } else {
        m_folded.erase(pItem);
    }
    RefreshRows();
}

void CExtPropertyGridWnd::ToggleFold(int nRow)
{
    CExtPropertyItem* pItem = GetRowItem(nRow);
    if (pItem != nullptr && pItem->GetChildCount() > 0) {
        SetFolded(pItem, !IsFolded(pItem));
    }
}

// Keeps at least kMinColumn for each column: with 200 pixels of rows, x is held between 24 and
// 176. The edit is committed because the editor was placed for the old divider.
void CExtPropertyGridWnd::SetDividerPos(int x)
{
    const RECT rows = RowsRect();
    const int nMax = std::max(kMinColumn, static_cast<int>(rows.right) - kMinColumn);
    m_nDivider = std::clamp(x, kMinColumn, nMax);
    EndEdit(true);
    Invalidate();
}

// m_nDivider is negative until SetDividerPos has been called. Until then the divider sits in the
// middle and follows the window's width; afterwards it is a fixed position that OnSize only
// clamps.
int CExtPropertyGridWnd::GetDividerPos() const
{
    if (m_nDivider >= 0) {
        return m_nDivider;
    }
    const RECT rows = RowsRect();
    return std::max(kMinColumn, static_cast<int>(rows.right - rows.left) / 2);
}

// Looks through the current rows only and returns the first match, or -1. An item without a parent
// never matches, because the parent's name is compared as well.
int CExtPropertyGridWnd::FindRow(LPCWSTR strParentName, LPCWSTR strName) const
{
    for (int i = 0; i < GetRowCount(); ++i) {
        const CExtPropertyItem* pItem = GetRowItem(i);
        const CExtPropertyItem* pParent = pItem->GetParent();
        if (pItem->GetName() == strName && pParent != nullptr && pParent->GetName() == strParentName) {
            return i;
        }
    }
    return -1;
}

// ---- geometry ----------------------------------------------------------------------------

RECT CExtPropertyGridWnd::RowsRect() const
{
    // Starts empty so that the method also works before the window exists: the result is then an
    // empty rectangle and GetPageRowCount gives 1.
    CRect client(0, 0, 0, 0);
    if (m_hWnd != nullptr) {
        GetClientRect(&client);
    }
    client.right = std::max(client.left, client.right - GetSystemMetrics(SM_CXVSCROLL));
    return client;
}

// Fails for a row above or below the view and then leaves *pRect untouched. A last row that is
// only partly visible still succeeds, and its rectangle reaches below the client area.
BOOL CExtPropertyGridWnd::GetRowRect(int nRow, RECT* pRect) const
{
    const RECT rows = RowsRect();
    const int top = rows.top + (nRow - m_nTopRow) * m_nRowHeight;
    if (nRow < m_nTopRow || nRow >= GetRowCount() || top >= rows.bottom) {
        return FALSE;
    }
    *pRect = {rows.left, top, rows.right, top + m_nRowHeight};
    return TRUE;
}

// Succeeds only for a value row in view. The rectangle starts one pixel right of the divider and
// ends one pixel above the row's bottom, which keeps both grid lines free: a row from 0 to 18
// gives 0 to 17.
BOOL CExtPropertyGridWnd::GetValueRect(int nRow, RECT* pRect) const
{
    RECT row{};
    const CExtPropertyItem* pItem = GetRowItem(nRow);
    if (pItem == nullptr || !pItem->IsValue() || !GetRowRect(nRow, &row)) {
        return FALSE;
    }
    *pRect = {GetDividerPos() + 1, row.top, row.right, row.bottom - 1};
    return TRUE;
}

// Returns -1 for a point over the scroll bar or below the last row. The row comes from whole row
// heights below the top: with the top row at 5 and rows of 18, y = 40 gives 5 + 2 = 7.
int CExtPropertyGridWnd::RowAtPoint(POINT point) const
{
    const RECT rows = RowsRect();
    if (point.x < rows.left || point.x >= rows.right || point.y < rows.top) {
        return -1;
    }
    const int nRow = m_nTopRow + (point.y - rows.top) / m_nRowHeight;
    return nRow < GetRowCount() ? nRow : -1;
}

// nRow must be a valid index into m_rows, as it is used unchecked. The 9 pixel box lies inside the
// 14 pixel gutter left of the text: at depth 2 it spans x 31 to 40 and the text begins at 42.
RECT CExtPropertyGridWnd::FoldBoxRect(int nRow) const
{
    RECT row{};
    GetRowRect(nRow, &row);
    const int x = m_rows[static_cast<std::size_t>(nRow)].nDepth * kIndent + 3;
    const int y = (row.top + row.bottom) / 2 - 4;
    return {x, y, x + 9, y + 9};
}

// Must agree with the box that PaintValue draws for a check cell, or presses would miss the
// visible box.
RECT CExtPropertyGridWnd::CheckBoxRect(int nRow) const
{
    RECT value{};
    GetValueRect(nRow, &value);
    const int y = (value.top + value.bottom) / 2 - 6;
    return {value.left + 3, y, value.left + 16, y + 13};
}

// A square as high as the value rectangle at its right end, never starting left of the value. A
// row height of 18 gives a button 17 pixels wide.
RECT CExtPropertyGridWnd::ButtonRect(int nRow) const
{
    RECT value{};
    GetValueRect(nRow, &value);
    return {std::max(value.left, value.right - (value.bottom - value.top)), value.top, value.right, value.bottom};
}

// Shrinks the value rectangle so that the editor leaves the button and the colour swatch
// uncovered. It reads m_editCell, so the clone must be made before the editor is placed. For a
// colour value starting at x 100 the swatch spans 103 to 123 and the editor starts at 128.
RECT CExtPropertyGridWnd::EditorRect(int nRow) const
{
    RECT value{};
    GetValueRect(nRow, &value);
    const CExtGridCell* pCell = m_editCell.get();
    if (pCell != nullptr && HasButton(pCell->GetEditorKind())) {
        value.right = ButtonRect(nRow).left;
    }
    if (pCell != nullptr && pCell->GetEditorKind() == GridCellEditor::color) {
        value.left = SwatchRect(value).right + 3;
    }
    value.left += 2;
    value.top += 2;
    return value;
}

// Goes by the value's own cell and does not ask whether the row is selected, so a press can hit a
// button that is not drawn yet. A spin button is split at its middle: above it steps up, the rest
// steps down.
CExtPropertyGridWnd::ButtonPart CExtPropertyGridWnd::ButtonPartAt(int nRow, POINT point) const
{
    const CExtPropertyItem* pItem = GetRowItem(nRow);
    const auto* pValue = dynamic_cast<const CExtPropertyValue*>(pItem);
    if (pValue == nullptr || pValue->GetCurrentCell() == nullptr) {
        return ButtonPart::none;
    }
    const GridCellEditor kind = pValue->GetCurrentCell()->GetEditorKind();
    const CRect button(ButtonRect(nRow));
    if (!HasButton(kind) || !button.PtInRect(point)) {
        return ButtonPart::none;
    }
    switch (kind) {
    case GridCellEditor::spin: return point.y < button.CenterPoint().y ? ButtonPart::spinUp : ButtonPart::spinDown;
    case GridCellEditor::button: return ButtonPart::ellipsis;
    default: return ButtonPart::dropDown;
    }
}

CExtPropertyValue* CExtPropertyGridWnd::SelectedValue() const
{
    return dynamic_cast<CExtPropertyValue*>(GetSelectedItem());
}

HFONT CExtPropertyGridWnd::Font() const
{
    return m_hFont != nullptr ? m_hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// ---- painting ----------------------------------------------------------------------------

BOOL CExtPropertyGridWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;  // OnPaint covers everything
}

void CExtPropertyGridWnd::OnPaint()
{
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    HGDIOBJ oldFont = SelectObject(dc, Font());
    SetBkMode(dc, TRANSPARENT);
    const RECT rows = RowsRect();
    FillSys(dc, rows, COLOR_WINDOW);
    for (int nRow = m_nTopRow; nRow < GetRowCount(); ++nRow) {
        RECT rowRect{};
        if (!GetRowRect(nRow, &rowRect)) {
            break;
        }
        PaintRow(dc, nRow, rowRect);
    }
    SelectObject(dc, oldFont);
    ::EndPaint(m_hWnd, &ps);
}

void CExtPropertyGridWnd::PaintRow(HDC dc, int nRow, const RECT& rowRect)
{
    const GridRow& row = m_rows[static_cast<std::size_t>(nRow)];
    const bool bSelected = nRow == m_nSelected;
    // The editor counts as the grid's own focus, so the selected row keeps its focused look while
    // its value is being edited.
    const bool bFocused = ::GetFocus() == m_hWnd || (m_editor && ::GetFocus() == m_editor->m_hWnd);
    const COLORREF lineColor = GetSysColor(COLOR_BTNFACE);
    const int textLeft = row.nDepth * kIndent + kGutter;
    if (!row.pItem->IsValue()) {
        FillSys(dc, rowRect, COLOR_BTNFACE);
        RECT text{textLeft, rowRect.top, rowRect.right, rowRect.bottom};
        if (bSelected) {
            RECT mark = text;
            FillSys(dc, mark, bFocused ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
        }
        DrawRowText(dc, row.pItem->GetName(), text, GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    } else {
        FillSys(dc, {rowRect.left, rowRect.top, textLeft, rowRect.bottom}, COLOR_BTNFACE);
        RECT name{textLeft, rowRect.top, GetDividerPos(), rowRect.bottom - 1};
        if (bSelected) {
            FillSys(dc, name, bFocused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        }
        DrawRowText(dc, row.pItem->GetName(), name,
                    GetSysColor(bSelected && bFocused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawLine(dc, GetDividerPos(), rowRect.top, GetDividerPos(), rowRect.bottom, lineColor);
        DrawLine(dc, textLeft, rowRect.bottom - 1, rowRect.right, rowRect.bottom - 1, lineColor);
        const auto* pValue = static_cast<const CExtPropertyValue*>(row.pItem);
        const bool bEditing = bSelected && IsEditing();
        // While editing, the clone is painted and not the stored value, so a pending change such
        // as a stepped number or a new colour already shows.
        const CExtGridCell* pCell = bEditing ? m_editCell.get() : pValue->GetCurrentCell();
        RECT value{};
        GetValueRect(nRow, &value);
        if (pCell != nullptr) {
            PaintValue(dc, *pCell, value, bEditing);
            // Only the selected row shows its button.
            if (bSelected && HasButton(pCell->GetEditorKind())) {
                PaintButton(dc, pCell->GetEditorKind(), ButtonRect(nRow));
            }
        }
    }
    if (row.pItem->GetChildCount() > 0) {
        const RECT box = FoldBoxRect(nRow);
        FillSys(dc, box, COLOR_WINDOW);
        FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
        const int cy = (box.top + box.bottom) / 2;
        const int cx = (box.left + box.right) / 2;
        // The horizontal stroke alone is the minus of an open item; a folded item gets the
        // vertical stroke too, which makes a plus.
        DrawLine(dc, box.left + 2, cy, box.right - 2, cy, GetSysColor(COLOR_WINDOWTEXT));
        if (IsFolded(row.pItem)) {
            DrawLine(dc, cx, box.top + 2, cx, box.bottom - 2, GetSysColor(COLOR_WINDOWTEXT));
        }
    }
}

void CExtPropertyGridWnd::PaintValue(HDC dc, const CExtGridCell& cell, RECT valueRect, bool bEditing)
{
    const COLORREF textColor = GetSysColor(COLOR_WINDOWTEXT);
    switch (cell.GetEditorKind()) {
    case GridCellEditor::check: {
        const int y = (valueRect.top + valueRect.bottom) / 2 - 6;
        RECT box{valueRect.left + 3, y, valueRect.left + 16, y + 13};
        FillSys(dc, box, COLOR_WINDOW);
        FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWTEXT));
        if (static_cast<const CExtGridCellBool&>(cell).GetCheck()) {
            // Two strokes form the tick, and the same pair is drawn again one pixel lower to make
            // it thicker.
            DrawLine(dc, box.left + 3, box.top + 6, box.left + 5, box.top + 9, textColor);
            DrawLine(dc, box.left + 5, box.top + 9, box.left + 10, box.top + 3, textColor);
            DrawLine(dc, box.left + 3, box.top + 7, box.left + 5, box.top + 10, textColor);
            DrawLine(dc, box.left + 5, box.top + 10, box.left + 10, box.top + 4, textColor);
        }
        valueRect.left = box.right + 2;
        break;
    }
    case GridCellEditor::color: {
        const RECT swatch = SwatchRect(valueRect);
        // A COLORREF keeps red, green and blue in its low three bytes; the mask clears the high
        // byte, which has a special meaning to GDI.
        HBRUSH brush = CreateSolidBrush(static_cast<const CExtGridCellColor&>(cell).GetColor() & 0x00FFFFFF);
        FillRect(dc, &swatch, brush);
        DeleteObject(brush);
        FrameRect(dc, &swatch, GetSysColorBrush(COLOR_WINDOWTEXT));
        valueRect.left = swatch.right + 1;
        break;
    }
    default: break;
    }
    // The editor window shows the text during an edit, so it is not painted underneath. A check
    // cell has no editor and always paints its text.
    if (!bEditing || cell.GetEditorKind() == GridCellEditor::check) {
        DrawRowText(dc, cell.GetText(), valueRect, textColor);
    }
}

void CExtPropertyGridWnd::PaintButton(HDC dc, GridCellEditor kind, const RECT& buttonRect)
{
    RECT r = buttonRect;
    if (kind == GridCellEditor::spin) {
        const int middle = (r.top + r.bottom) / 2;
        RECT up{r.left, r.top, r.right, middle};
        RECT down{r.left, middle, r.right, r.bottom};
        DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP);
        DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN);
    } else if (kind == GridCellEditor::button) {
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(dc, u"...", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLDOWN);
    }
}

// ---- window messages ---------------------------------------------------------------------

void CExtPropertyGridWnd::OnDestroy()
{
    // What is still being edited goes with the window: the store may go right after it.
    EndEdit(false);
    // The rows hold pointers into the store, so both are forgotten together and later calls find
    // no item to use.
    m_pStore = nullptr;
    m_rows.clear();
    m_nSelected = -1;
    CWnd::OnDestroy();
}

// Commits the edit, since the editor is not moved along with the window. A divider that was set is
// clamped to the new width, and the top row moves up when a taller window shows more rows.
void CExtPropertyGridWnd::OnSize(UINT, int cx, int cy)
{
    EndEdit(true);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    if (m_hWndScrollBar != nullptr) {
        ::MoveWindow(m_hWndScrollBar, std::max(0, cx - width), 0, width, cy, TRUE);
    }
    if (m_nDivider >= 0) {
        m_nDivider = std::clamp(m_nDivider, kMinColumn, std::max(kMinColumn, cx - width - kMinColumn));
    }
    m_nTopRow = std::clamp(m_nTopRow, 0, MaxTopRow());
    UpdateScrollBar();
    Invalidate();
}

LRESULT CExtPropertyGridWnd::OnSetFontMessage(WPARAM wParam, LPARAM lParam)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    // The font's text height plus 5 pixels, but at least 16: a height of 13 gives rows of 18.
    m_nRowHeight = std::max(16, GridTextHeight(m_hWnd, Font()) + 5);
    UpdateScrollBar();
    if (lParam != 0) {
        Invalidate();
    }
    return 0;
}

// Arriving by keyboard with nothing selected picks the first row, so that the keys have an item to
// act on.
void CExtPropertyGridWnd::OnSetFocus(CWnd*)
{
    if (m_nSelected < 0 && GetRowCount() > 0) {
        m_nSelected = 0;
        m_pGridCtrl->OnViewSelectionChanged(this);
    }
    Invalidate();
}

void CExtPropertyGridWnd::OnKillFocus(CWnd*)
{
    Invalidate();
}

LRESULT CExtPropertyGridWnd::OnGetDlgCodeMessage(WPARAM, LPARAM lParam)
{
    // Enter (and Tab on a value) open the editor instead of going to the dialog.
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // lParam carries the message being asked about, or null when the dialog asks in general.
    // Shift+Tab, and Tab on a row that is not a value, are not claimed and so still move between
    // the dialog's controls.
    const auto* pMsg = reinterpret_cast<const MSG*>(lParam);
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && GetSelectedItem() != nullptr) {
        const bool bTabIn = pMsg->wParam == VK_TAB && SelectedValue() != nullptr && GetKeyState(VK_SHIFT) >= 0;
        if (pMsg->wParam == VK_RETURN || bTabIn) {
            code |= DLGC_WANTALLKEYS;
        }
    }
    return code;
}

void CExtPropertyGridWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    CExtPropertyItem* pItem = GetSelectedItem();
    switch (nChar) {
    case VK_UP: MoveSelection(m_nSelected - 1); break;
    case VK_DOWN: MoveSelection(m_nSelected + 1); break;
    case VK_HOME: MoveSelection(0); break;
    case VK_END: MoveSelection(GetRowCount() - 1); break;
    case VK_PRIOR: MoveSelection(m_nSelected - GetPageRowCount()); break;
    case VK_NEXT: MoveSelection(m_nSelected + GetPageRowCount()); break;
    // Left folds an open item. On an item that is folded or has no children it selects the nearest
    // row above that is the item's parent, and does nothing if the parent has no row.
    case VK_LEFT:
        if (pItem != nullptr && pItem->GetChildCount() > 0 && !IsFolded(pItem)) {
            SetFolded(pItem, true);
        } else if (pItem != nullptr) {
            for (int i = m_nSelected - 1; i >= 0; --i) {
                if (GetRowItem(i) == pItem->GetParent()) {
                    SelectRow(i);
                    break;
                }
            }
        }
        break;
    case VK_RIGHT:
        if (pItem != nullptr && IsFolded(pItem)) {
            SetFolded(pItem, false);
        }
        break;
    case VK_RETURN:
    case VK_TAB:
    case VK_F4:
        if (pItem != nullptr && !pItem->IsValue()) {
            ToggleFold(m_nSelected);
        } else if (SelectedValue() != nullptr && SelectedValue()->GetCurrentCell() != nullptr &&
                   SelectedValue()->GetCurrentCell()->GetEditorKind() == GridCellEditor::check) {
            ToggleCheck();
        } else if (BeginEdit() && nChar == VK_F4) {
            PressButton(ButtonPart::dropDown);
        }
        break;
    default: Default(); break;
    }
}

void CExtPropertyGridWnd::OnChar(UINT nChar, UINT, UINT)
{
    CExtPropertyValue* pValue = SelectedValue();
    // Control characters are dropped here; Enter and Tab have already been handled as key presses
    // in OnKeyDown.
    if (pValue == nullptr || pValue->GetCurrentCell() == nullptr || nChar < u' ') {
        return;
    }
    if (pValue->GetCurrentCell()->GetEditorKind() == GridCellEditor::check) {
        if (nChar == u' ') {
            ToggleCheck();
        }
        return;
    }
    // Typing on a selected value opens the editor with its whole text selected, so the forwarded
    // character replaces the old text. OnEditorChar gets it first, because a pick list uses it to
    // find an item.
    if (BeginEdit() && m_editor) {
        if (!OnEditorChar(static_cast<WCHAR>(nChar))) {
            m_editor->SendMessage(WM_CHAR, nChar, 0);
        }
    }
}

LRESULT CExtPropertyGridWnd::OnMouseWheel(WPARAM wParam, LPARAM)
{
    const int delta = static_cast<short>(HIWORD(wParam));
    // A positive delta means the wheel moved away from the user, so the top row goes down in
    // number: one notch of 120 gives 120 * 3 / 120 = 3 rows up.
    SetTopRow(m_nTopRow - delta * kWheelRows / WHEEL_DELTA);
    return 0;
}

LRESULT CExtPropertyGridWnd::OnVScroll(WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case SB_LINEUP: SetTopRow(m_nTopRow - 1); break;
    case SB_LINEDOWN: SetTopRow(m_nTopRow + 1); break;
    case SB_PAGEUP: SetTopRow(m_nTopRow - GetPageRowCount()); break;
    case SB_PAGEDOWN: SetTopRow(m_nTopRow + GetPageRowCount()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTopRow(static_cast<short>(HIWORD(wParam))); break;
    case SB_TOP: SetTopRow(0); break;
    case SB_BOTTOM: SetTopRow(MaxTopRow()); break;
    default: break;
    }
    return 0;
}

// Handles a press on the button of the value being edited. It must run before SelectRow, which
// would commit and close the edit on every press. Returns false when no edit is running or the
// point is elsewhere, and the caller then treats it as an ordinary press.
bool CExtPropertyGridWnd::PressEditorButtonAt(CPoint point)
{
    const int nRow = RowAtPoint(point);
    const ButtonPart part = nRow >= 0 ? ButtonPartAt(nRow, point) : ButtonPart::none;
    if (nRow != m_nSelected || !IsEditing() || part == ButtonPart::none) {
        return false;
    }
    PressButton(part);
    if (m_editor && !m_list && !m_colors && !m_bModal) {
        m_editor->SetFocus();  // the editor keeps the keyboard while its buttons are used
    }
    return true;
}

void CExtPropertyGridWnd::OnLButtonDown(UINT, CPoint point)
{
    if (PressEditorButtonAt(point)) {
        return;
    }
    SetFocus();
    const RECT rows = RowsRect();
    // The grip reaches 3 pixels to each side: a divider at 100 is caught from 97 to 103. It is
    // tested before the rows, so a press there does not change the selection.
    if (point.y >= rows.top && std::abs(point.x - GetDividerPos()) <= kDividerGrip && point.x < rows.right) {
        m_bDraggingDivider = true;
        // With the capture, mouse moves keep coming while the pointer is outside the window, until
        // OnLButtonUp releases it.
        SetCapture();
        return;
    }
    const int nRow = RowAtPoint(point);
    if (nRow < 0) {
        return;
    }
    // Found before SelectRow, which may scroll a partly visible last row into view and so move its
    // button away from the point.
    const ButtonPart part = ButtonPartAt(nRow, point);
    SelectRow(nRow);
    CExtPropertyItem* pItem = GetRowItem(nRow);
    if (pItem != nullptr && pItem->GetChildCount() > 0 && CRect(FoldBoxRect(nRow)).PtInRect(point)) {
        ToggleFold(nRow);
        return;
    }
    CExtPropertyValue* pValue = SelectedValue();
    // A press in the name column only selects the row; editing starts from the value column.
    if (pValue == nullptr || pValue->GetCurrentCell() == nullptr || point.x <= GetDividerPos()) {
        return;
    }
    if (pValue->GetCurrentCell()->GetEditorKind() == GridCellEditor::check) {
        if (CRect(CheckBoxRect(nRow)).PtInRect(point)) {
            ToggleCheck();
        }
        return;
    }
    // One press on a row that was not selected therefore selects it, opens the editor and works
    // the button.
    if (BeginEdit() && part != ButtonPart::none) {
        PressButton(part);
    }
}

void CExtPropertyGridWnd::OnLButtonUp(UINT, CPoint)
{
    if (m_bDraggingDivider) {
        m_bDraggingDivider = false;
        ReleaseCapture();
    }
}

void CExtPropertyGridWnd::OnMouseMove(UINT, CPoint point)
{
    if (m_bDraggingDivider) {
        SetDividerPos(point.x);
    }
}

void CExtPropertyGridWnd::OnLButtonDblClk(UINT, CPoint point)
{
    if (PressEditorButtonAt(point)) {  // a quick second press on a spin button is one more step
        return;
    }
    const int nRow = RowAtPoint(point);
    const CExtPropertyItem* pItem = GetRowItem(nRow);
    // The fold box is left out because the first press of the double click has already toggled it,
    // and toggling again would undo that. A point outside the rows gives a null item, which is
    // tested before the row index is used.
    if (pItem != nullptr && !pItem->IsValue() && !CRect(FoldBoxRect(nRow)).PtInRect(point)) {
        ToggleFold(nRow);
    }
}

// ---- in-place editing --------------------------------------------------------------------

CWnd* CExtPropertyGridWnd::GetEditorWnd() const
{
    return m_editor.get();
}

// Returns true when an edit is running, whether new or already there. Check cells are refused
// because ToggleCheck changes them without an editor. The row is scrolled into view and the cell
// cloned before the editor is made, as EditorRect needs both. If the window cannot be created, all
// edit state is put back.
bool CExtPropertyGridWnd::BeginEdit()
{
    if (IsEditing()) {
        return true;
    }
    CExtPropertyValue* pValue = SelectedValue();
    if (pValue == nullptr || pValue->GetCurrentCell() == nullptr ||
        pValue->GetCurrentCell()->GetEditorKind() == GridCellEditor::check) {
        return false;
    }
    EnsureVisible(m_nSelected);
    m_pEditValue = pValue;
    m_editCell.reset(pValue->GetCurrentCell()->Clone());
    m_editor = std::make_unique<CExtGridInplaceEdit>(*this);
    if (!m_editor->Create(EditorRect(m_nSelected), IsPickList(*m_editCell), Font())) {
        m_editor.reset();
        m_editCell.reset();
        m_pEditValue = nullptr;
        return false;
    }
    ShowEditText();
    m_editor->SetFocus();
    Invalidate();
    return true;
}

void CExtPropertyGridWnd::ShowEditText()
{
    if (m_editor) {
        m_editor->SetWindowText(m_editCell->GetText());
        // Selecting the whole text lets the next typed character replace it.
        m_editor->SetSel(0, -1);
    }
}

void CExtPropertyGridWnd::TakeEditorText()
{
    if (m_editor && !IsPickList(*m_editCell)) {
        CString text;
        m_editor->GetWindowText(text);
        // Text that was not touched is not parsed again, so a cell whose text shows less than its
        // full value keeps that value.
        if (text != m_editCell->GetText()) {
            m_editCell->SetText(text);  // a text the cell cannot take leaves its value
        }
    }
}

// Ends the edit and closes its popups. It does nothing without an edit or when called again from
// inside itself.
void CExtPropertyGridWnd::EndEdit(bool bCommit)
{
    if (!IsEditing() || m_bEnding) {
        return;
    }
    // Moving the focus and destroying the editor can call OnEditorFocusLost, which would end the
    // edit a second time; the flag stops that.
    m_bEnding = true;
    ClosePopups();
    if (bCommit) {
        TakeEditorText();
    }
    CExtGridCellPtr edited = std::move(m_editCell);
    CExtPropertyValue* pValue = m_pEditValue;
    m_pEditValue = nullptr;
    if (m_editor) {
        // Focus comes back to the grid only if the editor has it, so an edit that ends because the
        // user went to another window does not pull the focus back.
        if (::GetFocus() == m_editor->m_hWnd) {
            SetFocus();
        }
        m_editor->DestroyWindow();
        // EndEdit can run inside a call from the editor itself, such as OnEditorKey. The object is
        // therefore kept in m_retired and freed by OnRetire, once the posted message arrives.
        m_retired.push_back(std::move(m_editor));
        PostMessage(WM_GRID_RETIRE);
    }
    m_bEnding = false;
    Invalidate();
    if (bCommit) {
        // Comes last, when the edit state is cleared, so that code called through the grid control
        // finds no edit in progress.
        CommitEditCell(pValue, std::move(edited));
    }
}

// The one path by which both editor and check box changes reach the value. An equal value is
// dropped, so the control hears only of real changes. The value is stored before the call, so the
// control already sees the new one.
void CExtPropertyGridWnd::CommitEditCell(CExtPropertyValue* pValue, CExtGridCellPtr edited)
{
    if (CExtGridCell::IsSameValue(*edited, *pValue->GetCurrentCell())) {
        return;
    }
    pValue->SetCurrentCellFrom(*edited);
    m_pGridCtrl->OnViewValueCommitted(this, pValue);
}

void CExtPropertyGridWnd::ToggleCheck()
{
    CExtPropertyValue* pValue = SelectedValue();
    auto* pCell = pValue != nullptr ? dynamic_cast<CExtGridCellBool*>(pValue->GetCurrentCell()) : nullptr;
    if (pCell == nullptr) {
        return;
    }
    // Works on a clone because CommitEditCell compares it with the current cell; flipping the
    // current cell directly would look like no change.
    CExtGridCellPtr edited(pCell->Clone());
    static_cast<CExtGridCellBool&>(*edited).SetCheck(!pCell->GetCheck());
    Invalidate();
    CommitEditCell(pValue, std::move(edited));
}

// Takes the typed text first, so typing 7 and pressing up steps from 7 and not from the earlier
// value. The editor text is rewritten only when the step succeeded.
void CExtPropertyGridWnd::StepEditCell(bool bUp)
{
    TakeEditorText();
    if (bUp ? m_editCell->StepUp() : m_editCell->StepDown()) {
        ShowEditText();
    }
}

void CExtPropertyGridWnd::PressButton(ButtonPart part)
{
    if (!IsEditing()) {
        return;
    }
    switch (part) {
    case ButtonPart::spinUp:
    case ButtonPart::spinDown: StepEditCell(part == ButtonPart::spinUp); break;
    case ButtonPart::dropDown:
        if (m_editCell->GetEditorKind() == GridCellEditor::color) {
            DropColors();
        } else {
            DropList();
        }
        break;
    case ButtonPart::ellipsis:
        TakeEditorText();
        if (m_editCell->OnButtonPressed(this)) {
            ShowEditText();
        }
        break;
    case ButtonPart::none: break;
    }
}

// Does nothing when the cell is no combo or the list is already open. The cell may change the list
// box style before the window is made.
void CExtPropertyGridWnd::DropList()
{
    auto* pCombo = dynamic_cast<CExtGridCellComboBox*>(m_editCell.get());
    if (pCombo == nullptr || m_list) {
        return;
    }
    TakeEditorText();
    DWORD dwStyle = LBS_NOTIFY | LBS_HASSTRINGS;
    pCombo->OnDropDownListStyle(dwStyle);
    CRect value;
    GetValueRect(m_nSelected, &value);
    ClientToScreen(&value);
    // An empty combo still gets one row of height, and a long one stops at 8: 20 items with rows
    // of 18 give a popup of 8 * 18 + 2 = 146 pixels.
    const int nShown = std::clamp(pCombo->GetCount(), 1, kListRows);
    const CRect popup(value.left, value.bottom, value.right, value.bottom + nShown * m_nRowHeight + 2);
    m_list = std::make_unique<CExtGridInplaceList>(m_hWnd);
    if (!m_list->CreatePopup(popup, dwStyle, Font())) {
        m_list.reset();
        return;
    }
    for (int i = 0; i < pCombo->GetCount(); ++i) {
        // Each text carries its cell index, so a choice comes back as that index and not as a
        // position in the list box.
        m_list->AddItem(pCombo->GetLBText(i), i);
    }
    m_list->SelectCellIndex(pCombo->GetCurSel());
}

// Like DropList, takes typed text first, so the popup is created from the colour as the user last
// entered it.
void CExtPropertyGridWnd::DropColors()
{
    auto* pColor = dynamic_cast<CExtGridCellColor*>(m_editCell.get());
    if (pColor == nullptr || m_colors) {
        return;
    }
    TakeEditorText();
    CRect value;
    GetValueRect(m_nSelected, &value);
    ClientToScreen(&value);
    m_colors = std::make_unique<CExtGridColorPopup>(m_hWnd);
    if (!m_colors->CreatePopup(CPoint(value.left, value.bottom), *pColor, Font())) {
        m_colors.reset();
    }
}

// Closes the popups without ending the edit. The objects move to m_retired because a popup may
// still be inside the message that led here.
void CExtPropertyGridWnd::ClosePopups()
{
    if (m_list) {
        m_list->DestroyWindow();
        m_retired.push_back(std::move(m_list));
    }
    if (m_colors) {
        m_colors->DestroyWindow();
        m_retired.push_back(std::move(m_colors));
    }
    if (!m_retired.empty() && m_hWnd != nullptr) {
        PostMessage(WM_GRID_RETIRE);
    }
}

CExtGridInplaceList* CExtPropertyGridWnd::GetDropDownList() const
{
    return m_list.get();
}

CExtGridColorPopup* CExtPropertyGridWnd::GetColorPopup() const
{
    return m_colors.get();
}

void CExtPropertyGridWnd::OnEditorKey(UINT nChar, bool bShift)
{
    const bool bPopupOpen = m_list || m_colors;
    switch (nChar) {
    case VK_RETURN:
        // Enter takes the highlighted item of an open list; without one it commits the editor's
        // text.
        if (m_list && m_list->SelectedCellIndex() >= 0) {
            ChooseListItem(m_list->SelectedCellIndex());
        } else {
            EndEdit(true);
        }
        break;
    case VK_ESCAPE:
        // The first Escape closes an open popup, and only the next one drops the edit.
        if (bPopupOpen) {
            ClosePopups();
        } else {
            EndEdit(false);
        }
        break;
    case VK_TAB:
        EndEdit(true);
        if (!bShift) {
            MoveSelection(m_nSelected + 1);
        }
        break;
    case VK_F4:
        if (bPopupOpen) {
            ClosePopups();
        } else {
            PressButton(ButtonPart::dropDown);
        }
        break;
    case VK_UP:
    case VK_DOWN: MoveInEditor(nChar == VK_UP ? -1 : 1); break;
    default: break;
    }
}

// Up and Down act on the innermost thing: an open list, then a spin value, then a pick list's
// choice, else the row selection. A delta of -1 is Up, which raises a spin value.
void CExtPropertyGridWnd::MoveInEditor(int nDelta)
{
    if (m_list) {
        m_list->MoveSelection(nDelta);
        return;
    }
    const GridCellEditor kind = m_editCell->GetEditorKind();
    if (kind == GridCellEditor::spin) {
        StepEditCell(nDelta < 0);
    } else if (IsPickList(*m_editCell)) {
        auto& combo = static_cast<CExtGridCellComboBox&>(*m_editCell);
        if (combo.GetCount() > 0) {
            // The choice stops at both ends. With nothing chosen, index -1, Down gives 0.
            combo.SetCurSel(std::clamp(combo.GetCurSel() + nDelta, 0, combo.GetCount() - 1));
            ShowEditText();
        }
    } else {
        // Leaving the row commits the edit. On the first or last row the selection stays, but
        // SelectRow still commits and closes the editor.
        MoveSelection(m_nSelected + nDelta);
    }
}

// Returns true when the character was used up here as a first-letter search, and false when the
// editor should insert it.
bool CExtPropertyGridWnd::OnEditorChar(WCHAR ch)
{
    if (!IsEditing() || ch < u' ') {
        return false;
    }
    if (m_list) {
        m_list->SelectByFirstLetter(ch);
        return true;
    }
    if (IsPickList(*m_editCell)) {
        if (static_cast<CExtGridCellComboBox&>(*m_editCell).SelectByFirstLetter(ch)) {
            ShowEditText();
        }
        return true;
    }
    return false;
}

// Focus going to the grid or to one of its popups keeps the edit alive; going anywhere else
// commits it. The colour dialog also takes the focus, and m_bModal keeps the edit open for its
// result.
void CExtPropertyGridWnd::OnEditorFocusLost(HWND hWndNewFocus)
{
    if (m_bEnding || m_bModal) {
        return;
    }
    const bool bOurs = hWndNewFocus == m_hWnd || (m_list && hWndNewFocus == m_list->m_hWnd) ||
                       (m_colors && hWndNewFocus == m_colors->m_hWnd);
    if (!bOurs) {
        EndEdit(true);
    }
}

void CExtPropertyGridWnd::ChooseListItem(int nCellIndex)
{
    auto* pCombo = dynamic_cast<CExtGridCellComboBox*>(m_editCell.get());
    if (pCombo == nullptr) {
        return;
    }
    pCombo->SetCurSel(nCellIndex);
    // The editor must show the new text before EndEdit(true), because TakeEditorText writes
    // differing editor text into the cell and would otherwise put the old text back over the
    // choice.
    ShowEditText();
    EndEdit(true);
}

void CExtPropertyGridWnd::ChooseColor(COLORREF color)
{
    auto* pColor = dynamic_cast<CExtGridCellColor*>(m_editCell.get());
    if (pColor == nullptr) {
        return;
    }
    pColor->SetColor(color);
    // Needed before the commit for the same reason as in ChooseListItem: the old text in the
    // editor would overwrite the new colour.
    ShowEditText();
    EndEdit(true);
}

void CExtPropertyGridWnd::AskForColor()
{
    ClosePopups();
    auto* pColor = dynamic_cast<CExtGridCellColor*>(m_editCell.get());
    if (pColor == nullptr) {
        return;
    }
    m_bModal = true;
    CColorDialog dialog(pColor->GetColor(), CC_FULLOPEN | CC_RGBINIT, this);
    const INT_PTR result = dialog.DoModal();
    m_bModal = false;
    // Messages are still handled while the dialog is open, so the edit may have ended meanwhile.
    // pColor is not used again after the dialog, since its cell would be gone then.
    if (!IsEditing()) {
        return;
    }
    if (result == IDOK) {
        ChooseColor(dialog.GetColor());
    } else if (m_editor) {
        m_editor->SetFocus();
    }
}

// Receives what the user did in a popup. A result that arrives after the edit ended is ignored, as
// there is no cell left to take it. An unlisted code just closes the popups and keeps the edit.
LRESULT CExtPropertyGridWnd::OnPopupResult(WPARAM wParam, LPARAM lParam)
{
    if (!IsEditing()) {
        return 0;
    }
    switch (wParam) {
    case GridPopupListItem:
        ClosePopups();
        ChooseListItem(static_cast<int>(lParam));
        break;
    case GridPopupColor:
        ClosePopups();
        ChooseColor(static_cast<COLORREF>(lParam));
        break;
    case GridPopupMoreColors: AskForColor(); break;
    default: ClosePopups(); break;
    }
    return 0;
}

// Frees the closed editors and popups now that the calls they were retired from have returned.
// Several posts for one edit do no harm, since clearing an empty list changes nothing.
LRESULT CExtPropertyGridWnd::OnRetire(WPARAM, LPARAM)
{
    m_retired.clear();
    return 0;
}
