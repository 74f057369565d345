// The screen's density, the system colours of the classic look, system metrics and parameters.
#include "gdi/AfxGdi.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>

namespace {

// Answers queries for system colours, metrics and parameters from values held in the process. The
// colour table and the metrics a caller has set share one mutex, while screen size and density are
// separate atomics. SystemParametersInfoW passes its work to a getter and a setter; the getter
// returns the metrics that were set or, when there are none, builds them from GetSystemMetrics and
// from fonts sized for the current density. A change of density therefore also discards the set
// metrics.
std::atomic<int> g_screenWidth{1280};
std::atomic<int> g_screenHeight{1024};
// COLOR_MENUBAR is 30, the highest index, so the table has 31 entries and valid indices run from 0
// to 30.
constexpr int kColorCount = COLOR_MENUBAR + 1;

std::atomic<int> g_screenDpi{96};

// Hands out the live table, so callers hold ColorLock for as long as they use the reference.
std::array<COLORREF, kColorCount>& SystemColors()
{
    // Position is the colour index. The unused entry fills slot 25; without it COLOR_HOTLIGHT (26)
    // and the colours after it would each read their neighbour's value.
    static std::array<COLORREF, kColorCount> colors = {
        RGB(212, 208, 200),  // COLOR_SCROLLBAR
        RGB(58, 110, 165),   // COLOR_BACKGROUND
        RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
        RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
        RGB(212, 208, 200),  // COLOR_MENU
        RGB(255, 255, 255),  // COLOR_WINDOW
        RGB(0, 0, 0),        // COLOR_WINDOWFRAME
        RGB(0, 0, 0),        // COLOR_MENUTEXT
        RGB(0, 0, 0),        // COLOR_WINDOWTEXT
        RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
        RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
        RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
        RGB(128, 128, 128),  // COLOR_APPWORKSPACE
        RGB(10, 36, 106),    // COLOR_HIGHLIGHT
        RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
        RGB(212, 208, 200),  // COLOR_BTNFACE
        RGB(128, 128, 128),  // COLOR_BTNSHADOW
        RGB(128, 128, 128),  // COLOR_GRAYTEXT
        RGB(0, 0, 0),        // COLOR_BTNTEXT
        RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
        RGB(64, 64, 64),     // COLOR_3DDKSHADOW
        RGB(212, 208, 200),  // COLOR_3DLIGHT
        RGB(0, 0, 0),        // COLOR_INFOTEXT
        RGB(255, 255, 225),  // COLOR_INFOBK
        RGB(181, 181, 181),  // (unused)
        RGB(0, 0, 128),      // COLOR_HOTLIGHT
        RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
        RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
        RGB(10, 36, 106),    // COLOR_MENUHILIGHT
        RGB(212, 208, 200),  // COLOR_MENUBAR
    };
    return colors;
}

// Guards the system colours and the set metrics.
std::mutex& ColorLock()
{
    static std::mutex lock;
    return lock;
}

// The user-interface font at the screen's density: points high, as the desktop sets it.
LOGFONTW InterfaceFont(int points, LONG weight)
{
    LOGFONTW font{};
    // Adding 36, half of 72, rounds to the nearest pixel: 9 points at 96 dpi give -(864 + 36) / 72
    // = -12.5, which integer division cuts to -12. The negative sign asks for a character height,
    // not a cell height.
    font.lfHeight = -(points * AfxGetScreenDpi() + 36) / 72;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    const char16_t face[] = u"Arial";
    // std::end lies past the terminating zero, so six units are copied, terminator included.
    std::copy(std::begin(face), std::end(face), font.lfFaceName);
    return font;
}

// Size of the structure before its last field was added, which callers may still pass.
constexpr UINT kShortNonClientMetricsSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);

bool IsNonClientMetricsArgument(UINT size, const NONCLIENTMETRICSW* metrics)
{
    if (metrics == nullptr ||
        (metrics->cbSize != sizeof(NONCLIENTMETRICSW) && metrics->cbSize != kShortNonClientMetricsSize)) {
        return false;
    }
    // A size of 0 leaves the decision to cbSize; any other size has to agree with it.
    return size == 0 || size == metrics->cbSize;
}

// Metrics set through SPI_SETNONCLIENTMETRICS; none until then and after a change of density.
std::optional<NONCLIENTMETRICSW>& SetMetrics()
{
    // Read, replaced and reset under ColorLock, like the colours.
    static std::optional<NONCLIENTMETRICSW> metrics;
    return metrics;
}

NONCLIENTMETRICSW DesktopNonClientMetrics()
{
    NONCLIENTMETRICSW filled{};
    filled.iBorderWidth = 1;
    filled.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    filled.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    filled.iCaptionWidth = 18;
    // The caption metric of 19 includes one pixel that this field leaves out, giving 18; the menu
    // height below is derived in the same way.
    filled.iCaptionHeight = GetSystemMetrics(SM_CYCAPTION) - 1;
    filled.lfCaptionFont = InterfaceFont(9, FW_BOLD);
    filled.iSmCaptionWidth = 12;
    filled.iSmCaptionHeight = 15;
    filled.lfSmCaptionFont = InterfaceFont(9, FW_BOLD);
    filled.iMenuWidth = 18;
    filled.iMenuHeight = GetSystemMetrics(SM_CYMENU) - 1;
    filled.lfMenuFont = InterfaceFont(9, FW_NORMAL);
    filled.lfStatusFont = InterfaceFont(9, FW_NORMAL);
    filled.lfMessageFont = InterfaceFont(9, FW_NORMAL);
    return filled;
}

BOOL GetNonClientMetrics(UINT size, NONCLIENTMETRICSW* metrics)
{
    if (!IsNonClientMetricsArgument(size, metrics)) {
        return FALSE;
    }
    std::optional<NONCLIENTMETRICSW> set;
    {
        // The lock covers only the copy. The defaults are built after it is released, from atomics
        // and constants that do not need it.
        std::lock_guard guard(ColorLock());
        set = SetMetrics();
    }
    NONCLIENTMETRICSW filled = set.has_value() ? *set : DesktopNonClientMetrics();
    // Puts the caller's own size back, since stored metrics carry the full size. The copy then
    // writes exactly cbSize bytes, so a caller with the short structure is not written past its
    // end.
    filled.cbSize = metrics->cbSize;
    std::memcpy(metrics, &filled, metrics->cbSize);
    return TRUE;
}

BOOL SetNonClientMetrics(UINT size, const NONCLIENTMETRICSW* metrics)
{
    if (!IsNonClientMetricsArgument(size, metrics)) {
        return FALSE;
    }
    // Zeroed first, so that a short structure leaves iPaddedBorderWidth at 0 when the full size is
    // recorded below.
    NONCLIENTMETRICSW stored{};
    std::memcpy(&stored, metrics, metrics->cbSize);
    stored.cbSize = sizeof stored;
    std::lock_guard guard(ColorLock());
    SetMetrics() = stored;
    return TRUE;
}

}  // namespace

void AFXAPI AfxSetScreenDpi(int dpi)
{
    // Zero and negative densities are ignored and leave the set metrics in place. Otherwise the
    // reset makes the next query compute font heights for the new density.
    if (dpi > 0) {
        g_screenDpi = dpi;
        std::lock_guard guard(ColorLock());
        SetMetrics().reset();
    }
}

int AFXAPI AfxGetScreenDpi()
{
    return g_screenDpi;
}

DWORD GetSysColor(int index)
{
    if (index < 0 || index >= kColorCount) {
        // An index out of range gives 0, which is also the value of black.
        return 0;
    }
    std::lock_guard guard(ColorLock());
    return SystemColors()[static_cast<std::size_t>(index)];
}

BOOL SetSysColors(int count, const int* indices, const COLORREF* colors)
{
    // A count of 0 succeeds even with null arrays.
    if (count < 0 || (count > 0 && (indices == nullptr || colors == nullptr))) {
        return FALSE;
    }
    std::lock_guard guard(ColorLock());
    for (int i = 0; i < count; ++i) {
        // An index out of range is skipped without failing the call, and the rest of the batch
        // still applies.
        if (indices[i] >= 0 && indices[i] < kColorCount) {
            // Keeps the three colour bytes and drops the top one, so PALETTERGB(1, 2, 3),
            // 0x02030201, is stored as 0x00030201.
            SystemColors()[static_cast<std::size_t>(indices[i])] = colors[i] & 0x00FFFFFF;
        }
    }
    return TRUE;
}

void AFXAPI AfxSetScreenSize(SIZE size)
{
    g_screenWidth = size.cx;
    g_screenHeight = size.cy;
}

// Only the screen size can change, through AfxSetScreenSize; the other metrics are constants that
// do not follow the density. An index not listed gives 0.
int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: return g_screenWidth;
    case SM_CYSCREEN: return g_screenHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
    }
}

// The last parameter is ignored, so the SPIF_ flags have no effect here. An unknown action returns
// FALSE without touching pvParam.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, LPVOID pvParam, UINT)
{
    switch (action) {
    case SPI_GETNONCLIENTMETRICS: return GetNonClientMetrics(uiParam, static_cast<NONCLIENTMETRICSW*>(pvParam));
    case SPI_SETNONCLIENTMETRICS: return SetNonClientMetrics(uiParam, static_cast<const NONCLIENTMETRICSW*>(pvParam));
    default: return FALSE;
    }
}
