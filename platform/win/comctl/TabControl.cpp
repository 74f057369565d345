// The system's tab control: tabs drawn in the classic look, the selected one raised; a click or
// the arrow keys select a tab, with TCN_SELCHANGING (which may refuse) and TCN_SELCHANGE.
#include "win/comctl/TabControl.h"

#include "win/comctl/CommonControlProcs.h"
#include "win/controls/ControlState.h"
#include "win/controls/ControlSupport.h"
#include "win/core/WindowMetrics.h"
#include "win/core/WindowObject.h"

#include <vector>

namespace winsys {

namespace {

// Keeps a row of tabs per window and draws it above a raised frame whose inside is left to a page.
// No positions are stored: ItemRect computes them from the texts and the font, and painting, hit
// testing and TCM_GETITEMRECT all rely on it. Clicks and arrow keys reach Select with
// notifications, TCM_SETCURSEL reaches it without. TabControlProc creates the state at WM_NCCREATE
// and drops it at WM_NCDESTROY.
constexpr int kTabPadding = 6;
// How far the selected tab grows beyond its place, and also the margin left around the row so that
// it has room to.
constexpr int kTabRise = 2;

struct Tab {
    std::u16string text;
    LPARAM param = 0;
};

struct Tabs {
    std::vector<Tab> items;
    // Is -1 while there are no tabs; InsertItem moves it along so that it stays on the same tab.
    int current = -1;
    bool focused = false;
};

ControlStates<Tabs>& AllTabs()
{
    static ControlStates<Tabs> states;
    return states;
}

int RowHeight(HWND hwnd)
{
    return FontLineHeight(ControlFont(hwnd)) + 2 * kTabRise + 3;
}

RECT ItemRect(HWND hwnd, const Tabs& t, int index)
{
    HFONT font = ControlFont(hwnd);
    // Tabs follow each other without gaps: with texts 30 and 40 wide, the first spans 2 to 44 and
    // the second 44 to 96.
    int x = kTabRise;
    for (int i = 0; i < index; ++i) {
        x += TextWidth(font, t.items[i].text) + 2 * kTabPadding;
    }
    int width = TextWidth(font, t.items[index].text) + 2 * kTabPadding;
    return RECT{x, kTabRise, x + width, RowHeight(hwnd)};
}

void PaintTab(HDC dc, HWND hwnd, const Tabs& t, int index)
{
    RECT r = ItemRect(hwnd, t, index);
    bool selected = index == t.current;
    if (selected) {
        InflateBy(r, kTabRise);
        // The raised tab reaches slightly below the row and covers the frame's top edge there.
        // With no bottom edge drawn either, it looks joined to the page.
        r.bottom -= kTabRise - 1;
    }
    FillSysColor(dc, r, COLOR_BTNFACE);
    RECT edge = r;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
    RECT text = r;
    text.top += kTabRise;
    DrawTextColored(dc, t.items[index].text, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, COLOR_BTNTEXT);
    if (selected && t.focused) {
        RECT focus = r;
        InflateBy(focus, -3);
        DrawFocusRect(dc, &focus);
    }
}

void Paint(HWND hwnd, const Tabs& t)
{
    PaintClient(hwnd, [&](HDC dc, const RECT& r) {
        SelectObject(dc, ControlFont(hwnd));
        // The body is left to the page shown in it; only the row of tabs and the frame are drawn.
        FillSysColor(dc, RECT{r.left, r.top, r.right, RowHeight(hwnd) - 1}, COLOR_BTNFACE);
        RECT body{r.left, RowHeight(hwnd) - 1, r.right, r.bottom};
        DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
        for (int i = 0; i < static_cast<int>(t.items.size()); ++i) {
            // The selected tab is painted last because it overlaps its neighbours, which would
            // otherwise draw over its raised sides.
            if (i != t.current) {
                PaintTab(dc, hwnd, t, i);
            }
        }
        if (t.current >= 0) {
            PaintTab(dc, hwnd, t, t.current);
        }
    });
}

void Select(HWND hwnd, Tabs& t, int index, bool notify)
{
    // Reselecting the current tab notifies nobody. Left on the first tab and Right on the last
    // give an index out of range and end here, so the keys do not wrap.
    if (index < 0 || index >= static_cast<int>(t.items.size()) || index == t.current) {
        return;
    }
    NMHDR header{};
    // A nonzero answer from the parent refuses the change and leaves the old tab selected.
    if (notify && NotifyParent(hwnd, header, TCN_SELCHANGING) != 0) {
        return;
    }
    // The state is looked up again because the parent's handler may have destroyed the window,
    // leaving t dangling.
    if (Tabs* alive = AllTabs().Of(hwnd); alive != nullptr) {
        alive->current = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (notify) {
            NotifyParent(hwnd, header, TCN_SELCHANGE);
        }
    }
}

int TabAt(HWND hwnd, const Tabs& t, LPARAM lParam)
{
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    for (int i = 0; i < static_cast<int>(t.items.size()); ++i) {
        RECT r = ItemRect(hwnd, t, i);
        // Tests from y = 0 rather than the tab's top, so the thin margin above a tab also selects
        // it.
        if (p.x >= r.left && p.x < r.right && p.y >= 0 && p.y < r.bottom) {
            return i;
        }
    }
    return -1;
}

LRESULT InsertItem(HWND hwnd, Tabs& t, WPARAM index, const TCITEMW* item)
{
    Tab tab;
    if ((item->mask & TCIF_TEXT) != 0) {
        tab.text = TextOf(item->pszText);
    }
    if ((item->mask & TCIF_PARAM) != 0) {
        tab.param = item->lParam;
    }
    // An index past the end appends the tab, and the position really used is returned.
    auto at = std::min(static_cast<size_t>(index), t.items.size());
    t.items.insert(t.items.begin() + static_cast<std::ptrdiff_t>(at), tab);
    if (t.current < 0) {
        // The first tab becomes the selected one without any notification.
        t.current = 0;
    } else if (static_cast<int>(at) <= t.current) {
        // An insertion at or before the selected tab shifts it: with tab 1 selected, inserting at
        // 0 makes it 2.
        ++t.current;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return static_cast<LRESULT>(at);
}

LRESULT GetItem(const Tabs& t, WPARAM index, TCITEMW* item)
{
    if (index >= t.items.size() || item == nullptr) {
        return FALSE;
    }
    if ((item->mask & TCIF_TEXT) != 0) {
        CopyTextOut(t.items[index].text, item->pszText, item->cchTextMax);
    }
    if ((item->mask & TCIF_PARAM) != 0) {
        item->lParam = t.items[index].param;
    }
    return TRUE;
}

// Between a display rectangle and the window rectangle that holds it (wParam TRUE: grow).
LRESULT AdjustRect(HWND hwnd, WPARAM larger, RECT* r)
{
    // With a row height of 23, top is 25: growing a display area of 0, 0, 200, 100 gives -4, -25,
    // 204, 104, and shrinking that leads back.
    int top = RowHeight(hwnd) + 2;
    if (larger != 0) {
        r->left -= 4;
        r->right += 4;
        r->bottom += 4;
        r->top -= top;
    } else {
        r->left += 4;
        r->right -= 4;
        r->bottom -= 4;
        r->top += top;
    }
    return 0;
}

LRESULT OnTabMessage(HWND hwnd, Tabs& t, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(t.items.size());
    case TCM_INSERTITEMW: return InsertItem(hwnd, t, wParam, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_GETITEMW: return GetItem(t, wParam, reinterpret_cast<TCITEMW*>(lParam));
    case TCM_DELETEALLITEMS:
        t.items.clear();
        t.current = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEMRECT:
        if (wParam >= t.items.size()) {
            return FALSE;
        }
        *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, t, static_cast<int>(wParam));
        return TRUE;
    case TCM_GETCURSEL: return t.current;
    case TCM_SETCURSEL: {
        // Read before Select changes it, since the message answers with the previous selection.
        int old = t.current;
        Select(hwnd, t, static_cast<int>(wParam), false);
        return old;
    }
    default: return AdjustRect(hwnd, wParam, reinterpret_cast<RECT*>(lParam));
    }
}

}  // namespace

LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        AllTabs().Create(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    Tabs* t = AllTabs().Of(hwnd);
    if (t == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (message >= TCM_FIRST && message <= TCM_FIRST + 62) {
        return OnTabMessage(hwnd, *t, message, wParam, lParam);
    }
    switch (message) {
    case WM_NCDESTROY: AllTabs().Drop(hwnd); return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: Paint(hwnd, *t); return 0;
    // Paint draws the tab row and the frame itself, and erasing the body here would wipe over the
    // page's area.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_NCHITTEST: {
        // Only the tabs take the mouse: the display area lets it through to the page beneath.
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // WM_NCHITTEST carries screen coordinates while TabAt expects client ones, so the point is
        // converted and packed again.
        ScreenToClient(hwnd, &pt);
        return TabAt(hwnd, *t, MAKELPARAM(pt.x, pt.y)) >= 0 ? HTCLIENT : HTTRANSPARENT;
    }
    case WM_LBUTTONDOWN: {
        int index = TabAt(hwnd, *t, lParam);
        if (index >= 0) {
            Select(hwnd, *t, index, true);
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_LEFT || wParam == VK_RIGHT) {
            Select(hwnd, *t, t->current + (wParam == VK_LEFT ? -1 : 1), true);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Remembered for PaintTab, which draws the focus frame on the selected tab.
        t->focused = message == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace winsys
