// The toolkit's theme wrapper: one open theme, reused for the same window and class list, kept
// open by a close with the keep flag, and closed when the wrapper goes.
#include "grid/CExtUxTheme.h"

#include "win/comctl/CommCtrl.h"

#include <gtest/gtest.h>

namespace {

// Supplies two windows, so that a test can change the window and the class list separately, and
// checks after each test that no theme is still open.
class UxThemeWrapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_first = CreateWindowExW(0, WC_STATIC, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        m_second = CreateWindowExW(0, WC_STATIC, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // These flags hold for the whole process, so each test starts with themes allowed and
        // TearDown clears them again.
        SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
    }
    void TearDown() override
    {
        SetThemeAppProperties(0);
        DestroyWindow(m_first);
        DestroyWindow(m_second);
        // Wrappers that are locals of a test body are already destroyed when this runs, so a count
        // above 0 means that one did not close its theme.
        EXPECT_EQ(AfxOpenThemeCount(), 0) << "a theme was left open";
    }

    HWND m_first = nullptr;
    HWND m_second = nullptr;
};

}  // namespace

TEST_F(UxThemeWrapperTest, AThemeIsReusedWhileTheWindowAndTheClassListStayTheSame)
{
    CExtUxTheme theme;
    EXPECT_TRUE(theme.IsAppThemed());
    HTHEME opened = theme.OpenThemeData(m_first, u"COMBOBOX");
    ASSERT_NE(opened, nullptr);
    // With TRUE the close succeeds but the handle stays with the wrapper, which is why the next
    // open with the same window and list returns the same handle.
    EXPECT_EQ(theme.CloseThemeData(TRUE), S_OK);
    EXPECT_EQ(AfxOpenThemeCount(), 1) << "the keep flag leaves the theme open";
    EXPECT_EQ(theme.OpenThemeData(m_first, u"COMBOBOX"), opened);
    EXPECT_EQ(AfxOpenThemeCount(), 1);

    EXPECT_NE(theme.OpenThemeData(m_first, u"EDIT;COMBOBOX"), nullptr);
    EXPECT_EQ(AfxOpenThemeCount(), 1) << "another class list closes the theme before it";
    EXPECT_NE(theme.OpenThemeData(m_second, u"EDIT;COMBOBOX"), nullptr);
    EXPECT_EQ(AfxOpenThemeCount(), 1) << "another window closes the theme before it";

    EXPECT_EQ(theme.CloseThemeData(FALSE), S_OK);
    EXPECT_EQ(theme.GetThemeHandle(), nullptr);
    EXPECT_EQ(AfxOpenThemeCount(), 0);
    // A close without an open theme is no error: it returns S_FALSE, which still passes SUCCEEDED.
    EXPECT_EQ(theme.CloseThemeData(FALSE), S_FALSE) << "nothing left to close";
}

TEST_F(UxThemeWrapperTest, TheWrapperClosesItsThemeWhenItGoes)
{
    {
        // The inner block ends the wrapper's life before the last check. The close with the keep
        // flag leaves the count at 1, so the drop to 0 comes from the destructor.
        CExtUxTheme theme;
        ASSERT_NE(theme.OpenThemeData(m_first, u"COMBOBOX"), nullptr);
        theme.CloseThemeData(TRUE);
        EXPECT_EQ(AfxOpenThemeCount(), 1);
    }
    EXPECT_EQ(AfxOpenThemeCount(), 0);
}

TEST_F(UxThemeWrapperTest, WithoutVisualStylesNothingOpensAndNothingIsDrawn)
{
    // Overrides what SetUp allowed, before the wrapper is created.
    SetThemeAppProperties(0);
    CExtUxTheme theme;
    EXPECT_FALSE(theme.IsAppThemed());
    EXPECT_EQ(theme.OpenThemeData(m_first, u"COMBOBOX"), nullptr);
    RECT r{0, 0, 10, 10};
    // No theme was opened, so drawing must report a failure code even before a device context
    // would matter.
    EXPECT_TRUE(FAILED(theme.DrawThemeBackground(nullptr, CP_DROPDOWNBUTTON, CBXS_NORMAL, &r, &r)));
    // Themes are allowed again, so the null from the next open is due to the class name and not to
    // the flags.
    SetThemeAppProperties(STAP_ALLOW_CONTROLS);
    EXPECT_EQ(theme.OpenThemeData(m_first, u"BUTTON"), nullptr) << "a class without themed parts";
}
