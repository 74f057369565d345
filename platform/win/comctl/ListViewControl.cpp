// The system's list view in report view: a header control over rows of texts, one per column,
// with item data, selection and focus states and the notifications of the rows' lives.
#include "win/comctl/CommCtrl.h"
#include "win/comctl/CommonControlProcs.h"
#include "win/controls/ControlState.h"
#include "win/controls/ControlSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace winsys {

namespace {

// Keeps the rows of each list view in one record per window, while the columns live in a child
// header control that is asked by message for their count, widths and captions. ListViewProc
// creates the record at WM_NCCREATE and the header at WM_CREATE, then sends row and column
// messages to their own switches and handles mouse, keys and painting itself. State changes of
// rows already in the list go through ChangeState, which tells the parent when bits really
// changed. Edits just invalidate the window; Paint then works out the visible rows from the top
// index and brings the scroll bar up to date.
constexpr int kLabelPadding = 12;  // room left and right of a text in its column

struct Row {
    // May be shorter than the number of columns; TextOfCell answers an empty text for the rest.
    std::vector<std::u16string> texts;  // by column
    LPARAM data = 0;
    UINT state = 0;
    int image = 0;
};

struct ListView {
    std::vector<Row> rows;
    // Null until OnCreate has run, which HeaderHeight and LayoutHeader check for.
    HWND header = nullptr;
    DWORD exStyle = 0;
    // Index of the first row shown under the header, so scrolling moves by whole rows.
    int top = 0;
    // While this is no valid row index, ClickRow treats a shift-click as a plain click.
    int anchor = -1;  // where a shift-click range starts
};

ControlStates<ListView>& ListViews()
{
    static ControlStates<ListView> states;
    return states;
}

int Count(const ListView& v)
{
    return static_cast<int>(v.rows.size());
}

bool IsRow(const ListView& v, int index)
{
    return index >= 0 && index < Count(v);
}

int ColumnCount(const ListView& v)
{
    return static_cast<int>(SendMessageW(v.header, HDM_GETITEMCOUNT, 0, 0));
}

int ColumnWidth(const ListView& v, int column)
{
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    // A column the header does not know counts as zero wide, so sums over columns stay usable.
    return SendMessageW(v.header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item)) != 0
               ? item.cxy
               : 0;
}

std::u16string ColumnText(const ListView& v, int column)
{
    // Zeroed first, so a request the header refuses yields an empty caption; longer captions are
    // cut to 259 characters and the terminator.
    WCHAR buffer[260] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 260;
    SendMessageW(v.header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

int HeaderHeight(HWND hwnd, const ListView& v)
{
    // A hidden header takes no room, so the rows then start at y = 0.
    if ((ControlStyle(hwnd) & LVS_NOCOLUMNHEADER) != 0 || v.header == nullptr) {
        return 0;
    }
    RECT r{};
    GetWindowRect(v.header, &r);
    return r.bottom - r.top;
}

int RowHeight(HWND hwnd)
{
    // A font line of 14 gives rows of 18 pixels. RowsThatFit and RowAt divide by this value, so it
    // must stay above zero.
    return FontLineHeight(ControlFont(hwnd)) + 4;
}

int ColumnLeft(const ListView& v, int column)
{
    // Adds up the widths of the columns before this one. With widths 100, 50 and 80, column 2
    // starts at 150, and passing the column count, 3, gives the total width of 230.
    int left = 0;
    for (int i = 0; i < column; ++i) {
        left += ColumnWidth(v, i);
    }
    return left;
}

RECT RowRect(HWND hwnd, const ListView& v, int index)
{
    int h = RowHeight(hwnd);
    // With a header of 20, rows of 18 and top at 3, row 5 starts at 20 + 2 * 18 = 56. Rows before
    // top get positions above the first visible line, so callers must choose which rows to show.
    int top = HeaderHeight(hwnd, v) + (index - v.top) * h;
    int width = ColumnLeft(v, ColumnCount(v));
    return {0, top, width, top + h};
}

const std::u16string& TextOfCell(const Row& row, int column)
{
    // Static because a reference to it is returned and must outlive the call.
    static const std::u16string empty;
    return column < static_cast<int>(row.texts.size()) ? row.texts[static_cast<size_t>(column)] : empty;
}

void SetCellText(Row& row, int column, LPCWSTR text)
{
    if (column < 0) {
        return;
    }
    // Writing column 3 of a row with one text grows it to four entries, the skipped ones empty.
    if (column >= static_cast<int>(row.texts.size())) {
        row.texts.resize(static_cast<size_t>(column) + 1);
    }
    row.texts[static_cast<size_t>(column)] = TextOf(text);
}

LRESULT SendListNotify(HWND hwnd, UINT code, int item, const Row* row, UINT newState = 0, UINT oldState = 0)
{
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    // LVIF_STATE is set for LVN_ITEMCHANGED alone. The row's item data goes along in lParam, so
    // the parent can tell which of its objects is meant; without a row it is 0.
    nm.uChanged = row != nullptr && code == LVN_ITEMCHANGED ? LVIF_STATE : 0U;
    nm.lParam = row != nullptr ? row->data : 0;
    return NotifyParent(hwnd, nm.hdr, code);
}

void Redraw(HWND hwnd)
{
    InvalidateControl(hwnd);
}

// Sets the masked state bits of one row and reports the change.
void ChangeState(HWND hwnd, ListView& v, int index, UINT state, UINT mask)
{
    Row& row = v.rows[static_cast<size_t>(index)];
    UINT old = row.state;
    // Bits outside the mask survive. For a row both selected and focused, state 0 with mask
    // LVIS_SELECTED drops the selection and keeps the focus.
    row.state = (row.state & ~mask) | (state & mask);
    // An unchanged row sends nothing, so callers can loop over all rows and the parent hears just
    // about those that differ.
    if (row.state != old) {
        SendListNotify(hwnd, LVN_ITEMCHANGED, index, &row, row.state, old);
        Redraw(hwnd);
    }
}

LRESULT SetItemState(HWND hwnd, ListView& v, int index, const LVITEMW& in)
{
    UINT mask = in.stateMask;
    // Index -1 addresses all rows at once.
    if (index == -1) {
        for (int i = 0; i < Count(v); ++i) {
            ChangeState(hwnd, v, i, in.state, mask);
        }
        return TRUE;
    }
    if (!IsRow(v, index)) {
        return FALSE;
    }
    // A bit counts as being set when both the mask covers it and the state carries it; clearing a
    // bit must not disturb other rows.
    bool focusing = (mask & in.state & LVIS_FOCUSED) != 0;
    bool singleSelecting = (ControlStyle(hwnd) & LVS_SINGLESEL) != 0 && (mask & in.state & LVIS_SELECTED) != 0;
    for (int i = 0; i < Count(v); ++i) {
        if (i != index && (focusing || singleSelecting)) {
            // Focus belongs to one row at a time, and so does the selection under LVS_SINGLESEL.
            // The other rows lose theirs before the target gains it, so the parent never sees two
            // holders in between.
            ChangeState(hwnd, v, i, 0, (focusing ? LVIS_FOCUSED : 0U) | (singleSelecting ? LVIS_SELECTED : 0U));
        }
    }
    ChangeState(hwnd, v, index, in.state, mask);
    return TRUE;
}

void ApplyItem(Row& row, const LVITEMW& in)
{
    if ((in.mask & LVIF_TEXT) != 0) {
        SetCellText(row, in.iSubItem, in.pszText);
    }
    // Item data and image belong to the whole row, so they are taken from column 0 and ignored for
    // the other columns.
    if (in.iSubItem != 0) {
        return;
    }
    if ((in.mask & LVIF_PARAM) != 0) {
        row.data = in.lParam;
    }
    if ((in.mask & LVIF_IMAGE) != 0) {
        row.image = in.iImage;
    }
}

LRESULT InsertItem(HWND hwnd, ListView& v, const LVITEMW* in)
{
    // A row is inserted through its first column; texts of further columns are set afterwards.
    if (in == nullptr || in->iSubItem != 0) {
        return -1;
    }
    // An index past the end appends: 1000 in a list of three rows becomes 3. A negative index
    // becomes 0.
    int index = std::clamp(in->iItem, 0, Count(v));
    Row row;
    ApplyItem(row, *in);
    if ((in->mask & LVIF_STATE) != 0) {
        // The starting state is written directly, so the parent gets LVN_INSERTITEM for it and no
        // LVN_ITEMCHANGED.
        row.state = in->state & in->stateMask;
    }
    v.rows.insert(v.rows.begin() + index, row);
    // Keeps the anchor on the same row: with the anchor at 4, an insertion at 2 moves it to 5. An
    // anchor of -1 stays, as index is never negative.
    v.anchor = v.anchor >= index ? v.anchor + 1 : v.anchor;
    // Sent once the row is in place, so a parent that asks back from its handler finds it.
    SendListNotify(hwnd, LVN_INSERTITEM, index, &v.rows[static_cast<size_t>(index)]);
    Redraw(hwnd);
    return index;
}

LRESULT SetItem(HWND hwnd, ListView& v, const LVITEMW* in)
{
    if (in == nullptr || !IsRow(v, in->iItem)) {
        return FALSE;
    }
    ApplyItem(v.rows[static_cast<size_t>(in->iItem)], *in);
    // State goes through SetItemState rather than ApplyItem, so the single focus and selection are
    // kept and the change is reported.
    if ((in->mask & LVIF_STATE) != 0 && in->iSubItem == 0) {
        SetItemState(hwnd, v, in->iItem, *in);
    }
    Redraw(hwnd);
    return TRUE;
}

LRESULT GetItem(const ListView& v, LVITEMW* out)
{
    if (out == nullptr || !IsRow(v, out->iItem)) {
        return FALSE;
    }
    // Just the fields named in the mask are filled. Data, state and image are the row's own and
    // come out the same whichever column is asked for.
    const Row& row = v.rows[static_cast<size_t>(out->iItem)];
    if ((out->mask & LVIF_TEXT) != 0) {
        CopyTextOut(TextOfCell(row, out->iSubItem), out->pszText, out->cchTextMax);
    }
    if ((out->mask & LVIF_PARAM) != 0) {
        out->lParam = row.data;
    }
    if ((out->mask & LVIF_STATE) != 0) {
        out->state = row.state & out->stateMask;
    }
    if ((out->mask & LVIF_IMAGE) != 0) {
        out->iImage = row.image;
    }
    return TRUE;
}

LRESULT GetItemText(const ListView& v, int index, LVITEMW* out)
{
    // The row comes from the message's index and not from iItem, and the mask is not consulted.
    if (out == nullptr || !IsRow(v, index)) {
        return 0;
    }
    return CopyTextOut(TextOfCell(v.rows[static_cast<size_t>(index)], out->iSubItem), out->pszText, out->cchTextMax);
}

// Removes one row after telling the parent, while the row still stands at its index.
LRESULT DeleteRow(HWND hwnd, ListView& v, int index)
{
    if (!IsRow(v, index)) {
        return FALSE;
    }
    SendListNotify(hwnd, LVN_DELETEITEM, index, &v.rows[static_cast<size_t>(index)]);
    // Checked again because the parent's handler ran in between and may itself have removed rows.
    if (IsRow(v, index)) {
        v.rows.erase(v.rows.begin() + index);
    }
    // Deleting the last of five rows while top is 4 leaves four rows and moves top to 3; an empty
    // list gets 0.
    v.top = std::clamp(v.top, 0, std::max(Count(v) - 1, 0));
    Redraw(hwnd);
    return TRUE;
}

// Every row goes; unless the parent answers LVN_DELETEALLITEMS with TRUE, each is reported first.
LRESULT DeleteAllRows(HWND hwnd, ListView& v)
{
    // An empty list reports nothing, so destroying the window after an explicit clear does not
    // notify a second time.
    if (v.rows.empty()) {
        return TRUE;
    }
    bool quiet = SendListNotify(hwnd, LVN_DELETEALLITEMS, -1, nullptr) != 0;
    // The rows stay in place while they are reported, so each index still matches its row. The
    // count is read anew each round because the parent's handler may change it.
    for (int i = 0; !quiet && i < Count(v); ++i) {
        SendListNotify(hwnd, LVN_DELETEITEM, i, &v.rows[static_cast<size_t>(i)]);
    }
    v.rows.clear();
    v.top = 0;
    v.anchor = -1;
    Redraw(hwnd);
    return TRUE;
}

LRESULT NextItem(const ListView& v, int start, UINT flags)
{
    // A row must have all the wanted bits. With neither flag given, wanted is 0 and the very next
    // row matches.
    UINT wanted = ((flags & LVNI_SELECTED) != 0 ? LVIS_SELECTED : 0U) |
                  ((flags & LVNI_FOCUSED) != 0 ? LVIS_FOCUSED : 0U);
    // The start row itself is not examined, so -1 begins the search at row 0.
    for (int i = start + 1; i < Count(v); ++i) {
        if ((v.rows[static_cast<size_t>(i)].state & wanted) == wanted) {
            return i;
        }
    }
    return -1;
}

LRESULT SelectedCount(const ListView& v)
{
    return std::count_if(v.rows.begin(), v.rows.end(), [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; });
}

// --- columns ---

LRESULT InsertColumn(HWND hwnd, ListView& v, int index, const LVCOLUMNW* in)
{
    if (in == nullptr) {
        return -1;
    }
    HDITEMW item{};
    item.mask = HDI_FORMAT | HDI_WIDTH;
    // The alignment values of list view and header agree, so the format passes through unchanged.
    // A missing format means left, a missing width 0.
    item.fmt = (in->mask & LVCF_FMT) != 0 ? in->fmt : LVCFMT_LEFT;
    item.cxy = (in->mask & LVCF_WIDTH) != 0 ? in->cx : 0;
    if ((in->mask & LVCF_TEXT) != 0) {
        item.mask |= HDI_TEXT;
        item.pszText = in->pszText;
    }
    LRESULT at = SendMessageW(v.header, HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    Redraw(hwnd);
    return at;
}

LRESULT GetColumn(const ListView& v, int index, LVCOLUMNW* out)
{
    if (out == nullptr || index < 0 || index >= ColumnCount(v)) {
        return FALSE;
    }
    if ((out->mask & LVCF_WIDTH) != 0) {
        out->cx = ColumnWidth(v, index);
    }
    if ((out->mask & LVCF_TEXT) != 0) {
        CopyTextOut(ColumnText(v, index), out->pszText, out->cchTextMax);
    }
    if ((out->mask & LVCF_SUBITEM) != 0) {
        // Column and subitem share one index here, so the position is the answer.
        out->iSubItem = index;
    }
    return TRUE;
}

LRESULT SetColumn(HWND hwnd, const ListView& v, int index, const LVCOLUMNW* in)
{
    if (in == nullptr || index < 0 || index >= ColumnCount(v)) {
        return FALSE;
    }
    HDITEMW item{};
    // Translates the caller's mask into the header's. The fields below are copied regardless,
    // since the header uses just those its mask names.
    item.mask = ((in->mask & LVCF_WIDTH) != 0 ? HDI_WIDTH : 0U) | ((in->mask & LVCF_TEXT) != 0 ? HDI_TEXT : 0U) |
                ((in->mask & LVCF_FMT) != 0 ? HDI_FORMAT : 0U);
    item.cxy = in->cx;
    item.pszText = in->pszText;
    item.fmt = in->fmt;
    SendMessageW(v.header, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    Redraw(hwnd);
    return TRUE;
}

int PaddedWidth(HFONT font, const std::u16string& text)
{
    // A text 40 pixels wide asks for 52, while an empty one asks for nothing, so a column without
    // texts shrinks to 0 under LVSCW_AUTOSIZE.
    return text.empty() ? 0 : TextWidth(font, text) + kLabelPadding;
}

// The width that fits every row's text of the column.
int WidestCell(HWND hwnd, const ListView& v, int column)
{
    HFONT font = ControlFont(hwnd);
    int widest = 0;
    for (const Row& row : v.rows) {
        widest = std::max(widest, PaddedWidth(font, TextOfCell(row, column)));
    }
    return widest;
}

// The width that fits the caption; the last column reaches to the right edge of the control.
int HeaderFit(HWND hwnd, const ListView& v, int column)
{
    // Measured in the header's own font, which draws the caption.
    int width = PaddedWidth(ControlFont(v.header), ColumnText(v, column));
    if (column == ColumnCount(v) - 1) {
        RECT client{};
        GetClientRect(hwnd, &client);
        // With a client width of 400 and the last column starting at 300, a caption needing 52
        // still gets 100.
        width = std::max(width, static_cast<int>(client.right) - ColumnLeft(v, column));
    }
    return width;
}

LRESULT SetColumnWidth(HWND hwnd, const ListView& v, int column, int width)
{
    if (column < 0 || column >= ColumnCount(v)) {
        return FALSE;
    }
    // The two automatic widths are negative marker values, so they must be resolved before the
    // clamp below turns other negative widths into 0.
    if (width == LVSCW_AUTOSIZE) {
        width = WidestCell(hwnd, v, column);
    } else if (width == LVSCW_AUTOSIZE_USEHEADER) {
        width = HeaderFit(hwnd, v, column);
    }
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = std::max(width, 0);
    SendMessageW(v.header, HDM_SETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    Redraw(hwnd);
    return TRUE;
}

// --- painting ---

void PaintRow(HWND hwnd, const ListView& v, HDC dc, int index, bool focused)
{
    const Row& row = v.rows[static_cast<size_t>(index)];
    RECT rect = RowRect(hwnd, v, index);
    // Without the keyboard focus the selection is hidden unless LVS_SHOWSELALWAYS is set; the
    // row's state itself is untouched.
    bool selected = (row.state & LVIS_SELECTED) != 0 && (focused || (ControlStyle(hwnd) & LVS_SHOWSELALWAYS) != 0);
    int selectedFill = focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE;
    int selectedText = focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
    bool fullRow = (v.exStyle & LVS_EX_FULLROWSELECT) != 0;
    int left = 0;
    for (int column = 0; column < ColumnCount(v); ++column) {
        int width = ColumnWidth(v, column);
        RECT cell{left, rect.top, left + width, rect.bottom};
        bool marked = selected && (fullRow || column == 0);
        if (marked) {
            FillSysColor(dc, cell, selectedFill);
        }
        // Half the padding goes to each side, so a column of 52 leaves 40 for the text, exactly
        // what PaddedWidth measured.
        RECT text{cell.left + kLabelPadding / 2, cell.top, cell.right - kLabelPadding / 2, cell.bottom};
        DrawTextColored(dc, TextOfCell(row, column), text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS,
                        marked ? selectedText : COLOR_WINDOWTEXT);
        left = cell.right;
    }
    if (focused && (row.state & LVIS_FOCUSED) != 0) {
        // After the loop left is the right edge of the last column, so the focus frame spans the
        // same cells as the selection fill.
        RECT focus{0, rect.top, fullRow ? left : ColumnWidth(v, 0), rect.bottom};
        DrawFocusRect(dc, &focus);
    }
}

int RowsThatFit(HWND hwnd, const ListView& v)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    // Counts whole rows: a client height of 200 less a header of 20 holds ten rows of 18. The
    // minimum of 1 matters in EnsureVisible, which with 0 would scroll one row past its target.
    return std::max((static_cast<int>(client.bottom) - HeaderHeight(hwnd, v)) / RowHeight(hwnd), 1);
}

// The rows scroll under the header; the bar shows whenever they do not all fit.
BarShown BarOf(HWND hwnd)
{
    return (ControlStyle(hwnd) & LVS_NOSCROLL) == 0 ? BarShown::WhenNeeded : BarShown::Never;
}

void Paint(HWND hwnd, const ListView& v)
{
    // Syncing here means that code which adds, removes or scrolls rows needs no more than a
    // Redraw.
    SyncRowScrollBar(hwnd, BarOf(hwnd), v.top, Count(v), RowsThatFit(hwnd, v));
    PaintClient(hwnd, [&](HDC dc, const RECT& client) {
        FillSysColor(dc, client, COLOR_WINDOW);
        SelectObject(dc, ControlFont(hwnd));
        bool focused = GetFocus() == hwnd;
        // Stops at the first row that starts below the client area, so a partly visible last row
        // is still drawn.
        for (int i = v.top; i < Count(v) && RowRect(hwnd, v, i).top < client.bottom; ++i) {
            PaintRow(hwnd, v, dc, i, focused);
        }
    });
}

// --- mouse and keys ---

int RowAt(HWND hwnd, const ListView& v, POINT p)
{
    int y = p.y - HeaderHeight(hwnd, v);
    // Must come before the division, which rounds toward zero and would turn a point just inside
    // the header into the top row.
    if (y < 0) {
        return -1;
    }
    // With a header of 20, rows of 18 and top at 3, a click at y = 60 gives 40 / 18 = 2 and so row
    // 5.
    int index = v.top + y / RowHeight(hwnd);
    // Without full-row selection just the first column can be hit, matching what PaintRow marks.
    int width = (v.exStyle & LVS_EX_FULLROWSELECT) != 0 ? ColumnLeft(v, ColumnCount(v)) : ColumnWidth(v, 0);
    return IsRow(v, index) && p.x >= 0 && p.x < width ? index : -1;
}

LRESULT HitTest(HWND hwnd, const ListView& v, LVHITTESTINFO* info)
{
    if (info == nullptr) {
        return -1;
    }
    info->iItem = RowAt(hwnd, v, info->pt);
    info->iSubItem = 0;
    info->flags = info->iItem >= 0 ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
    return info->iItem;
}

void EnsureVisible(HWND hwnd, ListView& v, int index)
{
    if (!IsRow(v, index)) {
        return;
    }
    const int visible = RowsThatFit(hwnd, v);
    if (index < v.top) {
        v.top = index;
    } else if (index >= v.top + visible) {
        // Makes the row the last one fully shown: with ten visible rows and top at 0, row 12 moves
        // top to 3.
        v.top = index - visible + 1;
    }
    Redraw(hwnd);
}

void ClearSelection(HWND hwnd, ListView& v)
{
    for (int i = 0; i < Count(v); ++i) {
        ChangeState(hwnd, v, i, 0, LVIS_SELECTED);
    }
}

void SelectOnly(HWND hwnd, ListView& v, int index)
{
    for (int i = 0; i < Count(v); ++i) {
        // The other rows are cleared here because SetItemState does so just for LVS_SINGLESEL. The
        // target is skipped, so a row already selected is not reported as losing and regaining its
        // selection.
        if (i != index) {
            ChangeState(hwnd, v, i, 0, LVIS_SELECTED);
        }
    }
    LVITEMW item{};
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SetItemState(hwnd, v, index, item);
}

void SelectRange(HWND hwnd, ListView& v, int from, int to)
{
    for (int i = 0; i < Count(v); ++i) {
        // The range may run either way, and rows outside it lose their selection.
        bool inside = i >= std::min(from, to) && i <= std::max(from, to);
        ChangeState(hwnd, v, i, inside ? LVIS_SELECTED : 0U, LVIS_SELECTED);
    }
    LVITEMW item{};
    item.state = LVIS_FOCUSED;
    // The mask covers the focus alone, so the selection just given to this row stays.
    item.stateMask = LVIS_FOCUSED;
    SetItemState(hwnd, v, to, item);
}

void ClickRow(HWND hwnd, ListView& v, int index, WPARAM keys)
{
    bool single = (ControlStyle(hwnd) & LVS_SINGLESEL) != 0;
    if (index < 0) {
        // A click beside the rows clears the selection, but with Ctrl or Shift held it is kept.
        if ((keys & (MK_CONTROL | MK_SHIFT)) == 0) {
            ClearSelection(hwnd, v);
        }
        return;
    }
    if (!single && (keys & MK_SHIFT) != 0 && IsRow(v, v.anchor)) {
        // The anchor stays put, so ranges can be redrawn from it: with the anchor at 2,
        // shift-clicks on 5 and then 0 select 2 to 5 and then 0 to 2.
        SelectRange(hwnd, v, v.anchor, index);
        return;
    }
    v.anchor = index;
    if (!single && (keys & MK_CONTROL) != 0) {
        LVITEMW item{};
        // The exclusive or flips the row's selection, while the focus moves to it in either case.
        item.state = ((v.rows[static_cast<size_t>(index)].state & LVIS_SELECTED) ^ LVIS_SELECTED) | LVIS_FOCUSED;
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SetItemState(hwnd, v, index, item);
        return;
    }
    SelectOnly(hwnd, v, index);
}

void SendActivate(HWND hwnd, UINT code, int index, POINT p)
{
    NMITEMACTIVATE nm{};
    nm.iItem = index;
    nm.ptAction = p;
    NotifyParent(hwnd, nm.hdr, code);
}

void OnButtonDown(HWND hwnd, ListView& v, WPARAM keys, LPARAM lParam, bool doubleClick)
{
    SetFocus(hwnd);
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    int index = RowAt(hwnd, v, p);
    // The first press of a double-click already arrived as WM_LBUTTONDOWN and set the selection;
    // handling the second too would toggle a Ctrl-clicked row back.
    if (!doubleClick) {
        ClickRow(hwnd, v, index, keys);
    }
    // Sent after the selection has changed, so the parent's handler reads the new one. A click
    // beside the rows reports index -1.
    SendActivate(hwnd, doubleClick ? NM_DBLCLK : NM_CLICK, index, p);
}

void OnKeyDown(HWND hwnd, ListView& v, UINT key)
{
    if (v.rows.empty()) {
        return;
    }
    // Is -1 when no row has the focus; Down then leads to row 0, and Up gives -2, which the clamp
    // also turns into 0.
    int focus = static_cast<int>(NextItem(v, -1, LVNI_FOCUSED));
    int to = focus;
    switch (key) {
    case VK_UP: to = focus - 1; break;
    case VK_DOWN: to = focus + 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = Count(v) - 1; break;
    case VK_RETURN:
        if (focus >= 0) {
            NMHDR hdr{};
            NotifyParent(hwnd, hdr, NM_RETURN);
        }
        return;
    default: return;
    }
    // Movement stops at the first and last row. The clamp needs at least one row, which the check
    // at the top guarantees.
    to = std::clamp(to, 0, Count(v) - 1);
    // A later shift-click extends from the row the keys reached.
    v.anchor = to;
    SelectOnly(hwnd, v, to);
    EnsureVisible(hwnd, v, to);
}

void LayoutHeader(HWND hwnd, const ListView& v)
{
    if (v.header == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    int height = (ControlStyle(hwnd) & LVS_NOCOLUMNHEADER) != 0 ? 0 : FontLineHeight(ControlFont(hwnd)) + 7;
    MoveWindow(v.header, 0, 0, client.right, height, TRUE);
}

void OnCreate(HWND hwnd, ListView& v)
{
    // The header is created even under LVS_NOCOLUMNHEADER, merely not visible, because the columns
    // are stored in it.
    DWORD headerStyle = WS_CHILD | HDS_HORZ | ((ControlStyle(hwnd) & LVS_NOCOLUMNHEADER) != 0 ? 0U : WS_VISIBLE) |
                        ((ControlStyle(hwnd) & LVS_NOSORTHEADER) != 0 ? 0U : HDS_BUTTONS);
    v.header = CreateWindowExW(0, WC_HEADER, u"", headerStyle, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
    LayoutHeader(hwnd, v);
}

LRESULT OnRowMessage(HWND hwnd, ListView& v, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Callers pass -1 for all rows or for a search from the start; the cast to int brings that
    // value back.
    int index = static_cast<int>(wParam);
    auto* item = reinterpret_cast<LVITEMW*>(lParam);
    switch (message) {
    case LVM_GETITEMCOUNT: return Count(v);
    case LVM_INSERTITEMW: return InsertItem(hwnd, v, item);
    case LVM_SETITEMW: return SetItem(hwnd, v, item);
    case LVM_GETITEMW: return GetItem(v, item);
    case LVM_SETITEMTEXTW:
        if (item == nullptr || !IsRow(v, index)) {
            return FALSE;
        }
        SetCellText(v.rows[static_cast<size_t>(index)], item->iSubItem, item->pszText);
        Redraw(hwnd);
        return TRUE;
    case LVM_GETITEMTEXTW: return GetItemText(v, index, item);
    case LVM_SETITEMSTATE: return item != nullptr ? SetItemState(hwnd, v, index, *item) : FALSE;
    case LVM_GETITEMSTATE:
        return IsRow(v, index)
                   ? static_cast<LRESULT>(v.rows[static_cast<size_t>(index)].state & static_cast<UINT>(lParam))
                   : 0;
    case LVM_DELETEITEM: return DeleteRow(hwnd, v, index);
    case LVM_DELETEALLITEMS: return DeleteAllRows(hwnd, v);
    case LVM_GETNEXTITEM: return NextItem(v, index, static_cast<UINT>(LOWORD(lParam)));
    case LVM_GETSELECTEDCOUNT: return SelectedCount(v);
    case LVM_ENSUREVISIBLE: EnsureVisible(hwnd, v, index); return IsRow(v, index);
    case LVM_GETITEMRECT:
        if (!IsRow(v, index) || lParam == 0) {
            return FALSE;
        }
        *reinterpret_cast<RECT*>(lParam) = RowRect(hwnd, v, index);
        return TRUE;
    case LVM_HITTEST: return HitTest(hwnd, v, reinterpret_cast<LVHITTESTINFO*>(lParam));
    case LVM_GETTOPINDEX: return v.top;
    case LVM_GETCOUNTPERPAGE: return RowsThatFit(hwnd, v);
    default: return -1;
    }
}

LRESULT OnColumnMessage(HWND hwnd, ListView& v, UINT message, WPARAM wParam, LPARAM lParam)
{
    int index = static_cast<int>(wParam);
    auto* column = reinterpret_cast<LVCOLUMNW*>(lParam);
    switch (message) {
    case LVM_INSERTCOLUMNW: return InsertColumn(hwnd, v, index, column);
    case LVM_GETCOLUMNW: return GetColumn(v, index, column);
    case LVM_SETCOLUMNW: return SetColumn(hwnd, v, index, column);
    case LVM_DELETECOLUMN: return SendMessageW(v.header, HDM_DELETEITEM, wParam, 0);
    case LVM_GETCOLUMNWIDTH: return ColumnWidth(v, index);
    // The width is a signed 16-bit value: the cast turns 0xFFFF into -1, without which the
    // automatic widths would look like huge ones.
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(hwnd, v, index, static_cast<short>(LOWORD(lParam)));
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(v.header);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD old = v.exStyle;
        // A mask of 0 means that all style bits are replaced; otherwise the bits outside the mask
        // keep their value.
        DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFFU;
        v.exStyle = (v.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        Redraw(hwnd);
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return v.exStyle;
    default: return -1;
    }
}

bool IsRowMessage(UINT m)
{
    // Must list the same messages as the switch in OnRowMessage: one missing here goes to
    // DefWindowProcW instead, one missing there answers -1.
    return m == LVM_GETITEMCOUNT || m == LVM_INSERTITEMW || m == LVM_SETITEMW || m == LVM_GETITEMW ||
           m == LVM_SETITEMTEXTW || m == LVM_GETITEMTEXTW || m == LVM_SETITEMSTATE || m == LVM_GETITEMSTATE ||
           m == LVM_DELETEITEM || m == LVM_DELETEALLITEMS || m == LVM_GETNEXTITEM || m == LVM_GETSELECTEDCOUNT ||
           m == LVM_ENSUREVISIBLE || m == LVM_GETITEMRECT || m == LVM_HITTEST || m == LVM_GETTOPINDEX ||
           m == LVM_GETCOUNTPERPAGE;
}

bool IsColumnMessage(UINT m)
{
    // Has to match the switch in OnColumnMessage in the same way.
    return m == LVM_INSERTCOLUMNW || m == LVM_GETCOLUMNW || m == LVM_SETCOLUMNW || m == LVM_DELETECOLUMN ||
           m == LVM_GETCOLUMNWIDTH || m == LVM_SETCOLUMNWIDTH || m == LVM_GETHEADER ||
           m == LVM_SETEXTENDEDLISTVIEWSTYLE || m == LVM_GETEXTENDEDLISTVIEWSTYLE;
}

}  // namespace

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        ListViews().Create(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    ListView* v = ListViews().Of(hwnd);
    // Messages can arrive before WM_NCCREATE, when there is no record yet.
    if (v == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (IsRowMessage(message)) {
        return OnRowMessage(hwnd, *v, message, wParam, lParam);
    }
    if (IsColumnMessage(message)) {
        return OnColumnMessage(hwnd, *v, message, wParam, lParam);
    }
    switch (message) {
    case WM_CREATE: OnCreate(hwnd, *v); return 0;
    // The rows are reported while the window still exists, giving the parent a last chance to free
    // its item data. The record stays until WM_NCDESTROY, since messages still come in between.
    case WM_DESTROY: DeleteAllRows(hwnd, *v); return 0;
    case WM_NCDESTROY: ListViews().Drop(hwnd); return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SIZE: LayoutHeader(hwnd, *v); return 0;
    case WM_SETFONT:
        DefWindowProcW(hwnd, message, wParam, lParam);
        SendMessageW(v->header, WM_SETFONT, wParam, lParam);
        // Comes after the font has been handed on, because the header's height is measured from
        // the control's font.
        LayoutHeader(hwnd, *v);
        return 0;
    case WM_SETREDRAW: return SetControlRedraw(hwnd, wParam);
    case WM_MOUSEWHEEL:
    case WM_VSCROLL: ScrollRows(hwnd, BarOf(hwnd), message, wParam, v->top, Count(*v), RowsThatFit(hwnd, *v)); return 0;
    // Claims the background as erased; Paint fills the whole client area itself, which avoids
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *v); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, *v, wParam, lParam, message == WM_LBUTTONDBLCLK); return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, *v, static_cast<UINT>(wParam)); return 0;
    case WM_SETFOCUS:
    // Selection colours and the focus frame depend on the focus, so both changes repaint.
    case WM_KILLFOCUS: Redraw(hwnd); return 0;
    // Asks the dialog manager to leave the arrow keys to OnKeyDown instead of moving the focus
    // with them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace winsys
