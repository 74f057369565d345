// The report-view list control: columns and their automatic widths, rows, states, and the
// notifications of rows that go.
#include "ControlTestParent.h"

#include "win/core/SystemInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a report-view list control through window messages alone and checks its columns, rows,
// states, notifications and mouse and keyboard handling. The helpers wrap one message each or a
// short series, so the tests read as plain calls. The fixture owns the parent window, which
// receives the list's notifications, and MakeList gives each list the same three columns. A test
// that watches deletions installs a handler on the parent, which collects row data in the fixture.
constexpr RECT kListRect{10, 10, 410, 210};

void InsertColumn(HWND list, int index, LPCWSTR text)
{
    LVCOLUMNW column{};
    // The mask names the fields that count. The width is not among them, so a new column starts at
    // width 0, as the first test expects. The cast is needed because the same structure also
    // serves for reading text; inserting does not write to it.
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = LVCFMT_LEFT;
    column.pszText = const_cast<LPWSTR>(text);
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

int InsertRow(HWND list, int index, LPCWSTR text, LPARAM data)
{
    // The result is the index that the list gave the row, which can differ from the one asked for:
    // 99 in a list of four rows gives 4.
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text);
    item.lParam = data;
    return static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void SetCell(HWND list, int row, int column, LPCWSTR text)
{
    // The row travels in wParam and this message needs no mask. Column 0 is the row's own text;
    // higher columns need a row that already exists.
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<LPWSTR>(text);
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

LPARAM RowData(HWND list, int row)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    // A row that the list does not hold gives -1. The tests here store no such value as data, so
    // it cannot be mistaken for a real row.
    return SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0 ? item.lParam : -1;
}

void SetState(HWND list, int row, UINT state, UINT mask)
{
    // Bits outside the mask keep their value, so giving a row the focus leaves its selection as it
    // was.
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

std::vector<int> SelectedRows(HWND list)
{
    std::vector<int> rows;
    // The search starts after the index given, so -1 begins with row 0, and -1 as the result ends
    // the loop. With rows 1 and 3 selected the calls go from -1 to 1, from 1 to 3, and from 3 to
    // -1.
    for (int i = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); i >= 0;
         i = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) {
        rows.push_back(i);
    }
    return rows;
}

int ColumnWidth(HWND list, int column)
{
    return static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

int SetWidth(HWND list, int column, int width)
{
    // The width may also be one of the negative LVSCW codes, for which the control works out the
    // width itself. That is why the result is read back and not taken from the argument.
    SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
    return ColumnWidth(list, column);
}

POINT RowPoint(HWND list, int row, int x)
{
    // The list reads from r.left which part of the row is wanted. Zero is LVIR_BOUNDS, the whole
    // row, so the structure must be cleared first.
    RECT r{};
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return {x, (r.top + r.bottom) / 2};
}

class ListViewTest : public ::testing::Test {
protected:
    HWND MakeList(DWORD style = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER)
    {
        HWND list = parent.CreateControl(WC_LISTVIEW, style | WS_BORDER, kListRect);
        InsertColumn(list, 0, u"Title");
        InsertColumn(list, 1, u"Description");
        InsertColumn(list, 2, u"Sub title");
        return list;
    }
    // Records every LVN_DELETEITEM with the item data that the named row holds at that moment.
    void RecordDeletions(HWND list)
    {
        // The handler sees other messages as well, so the message is tested before nm is read; for
        // other messages lParam need not point to a structure. Asking the list for the row during
        // the notification shows that the row is still there, and its data must match what the
        // notification carries.
        parent.answer = [this, list](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
            auto* nm = reinterpret_cast<NMLISTVIEW*>(lParam);
            if (message == WM_NOTIFY && nm->hdr.code == LVN_DELETEITEM) {
                deleted.push_back(RowData(list, nm->iItem));
                EXPECT_EQ(nm->lParam, deleted.back());
            }
            return 0;
        };
    }
    ControlTestParent parent;
    std::vector<LPARAM> deleted;
};

}  // namespace

TEST_F(ListViewTest, ColumnsLiveInTheHeaderAndStartWithoutWidth)
{
    HWND list = MakeList();
    auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(ColumnWidth(list, 0), 0);
    WCHAR text[32] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = 32;
    SendMessageW(list, LVM_GETCOLUMNW, 2, reinterpret_cast<LPARAM>(&column));
    EXPECT_EQ(std::u16string(text), u"Sub title");
}

TEST_F(ListViewTest, AutoSizeFitsTheWidestTextAndTheHeaderSizeFillsTheLastColumn)
{
    HWND list = MakeList();
    InsertRow(list, 0, u"Short", 1);
    InsertRow(list, 1, u"A much longer title text", 2);
    SetCell(list, 0, 1, u"x");
    // The first width is taken while row 1 holds the long text. Shortening that text and fitting
    // again must give a smaller width.
    int fitted = SetWidth(list, 0, LVSCW_AUTOSIZE);
    SetCell(list, 1, 0, u"Short");
    EXPECT_GT(fitted, SetWidth(list, 0, LVSCW_AUTOSIZE)) << "the width follows the widest text";
    EXPECT_GT(SetWidth(list, 0, LVSCW_AUTOSIZE_USEHEADER), 0);

    // Column 2 has a caption but no cell texts, and LVSCW_AUTOSIZE looks at the cells alone.
    EXPECT_EQ(SetWidth(list, 2, LVSCW_AUTOSIZE), 0) << "an empty column fits nothing";
    RECT client{};
    GetClientRect(list, &client);
    int left = ColumnWidth(list, 0) + ColumnWidth(list, 1);
    EXPECT_EQ(SetWidth(list, 2, LVSCW_AUTOSIZE_USEHEADER), client.right - left)
        << "the last column reaches the right edge";
    // 1000 is more than the list's whole width of 400, so nothing is left to fill and the last
    // column falls back to the width of its caption.
    SetWidth(list, 1, 1000);
    int caption = SetWidth(list, 2, LVSCW_AUTOSIZE_USEHEADER);
    EXPECT_GT(caption, 0);
    EXPECT_LT(caption, 200) << "past the edge the last column fits its caption";
}

TEST_F(ListViewTest, RowsHoldTextsDataAndSeveralSelectedRows)
{
    HWND list = MakeList();
    for (int i = 0; i < 4; ++i) {
        InsertRow(list, i, u"row", 100 + i);
    }
    EXPECT_EQ(InsertRow(list, 99, u"last", 200), 4) << "an index past the end appends";
    SetCell(list, 1, 2, u"28/03/2018");
    WCHAR text[32] = {};
    LVITEMW item{};
    item.iSubItem = 2;
    item.pszText = text;
    item.cchTextMax = 32;
    SendMessageW(list, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::u16string(text), u"28/03/2018");

    SetState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
    // Selecting row 3 by message leaves row 1 selected; only the focus is limited to one row.
    // Moving the focus to row 0 therefore still leaves two rows selected.
    SetState(list, 3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{1, 3}));
    SetState(list, 0, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 3, LVIS_FOCUSED), 0) << "one row has the focus";
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 0);
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 2);
}

TEST_F(ListViewTest, EveryRowThatGoesIsReportedWhileItStillHoldsItsData)
{
    HWND list = MakeList();
    for (int i = 0; i < 5; ++i) {
        InsertRow(list, i, u"row", 100 + i);
    }
    RecordDeletions(list);
    SendMessageW(list, LVM_DELETEITEM, 1, 0);
    EXPECT_EQ(deleted, (std::vector<LPARAM>{101}));
    // The rows below the deleted one move up, so index 1 now holds 102. Deleting everything then
    // reports the remaining rows from first to last, after the 101 already recorded.
    EXPECT_EQ(RowData(list, 1), 102);

    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    EXPECT_EQ(deleted, (std::vector<LPARAM>{101, 100, 102, 103, 104}));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);

    InsertRow(list, 0, u"a", 7);
    InsertRow(list, 1, u"b", 8);
    deleted.clear();
    DestroyWindow(list);
    EXPECT_EQ(deleted, (std::vector<LPARAM>{7, 8})) << "destroying the control deletes its rows";
}

TEST_F(ListViewTest, ClicksSelectRowsAndADoubleClickNotifiesWithTheRow)
{
    HWND list = MakeList(LVS_REPORT | LVS_SHOWSELALWAYS);
    for (int i = 0; i < 3; ++i) {
        InsertRow(list, i, u"Title", i);
        SetCell(list, i, 1, u"Description");
    }
    for (int c = 0; c < 3; ++c) {
        // Columns of 100 pixels put x = 20 in the first column and x = 150 in the second, which is
        // what the clicks below rely on.
        SetWidth(list, c, 100);
    }
    ClickAt(list, RowPoint(list, 0, 20));
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{0}));
    ClickAt(list, RowPoint(list, 2, 20));
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{2}));
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);

    // This click misses the row and clears the selection. With LVS_EX_FULLROWSELECT set, the same
    // point selects row 1.
    ClickAt(list, RowPoint(list, 1, 150));
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{})) << "without full-row select only the first column hits";
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    ClickAt(list, RowPoint(list, 1, 150));
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{1}));

    // The earlier clicks have notified the parent too, so its record is emptied to leave the
    // double click alone in it.
    parent.Clear();
    DoubleClickAt(list, RowPoint(list, 0, 20));
    std::vector<ParentEvent> clicks;
    for (const ParentEvent& e : parent.Only(WM_NOTIFY)) {
        if (e.code == NM_DBLCLK) {
            clicks.push_back(e);
        }
    }
    EXPECT_EQ(clicks.size(), 1U);
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{0}));
}

TEST_F(ListViewTest, ArrowKeysMoveSelectionAndFocusTogether)
{
    HWND list = MakeList();
    for (int i = 0; i < 3; ++i) {
        InsertRow(list, i, u"row", i);
    }
    SetFocus(list);
    // No row has the focus yet, so the first Down goes to row 0. Three more on three rows lead to
    // 1, then 2, and then stay at 2.
    PressKey(VK_DOWN);
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{0}));
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{2}));
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
}

TEST_F(ListViewTest, TheWheelScrollsRowsWithinTheList)
{
    HWND list = MakeList();
    for (int i = 0; i < 30; ++i) {
        InsertRow(list, i, u"row", i);
    }
    RECT first{};
    // The place of row 0 before any scrolling is the fixed mark: whichever row is at the top later
    // must stand at this height.
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    auto wheel = [list](int notches) {
        // The distance sits in the high word, 120 for one notch. The cast to WORD keeps the sign
        // bits, so one notch down is sent as 0xFF88.
        SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(notches * 120)), 0);
    };
    wheel(-1);
    EXPECT_EQ(RowPoint(list, 3, 0).y, (first.top + first.bottom) / 2) << "one notch down: three rows";
    // Five notches would go back 15 rows where only three are left, so the list has to stop at row
    // 0.
    wheel(5);
    EXPECT_EQ(RowPoint(list, 0, 0).y, (first.top + first.bottom) / 2) << "never above the first row";
    SetFocus(list);
    PressKey(VK_END);
    RECT last{};
    RECT client{};
    SendMessageW(list, LVM_GETITEMRECT, 29, reinterpret_cast<LPARAM>(&last));
    GetClientRect(list, &client);
    EXPECT_LE(last.bottom, client.bottom) << "the focused row is scrolled into view";
}

TEST_F(ListViewTest, DraggingAHeaderDividerResizesItsColumn)
{
    HWND list = MakeList();
    for (int c = 0; c < 3; ++c) {
        SetWidth(list, c, 80);
    }
    auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    RECT first{};
    SendMessageW(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    POINT divider{first.right, (first.top + first.bottom) / 2};
    // Input is given in screen coordinates, while the header reports its items in its own.
    ClientToScreen(header, &divider);
    InputWait(1000);
    InputMouseMove(divider);
    InputMouseButton(VK_LBUTTON, true);
    // The press has to be handled before the mouse moves, because the header must already be
    // dragging when the move arrives. The first column then goes from 80 to 120, its neighbour
    // keeps 80, and the release gives up the mouse capture.
    Pump();
    InputMouseMove(POINT{divider.x + 40, divider.y});
    Pump();
    InputMouseButton(VK_LBUTTON, false);
    Pump();
    EXPECT_EQ(ColumnWidth(list, 0), 120);
    EXPECT_EQ(ColumnWidth(list, 1), 80);
    EXPECT_EQ(GetCapture(), nullptr);
}
