// The system's Static control: labels (left, centred, right, without word wrap), etched lines
// and plain rectangles. Labels let mouse input through to the dialog unless SS_NOTIFY is set.
#include "win/controls/ClassicControls.h"
#include "win/controls/ControlSupport.h"
#include "win/core/WindowObject.h"

namespace winsys {

namespace {

std::u16string TextOfWindow(HWND hwnd)
{
    // The string is sized without the terminator, while GetWindowTextW counts it in its limit,
    // hence the + 1; the terminator lands on the one the string already keeps after its last
    // character.
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(hwnd)), u'\0');
    GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

UINT TextFormat(DWORD style)
{
    // Unless DT_NOPREFIX is given, DrawTextW takes '&' as the mark of an underlined mnemonic and
    // does not show it.
    UINT prefix = (style & SS_NOPREFIX) != 0 ? static_cast<UINT>(DT_NOPREFIX) : 0U;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: return DT_CENTER | DT_WORDBREAK | prefix;
    case SS_RIGHT: return DT_RIGHT | DT_WORDBREAK | prefix;
    case SS_LEFTNOWORDWRAP: return DT_LEFT | DT_SINGLELINE | prefix;
    default: return DT_LEFT | DT_WORDBREAK | prefix;
    }
}

void PaintText(HDC dc, HWND hwnd, RECT r, DWORD style)
{
    UINT format = TextFormat(style);
    if ((style & SS_CENTERIMAGE) != 0) {
        // DT_VCENTER works for single lines alone, so word wrap has to go when the text is centred
        // vertically.
        format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
    }
    std::u16string text = TextOfWindow(hwnd);
    HGDIOBJ oldFont = SelectObject(dc, ControlFont(hwnd));
    // Paint has already filled the background, so the text is drawn without boxes behind its
    // characters.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    SelectObject(dc, oldFont);
}

void Paint(HWND hwnd)
{
    PaintClient(hwnd, [&](HDC dc, const RECT& r) {
        auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
        // The type is a number within SS_TYPEMASK and not a set of flags, so it is compared whole
        // after masking; types without a case of their own are painted as text.
        switch (style & SS_TYPEMASK) {
        case SS_ETCHEDHORZ: {
            RECT line{r.left, r.top, r.right, r.top + 2};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            break;
        }
        case SS_BLACKRECT: FillSysColor(dc, r, COLOR_WINDOWFRAME); break;
        case SS_GRAYRECT: FillSysColor(dc, r, COLOR_BTNSHADOW); break;
        case SS_WHITERECT: FillSysColor(dc, r, COLOR_WINDOW); break;
        case SS_ICON: break;
        default:
            FillSysColor(dc, r, COLOR_BTNFACE);
            PaintText(dc, hwnd, r, style);
            break;
        }
    });
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: Paint(hwnd); return 0;
    // Reporting the background as erased avoids flicker, since Paint fills it itself for text and
    // rectangles.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST:
        return (GetWindowLongPtrW(hwnd, GWL_STYLE) & SS_NOTIFY) != 0 ? DefWindowProcW(hwnd, message, wParam, lParam)
                                                                     : HTTRANSPARENT;
    case WM_SETTEXT:
    // The default procedure has to store the new text or state first, because PaintText reads both
    // back from the window.
    case WM_ENABLE: return DefProcAndRepaint(hwnd, message, wParam, lParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace winsys
