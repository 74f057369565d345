// The classic frame and caption of windows, drawn as the default handling of WM_NCPAINT.
#include "win/core/ScrollBars.h"
#include "win/core/WindowMetrics.h"
#include "win/core/WindowObject.h"
#include "win/core/WindowPainting.h"

#include <algorithm>

namespace winsys {

namespace {

// The system's caption font from the non-client metrics; the caller deletes it.
HFONT CreateCaptionFont()
{
    NONCLIENTMETRICSW ncm{};
    // SystemParametersInfoW tells the version of the structure by cbSize, so the size has to be
    // set before the call.
    ncm.cbSize = sizeof(ncm);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    return CreateFontIndirectW(&ncm.lfCaptionFont);
}

void FillSys(HDC dc, RECT r, int color)
{
    FillRect(dc, &r, GetSysColorBrush(color));
}

// Draws the outer frame and returns what lies inside it.
RECT DrawOuterFrame(HDC dc, RECT r, const Window& w)
{
    // WS_CAPTION contains WS_DLGFRAME, so a captioned window without a sizing frame gets the
    // dialog frame here. The styles are tested in the same order as in FrameInsets; if the two
    // differed, the drawn frame would no longer end where the client area begins.
    if ((w.style & WS_THICKFRAME) != 0 || (w.style & WS_DLGFRAME) != 0 || (w.exStyle & WS_EX_DLGMODALFRAME) != 0) {
        int width = (w.style & WS_THICKFRAME) != 0 ? FrameWidth() : DialogFrameWidth();
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        // DrawEdge has already used up two pixels on each side and BF_ADJUST has moved r inwards
        // by them, so the count starts at 2. With a width of 4, two more one-pixel rings in the
        // button colour follow.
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

void DrawGlyphLines(HDC dc, const RECT& button, int hit, bool zoomed, bool enabled)
{
    HPEN pen = CreatePen(0, 1, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    auto line = [dc](int x0, int y0, int x1, int y1) {
        MoveToEx(dc, x0, y0, nullptr);
        LineTo(dc, x1, y1);
    };
    const LONG l = button.left;
    const LONG t = button.top;
    const LONG r = button.right;
    const LONG b = button.bottom;
    if (hit == HTCLOSE) {
        // Two strokes one pixel apart make each diagonal two pixels thick. LineTo leaves out its
        // end point, hence the uneven numbers: in a 14 by 14 button at 0,0 the first stroke runs
        // from x 4 to 9 and its counterpart from 9 back to 4, so the cross is symmetric.
        for (int offset = 0; offset < 2; ++offset) {
            line(l + 4 + offset, t + 4, r - 4 + offset, b - 4);
            line(r - 5 + offset, t + 4, l + 3 + offset, b - 4);
        }
    } else if (hit == HTMINBUTTON) {
        line(l + 4, b - 4, r - 6, b - 4);
        line(l + 4, b - 5, r - 6, b - 5);
    } else if (zoomed) {
        // Close and minimise were handled above, so this is the middle button of a maximised
        // window, showing two overlapping boxes. The rear box gets just its top and right sides,
        // because the front box covers the rest.
        line(l + 6, t + 2, r - 3, t + 2);
        line(l + 6, t + 3, r - 3, t + 3);
        line(r - 4, t + 3, r - 4, b - 6);
        RECT inner{l + 3, t + 5, r - 6, b - 3};
        FrameRect(dc, &inner, GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        line(l + 3, t + 6, r - 6, t + 6);
    } else {
        RECT box{l + 3, t + 2, r - 4, b - 3};
        FrameRect(dc, &box, GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        line(l + 3, t + 3, r - 4, t + 3);
    }
    // A pen must not be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void DrawCaptionButtons(HDC dc, const Window& w, RECT& text)
{
    // The buttons are visited from right to left, and each one found pulls the right end of the
    // caption text to two pixels before it. A button that the window lacks leaves the text its
    // room.
    for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
        RECT button{};
        if (!CaptionButtonRect(w.handle, hit, button)) {
            continue;
        }
        DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
        DWORD needed = hit == HTMAXBUTTON ? WS_MAXIMIZEBOX : WS_MINIMIZEBOX;
        // If either of the two size styles is set, both buttons are there; the one whose own style
        // is missing is drawn grey.
        bool enabled = hit == HTCLOSE || (w.style & needed) != 0;
        DrawGlyphLines(dc, button, hit, (w.style & WS_MAXIMIZE) != 0, enabled);
        text.right = std::min(text.right, button.left - 2);
    }
}

void DrawCaption(HDC dc, RECT r, const Window& w)
{
    // The root window is compared, so a captioned child looks active while its top-level window
    // is.
    bool active = GetAncestor(w.handle, GA_ROOT) == GetActiveWindow();
    // The last row of the caption height is left out of the bar and filled with the button colour
    // below: for a height of 19, 18 rows of bar and one separating row.
    RECT bar{r.left, r.top, r.right, r.top + CaptionHeight() - 1};
    FillSys(dc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    FillSys(dc, RECT{r.left, bar.bottom, r.right, bar.bottom + 1}, COLOR_BTNFACE);
    RECT text = bar;
    text.left += 4;
    // This must come before the text is drawn, since it shortens the text rectangle so that a long
    // title ends in an ellipsis before the buttons.
    DrawCaptionButtons(dc, w, text);
    HFONT font = CreateCaptionFont();
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextW(dc, w.text.c_str(), static_cast<int>(w.text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

}  // namespace

// Gives the button's place in window coordinates, with 0,0 at the window's outer corner, which is
// what DrawCaptionButtons needs for a window device context. On false, out is left as it was.
bool CaptionButtonRect(HWND hwnd, int hit, RECT& out)
{
    const Window& w = Get(hwnd);
    // WS_CAPTION is two bits, so the whole mask is compared; a test for non-zero would also accept
    // a plain WS_BORDER.
    bool captioned = (w.style & WS_CAPTION) == WS_CAPTION && (w.style & WS_CHILD) == 0 && (w.style & WS_SYSMENU) != 0;
    bool sizeBoxes = (w.style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) != 0;
    if (!captioned || (hit != HTCLOSE && !sizeBoxes)) {
        return false;
    }
    // The client edge lies inside the caption, so it is masked out. The left inset is taken
    // because it holds nothing but the border, while the top one includes the caption.
    int border = FrameInsets(w.style, w.exStyle & ~static_cast<DWORD>(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)).left;
    int height = CaptionHeight() - 5;
    int width = height;
    // For a window 200 wide with a border of 4 and a caption height of 19, buttons are 14 wide:
    // close spans 180 to 194, maximise 164 to 178 and minimise 150 to 164. The last two touch, and
    // close stands two pixels apart.
    int right = (w.rect.right - w.rect.left) - border - 2;
    int top = border + 2;
    if (hit == HTMAXBUTTON) {
        right -= width + 2;
    } else if (hit == HTMINBUTTON) {
        right -= 2 * width + 2;
    } else if (hit != HTCLOSE) {
        return false;
    }
    out = RECT{right - width, top, right, top + height};
    return true;
}

void PaintFrame(HWND hwnd)
{
    const Window& w = Get(hwnd);
    RECT in = FrameInsets(w.style, w.exStyle);
    // Scroll bars count in the insets too, so a window with a bar but no border still gets past
    // this test.
    if (in.left == 0 && in.top == 0 && in.right == 0 && in.bottom == 0) {
        return;
    }
    HDC dc = GetWindowDC(hwnd);
    if (dc == nullptr) {
        return;
    }
    RECT r{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    RECT inner = DrawOuterFrame(dc, r, w);
    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        DrawCaption(dc, inner, w);
        // The client edge runs around what is left below the caption, so the top moves down before
        // the edge is drawn.
        inner.top += CaptionHeight();
    }
    if ((w.exStyle & WS_EX_CLIENTEDGE) != 0) {
        DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    } else if ((w.exStyle & WS_EX_STATICEDGE) != 0) {
        DrawEdge(dc, &inner, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    PaintWindowScrollBars(dc, hwnd);
    // ReleaseDC also presents the window's rectangle to the display, which is how the finished
    // frame becomes visible.
    ReleaseDC(hwnd, dc);
}

}  // namespace winsys
