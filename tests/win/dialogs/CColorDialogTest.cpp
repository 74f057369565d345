// The colour dialog driven as a user would: a basic colour, typed values, and Cancel.
#include "win/dialogs/CColorDialog.h"
#include "WindowTestSupport.h"
#include "win/testing/UiDriver.h"

namespace {

using ColorDialogTest = WindowTest;

// The three channels differ, so a dialog that swapped two of them could not pass the checks below.
constexpr COLORREF kInitial = RGB(18, 52, 86);

HWND Control(CWnd* dialog, int id)
{
    return UiDriver::FindControl(dialog->GetSafeHwnd(), id);
}

}  // namespace

TEST_F(ColorDialogTest, ClickingABasicColourAndOkReturnsIt)
{
    CColorDialog dialog(kInitial, CC_FULLOPEN | CC_ANYCOLOR);
    // The script has to be queued before DoModal, which does not return until the dialog has
    // ended; the steps run while it is open.
    UiDriver::OnNextModal([](CWnd* dlg) {
        UiDriver::Click(Control(dlg, CColorDialog::kBasicFirst + 10));
        UiDriver::PressButton(dlg->GetSafeHwnd(), IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), CColorDialog::BasicColor(10));
}

TEST_F(ColorDialogTest, FullyOpenItShowsTheInitialValuesAndTakesTypedOnes)
{
    CColorDialog dialog(kInitial, CC_FULLOPEN | CC_ANYCOLOR);
    CString shown[3];
    UiDriver::OnNextModal([&shown](CWnd* dlg) {
        // Counts on the green and blue edits having the two ids after kRedEdit. The texts are kept
        // for checking after the run, because the controls are gone once DoModal returns.
        for (int i = 0; i < 3; ++i) {
            shown[i] = UiDriver::GetText(Control(dlg, CColorDialog::kRedEdit + i));
        }
        HWND red = Control(dlg, CColorDialog::kRedEdit);
        UiDriver::Click(red);
        // Selects the whole text, so that the typed digits replace "18" instead of being inserted
        // into it.
        SendMessageW(red, EM_SETSEL, 0, -1);
        UiDriver::TypeText(u"200");
        UiDriver::PressButton(dlg->GetSafeHwnd(), IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown[0], CString(u"18"));
    EXPECT_EQ(shown[1], CString(u"52"));
    EXPECT_EQ(shown[2], CString(u"86"));
    EXPECT_EQ(dialog.GetColor(), RGB(200, 52, 86));
}

TEST_F(ColorDialogTest, CancelReturnsNoColour)
{
    CColorDialog dialog(kInitial, CC_FULLOPEN | CC_ANYCOLOR);
    UiDriver::OnNextModal([](CWnd* dlg) {
        // Picks another colour first, so that GetColor returning kInitial shows that Cancel drops
        // the pick.
        UiDriver::Click(Control(dlg, CColorDialog::kBasicFirst));
        UiDriver::PressButton(dlg->GetSafeHwnd(), IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetColor(), kInitial);
    EXPECT_EQ(CColorDialog(kInitial).DoModal(), IDCANCEL) << "without a script the dialog ends as Cancel";
}

TEST_F(ColorDialogTest, OpenedSmallTheValuesShowOnlyAfterDefineCustomColours)
{
    CColorDialog dialog(kInitial);
    // Both flags start at the opposite of the expected value, so the test fails if the script
    // never runs.
    BOOL before = TRUE;
    BOOL after = FALSE;
    UiDriver::OnNextModal([&](CWnd* dlg) {
        before = UiDriver::IsVisible(Control(dlg, CColorDialog::kRedEdit));
        UiDriver::Click(Control(dlg, CColorDialog::kDefineCustom));
        after = UiDriver::IsVisible(Control(dlg, CColorDialog::kRedEdit));
        UiDriver::PressButton(dlg->GetSafeHwnd(), IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_EQ(dialog.GetColor(), kInitial);
}
