// The classic frame and caption of windows, drawn as the default handling of WM_NCPAINT.
#include "win/WindowMetrics.h"
#include "win/WindowObject.h"
#include "win/WindowPainting.h"

namespace winsys {

namespace {

// Caption font: the system's caption font from the non-client metrics.
HFONT CaptionFont()
{
    // Created on first use and then shared by later calls, so callers must not delete it.
    // SystemParametersInfoW needs cbSize filled in beforehand.
    static HFONT font = [] {
        NONCLIENTMETRICSW ncm{};
        ncm.cbSize = sizeof(ncm);
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
        return CreateFontIndirectW(&ncm.lfCaptionFont);
    }();
    return font;
}

void FillSys(HDC dc, RECT r, int color)
{
    FillRect(dc, &r, GetSysColorBrush(color));
}

// Draws the outer frame and returns what lies inside it.
RECT DrawOuterFrame(HDC dc, RECT r, const Window& w)
{
    // WS_DLGFRAME is one of the two bits of WS_CAPTION, so a window with a caption takes this
    // branch even without a sizing border.
    if ((w.style & WS_THICKFRAME) != 0 || (w.style & WS_DLGFRAME) != 0 || (w.exStyle & WS_EX_DLGMODALFRAME) != 0) {
        int width = (w.style & WS_THICKFRAME) != 0 ? FrameWidth() : DialogFrameWidth();
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        // The raised edge has already taken two pixels from each side, so counting starts at 2. A
        // width of 4 adds two rings in the face colour, each moving the rectangle in by one.
        for (int i = 2; i < width; ++i) {
            FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
            InflateBy(r, -1);
        }
    } else if ((w.style & WS_BORDER) != 0) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateBy(r, -1);
    }
    return r;
}

void DrawCaption(HDC dc, RECT r, const Window& w)
{
    // A child window with a caption looks active whenever its top-level window is the active one.
    bool active = GetAncestor(w.handle, GA_ROOT) == GetActiveWindow();
    // The bar leaves out the last row of the caption height, which is then filled in the face
    // colour as a separating line.
    RECT bar{r.left, r.top, r.right, r.top + CaptionHeight() - 1};
    FillSys(dc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    FillSys(dc, RECT{r.left, bar.bottom, r.right, bar.bottom + 1}, COLOR_BTNFACE);
    RECT text = bar;
    text.left += 4;
    if ((w.style & WS_SYSMENU) != 0) {
        // The bar is CaptionHeight() - 1 high, so this side leaves two pixels above and below the
        // button. With a caption of 19 the bar has 18 rows and the button 14.
        int side = CaptionHeight() - 5;
        RECT close{bar.right - side - 2, bar.top + 2, bar.right - 2, bar.top + 2 + side};
        DrawFrameControl(dc, &close, DFC_BUTTON, DFCS_BUTTONPUSH);
        // The close button's cross.
        HPEN pen = CreatePen(0, 1, GetSysColor(COLOR_BTNTEXT));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        // Each diagonal is drawn twice, one pixel apart, to make it thicker. LineTo leaves out its
        // end point, so the second diagonal starts at right - 5 and aims at left + 3 to mirror the
        // first.
        for (int offset = 0; offset < 2; ++offset) {
            MoveToEx(dc, close.left + 4 + offset, close.top + 4, nullptr);
            LineTo(dc, close.right - 4 + offset, close.bottom - 4);
            MoveToEx(dc, close.right - 5 + offset, close.top + 4, nullptr);
            LineTo(dc, close.left + 3 + offset, close.bottom - 4);
        }
        // The pen has to be out of the device context before it can be deleted.
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        // Ends the text ahead of the button, so a long title gets an ellipsis instead of running
        // under it.
        text.right = close.left - 2;
    }
    HGDIOBJ oldFont = SelectObject(dc, CaptionFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextW(dc, w.text.c_str(), static_cast<int>(w.text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
}

void DrawScrollBars(HDC dc, RECT inner, const Window& w)
{
    if ((w.style & WS_VSCROLL) != 0) {
        RECT bar{inner.right - ScrollBarSize(), inner.top, inner.right, inner.bottom};
        if ((w.style & WS_HSCROLL) != 0) {
            // With both bars present, each one stops short of the bottom right corner.
            bar.bottom -= ScrollBarSize();
        }
        FillSys(dc, bar, COLOR_SCROLLBAR);
        RECT up{bar.left, bar.top, bar.right, bar.top + ScrollBarSize()};
        RECT down{bar.left, bar.bottom - ScrollBarSize(), bar.right, bar.bottom};
        DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP);
        DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN);
    }
    if ((w.style & WS_HSCROLL) != 0) {
        RECT bar{inner.left, inner.bottom - ScrollBarSize(), inner.right, inner.bottom};
        if ((w.style & WS_VSCROLL) != 0) {
            bar.right -= ScrollBarSize();
            // Neither bar covers the corner square, so it is filled here.
            FillSys(dc, RECT{bar.right, bar.top, inner.right, bar.bottom}, COLOR_BTNFACE);
        }
        FillSys(dc, bar, COLOR_SCROLLBAR);
        RECT left{bar.left, bar.top, bar.left + ScrollBarSize(), bar.bottom};
        RECT right{bar.right - ScrollBarSize(), bar.top, bar.right, bar.bottom};
        DrawFrameControl(dc, &left, DFC_SCROLL, DFCS_SCROLLLEFT);
        DrawFrameControl(dc, &right, DFC_SCROLL, DFCS_SCROLLRIGHT);
    }
}

}  // namespace

// Works from the outside in: frame, caption, client edge, then scroll bars, each step using the
// rectangle left by the one before. Changing the order would shift the later parts.
void PaintFrame(HWND hwnd)
{
    const Window& w = Get(hwnd);
    RECT in = FrameInsets(w.style, w.exStyle);
    if (in.left == 0 && in.top == 0 && in.right == 0 && in.bottom == 0) {
        return;
    }
    HDC dc = GetWindowDC(hwnd);
    if (dc == nullptr) {
        return;
    }
    // A window device context has its origin at the window's top left corner, so the screen
    // position is subtracted out.
    RECT r{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    RECT inner = DrawOuterFrame(dc, r, w);
    // WS_CAPTION consists of two bits, and WS_BORDER alone must not count as a caption.
    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        DrawCaption(dc, inner, w);
        inner.top += CaptionHeight();
    }
    if ((w.exStyle & WS_EX_CLIENTEDGE) != 0) {
        // BF_ADJUST shrinks the rectangle, which puts the scroll bars inside the sunken edge.
        DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    } else if ((w.exStyle & WS_EX_STATICEDGE) != 0) {
        DrawEdge(dc, &inner, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    DrawScrollBars(dc, inner, w);
    ReleaseDC(hwnd, dc);
}

}  // namespace winsys
