// Fonts, plain drawing and notifications shared by the standard controls.
#include "win/controls/ControlSupport.h"

#include <algorithm>

namespace winsys {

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
    explicit MeasuringDC(HFONT font) : m_dc(CreateCompatibleDC(nullptr)), m_old(SelectObject(m_dc, font)) {}
    ~MeasuringDC()
    {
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
    EndPaint(hwnd, &ps);
}

LRESULT SetControlRedraw(HWND hwnd, WPARAM on)
{
    DefWindowProcW(hwnd, WM_SETREDRAW, on, 0);
    if (on != 0) {
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return 0;
}

int ScrollByWheel(int top, WPARAM wParam, int last)
{
    constexpr int kWheelDelta = 120;
    constexpr int kLinesPerNotch = 3;
    int notches = static_cast<short>(HIWORD(wParam)) / kWheelDelta;
    return std::clamp(top - notches * kLinesPerNotch, 0, std::max(last, 0));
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
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    header.code = code;
    HWND parent = GetParent(control);
    return parent != nullptr ? SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

DcStateGuard::DcStateGuard(HDC dc) : m_dc(dc), m_saved(SaveDC(dc)) {}

DcStateGuard::~DcStateGuard()
{
    RestoreDC(m_dc, m_saved);
}

int CopyTextOut(std::u16string_view text, LPWSTR buffer, int maxCount)
{
    if (buffer == nullptr || maxCount <= 0) {
        return 0;
    }
    int n = std::min(static_cast<int>(text.size()), maxCount - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = u'\0';
    return n;
}

}  // namespace winsys
