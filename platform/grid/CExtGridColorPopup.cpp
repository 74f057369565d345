/*
 * Copies what it needs from the colour cell, lays out swatches and buttons by arithmetic, and
 * posts the user's choice to the view's window. Painting and hit testing call the same rectangle
 * methods, so what is drawn and what can be clicked agree. Nothing here changes the cell or
 * destroys the popup.
 */
#include "grid/CExtGridColorPopup.h"

#include "base/CPoint.h"
#include "base/CRect.h"
#include "grid/CExtGridCellColor.h"
#include "grid/GridPopupResult.h"

BEGIN_MESSAGE_MAP(CExtGridColorPopup, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

constexpr int kColumns = 4;
constexpr int kSwatch = 18;  // swatch cell, with its margin
constexpr int kMargin = 3;
constexpr int kButtonHeight = 20;

int SwatchRows()
{
    // Rounds up so that a partly filled last row counts: 16 colours give 19 / 4 = 4 rows, 17 give
    // 20 / 4 = 5.
    return (CExtGridCellColor::GetNamedColorCount() + kColumns - 1) / kColumns;
}

int PopupWidth()
{
    return 2 * kMargin + kColumns * kSwatch;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

}  // namespace

BOOL CExtGridColorPopup::CreatePopup(POINT screenTopLeft, const CExtGridCellColor& cell, HFONT hFont)
{
    m_hFont = hFont;
    m_current = cell.GetColor();
    m_bDefaultButton = cell.HasDefaultColorButton();
    m_strDefaultText = cell.GetDefaultColorText();
    m_defaultColor = cell.GetDefaultColor();
    m_strCustomText = cell.GetCustomColorText();
    // The button rectangles depend on m_bDefaultButton, so the cell must be read before this call.
    const RECT custom = CustomButtonRect();
    // The 2 extra pixels are the one-pixel border on both sides: the client width is 2 * 3 + 4 *
    // 18 = 78, the window's 80.
    const int width = PopupWidth() + 2;
    const int height = custom.bottom + kMargin + 2;
    LPCWSTR className = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (!CreateEx(WS_EX_TOOLWINDOW, className, u"", WS_POPUP | WS_BORDER, screenTopLeft.x, screenTopLeft.y, width,
                  height, m_hWndView, nullptr)) {
        return FALSE;
    }
    // Shown without activation, so the keyboard focus stays where it is.
    ShowWindow(SW_SHOWNA);
    SetCapture();
    return TRUE;
}

RECT CExtGridColorPopup::SwatchRect(int nIndex) const
{
    // Index 5 is column 1, row 1: x and y are 3 + 18 = 21, and the one-pixel inset gives {22, 22,
    // 38, 38}.
    const int x = kMargin + (nIndex % kColumns) * kSwatch;
    const int y = kMargin + (nIndex / kColumns) * kSwatch;
    return {x + 1, y + 1, x + kSwatch - 1, y + kSwatch - 1};
}

RECT CExtGridColorPopup::DefaultButtonRect() const
{
    const int top = kMargin + SwatchRows() * kSwatch + kMargin;
    if (!m_bDefaultButton) {
        // Empty, but still at the right height, because CustomButtonRect builds on its bottom
        // edge.
        return {kMargin, top, kMargin, top};
    }
    return {kMargin, top, PopupWidth() - kMargin, top + kButtonHeight};
}

RECT CExtGridColorPopup::CustomButtonRect() const
{
    const RECT above = DefaultButtonRect();
    const int top = above.bottom + (m_bDefaultButton ? kMargin : 0);
    return {kMargin, top, PopupWidth() - kMargin, top + kButtonHeight};
}

void CExtGridColorPopup::OnPaint()
{
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    for (int i = 0; i < CExtGridCellColor::GetNamedColorCount(); ++i) {
        const COLORREF color = CExtGridCellColor::GetNamedColor(i);
        RECT r = SwatchRect(i);
        if (color == m_current) {
            // This frame lies in the swatch's margin, so the fill and the shadow frame drawn next
            // do not cover it.
            RECT frame{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
            FrameRect(dc, &frame, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        FillSolid(dc, r, color);
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    if (m_bDefaultButton) {
        PaintTextButton(dc, DefaultButtonRect(), m_strDefaultText);
    }
    PaintTextButton(dc, CustomButtonRect(), m_strCustomText);
    ::EndPaint(m_hWnd, &ps);
}

void CExtGridColorPopup::PaintTextButton(HDC dc, const RECT& rect, const CString& text) const
{
    RECT r = rect;
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    HGDIOBJ oldFont = SelectObject(dc, m_hFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}

void CExtGridColorPopup::OnLButtonDown(UINT, CPoint point)
{
    // Under the capture the point may lie outside the client area, even at negative coordinates.
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
        Report(GridPopupDismissed, 0);
    }
}

void CExtGridColorPopup::OnLButtonUp(UINT, CPoint point)
{
    // A release in the gap between swatches or outside the popup matches nothing and posts
    // nothing.
    for (int i = 0; i < CExtGridCellColor::GetNamedColorCount(); ++i) {
        if (CRect(SwatchRect(i)).PtInRect(point)) {
            Report(GridPopupColor, static_cast<LPARAM>(CExtGridCellColor::GetNamedColor(i)));
            return;
        }
    }
    if (m_bDefaultButton && CRect(DefaultButtonRect()).PtInRect(point)) {
        Report(GridPopupColor, static_cast<LPARAM>(m_defaultColor));
    } else if (CRect(CustomButtonRect()).PtInRect(point)) {
        Report(GridPopupMoreColors, 0);
    }
}

// Posting does not wait, so the mouse handler can finish before the view acts on the result.
void CExtGridColorPopup::Report(WPARAM code, LPARAM value) const
{
    ::PostMessageW(m_hWndView, WM_GRID_POPUP_RESULT, code, value);
}
