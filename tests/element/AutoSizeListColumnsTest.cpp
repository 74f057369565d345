// Column sizing of a report-view list to its texts and captions.
#include "element/Utilities.h"

#include "base/CRect.h"
#include "win/afx/CListCtrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Google Test builds a new fixture object for each test, so every test starts with its own parent
// window and a list without columns or rows.
class AutoSizeListColumnsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes Google Test skip the test body, so no test runs against a
        // window that was not created.
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Panels", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300,
                                    nullptr, nullptr));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(6, 6, 406, 256), &parent, 5013));
    }
    // The list's columns and rows; each row gives one text per column.
    void Fill(const std::vector<const char16_t*>& captions, const std::vector<std::vector<const char16_t*>>& rows)
    {
        for (int c = 0; c < static_cast<int>(captions.size()); ++c) {
            list.InsertColumn(c, captions[static_cast<size_t>(c)]);
        }
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            // InsertItem sets the text of column 0, which is why the inner loop starts at 1. Each
            // row therefore needs at least one text.
            list.InsertItem(r, rows[static_cast<size_t>(r)][0]);
            for (int c = 1; c < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++c) {
                list.SetItemText(r, c, rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            }
        }
    }
    // The list measures the width itself, so expected values follow the font in use. The column
    // keeps the measured width afterwards.
    int AutoWidth(int column, int mode)
    {
        list.SetColumnWidth(column, mode);
        return list.GetColumnWidth(column);
    }
    // Members are destroyed in reverse order, so the list goes before the parent that contains it.
    CWnd parent;
    CListCtrl list;
};

}  // namespace

TEST_F(AutoSizeListColumnsTest, EachColumnTakesTheWiderOfItsTextsAndItsCaption)
{
    Fill({u"Title", u"A rather long caption", u"Sub title"},
         {{u"A title much longer than its caption", u"x", u"28/03/2018"}, {u"Short", u"", u""}});
    int itemsOfFirst = AutoWidth(0, LVSCW_AUTOSIZE);
    int captionOfSecond = AutoWidth(1, LVSCW_AUTOSIZE_USEHEADER);
    // Clearing the measured widths makes the checks below depend on the call, since AutoWidth has
    // already left both columns at the expected values.
    list.SetColumnWidth(0, 0);
    list.SetColumnWidth(1, 0);

    AutoSizeListColumns(list);
    EXPECT_EQ(list.GetColumnWidth(0), itemsOfFirst);
    EXPECT_EQ(list.GetColumnWidth(1), captionOfSecond);
    CRect client;
    list.GetClientRect(&client);
    EXPECT_EQ(list.GetColumnWidth(0) + list.GetColumnWidth(1) + list.GetColumnWidth(2), client.right)
        << "the last column reaches the right edge";
}

TEST_F(AutoSizeListColumnsTest, NoColumnIsLeftNarrowerThanTenPixels)
{
    Fill({u"", u"", u"Last"}, {{u"", u"", u""}});
    AutoSizeListColumns(list);
    EXPECT_EQ(list.GetColumnWidth(0), 10);
    EXPECT_EQ(list.GetColumnWidth(1), 10);
    // The last column is only bounded from below, because it also takes up the remaining client
    // width.
    EXPECT_GE(list.GetColumnWidth(2), 10);
}

TEST_F(AutoSizeListColumnsTest, AListWithoutColumnsIsLeftAlone)
{
    AutoSizeListColumns(list);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 0);
    // InsertColumn returns the new column's index, or -1 on failure.
    EXPECT_EQ(list.InsertColumn(0, u"Title"), 0) << "the list still works afterwards";
}
