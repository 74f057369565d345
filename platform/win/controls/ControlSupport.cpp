// Fonts, plain drawing and notifications shared by the standard controls.
#include "win/controls/ControlSupport.h"

#include <algorithm>

namespace winsys {

// Helpers that the standard controls call to read a window's style and font, measure and draw
// text, keep a vertical scroll bar in step with its rows and notify the parent. They keep nothing
// between calls and work from the handles and values passed in. Scrolling runs through ScrollRows,
// which takes a clamped row from RowAfterScroll, repaints through InvalidateControl if the row
// changed and then passes it to SyncRowScrollBar. Painting runs through PaintClient, which puts
// the caller's drawing between BeginPaint and EndPaint under a DcStateGuard.
DWORD ControlStyle(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
}

RECT ControlClientRect(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

HFONT ControlFont(HWND hwnd)
{
    auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// A screen-compatible context with the font selected, for measuring.
class MeasuringDC {
public:
    // m_dc is declared before m_old, so the context exists by the time the font is selected into
    // it.
    explicit MeasuringDC(HFONT font) : m_dc(CreateCompatibleDC(nullptr)), m_old(SelectObject(m_dc, font)) {}
    ~MeasuringDC()
    {
        // The font belongs to the caller, so it is taken out of the context before the context is
        // deleted.
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

int FontLineHeight(HFONT font)
{
    MeasuringDC dc(font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.Get(), &tm);
    // At least 1, since callers divide by the line height.
    return std::max<int>(tm.tmHeight, 1);
}

int TextWidth(HFONT font, std::u16string_view text)
{
    if (text.empty()) {
        return 0;
    }
    MeasuringDC dc(font);
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void FillSysColor(HDC dc, const RECT& rect, int colorIndex)
{
    FillRect(dc, &rect, GetSysColorBrush(colorIndex));
}

void DrawTextColored(HDC dc, std::u16string_view text, RECT rect, UINT format, int colorIndex)
{
    SetTextColor(dc, GetSysColor(colorIndex));
    SetBkMode(dc, TRANSPARENT);
    // DT_NOPREFIX makes an ampersand in the text appear as it stands instead of underlining the
    // next character.
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, format | DT_NOPREFIX);
}

RECT DrawSunkenEdge(HDC dc, RECT rect)
{
    DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    return rect;
}

void InvalidateControl(HWND hwnd)
{
    const Window* w = Find(hwnd);
    if (w != nullptr && w->redraw) {
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

LRESULT DefProcAndRepaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return result;
}

void PaintClient(HWND hwnd, const std::function<void(HDC dc, const RECT& client)>& paint)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc != nullptr) {
        DcStateGuard guard(dc);
        paint(dc, ControlClientRect(hwnd));
    }
    // The guard has gone out of scope by now, so the context is restored before EndPaint releases
    // it.
    EndPaint(hwnd, &ps);
}

LRESULT SetControlRedraw(HWND hwnd, WPARAM on)
{
    DefWindowProcW(hwnd, WM_SETREDRAW, on, 0);
    if (on != 0) {
        // InvalidateControl skips its work while redrawing is off, so whatever changed meanwhile
        // becomes visible through this one repaint.
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return 0;
}

BarShown ClassicBarShown(HWND hwnd, bool keep)
{
    const Window* w = Find(hwnd);
    if (w == nullptr || (w->scrollBarStyles & WS_VSCROLL) == 0) {
        return BarShown::Never;
    }
    return keep ? BarShown::Always : BarShown::WhenNeeded;
}

void SyncRowScrollBar(HWND hwnd, BarShown shown, int top, int count, int visible)
{
    if (shown == BarShown::Never) {
        return;
    }
    // Ten rows with four visible give nMax 9 and nPage 4, so the bar's highest position is 9 - 4 +
    // 1 = 6, the same as LastTopRow(10, 4).
    SCROLLINFO info{sizeof info,
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(count - 1, 0),
                    static_cast<UINT>(std::max(visible, 1)),
                    top,
                    0};
    // An empty range hides the bar, or disables it when SIF_DISABLENOSCROLL is added below.
    if (count <= visible) {
        info.nMax = 0;
        info.nPage = 0;
    }
    if (shown == BarShown::Always) {
        info.fMask |= SIF_DISABLENOSCROLL;
    }
    // Painting sets the bar each time: only a change redraws the frame.
    SCROLLINFO now{sizeof now, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    const bool showing = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VSCROLL) != 0;
    const bool wanted = shown == BarShown::Always || count > visible;
    if (GetScrollInfo(hwnd, SB_VERT, &now) && showing == wanted && now.nMin == info.nMin && now.nMax == info.nMax &&
        now.nPage == info.nPage && now.nPos == info.nPos) {
        return;
    }
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

int LastTopRow(int count, int visible)
{
    return std::max(0, count - std::max(visible, 1));
}

int RowAfterScroll(HWND hwnd, UINT message, WPARAM wParam, int top, int count, int visible)
{
    constexpr int kLinesPerNotch = 3;
    const int page = std::max(visible, 1);
    int row = top;
    if (message == WM_MOUSEWHEEL) {
        // A positive delta moves towards the first row: 240 from row 10 gives 10 - 240 / 120 * 3 =
        // 4.
        row -= GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kLinesPerNotch;
    } else {
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --row; break;
        case SB_LINEDOWN: ++row; break;
        case SB_PAGEUP: row -= page; break;
        case SB_PAGEDOWN: row += page; break;
        case SB_TOP: row = 0; break;
        // count is past the last allowed row; the clamp at the end brings it back to LastTopRow.
        case SB_BOTTOM: row = count; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The position packed into wParam has only 16 bits, so the full one is read from the
            // bar.
            SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(hwnd, SB_VERT, &info);
            row = info.nTrackPos;
            break;
        }
        default: break;
        }
    }
    return std::clamp(row, 0, LastTopRow(count, visible));
}

void ScrollRows(HWND hwnd, BarShown shown, UINT message, WPARAM wParam, int& top, int count, int visible)
{
    const int row = RowAfterScroll(hwnd, message, wParam, top, count, visible);
    if (row != top) {
        top = row;
        InvalidateControl(hwnd);
    }
    SyncRowScrollBar(hwnd, shown, top, count, visible);
}

void NotifyCommand(HWND control, UINT code)
{
    HWND parent = GetParent(control);
    if (parent != nullptr) {
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
    }
}

LRESULT NotifyParent(HWND control, NMHDR& header, UINT code)
{
    // The header may begin a larger structure: its address is sent, and it need only live until
    // SendMessageW returns.
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    header.code = code;
    HWND parent = GetParent(control);
    return parent != nullptr ? SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

DcStateGuard::DcStateGuard(HDC dc) : m_dc(dc), m_saved(SaveDC(dc)) {}

DcStateGuard::~DcStateGuard()
{
    // Going back to the saved level also drops any saves the drawing code left open.
    RestoreDC(m_dc, m_saved);
}

int CopyTextOut(std::u16string_view text, LPWSTR buffer, int maxCount)
{
    if (buffer == nullptr || maxCount <= 0) {
        return 0;
    }
    // One unit is kept for the terminator: five units into a buffer of four copy three.
    int n = std::min(static_cast<int>(text.size()), maxCount - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = u'\0';
    return n;
}

}  // namespace winsys
