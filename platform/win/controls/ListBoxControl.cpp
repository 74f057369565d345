// The system's ListBox control: a scrolling column of items, sorted with LBS_SORT, with single or
// multiple selection, plain or owner-drawn.
#include "win/controls/ClassicControls.h"
#include "win/controls/ControlState.h"
#include "win/controls/ControlSupport.h"
#include "win/controls/ItemList.h"
#include "win/controls/ListPainting.h"

#include <algorithm>

namespace winsys {

namespace {

// Runs a list box as a window procedure over state kept per window: ListBoxProc creates a ListBox
// at WM_NCCREATE, looks it up for later messages and drops it at WM_NCDESTROY. Messages in the LB_
// range go to OnItemMessage, while keys, characters and mouse presses lead to SelectByUser, the
// one place that sends LBN_SELCHANGE. Item and selection changes update the state and call
// InvalidateControl; WM_PAINT then syncs the scroll bar and draws the rows from that state. Styles
// are read through ControlStyle when needed, not stored here.
struct ListBox {
    ItemList items;
    int current = -1;  // the selected item (single selection) or the caret (multiple)
    // First row shown; mouse offsets and item rectangles are counted from its upper edge.
    int top = 0;
    // Height given to new items and the divisor for the page size; stays 0 until creation or a
    // height message sets it.
    int itemHeight = 0;
};

ControlStates<ListBox>& ListBoxes()
{
    static ControlStates<ListBox> states;
    return states;
}

bool IsMultiple(HWND hwnd)
{
    return (ControlStyle(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

bool IsOwnerDraw(DWORD style)
{
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

ListPaintSpec PaintSpecOf(HWND hwnd)
{
    return {hwnd, ODT_LISTBOX, IsOwnerDraw(ControlStyle(hwnd))};
}

// Scrolls by whole rows and no further than needed. An invalid index, such as the -1 of a cleared
// selection, leaves the top row alone.
void EnsureVisible(HWND hwnd, ListBox& b, int index)
{
    if (!b.items.IsValid(index)) {
        return;
    }
    RECT client = ControlClientRect(hwnd);
    if (index < b.top) {
        b.top = index;
    }
    // With a client height of 100, rows of 20 and index 7, top moves from 0 to 3, where rows 3 to
    // 7 fill exactly 100. Stopping at index keeps an item taller than the window at the top
    // instead of running past it.
    while (b.top < index && b.items.HeightOf(b.top, index + 1) > client.bottom) {
        ++b.top;
    }
}

// Makes index the one selected item and clears the others; -1 matches no item and so clears them
// all. Sends no notification, so a program's own LB_SETCURSEL stays silent.
bool SelectSingle(HWND hwnd, ListBox& b, int index)
{
    if (index != -1 && !b.items.IsValid(index)) {
        return false;
    }
    for (int i = 0; i < b.items.Count(); ++i) {
        b.items.At(i).selected = i == index;
    }
    b.current = index;
    EnsureVisible(hwnd, b, index);
    InvalidateControl(hwnd);
    return true;
}

// Applies a choice made by the user and reports it when LBS_NOTIFY is set. Callers may pass -1 for
// "nothing found": an invalid index changes nothing and notifies nobody.
void SelectByUser(HWND hwnd, ListBox& b, int index, bool toggle)
{
    if (!b.items.IsValid(index)) {
        return;
    }
    if (toggle) {
        b.items.At(index).selected = !b.items.At(index).selected;
        b.current = index;
        EnsureVisible(hwnd, b, index);
        InvalidateControl(hwnd);
    } else if (index == b.current && b.items.At(index).selected) {
        // Choosing the item that is already current and selected is no change, so LBN_SELCHANGE is
        // not repeated.
        return;
    } else {
        SelectSingle(hwnd, b, index);
    }
    if ((ControlStyle(hwnd) & LBS_NOTIFY) != 0) {
        NotifyCommand(hwnd, LBN_SELCHANGE);
    }
}

// Rows of the standard height that fit: the bar's page.
int RowsThatFit(HWND hwnd, const ListBox& b)
{
    // Both lower bounds matter: the inner one avoids dividing by zero before a height is set, the
    // outer one keeps a page of at least one row. A client height of 105 with rows of 20 gives 5.
    return std::max(1, static_cast<int>(ControlClientRect(hwnd).bottom) / std::max(b.itemHeight, 1));
}

BarShown BarOf(HWND hwnd)
{
    return ClassicBarShown(hwnd, (ControlStyle(hwnd) & LBS_DISABLENOSCROLL) != 0);
}

void SyncScrollBar(HWND hwnd, const ListBox& b)
{
    SyncRowScrollBar(hwnd, BarOf(hwnd), b.top, b.items.Count(), RowsThatFit(hwnd, b));
}

void Paint(HWND hwnd, const ListBox& b)
{
    // Adding, deleting and selecting leave the bar as it was, so it is brought into line here
    // before the rows are drawn.
    SyncScrollBar(hwnd, b);
    bool focused = GetFocus() == hwnd;
    PaintListColumn(PaintSpecOf(hwnd), hwnd, ControlFont(hwnd), b.items, b.top, [&](int i) {
        return (b.items.At(i).selected ? ODS_SELECTED : 0U) | (focused && i == b.current ? ODS_FOCUS : 0U);
    });
}

LRESULT AddItem(HWND hwnd, ListBox& b, int index, LPARAM lParam, bool append)
{
    DWORD style = ControlStyle(hwnd);
    ListEntry entry;
    // Without LBS_HASSTRINGS an owner-drawn list receives a plain value in lParam; it must be
    // stored as item data and not read as a string pointer.
    if (!IsOwnerDraw(style) || (style & LBS_HASSTRINGS) != 0) {
        entry.text = TextOf(reinterpret_cast<LPCWSTR>(lParam));
    } else {
        entry.data = static_cast<ULONG_PTR>(lParam);
    }
    entry.height = b.itemHeight;
    int at = append ? b.items.Add(std::move(entry), (style & LBS_SORT) != 0) : b.items.Insert(index, std::move(entry));
    if (at < 0) {
        return LB_ERR;
    }
    // Measuring waits until the entry is in place because the request carries its final index,
    // which sorting may have decided. The standard height set above serves as the starting value.
    if ((style & LBS_OWNERDRAWVARIABLE) != 0) {
        b.items.At(at).height = MeasureListItem(PaintSpecOf(hwnd), at, b.items.At(at).data, b.itemHeight);
    }
    // Keeps current on the same item: with current 2 and a new item at 1, it becomes 3. A current
    // of -1 is never moved, since at is 0 or more here.
    if (b.current >= at) {
        ++b.current;
    }
    InvalidateControl(hwnd);
    return at;
}

LRESULT DeleteItem(HWND hwnd, ListBox& b, int index)
{
    if (!b.items.Delete(index)) {
        return LB_ERR;
    }
    // Deleting the current item leaves none current; deleting one before it shifts the index down
    // by one.
    if (b.current == index) {
        b.current = -1;
    } else if (b.current > index) {
        --b.current;
    }
    // Keeps top on an existing row when the list shrinks below it, or at 0 when the list is empty.
    b.top = std::min(b.top, std::max(b.items.Count() - 1, 0));
    InvalidateControl(hwnd);
    return b.items.Count();
}

LRESULT ItemRect(const ListBox& b, int index, LPARAM lParam, HWND hwnd)
{
    if (!b.items.IsValid(index)) {
        return LB_ERR;
    }
    // Rows scrolled off above get negative offsets: with top 3, index 1 and rows of 20, y is -40
    // and the bottom edge -20.
    int y = index >= b.top ? b.items.HeightOf(b.top, index) : -b.items.HeightOf(index, b.top);
    *reinterpret_cast<RECT*>(lParam) = {0, y, ControlClientRect(hwnd).right, y + b.items.At(index).height};
    return LB_OKAY;
}

// Here wParam is the new state and lParam the item, with -1 meaning all items. Only the selected
// flags change; the caret and the scroll position stay.
LRESULT SetSelection(HWND hwnd, ListBox& b, WPARAM wParam, LPARAM lParam)
{
    int index = static_cast<int>(lParam);
    if (!IsMultiple(hwnd) || (index != -1 && !b.items.IsValid(index))) {
        return LB_ERR;
    }
    for (int i = 0; i < b.items.Count(); ++i) {
        if (index == -1 || i == index) {
            b.items.At(i).selected = wParam != 0;
        }
    }
    InvalidateControl(hwnd);
    return LB_OKAY;
}

LRESULT SelectedCount(HWND hwnd, const ListBox& b)
{
    if (!IsMultiple(hwnd)) {
        return LB_ERR;
    }
    int count = 0;
    for (int i = 0; i < b.items.Count(); ++i) {
        count += b.items.At(i).selected ? 1 : 0;
    }
    return count;
}

LRESULT FindItem(const ListBox& b, WPARAM wParam, LPARAM lParam, bool exact)
{
    int found = b.items.Find(static_cast<int>(wParam), TextOf(reinterpret_cast<LPCWSTR>(lParam)), exact);
    return found >= 0 ? found : LB_ERR;
}

LRESULT OnItemMessage(HWND hwnd, ListBox& b, UINT message, WPARAM wParam, LPARAM lParam)
{
    int index = static_cast<int>(wParam);
    switch (message) {
    case LB_ADDSTRING: return AddItem(hwnd, b, -1, lParam, true);
    case LB_INSERTSTRING: return AddItem(hwnd, b, index, lParam, false);
    case LB_DELETESTRING: return DeleteItem(hwnd, b, index);
    case LB_RESETCONTENT:
        b.items.Clear();
        b.current = -1;
        b.top = 0;
        InvalidateControl(hwnd);
        return LB_OKAY;
    case LB_GETCOUNT: return b.items.Count();
    case LB_GETCURSEL: return b.current;
    // An index of -1 still clears the selection, yet the answer is LB_ERR because no item is
    // selected afterwards.
    case LB_SETCURSEL: return !IsMultiple(hwnd) && SelectSingle(hwnd, b, index) && index >= 0 ? index : LB_ERR;
    case LB_GETSEL: return b.items.IsValid(index) ? (b.items.At(index).selected ? 1 : 0) : LB_ERR;
    case LB_SETSEL: return SetSelection(hwnd, b, wParam, lParam);
    case LB_GETSELCOUNT: return SelectedCount(hwnd, b);
    case LB_GETTEXT: return b.items.CopyText(index, reinterpret_cast<LPWSTR>(lParam));
    case LB_GETTEXTLEN: return b.items.IsValid(index) ? static_cast<LRESULT>(b.items.At(index).text.size()) : LB_ERR;
    case LB_FINDSTRING: return FindItem(b, wParam, lParam, false);
    case LB_FINDSTRINGEXACT: return FindItem(b, wParam, lParam, true);
    case LB_SELECTSTRING: {
        LRESULT found = FindItem(b, wParam, lParam, false);
        return found != LB_ERR && SelectSingle(hwnd, b, static_cast<int>(found)) ? found : LB_ERR;
    }
    case LB_GETITEMDATA: return b.items.IsValid(index) ? static_cast<LRESULT>(b.items.At(index).data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!b.items.IsValid(index)) {
            return LB_ERR;
        }
        b.items.At(index).data = static_cast<ULONG_PTR>(lParam);
        return LB_OKAY;
    case LB_GETITEMHEIGHT: return b.items.IsValid(index) ? b.items.At(index).height : b.itemHeight;
    case LB_SETITEMHEIGHT:
        // The height becomes the standard for later items as well as the present ones, whatever
        // index was sent.
        b.itemHeight = static_cast<int>(LOWORD(lParam));
        for (int i = 0; i < b.items.Count(); ++i) {
            b.items.At(i).height = b.itemHeight;
        }
        InvalidateControl(hwnd);
        return LB_OKAY;
    case LB_GETTOPINDEX: return b.top;
    case LB_SETTOPINDEX:
        if (!b.items.IsValid(index)) {
            return LB_ERR;
        }
        b.top = index;
        InvalidateControl(hwnd);
        return LB_OKAY;
    case LB_GETITEMRECT: return ItemRect(b, index, lParam, hwnd);
    case LB_ITEMFROMPOINT: {
        int item = b.items.ItemAtOffset(b.top, GET_Y_LPARAM(lParam));
        return item >= 0 ? item : MAKELONG(static_cast<WORD>(b.items.Count()), 1);
    }
    default: return LB_ERR;
    }
}

void OnKeyDown(HWND hwnd, ListBox& b, UINT key)
{
    int count = b.items.Count();
    if (count == 0) {
        return;
    }
    int to = b.current;
    switch (key) {
    // With nothing current, Up goes to the first item; Down gets there too, as -1 + 1 is 0.
    case VK_UP: to = b.current < 0 ? 0 : b.current - 1; break;
    case VK_DOWN: to = b.current + 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    case VK_SPACE:
        if (IsMultiple(hwnd)) {
            SelectByUser(hwnd, b, b.current, true);
        }
        return;
    default: return;
    }
    // Clamping holds Up on the first row and Down on the last; SelectByUser then sees no change if
    // that row is already selected.
    SelectByUser(hwnd, b, std::clamp(to, 0, count - 1), false);
}

void OnButtonDown(HWND hwnd, ListBox& b, WPARAM wParam, LPARAM lParam, bool doubleClick)
{
    SetFocus(hwnd);
    int index = b.items.ItemAtOffset(b.top, GET_Y_LPARAM(lParam));
    if (index < 0) {
        return;
    }
    // LBS_MULTIPLESEL toggles on a plain click, LBS_EXTENDEDSEL only with Ctrl held; otherwise the
    // click replaces the selection.
    bool toggle = (ControlStyle(hwnd) & LBS_MULTIPLESEL) != 0 ||
                  ((ControlStyle(hwnd) & LBS_EXTENDEDSEL) != 0 && (wParam & MK_CONTROL) != 0);
    SelectByUser(hwnd, b, index, toggle);
    // Sent after the selection is updated, so a parent handling LBN_DBLCLK can already query the
    // new state.
    if (doubleClick && (ControlStyle(hwnd) & LBS_NOTIFY) != 0) {
        NotifyCommand(hwnd, LBN_DBLCLK);
    }
}

void OnCreate(HWND hwnd, ListBox& b)
{
    b.itemHeight = FontLineHeight(ControlFont(hwnd));
    // Fixed-height owner drawing is measured once here, with the font's line height as the
    // starting value; variable heights are measured item by item in AddItem.
    if ((ControlStyle(hwnd) & LBS_OWNERDRAWFIXED) != 0) {
        b.itemHeight = MeasureListItem(PaintSpecOf(hwnd), 0, 0, b.itemHeight);
    }
}

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state must exist before WM_CREATE, which fills in the row height. Messages that arrive
    // without state fall through to the default procedure below.
    if (message == WM_NCCREATE) {
        ListBoxes().Create(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    ListBox* b = ListBoxes().Of(hwnd);
    if (b == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // Messages in this range that OnItemMessage has no case for are answered with LB_ERR and don't
    // reach DefWindowProcW.
    if (message >= LB_ADDSTRING && message <= LB_ITEMFROMPOINT) {
        return OnItemMessage(hwnd, *b, message, wParam, lParam);
    }
    switch (message) {
    case WM_CREATE: OnCreate(hwnd, *b); return 0;
    // The local b must not be used once the state has been dropped.
    case WM_NCDESTROY: ListBoxes().Drop(hwnd); return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SETFONT:
        // The default handling comes first so that the font is read only after the message has
        // been processed. Owner-drawn lists keep the heights their owner gave.
        DefWindowProcW(hwnd, message, wParam, lParam);
        if (!IsOwnerDraw(ControlStyle(hwnd))) {
            OnItemMessage(hwnd, *b, LB_SETITEMHEIGHT, 0, FontLineHeight(ControlFont(hwnd)));
        }
        return 0;
    case WM_SETREDRAW: return SetControlRedraw(hwnd, wParam);
    case WM_MOUSEWHEEL:
    case WM_VSCROLL:
        ScrollRows(hwnd, BarOf(hwnd), message, wParam, b->top, b->items.Count(), RowsThatFit(hwnd, *b));
        return 0;
    // Nonzero tells the system that the background needs no further erasing; drawing is left to
    // WM_PAINT.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *b); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, *b, wParam, lParam, message == WM_LBUTTONDBLCLK); return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, *b, static_cast<UINT>(wParam)); return 0;
    case WM_CHAR: {
        auto ch = static_cast<WCHAR>(wParam);
        // Control characters such as Backspace and Enter lie below the space and start no search.
        if (ch >= u' ') {
            // The search starts after the current item, so typing the same letter again steps
            // through the items that begin with it and wraps around at the end.
            SelectByUser(hwnd, *b, b->items.Find(b->current, std::u16string(1, ch), false), false);
        }
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateControl(hwnd);
        if ((ControlStyle(hwnd) & LBS_NOTIFY) != 0) {
            NotifyCommand(hwnd, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        }
        return 0;
    // Asks the dialog manager to pass arrow keys and characters on to the list instead of using
    // them for moving between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace winsys
