// Scroll bars: the scroll-information calls, the window scroll bars in the frame, their drawing
// and hit testing, and tracking of a pressed arrow, page area or thumb for every kind of bar.
#include "win/core/ScrollBars.h"

#include "win/core/WindowMetrics.h"
#include "win/core/WindowObject.h"

#include <algorithm>
#include <map>
#include <optional>

namespace winsys {

namespace {

// In pixels. It is both the shortest thumb drawn for a bar with a page and the least room between
// the arrows for which LayoutOf places a thumb at all.
constexpr int kMinThumb = 8;
// Milliseconds: a held arrow or page area scrolls once on the press, again after 200, then every
// 50 or so.
constexpr UINT kFirstRepeatDelay = 200;
constexpr UINT kRepeatDelay = 50;

// Listed in order along the bar. On a horizontal bar the Up parts are the left ones and the Down
// parts the right ones.
enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct WindowBars {
    ScrollBarState horz{0, 100, 0, 0, false};
    ScrollBarState vert{0, 100, 0, 0, false};
};

// A window gets its entry, with range 0 to 100, on the first lookup, even one that just reads.
// References into the map stay valid while other windows are added, until DropWindowScrollBars
// erases the entry.
std::map<HWND, WindowBars>& AllWindowBars()
{
    static std::map<HWND, WindowBars> bars;
    return bars;
}

// Whatever is not SB_HORZ gets the vertical bar, so callers must rule out SB_CTL and unknown
// values first.
ScrollBarState& WindowBar(HWND hwnd, int bar)
{
    WindowBars& bars = AllWindowBars()[hwnd];
    return bar == SB_HORZ ? bars.horz : bars.vert;
}

// The press in progress. There is one for the whole window system, since it lives on the mouse
// capture, which one window holds at a time.
struct Tracking {
    HWND hwnd = nullptr;
    int bar = SB_VERT;
    Part part = Part::None;
    bool over = true;  // the pointer is still on the pressed part
    int grab = 0;      // where on the thumb the pointer took it, along the bar
    // The position the dragged thumb stands for. It can differ from the bar's own pos, which stays
    // put until the window sets it.
    int trackPos = 0;
    // Runs for arrows and page areas; it stays 0 for a thumb drag, which follows mouse moves
    // instead.
    UINT_PTR timer = 0;
    bool keepCapture = false;  // the window held the capture before (a dropped list) and keeps it
};

std::optional<Tracking>& Track()
{
    static std::optional<Tracking> track;
    return track;
}

// Gives the dragged position if this very bar's thumb is being dragged, else the caller's pos.
int TrackPosOf(HWND hwnd, int bar, int pos)
{
    const std::optional<Tracking>& track = Track();
    return track && track->hwnd == hwnd && track->bar == bar && track->part == Part::Thumb ? track->trackPos : pos;
}

// The highest position the bar can take. Range 0 to 100 with a page of 10 ends at 91, where the
// page shows 91 to 100; without a page it ends at max.
int LastPos(const ScrollBarState& s)
{
    return s.page > 0 ? s.max - static_cast<int>(s.page) + 1 : s.max;
}

// Where the pieces of a bar lie along it, from the bar's start.
struct Layout {
    int length = 0;
    int arrow = 0;
    int thumbStart = 0;
    int thumbLength = 0;  // 0: no thumb
};

// Example: length 200, arrows 17, range 0 to 100, page 10. The track is 166, the thumb 166 * 10 /
// 101 = 16, which leaves 150 to travel. Position 45 of 91 puts the thumb at 17 + 150 * 45 / 91 =
// 91.
Layout LayoutOf(int length, const ScrollBarState& s, int pos)
{
    Layout l;
    l.length = length;
    // A bar shorter than two arrows is split between them, so the arrows do not overlap and the
    // track does not go negative.
    l.arrow = std::min(ScrollBarSize(), length / 2);
    const int track = length - 2 * l.arrow;
    const int span = LastPos(s) - s.min;
    // Returning here leaves thumbStart and thumbLength at 0, so callers must check thumbLength
    // before they use thumbStart.
    if (!CanScroll(s) || s.disabled || track < kMinThumb) {
        return l;
    }
    // Counted in 64 bits, because a range from a large negative min to a large max does not fit an
    // int.
    const long long range = static_cast<long long>(s.max) - s.min + 1;
    l.thumbLength = s.page > 0 ? static_cast<int>(
                                     std::max<long long>(kMinThumb, track * static_cast<long long>(s.page) / range))
                               : GetSystemMetrics(SM_CYVTHUMB);
    // The system's thumb size, used when there is no page, may be longer than the track of a short
    // bar.
    l.thumbLength = std::min(l.thumbLength, track);
    const int offset = std::clamp(pos, s.min, LastPos(s)) - s.min;
    l.thumbStart = l.arrow +
                   static_cast<int>(static_cast<long long>(track - l.thumbLength) * offset / std::max(span, 1));
    return l;
}

// Takes a distance from the bar's start. Ends are exclusive, so neighbouring parts share no pixel.
// Without a thumb the space between the arrows belongs to no part, and a press there does nothing.
Part PartAt(const Layout& l, int along)
{
    if (along < 0 || along >= l.length) {
        return Part::None;
    }
    if (along < l.arrow) {
        return Part::LineUp;
    }
    if (along >= l.length - l.arrow) {
        return Part::LineDown;
    }
    if (l.thumbLength == 0) {
        return Part::None;
    }
    if (along < l.thumbStart) {
        return Part::PageUp;
    }
    return along < l.thumbStart + l.thumbLength ? Part::Thumb : Part::PageDown;
}

// The position whose thumb starts at thumbStart.
int PosForThumb(const Layout& l, const ScrollBarState& s, int thumbStart)
{
    const int travel = l.length - 2 * l.arrow - l.thumbLength;
    if (travel <= 0) {
        return s.min;
    }
    // A pointer dragged past either end holds the thumb at that end.
    const int offset = std::clamp(thumbStart - l.arrow, 0, travel);
    const long long span = LastPos(s) - s.min;
    // Half of travel is added to round to the nearest position. With 150 to travel and 91
    // positions, a thumb at 91 gives (74 * 91 + 75) / 150 = 45, the position LayoutOf put there;
    // plain truncation would give 44.
    return s.min + static_cast<int>((offset * span + travel / 2) / travel);
}

// A control's direction comes from its style, since SB_CTL says nothing about it.
bool IsVertical(HWND hwnd, int bar)
{
    if (bar == SB_CTL) {
        return (GetWindowLongPtrW(hwnd, GWL_STYLE) & SBS_VERT) != 0;
    }
    return bar == SB_VERT;
}

// A window scroll bar's rectangle in window coordinates; false when the window shows none.
bool WindowBarRect(const Window& w, int bar, RECT& out)
{
    const DWORD barStyle = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    if ((w.style & barStyle) == 0) {
        return false;
    }
    // The insets are taken without the scroll bar styles, so they stop at the inside of the border
    // and leave the bars' own strips within inner.
    RECT in = FrameInsets(w.style & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL), w.exStyle);
    RECT inner{in.left, in.top, (w.rect.right - w.rect.left) - in.right, (w.rect.bottom - w.rect.top) - in.bottom};
    // With both bars each stops short of the corner. For an inner area of 300 by 200 and bars of
    // 17, the vertical bar covers x 283 to 300 and y 0 to 183, the horizontal one x 0 to 283 and y
    // 183 to 200.
    const bool both = (w.style & (WS_VSCROLL | WS_HSCROLL)) == (WS_VSCROLL | WS_HSCROLL);
    if (bar == SB_VERT) {
        out = {inner.right - ScrollBarSize(), inner.top, inner.right, inner.bottom - (both ? ScrollBarSize() : 0)};
    } else {
        out = {inner.left, inner.bottom - ScrollBarSize(), inner.right - (both ? ScrollBarSize() : 0), inner.bottom};
    }
    return !RectIsEmpty(out);
}

// The bar's rectangle on the screen: the control's client area, or the window bar in the frame.
bool BarOnScreen(HWND hwnd, int bar, RECT& out)
{
    if (bar == SB_CTL) {
        GetClientRect(hwnd, &out);
        // A RECT is two points in a row, so both corners are mapped in one call.
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<LPPOINT>(&out), 2);
        return true;
    }
    const Window* w = Find(hwnd);
    if (w == nullptr || !WindowBarRect(*w, bar, out)) {
        return false;
    }
    RECT window{};
    GetWindowRect(hwnd, &window);
    OffsetRectBy(out, window.left, window.top);
    return true;
}

// Goes through GetScrollInfo so that a control, which keeps its own state, is asked by message. If
// that fails the range stays 0 to 0, which cannot scroll.
ScrollBarState StateOf(HWND hwnd, int bar)
{
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, bar, &info);
    ScrollBarState s{info.nMin, info.nMax, info.nPage, info.nPos, false};
    if (bar != SB_CTL) {
        s.disabled = WindowBar(hwnd, bar).disabled;
    } else {
        s.disabled = !IsWindowEnabled(hwnd);
    }
    return s;
}

// May be negative or beyond the length; PartAt and PosForThumb deal with both. The other
// coordinate is ignored, so a pointer that drifts off sideways still counts as on the part.
int Along(bool vertical, const RECT& bar, POINT screen)
{
    return vertical ? screen.y - bar.top : screen.x - bar.left;
}

int LengthOf(bool vertical, const RECT& bar)
{
    return vertical ? bar.bottom - bar.top : bar.right - bar.left;
}

// Sends WM_VSCROLL or WM_HSCROLL: to the window for its own bars, to the control's parent with
// the control's handle for a ScrollBar control.
void SendScroll(HWND hwnd, int bar, WORD code, int pos)
{
    const UINT message = IsVertical(hwnd, bar) ? WM_VSCROLL : WM_HSCROLL;
    // The message has 16 bits for the position: 70000 arrives as 4464. A window with a larger
    // range reads the full value with GetScrollInfo and SIF_TRACKPOS.
    const WPARAM wParam = MAKEWPARAM(code, static_cast<WORD>(pos));
    if (bar == SB_CTL) {
        SendMessageW(GetParent(hwnd), message, wParam, reinterpret_cast<LPARAM>(hwnd));
    } else {
        SendMessageW(hwnd, message, wParam, 0);
    }
}

// For arrows and page areas. The default stands for LineDown, so callers keep Thumb and None away.
WORD CodeOf(Part part)
{
    switch (part) {
    case Part::LineUp: return SB_LINEUP;
    case Part::PageUp: return SB_PAGEUP;
    case Part::PageDown: return SB_PAGEDOWN;
    default: return SB_LINEDOWN;
    }
}

void RedrawBar(HWND hwnd, int bar)
{
    if (bar == SB_CTL) {
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    // An empty rectangle, not a null one, which would invalidate the whole client area; here just
    // the frame is to be redrawn.
    static const RECT kNoClientArea{};
    RedrawWindow(hwnd, &kNoClientArea, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

// The part under the pointer, for a press that repeats only while the pointer stays on it.
Part PartUnderPointer(const Tracking& t, POINT screen)
{
    RECT rect{};
    if (!BarOnScreen(t.hwnd, t.bar, rect)) {
        return Part::None;
    }
    const bool vertical = IsVertical(t.hwnd, t.bar);
    const ScrollBarState s = StateOf(t.hwnd, t.bar);
    return PartAt(LayoutOf(LengthOf(vertical, rect), s, s.pos), Along(vertical, rect, screen));
}

// Ends the press whatever the cause: button up, lost capture, a dead window or a new press. Does
// nothing when no press is in progress.
void EndTracking()
{
    std::optional<Tracking>& track = Track();
    if (!track) {
        return;
    }
    // A copy, because the messages below run window code that may clear the tracking.
    const Tracking t = *track;
    KillTimer(nullptr, t.timer);
    if (t.part == Part::Thumb && IsWindow(t.hwnd)) {
        SendScroll(t.hwnd, t.bar, SB_THUMBPOSITION, t.trackPos);  // SIF_TRACKPOS still gives the position
    }
    // Cleared before SB_ENDSCROLL, so the window's handler already sees the bar released and the
    // redraw shows no part pushed.
    track.reset();
    if (IsWindow(t.hwnd)) {
        SendScroll(t.hwnd, t.bar, SB_ENDSCROLL, 0);
        RedrawBar(t.hwnd, t.bar);
    }
    // If another window has taken the capture by now, it keeps it.
    if (GetCapture() == t.hwnd && !t.keepCapture) {
        ReleaseCapture();
    }
}

// Timers with no window pass no useful handle, so the bar is found through Track().
void CALLBACK RepeatScroll(HWND, UINT, UINT_PTR, DWORD)
{
    std::optional<Tracking>& track = Track();
    if (!track || !IsWindow(track->hwnd) || GetCapture() != track->hwnd) {
        EndTracking();
        return;
    }
    // The same timer id is set again, which replaces the first long delay with the short one.
    track->timer = SetTimer(nullptr, track->timer, kRepeatDelay, RepeatScroll);
    // The timer goes on while the pointer is off the part, so scrolling resumes when it returns.
    // Sending comes last, as the handler may end the tracking that track refers to.
    if (track->over && PartUnderPointer(*track, GetState().cursor) == track->part) {
        SendScroll(track->hwnd, track->bar, CodeOf(track->part), 0);
    }
}

void DragThumb(Tracking& t, POINT screen)
{
    RECT rect{};
    if (!BarOnScreen(t.hwnd, t.bar, rect)) {
        return;
    }
    const bool vertical = IsVertical(t.hwnd, t.bar);
    const ScrollBarState s = StateOf(t.hwnd, t.bar);
    const Layout l = LayoutOf(LengthOf(vertical, rect), s, s.pos);
    // Taking off grab keeps the thumb under the same spot of the pointer. Taken 5 pixels in, with
    // the pointer at 106, the thumb starts at 101 and, with the numbers above, the position is 51.
    const int pos = PosForThumb(l, s, Along(vertical, rect, screen) - t.grab);
    if (pos != t.trackPos) {
        // Stored before the message goes out, so a handler that asks for SIF_TRACKPOS gets the new
        // position. t is not touched after the send, which may end the tracking.
        t.trackPos = pos;
        RedrawBar(t.hwnd, t.bar);
        SendScroll(t.hwnd, t.bar, SB_THUMBTRACK, pos);
    }
}

}  // namespace

// A page as long as the range leaves one position: 0 to 100 with a page of 101 gives a last
// position of 0, so nothing scrolls.
bool CanScroll(const ScrollBarState& bar)
{
    return bar.max > bar.min && LastPos(bar) > bar.min;
}

// The order matters: the page is limited by the new range, and the position by both.
int ApplyScrollInfo(ScrollBarState& bar, const SCROLLINFO& info)
{
    if ((info.fMask & SIF_RANGE) != 0) {
        bar.min = info.nMin;
        // A reversed range shrinks to the single position nMin, which keeps min <= max for the
        // clamps.
        bar.max = std::max(info.nMin, info.nMax);
    }
    if ((info.fMask & SIF_PAGE) != 0) {
        bar.page = info.nPage;
    }
    const long long range = static_cast<long long>(bar.max) - bar.min + 1;
    bar.page = static_cast<UINT>(std::min<long long>(bar.page, range));
    if ((info.fMask & SIF_POS) != 0) {
        bar.pos = info.nPos;
    }
    // Done even when the mask leaves out SIF_POS, since a new range or page can strand the old
    // position: 95 in 0 to 100 becomes 91 once the page is 10.
    bar.pos = std::clamp(bar.pos, bar.min, std::max(bar.min, LastPos(bar)));
    return bar.pos;
}

void FillScrollInfo(const ScrollBarState& bar, int trackPos, SCROLLINFO& info)
{
    if ((info.fMask & SIF_RANGE) != 0) {
        info.nMin = bar.min;
        info.nMax = bar.max;
    }
    if ((info.fMask & SIF_PAGE) != 0) {
        info.nPage = bar.page;
    }
    if ((info.fMask & SIF_POS) != 0) {
        info.nPos = bar.pos;
    }
    if ((info.fMask & SIF_TRACKPOS) != 0) {
        info.nTrackPos = trackPos;
    }
}

void DrawScrollBar(HDC dc, const RECT& rect, bool vertical, HWND hwnd, int bar, const ScrollBarState& s)
{
    const std::optional<Tracking>& track = Track();
    const bool tracked = track && track->hwnd == hwnd && track->bar == bar;
    // A pressed arrow or page area looks released while the pointer is off it.
    const Part pressed = tracked && track->over ? track->part : Part::None;
    const Layout l = LayoutOf(LengthOf(vertical, rect), s,
                              tracked && track->part == Part::Thumb ? track->trackPos : s.pos);
    auto span = [&](int from, int to) {
        return vertical ? RECT{rect.left, rect.top + from, rect.right, rect.top + to}
                        : RECT{rect.left + from, rect.top, rect.left + to, rect.bottom};
    };
    // The whole rectangle is filled first, which also wipes the thumb from its former place.
    FillRect(dc, &rect, GetSysColorBrush(COLOR_SCROLLBAR));
    const bool inactive = s.disabled;
    const UINT common = inactive ? DFCS_INACTIVE : 0U;
    RECT first = span(0, l.arrow);
    RECT last = span(l.length - l.arrow, l.length);
    DrawFrameControl(dc, &first, DFC_SCROLL,
                     (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | common |
                         (pressed == Part::LineUp ? DFCS_PUSHED : 0U));
    DrawFrameControl(dc, &last, DFC_SCROLL,
                     (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | common |
                         (pressed == Part::LineDown ? DFCS_PUSHED : 0U));
    if (l.thumbLength == 0) {
        return;
    }
    if (pressed == Part::PageUp || pressed == Part::PageDown) {
        RECT page = pressed == Part::PageUp ? span(l.arrow, l.thumbStart)
                                            : span(l.thumbStart + l.thumbLength, l.length - l.arrow);
        FillRect(dc, &page, GetSysColorBrush(COLOR_3DDKSHADOW));
    }
    RECT thumb = span(l.thumbStart, l.thumbStart + l.thumbLength);
    DrawFrameControl(dc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
}

void PaintWindowScrollBars(HDC dc, HWND hwnd)
{
    const Window& w = Get(hwnd);
    for (int bar : {SB_VERT, SB_HORZ}) {
        RECT rect{};
        if (WindowBarRect(w, bar, rect)) {
            DrawScrollBar(dc, rect, bar == SB_VERT, hwnd, bar, WindowBar(hwnd, bar));
        }
    }
    if ((w.style & (WS_VSCROLL | WS_HSCROLL)) == (WS_VSCROLL | WS_HSCROLL)) {
        RECT vert{};
        RECT horz{};
        WindowBarRect(w, SB_VERT, vert);
        WindowBarRect(w, SB_HORZ, horz);
        // The square where the bars would meet belongs to neither; it takes its width from the
        // vertical bar and its height from the horizontal one.
        RECT corner{vert.left, horz.top, vert.right, horz.bottom};
        FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
}

// The corner between two bars gives HTNOWHERE, as do windows without bars.
LRESULT ScrollBarHitTest(HWND hwnd, POINT screen)
{
    for (int bar : {SB_VERT, SB_HORZ}) {
        RECT rect{};
        if (BarOnScreen(hwnd, bar, rect) && screen.x >= rect.left && screen.x < rect.right && screen.y >= rect.top &&
            screen.y < rect.bottom) {
            return bar == SB_VERT ? HTVSCROLL : HTHSCROLL;
        }
    }
    return HTNOWHERE;
}

void StartScrollTracking(HWND hwnd, int bar, POINT screen)
{
    // A press still in progress gets its closing messages before the new one replaces it.
    EndTracking();
    RECT rect{};
    if (!BarOnScreen(hwnd, bar, rect)) {
        return;
    }
    const bool vertical = IsVertical(hwnd, bar);
    const ScrollBarState s = StateOf(hwnd, bar);
    if (!CanScroll(s) || s.disabled) {
        return;
    }
    const Layout l = LayoutOf(LengthOf(vertical, rect), s, s.pos);
    const int along = Along(vertical, rect, screen);
    Tracking t;
    t.hwnd = hwnd;
    t.bar = bar;
    t.part = PartAt(l, along);
    t.trackPos = s.pos;
    // Has a meaning just for a press on the thumb.
    t.grab = along - l.thumbStart;
    if (t.part == Part::None) {
        return;
    }
    // Must be read before SetCapture, after which the answer would be yes for every window.
    t.keepCapture = GetCapture() == hwnd;
    SetCapture(hwnd);
    Track() = t;
    if (t.part != Part::Thumb) {
        // The timer is stored before the first scroll message, because its handler may clear the
        // tracking and leave nothing to store it in.
        Track()->timer = SetTimer(nullptr, 0, kFirstRepeatDelay, RepeatScroll);
        SendScroll(hwnd, bar, CodeOf(t.part), 0);
    }
    RedrawBar(hwnd, bar);
}

bool TrackScrollBar(UINT message, POINT screen)
{
    std::optional<Tracking>& track = Track();
    if (!track) {
        return false;
    }
    // Losing the capture ends the press, and the message is left for others to handle.
    if (!IsWindow(track->hwnd) || GetCapture() != track->hwnd) {
        EndTracking();
        return false;
    }
    if (message == WM_MOUSEMOVE) {
        if (track->part == Part::Thumb) {
            DragThumb(*track, screen);
        } else {
            const bool over = PartUnderPointer(*track, screen) == track->part;
            if (over != track->over) {
                track->over = over;
                RedrawBar(track->hwnd, track->bar);
            }
        }
    } else if (message == WM_LBUTTONUP) {
        EndTracking();
    }
    // While a press lasts the other messages are taken too, with no effect.
    return true;
}

bool ScrollBarPartRect(HWND hwnd, int bar, int code, RECT& screen)
{
    RECT rect{};
    if (!BarOnScreen(hwnd, bar, rect)) {
        return false;
    }
    const bool vertical = IsVertical(hwnd, bar);
    const ScrollBarState s = StateOf(hwnd, bar);
    // Uses the dragged position, so the answer matches the thumb as DrawScrollBar shows it.
    const Layout l = LayoutOf(LengthOf(vertical, rect), s, TrackPosOf(hwnd, bar, s.pos));
    int from = 0;
    int to = 0;
    switch (code) {
    case SB_LINEUP: to = l.arrow; break;
    case SB_LINEDOWN:
        from = l.length - l.arrow;
        to = l.length;
        break;
    case SB_PAGEUP:
        from = l.arrow;
        // Without a thumb thumbStart is 0, so both page areas are made empty here rather than
        // measured from it.
        to = l.thumbLength > 0 ? l.thumbStart : from;
        break;
    case SB_PAGEDOWN:
        from = l.thumbStart + l.thumbLength;
        to = l.thumbLength > 0 ? l.length - l.arrow : from;
        break;
    case SB_THUMBTRACK:
        from = l.thumbStart;
        to = l.thumbStart + l.thumbLength;
        break;
    default: return false;
    }
    // Covers a missing thumb and a page area with no room, such as the one above a thumb at the
    // very start.
    if (to <= from) {
        return false;
    }
    screen = vertical ? RECT{rect.left, rect.top + from, rect.right, rect.top + to}
                      : RECT{rect.left + from, rect.top, rect.left + to, rect.bottom};
    return true;
}

// Sends no messages, unlike EndTracking, as the window is going. The timer must stop with the
// tracking, which holds its id.
void DropWindowScrollBars(HWND hwnd)
{
    AllWindowBars().erase(hwnd);
    if (Track() && Track()->hwnd == hwnd) {
        KillTimer(nullptr, Track()->timer);
        Track().reset();
    }
}

}  // namespace winsys

using namespace winsys;

namespace {

bool IsWindowBar(int bar)
{
    return bar == SB_HORZ || bar == SB_VERT;
}

// Shows or hides a window scroll bar by its style; the client area changes with it.
void ShowWindowBar(HWND hwnd, int bar, bool show)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        return;
    }
    const DWORD flag = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    const DWORD style = show ? (w->style | flag) : (w->style & ~flag);
    // Stops here when nothing changes, so a WM_SIZE handler that sets the same range again does
    // not set off another WM_SIZE.
    if (style == w->style) {
        return;
    }
    w->style = style;
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    RECT client{};
    GetClientRect(hwnd, &client);
    // Sent after the style is stored, so the size passed is that of the client area with the bar
    // shown or hidden.
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

}  // namespace

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (info == nullptr || !IsWindow(hwnd) || (info->cbSize != sizeof(SCROLLINFO))) {
        return 0;
    }
    if (bar == SB_CTL) {
        return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    }
    if (!IsWindowBar(bar)) {
        return 0;
    }
    ScrollBarState& state = WindowBar(hwnd, bar);
    // Kept in a local, since ShowWindowBar below can run a WM_SIZE handler that changes the state.
    const int pos = ApplyScrollInfo(state, *info);
    const bool keep = (info->fMask & SIF_DISABLENOSCROLL) != 0;
    state.disabled = keep && !CanScroll(state);
    // A call that sets just the position leaves the bar shown or hidden as it was. With a new
    // range or page, a bar with nothing to scroll is hidden unless SIF_DISABLENOSCROLL asks to
    // keep it, disabled.
    if ((info->fMask & (SIF_RANGE | SIF_PAGE)) != 0) {
        ShowWindowBar(hwnd, bar, CanScroll(state) || keep);
    }
    if (redraw) {
        RedrawBar(hwnd, bar);
    }
    return pos;
}

// The mask chooses the fields to fill; those it leaves out keep the caller's values.
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    if (info == nullptr || !IsWindow(hwnd) || info->cbSize != sizeof(SCROLLINFO)) {
        return FALSE;
    }
    if (bar == SB_CTL) {
        if (SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) == 0) {
            return FALSE;
        }
    } else if (IsWindowBar(bar)) {
        FillScrollInfo(WindowBar(hwnd, bar), WindowBar(hwnd, bar).pos, *info);
    } else {
        return FALSE;
    }
    if ((info->fMask & SIF_TRACKPOS) != 0) {
        // Replaces what the control or FillScrollInfo gave if this bar's thumb is being dragged;
        // otherwise nTrackPos is the current position when that was asked for too, or stays as
        // filled.
        info->nTrackPos = TrackPosOf(hwnd, bar, (info->fMask & SIF_POS) != 0 ? info->nPos : info->nTrackPos);
    }
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    // Read before the change, because SetScrollInfo returns the new position, not the old.
    const int previous = GetScrollPos(hwnd, bar);
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return previous;
}

// A failed call gives 0, which cannot be told from a true position of 0.
int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    // Passes through the SIF_RANGE path, so a range of 0 to 0 also hides a window bar, and the
    // position is pulled into the new range.
    SCROLLINFO info{sizeof info, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
    // On failure neither output is written.
    if (minPos == nullptr || maxPos == nullptr || !GetScrollInfo(hwnd, bar, &info)) {
        return FALSE;
    }
    *minPos = info.nMin;
    *maxPos = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
        return TRUE;
    }
    // The bars change one after the other, so the window can get two WM_SIZE messages, the first
    // with just the vertical bar changed.
    if (bar == SB_BOTH) {
        ShowWindowBar(hwnd, SB_VERT, show != FALSE);
        ShowWindowBar(hwnd, SB_HORZ, show != FALSE);
        return TRUE;
    }
    if (!IsWindowBar(bar)) {
        return FALSE;
    }
    ShowWindowBar(hwnd, bar, show != FALSE);
    return TRUE;
}
