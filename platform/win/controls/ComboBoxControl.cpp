// The system's ComboBox control: a selection field with a drop-down button and, while dropped, a
// list window of its own below it (class ComboLBox); an edit field for the editable kind.
#include "win/controls/ClassicControls.h"
#include "win/controls/ControlState.h"
#include "win/controls/ControlSupport.h"
#include "win/controls/ItemList.h"
#include "win/controls/ListPainting.h"

#include <algorithm>

namespace winsys {

namespace {

// Keeps the items, the selection and the dropped list of a combo box in one state record per combo
// window, shared by two window procedures. ComboBoxProc handles the field and the CB_ messages;
// ComboListProc finds the same record through the combo handle in the list's user data. While the
// list is open, keys and pointer move a provisional highlight, and CloseList turns it into the
// selection when accepting. The window itself stays at field height, and the height it is asked to
// take is remembered as room for the list. Combo and list are separate windows, so CloseList must
// run before the record is dropped.
constexpr int kFieldInset = 3;  // sunken edge and a pixel of room around the selection field

struct Combo {
    ItemList items;
    // The committed selection, -1 for none. It differs from hot while the user browses the open
    // list.
    int current = -1;
    int fieldHeight = 0;        // height of the selection field's item
    int itemHeight = 0;         // height of list items (of new ones, when they vary)
    int droppedHeight = 0;      // height of combo and list together, as the template gave it
    HWND list = nullptr;        // the dropped list while it is open
    HWND edit = nullptr;        // the edit field of the editable kind
    int hot = -1;               // the item highlighted in the dropped list
    int top = 0;                // first item shown in the dropped list
    bool openingClick = false;  // the button release of the click that opened the list is still to come
};

ControlStates<Combo>& Combos()
{
    static ControlStates<Combo> states;
    return states;
}

bool IsOwnerDraw(DWORD style)
{
    return (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

// An owner-drawn combo without CBS_HASSTRINGS holds just a value per item; the lParam of an added
// item is then that value and not a text pointer.
bool HasStrings(DWORD style)
{
    return !IsOwnerDraw(style) || (style & CBS_HASSTRINGS) != 0;
}

bool IsEditable(DWORD style)
{
    // The two low style bits hold the kind: simple is 1, drop-down 2 and drop-down list 3. The
    // last has no edit field.
    return (style & 0x3) != CBS_DROPDOWNLIST;
}

ListPaintSpec PaintSpecOf(HWND combo)
{
    return {combo, ODT_COMBOBOX, IsOwnerDraw(ControlStyle(combo))};
}

int ButtonWidth()
{
    return GetSystemMetrics(SM_CXVSCROLL);
}

RECT FieldRect(HWND hwnd)
{
    RECT r = ControlClientRect(hwnd);
    // In a client area of 100 by 21 with a button width of 17, the field is 3,3 to 80,18 and
    // ButtonRect gives 81,2 to 98,19.
    return {r.left + kFieldInset, r.top + kFieldInset, r.right - kFieldInset - ButtonWidth(), r.bottom - kFieldInset};
}

RECT ButtonRect(HWND hwnd)
{
    RECT r = ControlClientRect(hwnd);
    return {r.right - 2 - ButtonWidth(), r.top + 2, r.right - 2, r.bottom - 2};
}

void SyncText(HWND hwnd, const Combo& c)
{
    std::u16string text = c.items.IsValid(c.current) ? c.items.At(c.current).text : std::u16string();
    if (c.edit != nullptr) {
        SetWindowTextW(c.edit, text.c_str());
    }
    // Goes straight to the default procedure to store the window text. Sending WM_SETTEXT to the
    // combo would enter OnSetText, which looks the text up and selects again.
    DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Repaint(HWND hwnd, const Combo& c)
{
    InvalidateControl(hwnd);
    if (c.list != nullptr) {
        InvalidateControl(c.list);
    }
}

// Makes index the current item; false when it is not an item (-1 clears the selection).
bool Select(HWND hwnd, Combo& c, int index)
{
    if (index != -1 && !c.items.IsValid(index)) {
        return false;
    }
    // Used for program calls too, so no notification is sent here; SelectByUser adds it. The
    // highlight follows, so that an open list shows the new item.
    c.current = index;
    c.hot = index;
    SyncText(hwnd, c);
    Repaint(hwnd, c);
    return true;
}

// Choosing the current item again sends nothing. The selection is stored before CBN_SELCHANGE, so
// a handler can read it.
void SelectByUser(HWND hwnd, Combo& c, int index)
{
    if (index != c.current && c.items.IsValid(index)) {
        Select(hwnd, c, index);
        NotifyCommand(hwnd, CBN_SELCHANGE);
    }
}

// --- the dropped list ---

int VisibleListHeight(const Combo& c, int comboHeight)
{
    // With a dropped height of 120, a combo height of 21 and rows of 16, the room is 99: three
    // items need 48 and get it, ten need 160 and get 99. An empty list still shows the height of
    // one row.
    int room = std::max(c.droppedHeight - comboHeight, c.itemHeight);
    int all = std::max(c.items.HeightOf(0, c.items.Count()), c.itemHeight);
    return std::min(room, all);
}

void ScrollHotIntoView(Combo& c, HWND list)
{
    if (!c.items.IsValid(c.hot)) {
        return;
    }
    RECT r = ControlClientRect(list);
    if (c.hot < c.top) {
        c.top = c.hot;
    }
    // Drops rows from the top until the highlighted one fits. With rows of 16, a client height of
    // 64 and hot 5, the span shrinks from 96 to 80 to 64, which leaves top at 2. The test against
    // hot ends the loop when a single item is taller than the list.
    while (c.top < c.hot && c.items.HeightOf(c.top, c.hot + 1) > r.bottom) {
        ++c.top;
    }
}

void OpenList(HWND hwnd, Combo& c, bool byMouse)
{
    if (c.list != nullptr) {
        return;
    }
    // Sent before the height is worked out, so a parent that fills the list in response gets a
    // list that fits the new items.
    NotifyCommand(hwnd, CBN_DROPDOWN);
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    // The two extra pixels are for the list's border, one above and one below.
    int height = VisibleListHeight(c, wr.bottom - wr.top) + 2;
    c.hot = c.current;
    c.top = 0;
    c.openingClick = byMouse;
    // Below the field, or above it when the screen ends first.
    int top = wr.bottom + height > GetSystemMetrics(SM_CYSCREEN) ? wr.top - height : wr.bottom;
    // The combo was made with the list's scroll bar, which it keeps out of its own style.
    const DWORD bar = ClassicBarShown(hwnd, false) != BarShown::Never ? WS_VSCROLL : 0U;
    c.list = CreateWindowExW(WS_EX_TOOLWINDOW, WC_COMBOLBOX, u"", WS_POPUP | WS_BORDER | bar, wr.left, top,
                             wr.right - wr.left, height, hwnd, nullptr, nullptr, nullptr);
    if (c.list == nullptr) {
        return;
    }
    // ComboListProc finds its combo through this value. Messages sent during creation come before
    // it is set and get default handling.
    SetWindowLongPtrW(c.list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(hwnd));
    ScrollHotIntoView(c, c.list);
    // Shown without activation, so the focus and the keys stay with the combo.
    ShowWindow(c.list, SW_SHOWNA);
    // With the capture, the list also hears of presses elsewhere, which ListButtonDown uses to
    // close it.
    SetCapture(c.list);
    InvalidateControl(hwnd);
}

// Closes the dropped list; accepting takes the highlighted item.
void CloseList(HWND hwnd, Combo& c, bool accept)
{
    if (c.list == nullptr) {
        return;
    }
    HWND list = c.list;
    // Cleared before the capture is released and the window destroyed: both send messages to the
    // list, and ComboListProc ignores them once c.list no longer matches. A nested CloseList
    // returns at once for the same reason.
    c.list = nullptr;
    if (GetCapture() == list) {
        ReleaseCapture();
    }
    DestroyWindow(list);
    // Copied before the notifications, whose handlers may change the highlight, for example with
    // CB_SETCURSEL.
    int chosen = c.hot;
    NotifyCommand(hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    NotifyCommand(hwnd, CBN_CLOSEUP);
    if (accept) {
        // The choice is committed after CBN_CLOSEUP, so a handler of that message still reads the
        // previous selection.
        SelectByUser(hwnd, c, chosen);
    }
    InvalidateControl(hwnd);
}

// Rows of the standard height that the list shows: its scroll bar's page.
int ListRows(HWND list, const Combo& c)
{
    // A client height of 99 with rows of 16 gives 6. The inner limit avoids division by zero, the
    // outer one a page of no rows.
    return std::max(1, static_cast<int>(ControlClientRect(list).bottom) / std::max(c.itemHeight, 1));
}

BarShown ListBarOf(HWND list)
{
    const auto combo = reinterpret_cast<HWND>(GetWindowLongPtrW(list, GWLP_USERDATA));
    // CBS_DISABLENOSCROLL is a style of the combo, so it is read there and not from the list
    // window.
    return ClassicBarShown(list, (ControlStyle(combo) & CBS_DISABLENOSCROLL) != 0);
}

void SyncListScrollBar(HWND list, const Combo& c)
{
    SyncRowScrollBar(list, ListBarOf(list), c.top, c.items.Count(), ListRows(list, c));
}

// WM_VSCROLL on the list's bar or the wheel: the list shows other rows, the highlight stays.
void ScrollList(HWND list, Combo& c, UINT message, WPARAM wParam)
{
    ScrollRows(list, ListBarOf(list), message, wParam, c.top, c.items.Count(), ListRows(list, c));
}

void PaintList(HWND list, const Combo& c, HWND combo)
{
    // The bar is brought up to date with each paint, so code that changes items or the top row
    // just has to invalidate the list.
    SyncListScrollBar(list, c);
    PaintListColumn(PaintSpecOf(combo), list, ControlFont(combo), c.items, c.top,
                    [&c](int i) { return i == c.hot ? static_cast<UINT>(ODS_SELECTED | ODS_FOCUS) : 0U; });
}

void TrackListPointer(HWND list, Combo& c, LPARAM lParam)
{
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT client = ControlClientRect(list);
    if (p.x < 0 || p.x >= client.right) {
        return;
    }
    int index = c.items.ItemAtOffset(c.top, p.y);
    // Beside the list or where no item lies, the last highlight stays. Repainting on a change only
    // keeps small pointer moves from redrawing the list.
    if (index >= 0 && index != c.hot) {
        c.hot = index;
        InvalidateRect(list, nullptr, TRUE);
    }
}

bool PointInClient(HWND hwnd, LPARAM lParam)
{
    RECT client = ControlClientRect(hwnd);
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    return x >= 0 && y >= 0 && x < client.right && y < client.bottom;
}

// A press outside the list while it is open: on the combo it closes the list, elsewhere it cancels.
void ListButtonDown(HWND list, HWND combo, Combo& c, LPARAM lParam)
{
    // A press on a row just highlights it; the choice is made on release.
    if (PointInClient(list, lParam)) {
        c.openingClick = false;
        TrackListPointer(list, c, lParam);
        return;
    }
    POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(list, &screen);
    // The scroll bar lies outside the client area, and the capture delivers its presses as client
    // messages. The point is therefore hit-tested in screen coordinates and passed on as the
    // non-client press that the bar expects.
    if (SendMessageW(list, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTVSCROLL) {
        c.openingClick = false;
        SendMessageW(list, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(screen.x, screen.y));
        return;
    }
    CloseList(combo, c, false);
}

void ListButtonUp(HWND list, HWND combo, Combo& c, LPARAM lParam)
{
    bool inside = PointInClient(list, lParam);
    if (!inside && c.openingClick) {
        c.openingClick = false;  // the release of the click that opened the list
        return;
    }
    if (inside) {
        // Tracks once more, so the item under the release point is taken even if no move came
        // before it. Releasing inside accepts, which also allows pressing on the combo, dragging
        // into the list and letting go.
        TrackListPointer(list, c, lParam);
        CloseList(combo, c, true);
    }
}

// --- the combo box itself ---

void PaintField(HWND hwnd, const Combo& c, HDC dc)
{
    RECT field = FieldRect(hwnd);
    // While the list is open the highlight is shown there, so the field is drawn without the focus
    // look.
    bool focused = GetFocus() == hwnd && c.list == nullptr;
    UINT state = ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0U);
    if (!IsWindowEnabled(hwnd)) {
        state |= ODS_DISABLED;
    }
    DrawListItem(PaintSpecOf(hwnd), dc, c.items, c.current, field, state);
}

void PaintCombo(HWND hwnd, Combo& c)
{
    PaintClient(hwnd, [&](HDC dc, const RECT& client) {
        FillSysColor(dc, client, IsWindowEnabled(hwnd) ? COLOR_WINDOW : COLOR_BTNFACE);
        DrawSunkenEdge(dc, client);
        RECT button = ButtonRect(hwnd);
        UINT buttonState = DFCS_SCROLLCOMBOBOX | (c.list != nullptr ? DFCS_PUSHED : 0U) |
                           (IsWindowEnabled(hwnd) ? 0U : DFCS_INACTIVE);
        DrawFrameControl(dc, &button, DFC_SCROLL, buttonState);
        // The edit field is a child window that paints itself; the selection field is drawn for
        // the other kind only.
        if (c.edit == nullptr) {
            SelectObject(dc, ControlFont(hwnd));
            PaintField(hwnd, c, dc);
        }
    });
}

int WindowHeightFor(const Combo& c)
{
    // A field height of 18 gives 18 + 2 * 3 = 24.
    return c.fieldHeight + 2 * kFieldInset;
}

void FitHeight(HWND hwnd, const Combo& c)
{
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    // The height asked for equals WindowHeightFor, so OnWindowPosChanging lets it pass and
    // droppedHeight survives. The edit field is placed afterwards, from the new client size.
    SetWindowPos(hwnd, nullptr, 0, 0, wr.right - wr.left, WindowHeightFor(c),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (c.edit != nullptr) {
        RECT field = FieldRect(hwnd);
        MoveWindow(c.edit, field.left, field.top, field.right - field.left, field.bottom - field.top, TRUE);
    }
}

void MeasureHeights(HWND hwnd, Combo& c)
{
    int textHeight = FontLineHeight(ControlFont(hwnd));
    c.itemHeight = textHeight;
    c.fieldHeight = textHeight + 2;
    DWORD style = ControlStyle(hwnd);
    if (IsOwnerDraw(style)) {
        // Index -1 stands for the selection field. Items of varying height are not measured here
        // but one by one in AddItem.
        c.fieldHeight = MeasureListItem(PaintSpecOf(hwnd), -1, 0, c.fieldHeight);
        if ((style & CBS_OWNERDRAWFIXED) != 0) {
            c.itemHeight = MeasureListItem(PaintSpecOf(hwnd), 0, 0, c.itemHeight);
        }
    }
}

LRESULT OnCreate(HWND hwnd, Combo& c, const CREATESTRUCTW& cs)
{
    // The height given at creation includes the list; it has to be saved before FitHeight shrinks
    // the window to the field.
    c.droppedHeight = cs.cy;
    MeasureHeights(hwnd, c);
    if (IsEditable(static_cast<DWORD>(cs.style))) {
        // Still computed from the full creation height; FitHeight below gives the edit field its
        // final size.
        RECT field = FieldRect(hwnd);
        c.edit = CreateWindowExW(0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, field.left, field.top,
                                 field.right - field.left, field.bottom - field.top, hwnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1001)), nullptr, nullptr);
    }
    FitHeight(hwnd, c);
    return 0;
}

LRESULT AddItem(HWND hwnd, Combo& c, int index, LPARAM lParam, bool append)
{
    DWORD style = ControlStyle(hwnd);
    ListEntry entry;
    if (HasStrings(style)) {
        entry.text = TextOf(reinterpret_cast<LPCWSTR>(lParam));
    } else {
        entry.data = static_cast<ULONG_PTR>(lParam);
    }
    bool variable = (style & CBS_OWNERDRAWVARIABLE) != 0;
    entry.height = c.itemHeight;
    // CBS_SORT affects appending alone; an insertion keeps the index it was given.
    int at = append ? c.items.Add(std::move(entry), (style & CBS_SORT) != 0) : c.items.Insert(index, std::move(entry));
    if (at < 0) {
        return CB_ERR;
    }
    if (variable) {
        // Measured after insertion, when the item's final index and data are known.
        c.items.At(at).height = MeasureListItem(PaintSpecOf(hwnd), at, c.items.At(at).data, c.itemHeight);
    }
    // Keeps the same item selected when one goes in at or before it: with current 2, inserting at
    // 1 makes it 3. No selection, -1, stays as it is, since at is not negative here.
    if (c.current >= at) {
        ++c.current;
    }
    Repaint(hwnd, c);
    return at;
}

LRESULT DeleteItem(HWND hwnd, Combo& c, int index)
{
    if (!c.items.Delete(index)) {
        return CB_ERR;
    }
    // Deleting the selected item clears the selection and the text without a notification.
    // Deleting an earlier one shifts the index: with current 3, deleting 1 makes it 2.
    if (c.current == index) {
        c.current = -1;
        SyncText(hwnd, c);
    } else if (c.current > index) {
        --c.current;
    }
    c.hot = c.current;
    Repaint(hwnd, c);
    return c.items.Count();
}

LRESULT ItemHeight(const Combo& c, int index)
{
    // Index -1 asks for the field. An index that is no item gives the standard row height.
    if (index == -1) {
        return c.fieldHeight;
    }
    if (c.items.IsValid(index)) {
        return c.items.At(index).height;
    }
    return c.itemHeight;
}

LRESULT SetItemHeight(HWND hwnd, Combo& c, int index, int height)
{
    if (height <= 0 || height > 255) {
        return CB_ERR;
    }
    if (index == -1) {
        c.fieldHeight = height;
        // The field height decides the window height, so the control is resized at once.
        FitHeight(hwnd, c);
        Repaint(hwnd, c);
        return 0;
    }
    if ((ControlStyle(hwnd) & CBS_OWNERDRAWVARIABLE) != 0) {
        if (!c.items.IsValid(index)) {
            return CB_ERR;
        }
        c.items.At(index).height = height;
    } else {
        // Without CBS_OWNERDRAWVARIABLE the rows share one height: it is stored for later items
        // and written into the present ones.
        c.itemHeight = height;
        for (int i = 0; i < c.items.Count(); ++i) {
            c.items.At(i).height = height;
        }
    }
    Repaint(hwnd, c);
    return 0;
}

LRESULT FindItem(const Combo& c, WPARAM wParam, LPARAM lParam, bool exact)
{
    int found = c.items.Find(static_cast<int>(wParam), TextOf(reinterpret_cast<LPCWSTR>(lParam)), exact);
    return found >= 0 ? found : CB_ERR;
}

// Moves the selection by the arrow and paging keys, in the closed field or the open list.
void MoveSelection(HWND hwnd, Combo& c, UINT key)
{
    int count = c.items.Count();
    // An empty list has to leave here: the clamp below would get an upper bound of -1, below its
    // lower bound, which is undefined.
    if (count == 0) {
        return;
    }
    // With the list open the keys move the highlight and leave the selection alone until the list
    // is accepted.
    int from = c.list != nullptr ? c.hot : c.current;
    constexpr int page = 8;  // items that Page Up and Page Down move by
    int to = from;
    switch (key) {
    case VK_UP: to = from < 0 ? 0 : from - 1; break;
    case VK_DOWN: to = from + 1; break;
    case VK_PRIOR: to = from - page; break;
    case VK_NEXT: to = from + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    default: return;
    }
    // Of 20 items, Page Down from 3 goes to 11 and from 15 to 19 instead of 23. Down on the last
    // item stays there, and SelectByUser then sends nothing.
    to = std::clamp(to, 0, count - 1);
    if (c.list != nullptr) {
        c.hot = to;
        ScrollHotIntoView(c, c.list);
        InvalidateControl(c.list);
        return;
    }
    SelectByUser(hwnd, c, to);
}

bool IsToggleKey(UINT key)
{
    constexpr UINT kF4 = VK_F1 + 3;
    // The high bit of the key state means that the key is down.
    bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    return key == kF4 || (alt && (key == VK_DOWN || key == VK_UP));
}

LRESULT OnKeyDown(HWND hwnd, Combo& c, UINT key)
{
    // Tested before the movement keys, because Alt with an arrow would otherwise move the
    // selection. Closing the list this way accepts the highlight.
    if (IsToggleKey(key)) {
        if (c.list != nullptr) {
            CloseList(hwnd, c, true);
        } else {
            OpenList(hwnd, c, false);
        }
        return 0;
    }
    // With the list closed, Enter and Escape go on to MoveSelection, which ignores them.
    if (c.list != nullptr && (key == VK_RETURN || key == VK_ESCAPE)) {
        CloseList(hwnd, c, key == VK_RETURN);
        return 0;
    }
    MoveSelection(hwnd, c, key);
    return 0;
}

// The wheel scrolls the open list, or moves the selection of the closed field by one item a notch.
void OnWheel(HWND hwnd, Combo& c, WPARAM wParam)
{
    if (c.list != nullptr) {
        ScrollList(c.list, c, WM_MOUSEWHEEL, wParam);
        return;
    }
    // The high word is signed: 0xFF88 is -120, a turn towards the user, and moves down.
    MoveSelection(hwnd, c, static_cast<short>(HIWORD(wParam)) > 0 ? VK_UP : VK_DOWN);
}

// Typing a character selects the next item that begins with it.
void OnChar(HWND hwnd, Combo& c, WCHAR ch)
{
    // Control characters such as Backspace and Enter also arrive as WM_CHAR and must not start a
    // search.
    if (ch < u' ' || !HasStrings(ControlStyle(hwnd))) {
        return;
    }
    int from = c.list != nullptr ? c.hot : c.current;
    int found = c.items.Find(from, std::u16string(1, ch), false);
    if (found < 0) {
        return;
    }
    if (c.list != nullptr) {
        c.hot = found;
        ScrollHotIntoView(c, c.list);
        InvalidateControl(c.list);
    } else {
        SelectByUser(hwnd, c, found);
    }
}

LRESULT OnWindowPosChanging(HWND hwnd, Combo& c, WINDOWPOS& pos)
{
    // Takes a new height as the height with the list dropped and keeps the window at field height:
    // asked for 200 with a field of 18, droppedHeight becomes 200 and cy 24. Until MeasureHeights
    // has run, fieldHeight is 0 and sizes pass unchanged.
    if ((pos.flags & SWP_NOSIZE) == 0 && c.fieldHeight > 0 && pos.cy != WindowHeightFor(c)) {
        c.droppedHeight = pos.cy;
        pos.cy = WindowHeightFor(c);
    }
    return DefWindowProcW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
}

LRESULT OnFocus(HWND hwnd, Combo& c, bool gained, HWND other)
{
    // Focus that moves to the combo's own list does not count as leaving it; any other loss
    // cancels the open list.
    if (!gained && c.list != nullptr && other != c.list) {
        CloseList(hwnd, c, false);
    }
    if (gained && c.edit != nullptr) {
        SetFocus(c.edit);
    }
    InvalidateControl(hwnd);
    NotifyCommand(hwnd, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
    return 0;
}

LRESULT OnSetText(HWND hwnd, Combo& c, LPARAM lParam)
{
    if (c.edit != nullptr) {
        SetWindowTextW(c.edit, reinterpret_cast<LPCWSTR>(lParam));
        return DefWindowProcW(hwnd, WM_SETTEXT, 0, lParam);
    }
    // Without an edit field the text can only be that of an item: an exact match is selected, and
    // otherwise nothing changes and CB_ERR is returned.
    int found = c.items.Find(-1, TextOf(reinterpret_cast<LPCWSTR>(lParam)), true);
    if (found < 0) {
        return CB_ERR;
    }
    Select(hwnd, c, found);
    return TRUE;
}

LRESULT OnItemMessage(HWND hwnd, Combo& c, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The cast turns a WPARAM of -1 back into the index -1, which means no selection or the field
    // in some messages.
    int index = static_cast<int>(wParam);
    switch (message) {
    case CB_ADDSTRING: return AddItem(hwnd, c, -1, lParam, true);
    case CB_INSERTSTRING: return AddItem(hwnd, c, index, lParam, false);
    case CB_DELETESTRING: return DeleteItem(hwnd, c, index);
    case CB_RESETCONTENT:
        // The items go first; Select then clears the text, the selection and the highlight in one
        // step.
        c.items.Clear();
        Select(hwnd, c, -1);
        return CB_OKAY;
    case CB_GETCOUNT: return c.items.Count();
    case CB_GETCURSEL: return c.current;
    // Setting -1 clears the selection and still returns CB_ERR.
    case CB_SETCURSEL: return Select(hwnd, c, index) && index >= 0 ? index : CB_ERR;
    case CB_GETLBTEXT: return c.items.CopyText(index, reinterpret_cast<LPWSTR>(lParam));
    case CB_GETLBTEXTLEN: return c.items.IsValid(index) ? static_cast<LRESULT>(c.items.At(index).text.size()) : CB_ERR;
    case CB_FINDSTRING: return FindItem(c, wParam, lParam, false);
    case CB_FINDSTRINGEXACT: return FindItem(c, wParam, lParam, true);
    case CB_SELECTSTRING: {
        LRESULT found = FindItem(c, wParam, lParam, false);
        return found != CB_ERR && Select(hwnd, c, static_cast<int>(found)) ? found : CB_ERR;
    }
    case CB_GETITEMDATA: return c.items.IsValid(index) ? static_cast<LRESULT>(c.items.At(index).data) : CB_ERR;
    case CB_SETITEMDATA:
        if (!c.items.IsValid(index)) {
            return CB_ERR;
        }
        c.items.At(index).data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case CB_GETITEMHEIGHT: return ItemHeight(c, index);
    case CB_SETITEMHEIGHT: return SetItemHeight(hwnd, c, index, static_cast<int>(lParam));
    default: return CB_ERR;
    }
}

LRESULT OnDropMessage(HWND hwnd, Combo& c, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CB_SHOWDROPDOWN:
        if (wParam != 0) {
            OpenList(hwnd, c, false);
        } else {
            // Closing by message drops the highlight and keeps the old selection.
            CloseList(hwnd, c, false);
        }
        return TRUE;
    case CB_GETDROPPEDSTATE: return c.list != nullptr ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (out != nullptr) {
            GetWindowRect(hwnd, out);
            // Reports the combo together with its list, starting at the combo's top: a dropped
            // height of 120 gives top + 120, and never less than the closed height.
            out->bottom = out->top + std::max(c.droppedHeight, WindowHeightFor(c));
        }
        return CB_OKAY;
    }
    case CB_LIMITTEXT: return c.edit != nullptr ? SendMessageW(c.edit, EM_LIMITTEXT, wParam, 0) : TRUE;
    case CB_GETEDITSEL: return c.edit != nullptr ? SendMessageW(c.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        // Both ends come packed in lParam, while EM_SETSEL takes them separately: a low word of 2
        // and a high word of 5 become start 2 and end 5.
        return c.edit != nullptr ? SendMessageW(c.edit, EM_SETSEL, LOWORD(lParam), HIWORD(lParam)) : CB_ERR;
    default: return CB_ERR;
    }
}

bool IsItemMessage(UINT message)
{
    // The range relies on these message numbers being consecutive; a number in it without a case
    // in OnItemMessage gets CB_ERR. A new item message has to be added both here and there.
    return (message >= CB_ADDSTRING && message <= CB_SETCURSEL) || message == CB_FINDSTRINGEXACT ||
           message == CB_GETITEMDATA || message == CB_SETITEMDATA || message == CB_GETITEMHEIGHT ||
           message == CB_SETITEMHEIGHT;
}

bool IsDropMessage(UINT message)
{
    return message == CB_SHOWDROPDOWN || message == CB_GETDROPPEDSTATE || message == CB_GETDROPPEDCONTROLRECT ||
           message == CB_LIMITTEXT || message == CB_GETEDITSEL || message == CB_SETEDITSEL;
}

LRESULT OnEditCommand(HWND hwnd, WPARAM wParam)
{
    // Passes the edit field's changes on under the combo's own codes; its other notifications end
    // here.
    UINT code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        NotifyCommand(hwnd, CBN_EDITCHANGE);
    } else if (code == EN_UPDATE) {
        NotifyCommand(hwnd, CBN_EDITUPDATE);
    }
    return 0;
}

}  // namespace

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        Combos().Create(hwnd);
        // The scroll-bar styles are meant for the dropped list, not for the field.
        SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(ControlStyle(hwnd) & ~(WS_VSCROLL | WS_HSCROLL)));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    Combo* c = Combos().Of(hwnd);
    if (c == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (IsItemMessage(message)) {
        return OnItemMessage(hwnd, *c, message, wParam, lParam);
    }
    if (IsDropMessage(message)) {
        return OnDropMessage(hwnd, *c, message, wParam, lParam);
    }
    switch (message) {
    case WM_CREATE: return OnCreate(hwnd, *c, *reinterpret_cast<CREATESTRUCTW*>(lParam));
    // The list is a popup and not a child, so it is closed here, while the combo's state still
    // exists.
    case WM_DESTROY: CloseList(hwnd, *c, false); return 0;
    case WM_NCDESTROY: Combos().Drop(hwnd); return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(hwnd, *c, *reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_SETFONT:
        // Runs first, because the measuring below asks for the control's font.
        DefWindowProcW(hwnd, message, wParam, lParam);
        if (c->edit != nullptr) {
            SendMessageW(c->edit, WM_SETFONT, wParam, lParam);
        }
        MeasureHeights(hwnd, *c);
        FitHeight(hwnd, *c);
        return 0;
    case WM_SETREDRAW: return SetControlRedraw(hwnd, wParam);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintCombo(hwnd, *c); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        if (c->list != nullptr) {
            CloseList(hwnd, *c, false);
        } else {
            OpenList(hwnd, *c, true);
        }
        return 0;
    case WM_KEYDOWN:
    // Alt with an arrow key arrives as WM_SYSKEYDOWN, so both messages lead to the same handler.
    case WM_SYSKEYDOWN: return OnKeyDown(hwnd, *c, static_cast<UINT>(wParam));
    case WM_CHAR: OnChar(hwnd, *c, static_cast<WCHAR>(wParam)); return 0;
    case WM_MOUSEWHEEL: OnWheel(hwnd, *c, wParam); return 0;
    case WM_SETFOCUS: return OnFocus(hwnd, *c, true, reinterpret_cast<HWND>(wParam));
    case WM_KILLFOCUS: return OnFocus(hwnd, *c, false, reinterpret_cast<HWND>(wParam));
    // While the list is open, Enter and Escape must reach the combo and not press a dialog's
    // default or cancel button.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (c->list != nullptr ? DLGC_WANTALLKEYS : 0);
    case WM_ENABLE: InvalidateControl(hwnd); return 0;
    case WM_SETTEXT: return OnSetText(hwnd, *c, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        if (c->edit != nullptr) {
            // The user may have typed text that is no item, so the edit field is asked and not the
            // stored window text.
            return SendMessageW(c->edit, message, wParam, lParam);
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_COMMAND: return OnEditCommand(hwnd, wParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto combo = reinterpret_cast<HWND>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    Combo* c = combo != nullptr ? Combos().Of(combo) : nullptr;
    // Ignores a list that is still being created or already being closed: in both cases c->list
    // does not name this window.
    if (c == nullptr || c->list != hwnd) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintList(hwnd, *c, combo); return 0;
    case WM_MOUSEMOVE: TrackListPointer(hwnd, *c, lParam); return 0;
    case WM_LBUTTONDOWN: ListButtonDown(hwnd, combo, *c, lParam); return 0;
    case WM_LBUTTONUP: ListButtonUp(hwnd, combo, *c, lParam); return 0;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: ScrollList(hwnd, *c, message, wParam); return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture to another window cancels the list, since presses elsewhere would no
        // longer be noticed. If the list itself takes it again, it stays open.
        if (reinterpret_cast<HWND>(lParam) != hwnd) {
            CloseList(combo, *c, false);
        }
        return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace winsys
