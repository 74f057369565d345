// Every control that scrolls its rows reaches its last row by its scroll bar (page and arrow
// clicks), by dragging the thumb and by the wheel, and comes back to the first by the wheel: list
// boxes, the dropped list of a combo box, list views, tree views and multi-line edits.
#include "ControlTestParent.h"
#include "TestPrinters.h"

#include "win/afx/CListCtrl.h"
#include "win/afx/CTreeCtrl.h"
#include "win/testing/UiDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs the same scrolling tests over five kinds of control, each filled with 40 rows so that they
// do not fit. A table gives each kind a function that makes it and one that reads its first
// visible row; the test parameter is an index into that table. SetUp makes the control and takes
// the page size from its scroll bar, and the expected positions are worked out from that size.
// Most checks compare the control's own first row with the position of the thumb, so the two
// cannot drift apart unnoticed.
constexpr int kRows = 40;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_BORDER;

std::u16string RowText(int i)
{
    std::u16string text = u"Row ";
    // The digits are plain ASCII, so each can be widened to a UTF-16 unit by itself.
    for (char c : std::to_string(i)) {
        text.push_back(static_cast<char16_t>(c));
    }
    return text;
}

struct ScrollingControl {
    const char* name;
    // Makes the control with kRows rows; the window whose vertical bar scrolls them.
    std::function<HWND(ControlTestParent&)> make;
    // The first row the control shows, as the control itself tells it.
    std::function<int(HWND)> firstRow;
};

HWND MakeListBox(ControlTestParent& parent)
{
    // There is no LBS_SORT here: sorted as text, "Row 10" would come before "Row 2".
    HWND list = parent.CreateControl(WC_LISTBOX, kChild | WS_VSCROLL, RECT{10, 10, 160, 110});
    for (int i = 0; i < kRows; ++i) {
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RowText(i).c_str()));
    }
    return list;
}

HWND MakeComboList(ControlTestParent& parent)
{
    HWND combo = parent.CreateControl(WC_COMBOBOX, kChild | CBS_DROPDOWNLIST | WS_VSCROLL, RECT{10, 10, 160, 160});
    for (int i = 0; i < kRows; ++i) {
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RowText(i).c_str()));
    }
    // The rows scroll in the dropped list, a window of its own that opens with the click. That
    // window is returned, not the combo box.
    UiDriver::Click(combo);
    return UiDriver::FindWindowByClass(WC_COMBOLBOX);
}

HWND MakeListView(ControlTestParent& parent)
{
    HWND view = parent.CreateControl(WC_LISTVIEW, kChild | LVS_REPORT, RECT{10, 10, 210, 160});
    CListCtrl list;
    list.Attach(view);
    list.InsertColumn(0, u"Name", LVCFMT_LEFT, 120);
    for (int i = 0; i < kRows; ++i) {
        list.InsertItem(i, RowText(i).c_str());
    }
    // Without Detach the wrapper's destructor would destroy the window that is about to be
    // returned. The tree functions below detach for the same reason.
    list.Detach();
    return view;
}

HWND MakeTreeView(ControlTestParent& parent)
{
    HWND view = parent.CreateControl(WC_TREEVIEW, kChild, RECT{10, 10, 210, 160});
    CTreeCtrl tree;
    tree.Attach(view);
    for (int i = 0; i < kRows; ++i) {
        tree.InsertItem(RowText(i).c_str());
    }
    tree.Detach();
    return view;
}

HWND MakeEdit(ControlTestParent& parent)
{
    std::u16string text;
    for (int i = 0; i < kRows; ++i) {
        text += RowText(i) + (i + 1 < kRows ? u"\r\n" : u"");
    }
    return parent.CreateControl(WC_EDIT, kChild | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, RECT{10, 10, 210, 110},
                                text.c_str());
}

int TreeFirstRow(HWND view)
{
    CTreeCtrl tree;
    tree.Attach(view);
    // The tree names its first visible item by handle, not by number, so the row is found by its
    // text, which is different for each row. -1 means that no text matched.
    const CString text = tree.GetItemText(tree.GetNextItem(nullptr, TVGN_FIRSTVISIBLE));
    tree.Detach();
    for (int i = 0; i < kRows; ++i) {
        if (text == CString(RowText(i).c_str())) {
            return i;
        }
    }
    return -1;
}

const ScrollingControl kControls[] = {
    {"ListBox", MakeListBox, [](HWND h) { return static_cast<int>(::SendMessageW(h, LB_GETTOPINDEX, 0, 0)); }},
    {"ComboList", MakeComboList, [](HWND h) { return ::GetScrollPos(h, SB_VERT); }},
    {"ListView", MakeListView, [](HWND h) { return static_cast<int>(::SendMessageW(h, LVM_GETTOPINDEX, 0, 0)); }},
    {"TreeView", MakeTreeView, TreeFirstRow},
    {"MultiLineEdit", MakeEdit,
     [](HWND h) { return static_cast<int>(::SendMessageW(h, EM_GETFIRSTVISIBLELINE, 0, 0)); }},
};

class ScrollingControlsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        m_control = kControls[GetParam()];
        m_hwnd = m_control.make(m_parent);
        ASSERT_NE(m_hwnd, nullptr);
        UiDriver::Pump();
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(::GetScrollInfo(m_hwnd, SB_VERT, &info));
        ASSERT_NE(::GetWindowLongPtrW(m_hwnd, GWL_STYLE) & WS_VSCROLL, 0) << "the rows do not fit: the bar shows";
        // The scroll range counts rows, not pixels: 0 to 39 for 40 rows. Page and position can
        // therefore be compared with row numbers directly.
        EXPECT_EQ(info.nMax, kRows - 1);
        m_page = static_cast<int>(info.nPage);
        ASSERT_GT(m_page, 1);
        ASSERT_LT(m_page, kRows);
    }
    int FirstRow() const { return m_control.firstRow(m_hwnd); }
    // The top row when the last row is at the bottom: with a page of 10 it is row 30, not 39.
    int LastFirstRow() const { return kRows - m_page; }
    void ExpectAtTheLastRow(const char* how) const
    {
        EXPECT_EQ(FirstRow(), LastFirstRow()) << how;
        EXPECT_EQ(::GetScrollPos(m_hwnd, SB_VERT), LastFirstRow()) << how << ": the thumb shows it";
    }
    void BackToTheFirstRow() const
    {
        // Thirty notches of three rows make 90, more than the list holds, so the control has to
        // stop at row 0 by itself.
        UiDriver::TurnWheel(m_hwnd, 30);
        EXPECT_EQ(FirstRow(), 0) << "the wheel turned away from the user scrolls back up";
        EXPECT_EQ(::GetScrollPos(m_hwnd, SB_VERT), 0);
    }

    ControlTestParent m_parent;
    ScrollingControl m_control{};
    HWND m_hwnd = nullptr;
    int m_page = 0;
};

}  // namespace

TEST_P(ScrollingControlsTest, ReachesTheLastRowByTheBar)
{
    ASSERT_TRUE(UiDriver::ClickScrollBar(m_hwnd, SB_VERT, SB_LINEDOWN));
    EXPECT_EQ(FirstRow(), 1) << "one row a click of the arrow";
    int clicks = 0;
    // The loop ends when there is no page area left to click below the thumb. The limit on clicks
    // keeps a control that never reaches its end from looping for ever.
    while (UiDriver::ClickScrollBar(m_hwnd, SB_VERT, SB_PAGEDOWN) && clicks < kRows) {
        ++clicks;
    }
    // The rows left after the first arrow click, divided by the page and rounded up. With a page
    // of 10 the way is 1, 11, 21, 30: 29 rows left, (29 + 9) / 10 = 3 clicks.
    EXPECT_EQ(clicks, (LastFirstRow() - 1 + m_page - 1) / m_page) << "a page a click";
    ExpectAtTheLastRow("by pages");
    ASSERT_TRUE(UiDriver::ClickScrollBar(m_hwnd, SB_VERT, SB_LINEDOWN));
    ExpectAtTheLastRow("no further than the last row");
    ASSERT_TRUE(UiDriver::ClickScrollBar(m_hwnd, SB_VERT, SB_PAGEUP));
    EXPECT_EQ(FirstRow(), LastFirstRow() - m_page);
    BackToTheFirstRow();
}

TEST_P(ScrollingControlsTest, ReachesTheLastRowByTheThumb)
{
    // 2000 pixels is far longer than the bar of a control at most 150 pixels high, so the thumb
    // must stop at its end.
    ASSERT_TRUE(UiDriver::DragThumb(m_hwnd, SB_VERT, 2000));
    ExpectAtTheLastRow("by the thumb");
    ASSERT_TRUE(UiDriver::DragThumb(m_hwnd, SB_VERT, -2000));
    EXPECT_EQ(FirstRow(), 0);
}

TEST_P(ScrollingControlsTest, ReachesTheLastRowByTheWheel)
{
    UiDriver::TurnWheel(m_hwnd, -1);
    EXPECT_EQ(FirstRow(), 3) << "three rows a notch";
    // Ninety more rows are asked for than remain, so the list must stop with its last row at the
    // bottom.
    UiDriver::TurnWheel(m_hwnd, -30);
    ExpectAtTheLastRow("by the wheel");
    BackToTheFirstRow();
}

// The range follows the table's size, so a new entry is tested without a change here, and its name
// becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(EveryScrollingControl, ScrollingControlsTest,
                         ::testing::Range(0, static_cast<int>(std::size(kControls))),
                         [](const ::testing::TestParamInfo<int>& param) { return kControls[param.param].name; });
