// Visual styles: classic until allowed, and the combo box's drop-down button in both looks.
#include "ControlTestParent.h"

#include "gdi/CDC.h"
#include "win/comctl/UxTheme.h"

#include <gtest/gtest.h>

namespace {

// Theme drawing is switched on through the application properties, then a drop-down button is
// painted into a memory bitmap and judged by single pixels. The tests also follow the open theme
// count, which has to return to its old value after closing.
class UxThemeTest : public ::testing::Test {
protected:
    // The properties hold for the whole process, so they are reset here to let the next test start
    // from the classic look.
    void TearDown() override { SetThemeAppProperties(0); }
    ControlTestParent parent;
};

COLORREF FacePixelAfterDrawing(HTHEME theme, int state)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 20, 20);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The button is 17 wide in a bitmap of 20, which leaves x = 18 outside the clip for the check
    // below.
    RECT button{0, 0, 17, 20};
    EXPECT_EQ(DrawThemeBackground(theme, dc, CP_DROPDOWNBUTTON, state, &button, &button), S_OK);
    COLORREF face = dc.GetPixel(3, 3);
    COLORREF arrow = dc.GetPixel(8, 10);
    EXPECT_NE(face, arrow) << "the chevron stands out from the face";
    COLORREF outside = dc.GetPixel(18, 3);
    EXPECT_EQ(outside, RGB(0, 0, 0)) << "nothing is drawn outside the clip";
    // A bitmap must not be deleted while selected into a device context, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    return face;
}

}  // namespace

TEST_F(UxThemeTest, TheClassicLookIsTheDefaultAndGivesNoTheme)
{
    EXPECT_FALSE(IsAppThemed());
    EXPECT_EQ(OpenThemeData(parent.Handle(), u"COMBOBOX"), nullptr);
}

TEST_F(UxThemeTest, ThemedDrawingOfTheDropDownButtonInItsStates)
{
    SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
    ASSERT_TRUE(IsAppThemed());
    int open = AfxOpenThemeCount();
    // The class list is tried name by name, separated by semicolons.
    HTHEME theme = OpenThemeData(parent.Handle(), u"Button;ComboBox");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(OpenThemeData(parent.Handle(), u"NoSuchClass"), nullptr);
    EXPECT_NE(FacePixelAfterDrawing(theme, CBXS_NORMAL), FacePixelAfterDrawing(theme, CBXS_PRESSED))
        << "pressed looks different";
    EXPECT_EQ(CloseThemeData(theme), S_OK);
    EXPECT_EQ(AfxOpenThemeCount(), open);
    EXPECT_NE(CloseThemeData(theme), S_OK);
}
