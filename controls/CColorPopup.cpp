/*
 * Shows a grid of the colours in g_ColorTable, with an optional default box above it and an
 * optional custom box below, and reports the user's choice to m_NotifyWnd. The constructor
 * measures, creates and lays out the window, then captures the mouse. Mouse moves and arrow keys
 * lead to SelectCell, which moves the highlight and reports a change; a mouse release, Enter,
 * Space, Escape or the loss of activation leads to FinishSelection, which reports the result and
 * destroys the window. Cells are known by their table index or by a CELL_ value. The object must
 * come from new, since it deletes itself after its window.
 */
#include "controls/CColorPopup.h"

#include "controls/ColorPickMessages.h"
#include "controls/ColorTable.h"
#include "controls/DpiScaling.h"

#include "base/CRect.h"
#include "gdi/CBitmap.h"
#include "gdi/CBrush.h"
#include "gdi/CDC.h"
#include "gdi/CPen.h"
#include "win/afx/CClientDC.h"
#include "win/afx/CPaintDC.h"
#include "win/comctl/CommCtrl.h"
#include "win/dialogs/CColorDialog.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr int kColumns = 14;
// This and the next two sizes are unscaled; they pass through Scale before use.
constexpr int kCellSize = 18;
constexpr int kMinSwatch = 5;
constexpr int kCaptionPadding = 2;
constexpr COLORREF kHighlightFill = RGB(252, 241, 194);
constexpr COLORREF kHighlightFrame = RGB(242, 149, 54);
// DT_VCENTER takes effect only together with DT_SINGLELINE.
constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// The right and bottom edges are outside, so touching rectangles share no point: {0, 0, 18, 18}
// holds (17, 17) but not (18, 18).
bool Contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void Shrink(RECT& r, int by)
{
    r = {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

void FrameHighlight(CDC* pDC, const RECT& r)
{
    pDC->Draw3dRect(&r, kHighlightFrame, kHighlightFrame);
}

}  // namespace

BEGIN_MESSAGE_MAP(CColorPopup, CWnd)
ON_WM_NCDESTROY()
ON_WM_LBUTTONUP()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_QUERYNEWPALETTE()
ON_WM_PALETTECHANGED()
ON_WM_KILLFOCUS()
ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

CColorPopup::CColorPopup(CPoint point, COLORREF color, CWnd* pNotifyWnd, LPCWSTR defaultText, LPCWSTR customText)
{
    // Has to come first: it also resets m_NotifyWnd and both colours, which are set below.
    InitMetrics();
    m_InitialColor = m_ChosenColor = color;
    m_NotifyWnd = pNotifyWnd;
    m_DefaultText = defaultText != nullptr ? defaultText : u"";
    m_CustomText = customText != nullptr ? customText : u"";
    // The result is not kept; the creator learns of a failure from a null GetSafeHwnd.
    CreatePopup(point, color, pNotifyWnd, defaultText, customText);
}

// Runs from PostNcDestroy for a popup that was open, and from the creator's delete when no window
// could be made; in that case the tooltip was never created.
CColorPopup::~CColorPopup()
{
    m_Font.DeleteObject();
    m_Palette.DeleteObject();
    m_ToolTip.DestroyWindow();
}

int CColorPopup::Scale(int value) const
{
    return ScaleForDpi(value, m_Dpi);
}

void CColorPopup::InitMetrics()
{
    HDC screen = ::GetDC(nullptr);
    // Scale reads m_Dpi, so this must precede the sizes below.
    m_Dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    m_ColorCount = kColorCount;
    m_Columns = 0;
    m_Rows = 0;
    m_BoxSize = Scale(kCellSize);
    m_Margin = Scale(::GetSystemMetrics(SM_CXEDGE));
    m_HotCell = m_InitialCell = CELL_NONE;
    m_NotifyWnd = nullptr;
    m_InitialColor = m_ChosenColor = 0;
    m_ColorDialogOpen = FALSE;
    // A cell must hold its margins, two pixels of outline and the smallest swatch. Unscaled, a
    // margin of 2 leaves 18 - 4 - 2 = 12 and the cell stays at 18; a margin of 7 leaves 2, less
    // than 5, so the cell grows to 14 + 2 + 5 = 21.
    if (m_BoxSize - 2 * m_Margin - Scale(2) < Scale(kMinSwatch)) {
        m_BoxSize = 2 * m_Margin + Scale(2) + Scale(kMinSwatch);
    }
    CreateCaptionFont();
    CreateColorPalette();
}

void CColorPopup::CreateCaptionFont()
{
    NONCLIENTMETRICS metrics{};
    // The call below fails unless the structure's size is filled in.
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    m_Font.CreateFontIndirect(&metrics.lfMessageFont);
}

void CColorPopup::CreateColorPalette()
{
    // LOGPALETTE declares just one entry, so the buffer is its header plus room for kColorCount
    // entries. The loop below runs to m_ColorCount, which must not be larger.
    std::vector<BYTE> storage(offsetof(LOGPALETTE, palPalEntry) + kColorCount * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(m_ColorCount);
    PALETTEENTRY* entries = palette->palPalEntry;
    for (int i = 0; i < m_ColorCount; ++i) {
        const COLORREF c = g_ColorTable[i].color;
        entries[i] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
    m_Palette.CreatePalette(palette);
}

// Creates the window and makes it ready for input. On FALSE the object still belongs to the
// caller, who has to delete it.
BOOL CColorPopup::CreatePopup(CPoint point, COLORREF color, CWnd* pNotifyWnd, LPCWSTR defaultText, LPCWSTR customText)
{
    m_NotifyWnd = pNotifyWnd;
    m_InitialColor = m_ChosenColor = color;
    LPCWSTR windowClass = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW, nullptr,
                                              reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1)));
    HWND owner = pNotifyWnd != nullptr ? pNotifyWnd->GetSafeHwnd() : nullptr;
    // The size of 100 by 100 is provisional; LayoutPopup sets the real one once the captions can
    // be measured.
    if (!CreateEx(0, windowClass, u"", WS_POPUP | WS_VISIBLE, point.x, point.y, 100, 100, owner, nullptr, nullptr)) {
        return FALSE;
    }
    // Set only after success. If a window were made and destroyed again inside CreateEx,
    // PostNcDestroy would otherwise delete an object that the caller deletes too.
    m_OwnsItself = true;
    if (customText != nullptr) {
        m_CustomText = customText;
    }
    if (defaultText != nullptr) {
        m_DefaultText = defaultText;
    }
    // The layout comes first: the tooltips need the final cell bounds, and GetCellBounds divides
    // by m_Columns, which is 0 until then.
    LayoutPopup();
    AddCellToolTips();
    FindCellByColor(color);
    // With the capture, moves and releases outside the popup arrive here as well, which lets a
    // release outside cancel it.
    SetCapture();
    return TRUE;
}

// Builds the window rectangle from the top down: default box, grid, custom box. Then it fits the
// result to the screen. The box rectangles are in client coordinates, m_WindowRect in screen
// coordinates.
void CColorPopup::LayoutPopup()
{
    const int m = m_Margin;
    SIZE caption{0, 0};
    if (HasDefaultBox() || HasCustomBox()) {
        CClientDC dc(this);
        CFont* previous = dc.SelectObject(&m_Font);
        // The larger extent of the two captions counts in each direction, so both boxes get the
        // same height. With a margin of 2, padding of 2 and a largest caption of 60 x 13, the
        // result is 64 x 23.
        for (const CString* text : {&m_DefaultText, &m_CustomText}) {
            if (!text->IsEmpty()) {
                SIZE extent{};
                ::GetTextExtentPoint32W(dc, *text, text->GetLength(), &extent);
                caption = {std::max(caption.cx, extent.cx), std::max(caption.cy, extent.cy)};
            }
        }
        dc.SelectObject(previous);
        caption = {caption.cx + 2 * m, caption.cy + 4 * m + Scale(kCaptionPadding)};
    }
    m_Columns = kColumns;
    // Rounds up for a last row that is not full: 40 colours in 14 columns make 3 rows, 42 also
    // make 3.
    m_Rows = m_ColorCount / m_Columns + (m_ColorCount % m_Columns != 0 ? 1 : 0);

    RECT current{};
    GetWindowRect(&current);
    // The grid alone: with a margin of 2, cells of 18 and 3 rows, this is 256 x 58.
    m_WindowRect = {current.left, current.top, current.left + 2 * m + m_Columns * m_BoxSize,
                    current.top + 2 * m + m_Rows * m_BoxSize};
    // Both lambdas read m_WindowRect afresh, so later calls see how far the boxes have enlarged
    // it.
    auto width = [this] { return m_WindowRect.right - m_WindowRect.left; };
    auto height = [this] { return m_WindowRect.bottom - m_WindowRect.top; };
    if (HasDefaultBox()) {
        m_WindowRect.right = m_WindowRect.left + std::max<LONG>(width(), caption.cx);
        // In the same example the box is {2, 2, 254, 27}, 25 high, and the window grows by 29 to
        // 87.
        m_DefaultBoxRect = {m, m, width() - m, 2 * m + caption.cy};
        m_WindowRect.bottom += 2 * m + (m_DefaultBoxRect.bottom - m_DefaultBoxRect.top);
        caption.cx = width() - 2 * m;
    }
    if (HasCustomBox()) {
        m_WindowRect.right = m_WindowRect.left + std::max<LONG>(width(), caption.cx);
        // The box starts at the bottom edge reached so far: here {2, 87, 254, 112}, which brings
        // the window to 116.
        const int top = height();
        m_CustomBoxRect = {m, top, width() - m, top + m + caption.cy};
        m_WindowRect.bottom += 2 * m + (m_CustomBoxRect.bottom - m_CustomBoxRect.top);
    }

    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    if (m_WindowRect.right > screenWidth) {
        ::OffsetRect(&m_WindowRect, screenWidth - m_WindowRect.right, 0);
    }
    // Comes after the right edge, so for a popup wider than the screen the left edge wins.
    if (m_WindowRect.left < 0) {
        ::OffsetRect(&m_WindowRect, -m_WindowRect.left, 0);
    }
    // The popup opened at the button's lower edge, so moving it up by both heights puts it right
    // above the button. For a button from 700 to 721 and a popup 116 high, 721 to 837 becomes 584
    // to 700.
    if (m_WindowRect.bottom > screenHeight) {
        RECT button{};
        if (m_NotifyWnd != nullptr) {
            m_NotifyWnd->GetWindowRect(&button);
        }
        ::OffsetRect(&m_WindowRect, 0, -(height() + (button.bottom - button.top)));
    }
    MoveWindow(&m_WindowRect, TRUE);
}

void CColorPopup::AddCellToolTips()
{
    // Tips are an extra: without them the popup still works, and PreTranslateMessage checks for
    // their window.
    if (!m_ToolTip.Create(this, 0)) {
        return;
    }
    for (int i = 0; i < m_ColorCount; ++i) {
        RECT cell{};
        GetCellBounds(i, &cell);
        m_ToolTip.AddTool(this, g_ColorTable[i].name, &cell, 1);
    }
}

// Finds the cell that stands for the opening colour. If a colour is in the table twice, the first
// entry wins; one that is not there belongs to the custom box, if there is one. m_HotCell stays
// CELL_NONE until the mouse or a key picks a cell.
void CColorPopup::FindCellByColor(COLORREF color)
{
    if (color == CLR_DEFAULT && HasDefaultBox()) {
        m_InitialCell = CELL_DEFAULT;
        return;
    }
    for (int i = 0; i < m_ColorCount; ++i) {
        if (g_ColorTable[i].color == color) {
            m_InitialCell = i;
            return;
        }
    }
    m_InitialCell = HasCustomBox() ? CELL_MORE_COLORS : CELL_NONE;
}

// For a grid cell the row is the index divided by the columns: index 30 in 14 columns is row 2,
// column 2. A box counts as a row and a column of its own, so its CELL_ value stands for both and
// CellAt can turn it back.
int CColorPopup::RowOfCell(int index) const
{
    if (index >= 0 && index < m_ColorCount) {
        return index / m_Columns;
    }
    if ((index == CELL_MORE_COLORS && HasCustomBox()) || (index == CELL_DEFAULT && HasDefaultBox())) {
        return index;
    }
    return CELL_NONE;
}

int CColorPopup::ColumnOfCell(int index) const
{
    if (index >= 0 && index < m_ColorCount) {
        return index % m_Columns;
    }
    return RowOfCell(index);
}

int CColorPopup::CellAt(int row, int column) const
{
    if ((row == CELL_MORE_COLORS || column == CELL_MORE_COLORS) && HasCustomBox()) {
        return CELL_MORE_COLORS;
    }
    if ((row == CELL_DEFAULT || column == CELL_DEFAULT) && HasDefaultBox()) {
        return CELL_DEFAULT;
    }
    if (row < 0 || column < 0 || row >= m_Rows || column >= m_Columns) {
        return CELL_NONE;
    }
    const int index = row * m_Columns + column;
    // The last row may be short: with 40 colours, row 2 and column 12 give 40, which is no cell.
    return index < m_ColorCount ? index : CELL_NONE;
}

// Gives client coordinates. For an index that is no cell it returns FALSE and leaves the rectangle
// as it was.
BOOL CColorPopup::GetCellBounds(int index, RECT* rect) const
{
    if (index == CELL_MORE_COLORS) {
        *rect = m_CustomBoxRect;
        return TRUE;
    }
    if (index == CELL_DEFAULT) {
        *rect = m_DefaultBoxRect;
        return TRUE;
    }
    if (index < 0 || index >= m_ColorCount) {
        return FALSE;
    }
    const int left = m_Margin + (index % m_Columns) * m_BoxSize;
    int top = m_Margin + (index / m_Columns) * m_BoxSize;
    // The grid starts below the default box and one more margin. With a margin of 2, cells of 18
    // and a box 25 high, cell 30 lies at left 2 + 36 = 38 and top 38 + 25 + 2 = 65.
    if (HasDefaultBox()) {
        top += (m_DefaultBoxRect.bottom - m_DefaultBoxRect.top) + m_Margin;
    }
    *rect = {left, top, left + m_BoxSize, top + m_BoxSize};
    return TRUE;
}

void CColorPopup::SelectCell(int index)
{
    CClientDC dc(this);
    if (m_HotCell != CELL_NONE) {
        const int former = m_HotCell;
        // Cleared before the repaint, so that the former cell is no longer the hot one when it is
        // painted.
        m_HotCell = CELL_NONE;
        PaintCell(&dc, former);
    }
    m_HotCell = index;
    PaintCell(&dc, index);
    // The custom box has no colour until its dialog is answered, so moving onto it reports the
    // opening colour and leaves m_ChosenColor alone.
    COLORREF reported = m_InitialColor;
    if (index == CELL_DEFAULT) {
        reported = m_ChosenColor = CLR_DEFAULT;
    } else if (index >= 0 && index < m_ColorCount) {
        reported = m_ChosenColor = g_ColorTable[index].color;
    }
    if (m_NotifyWnd != nullptr) {
        m_NotifyWnd->SendMessage(WM_COLORPICK_CHANGE, reported, 0);
    }
}

// Paints one cell into any device context: SelectCell passes the window's own, OnPaint its memory
// bitmap. An index that is no cell, or a box that the popup does not have, paints nothing.
void CColorPopup::PaintCell(CDC* pDC, int index)
{
    if (index == CELL_MORE_COLORS && HasCustomBox()) {
        const int m = m_Margin;
        const RECT& box = m_CustomBoxRect;
        RECT r = box;
        // Leaves the strip above the box free for the separator, a dark line over a light one,
        // inset by two margins at each end.
        r.top += 2 * m;
        pDC->FillSolidRect(&r, ::GetSysColor(COLOR_WINDOW));
        const int lineLeft = box.left + 2 * m;
        const int lineWidth = (box.right - box.left) - 4 * m;
        pDC->FillSolidRect(lineLeft, box.top, lineWidth, 1, ::GetSysColor(COLOR_BTNSHADOW));
        pDC->FillSolidRect(lineLeft, box.top + 1, lineWidth, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        // Keeps a one-pixel rim in the window colour around the highlight.
        Shrink(r, 1);
        PaintBox(pDC, r, m_CustomText, false, IsHighlighted(index));
    } else if (index == CELL_DEFAULT && HasDefaultBox()) {
        pDC->FillSolidRect(&m_DefaultBoxRect, ::GetSysColor(COLOR_WINDOW));
        RECT r = m_DefaultBoxRect;
        Shrink(r, 1);
        PaintBox(pDC, r, m_DefaultText, true, IsHighlighted(index));
    } else if (index >= 0 && index < m_ColorCount) {
        PaintGridCell(pDC, index);
    }
}

// The inside of a box: its fill, the default box's outline, the highlight frame and the caption.
void CColorPopup::PaintBox(CDC* pDC, const RECT& box, const CString& text, bool outlined, bool highlighted)
{
    pDC->FillSolidRect(&box, highlighted ? kHighlightFill : ::GetSysColor(COLOR_WINDOW));
    if (outlined) {
        RECT outline = box;
        Shrink(outline, 2 * m_Margin);
        CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
        CPen* previousPen = pDC->SelectObject(&pen);
        CGdiObject* previousBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
        pDC->Rectangle(&outline);
        pDC->SelectObject(previousBrush);
        pDC->SelectObject(previousPen);
    }
    if (highlighted) {
        FrameHighlight(pDC, box);
    }
    CFont* previousFont = pDC->SelectObject(&m_Font);
    // Keeps the text background from covering the fill.
    pDC->SetBkMode(TRANSPARENT);
    RECT textBox = box;
    pDC->DrawText(text, &textBox, kCaptionFormat);
    pDC->SelectObject(previousFont);
}

void CColorPopup::PaintGridCell(CDC* pDC, int index)
{
    CPalette* previousPalette = nullptr;
    // Only a device with a palette needs one selected; on others previousPalette stays null and
    // nothing is restored at the end.
    if ((pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0) {
        previousPalette = pDC->SelectPalette(&m_Palette, FALSE);
        pDC->RealizePalette();
    }
    RECT cell{};
    GetCellBounds(index, &cell);
    const bool highlighted = IsHighlighted(index);
    pDC->FillSolidRect(&cell, highlighted ? kHighlightFill : ::GetSysColor(COLOR_WINDOW));
    if (highlighted) {
        FrameHighlight(pDC, cell);
    }
    const COLORREF c = g_ColorTable[index].color;
    // PALETTERGB makes a palette device use the closest entry of the palette selected above
    // instead of dithering.
    CBrush brush(PALETTERGB(GetRValue(c), GetGValue(c), GetBValue(c)));
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CBrush* previousBrush = pDC->SelectObject(&brush);
    CPen* previousPen = pDC->SelectObject(&pen);
    RECT swatch = cell;
    // With a margin of 2 a cell of 18 keeps a swatch of 12, outline included.
    Shrink(swatch, m_Margin + 1);
    pDC->Rectangle(&swatch);
    // Brush and pen must be out of the device context before they are deleted below.
    pDC->SelectObject(previousBrush);
    pDC->SelectObject(previousPen);
    brush.DeleteObject();
    pen.DeleteObject();
    if (previousPalette != nullptr) {
        pDC->SelectPalette(previousPalette, FALSE);
    }
}

// Paints everything into a bitmap and copies it over in one step, so the cells do not flicker.
void CColorPopup::OnPaint()
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.right, client.bottom);
    CBitmap* previous = memory.SelectObject(&bitmap);
    // A new bitmap has no defined content, so the whole area is filled first.
    memory.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    if (HasDefaultBox()) {
        PaintCell(&memory, CELL_DEFAULT);
    }
    for (int i = 0; i < m_ColorCount; ++i) {
        PaintCell(&memory, i);
    }
    if (HasCustomBox()) {
        PaintCell(&memory, CELL_MORE_COLORS);
    }
    // The frame comes last, so no cell can cover it.
    memory.Draw3dRect(&client, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
    dc.BitBlt(0, 0, client.right, client.bottom, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(previous);
    bitmap.DeleteObject();
    memory.DeleteDC();
}

void CColorPopup::OnMouseMove(UINT nFlags, CPoint point)
{
    const POINT p{point.x - m_Margin, point.y - m_Margin};
    int cell = CELL_NONE;
    if (HasCustomBox() && Contains(m_CustomBoxRect, p)) {
        cell = CELL_MORE_COLORS;
    } else if (HasDefaultBox() && Contains(m_DefaultBoxRect, p)) {
        cell = CELL_DEFAULT;
    } else {
        // Takes out the default box's height, so that dividing by the cell size counts grid rows.
        const int y = p.y - (HasDefaultBox() ? m_DefaultBoxRect.bottom - m_DefaultBoxRect.top : 0);
        const int found = CellAt(y / m_BoxSize, p.x / m_BoxSize);
        // The boxes were tested above, so only a grid index counts here.
        cell = found >= 0 ? found : CELL_NONE;
    }
    // Outside the cells the last highlight stays, and a move within the same cell sends no further
    // message.
    if (cell != CELL_NONE && cell != m_HotCell) {
        SelectCell(cell);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CColorPopup::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The base class goes first, since FinishSelection may delete this object.
    CWnd::OnLButtonUp(nFlags, point);
    const DWORD position = ::GetMessagePos();
    // m_WindowRect is in screen coordinates, so the message's screen position is used. The halves
    // are signed, because a monitor left of or above the primary one has negative coordinates:
    // 0xFFF6 means -10.
    const POINT screen{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    // A release on a margin inside the window also accepts, with the cell highlighted last.
    FinishSelection(Contains(m_WindowRect, screen) ? WM_COLORPICK_ACCEPT : WM_COLORPICK_CANCEL);
}

// What follows the grid: the custom box, else the default box, else cell 0.
int CColorPopup::CellAfterGrid() const
{
    return HasCustomBox() ? CELL_MORE_COLORS : HasDefaultBox() ? CELL_DEFAULT : 0;
}

// What lies before the grid: the default box, else the custom box, else the last cell.
int CColorPopup::CellBeforeGrid() const
{
    return HasDefaultBox() ? CELL_DEFAULT : HasCustomBox() ? CELL_MORE_COLORS : m_ColorCount - 1;
}

// Finds the arrow keys' next cell on a closed ring: forwards from the grid to the custom box, the
// default box and cell 0, backwards the same way in reverse. Boxes that the popup lacks are
// skipped.
int CColorPopup::CellAfterKey(UINT key) const
{
    const int row = RowOfCell(m_HotCell);
    const int column = ColumnOfCell(m_HotCell);
    const bool back = key == VK_LEFT || key == VK_UP;
    if (row == CELL_DEFAULT) {
        return back ? (HasCustomBox() ? CELL_MORE_COLORS : m_ColorCount - 1) : 0;
    }
    if (row == CELL_MORE_COLORS) {
        return back ? m_ColorCount - 1 : (HasDefaultBox() ? CELL_DEFAULT : 0);
    }
    if (row == CELL_NONE) {
        return back ? CellBeforeGrid() : CellAfterGrid();
    }
    int next = CELL_NONE;
    switch (key) {
    // Left and right run on into the neighbouring row. With 40 colours, left from cell 28 gives
    // 27, and right from 39 or down from 26 finds no cell and leaves the grid.
    case VK_LEFT: next = column > 0 ? CellAt(row, column - 1) : CellAt(row - 1, m_Columns - 1); break;
    case VK_UP: next = CellAt(row - 1, column); break;
    case VK_RIGHT: next = column < m_Columns - 1 ? CellAt(row, column + 1) : CellAt(row + 1, 0); break;
    default: next = CellAt(row + 1, column); break;
    }
    if (next != CELL_NONE) {
        return next;
    }
    return back ? CellBeforeGrid() : CellAfterGrid();
}

void CColorPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        SelectCell(CellAfterKey(nChar));
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    case VK_RETURN:
    // Finishing may delete this object, so these cases return without calling the base class. If
    // no cell was highlighted yet, accepting returns the opening colour.
    case VK_SPACE: FinishSelection(WM_COLORPICK_ACCEPT); return;
    case VK_ESCAPE: FinishSelection(WM_COLORPICK_CANCEL); return;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
}

// Ends the popup with ACCEPT or CANCEL. Callers must not touch the object afterwards, because
// destroying the window deletes it.
void CColorPopup::FinishSelection(UINT message)
{
    ::ReleaseCapture();
    if (message == WM_COLORPICK_CANCEL) {
        m_ChosenColor = m_InitialColor;
    } else if (m_HotCell == CELL_MORE_COLORS) {
        // Keeps PreTranslateMessage from taking the mouse away from the dialog.
        m_ColorDialogOpen = TRUE;
        CColorDialog dialog(m_InitialColor, CC_FULLOPEN | CC_ANYCOLOR, this);
        if (dialog.DoModal() == IDOK) {
            m_ChosenColor = dialog.GetColor();
        } else {
            // Leaving the dialog without OK cancels the whole popup; it does not go back to the
            // grid.
            message = WM_COLORPICK_CANCEL;
            m_ChosenColor = m_InitialColor;
        }
        m_ColorDialogOpen = FALSE;
    }
    if (m_NotifyWnd != nullptr) {
        // Sent before the window is destroyed, while the members can still be read.
        m_NotifyWnd->SendMessage(message, m_ChosenColor, 0);
    }
    // OnActivateApp can call in here while the dialog is running. The window must then stay, since
    // it is the dialog's parent and the outer call still uses this object.
    if (!m_ColorDialogOpen) {
        DestroyWindow();
    }
}

BOOL CColorPopup::OnQueryNewPalette()
{
    Invalidate(TRUE);
    return static_cast<BOOL>(Default());
}

void CColorPopup::OnPaletteChanged(CWnd* pFocusWnd)
{
    Default();
    // A palette change that this window caused itself is ignored; repainting for it could set off
    // the next one.
    if (pFocusWnd == nullptr || pFocusWnd->GetSafeHwnd() != m_hWnd) {
        Invalidate(TRUE);
    }
}

// Losing the focus only gives up the mouse; it is losing the application's activation that closes
// the popup.
void CColorPopup::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    ::ReleaseCapture();
}

void CColorPopup::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    // Called before FinishSelection, which may delete this object.
    CWnd::OnActivateApp(bActive, dwThreadID);
    if (!bActive) {
        FinishSelection(WM_COLORPICK_CANCEL);
    }
}

// Passes each message to the tooltip, which needs to see the mouse moves, and takes the capture
// back if it was lost in the meantime.
BOOL CColorPopup::PreTranslateMessage(MSG* pMsg)
{
    if (m_ToolTip.GetSafeHwnd() != nullptr) {
        m_ToolTip.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
    }
    // While the colour dialog runs it needs the mouse itself.
    if (!m_ColorDialogOpen && CWnd::GetCapture() != this) {
        SetCapture();
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// The window's last message; the object itself goes in PostNcDestroy, once the class library
// has detached it from the window.
void CColorPopup::OnNcDestroy()
{
    CWnd::OnNcDestroy();
}

void CColorPopup::PostNcDestroy()
{
    // Not set when creation failed; the creator then deletes the object.
    if (m_OwnsItself) {
        delete this;
    }
}
