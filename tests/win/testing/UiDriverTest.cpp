// The test driver fails an action on a window that is not there, naming what it looked for, and
// counts a modal script as not run until a modal loop has run it.
#include "win/testing/UiDriver.h"
#include "SampleDialogs.h"
#include "win/testing/ModalScript.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using UiDriverTest = WindowTest;

// Turns the outcome into a text that EXPECT_EQ can show. An action that returns normally gives "no
// failure"; an exception that is not a logic_error passes through and fails the test.
std::string FailureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "no failure";
}

TEST_F(UiDriverTest, ActionsOnAWindowThatIsNotThereFailWithItsName)
{
    // Destroyed at once, which leaves a handle that is not null and yet names no window: a
    // different case from nullptr, with a message of its own.
    HWND gone = MakeOwnerWindow();
    ::DestroyWindow(gone);
    struct Case {
        std::function<void(HWND)> action;
        const char* failure;
    };
    // The messages are compared whole. PressButton fails under the name of Click, and a search
    // that finds nothing does not fail itself: the action that is given its result does, naming
    // what was searched for.
    const Case cases[] = {
        {[](HWND dlg) { UiDriver::PressButton(dlg, 4711); },
         "UiDriver::Click: control 4711 in \"Nested\" is not there"},
        {[](HWND dlg) { UiDriver::Click(UiDriver::FindControlByText(dlg, u"Remove")); },
         "UiDriver::Click: control \"Remove\" in \"Nested\" is not there"},
        {[](HWND) { UiDriver::GetText(UiDriver::Find(u"Add Panel", IDOK)); },
         "UiDriver::GetText: window \"Add Panel\" is not there"},
        {[](HWND dlg) { UiDriver::GetText(UiDriver::FindControl(dlg, 99)); },
         "UiDriver::GetText: control 99 in \"Nested\" is not there"},
        {[](HWND dlg) {
             // A search that succeeds comes first, so the null handle after it must not be blamed
             // on a control that was looked for earlier.
             UiDriver::FindControl(dlg, IDOK);
             UiDriver::DoubleClick(nullptr);
         },
         "UiDriver::DoubleClick: no window (null handle)"},
        {[gone](HWND) { UiDriver::Click(gone); }, "UiDriver::Click: the window is gone"},
        {[](HWND) { UiDriver::IsEnabled(nullptr); }, "UiDriver::IsEnabled: no window (null handle)"},
    };
    for (const Case& c : cases) {
        CNestedDlg dlg;
        std::string failure;
        UiDriver::OnNextModal([&](CWnd* wnd) {
            // Caught inside the script, so that the failure does not unwind the modal loop and
            // Cancel is still pressed afterwards.
            failure = FailureOf([&] { c.action(*wnd); });
            UiDriver::PressButton(*wnd, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(failure, c.failure);
    }
}

// Ends itself before its modal loop is ever idle.
class CEndsAtOnceDlg : public CNestedDlg {
protected:
    BOOL OnInitDialog() override
    {
        CNestedDlg::OnInitDialog();
        // Called after the base class has set the dialog up; IDOK becomes what DoModal returns.
        EndDialog(IDOK);
        return TRUE;
    }
};

TEST_F(UiDriverTest, AScriptCountsAsNotRunUntilAModalLoopHasRunIt)
{
    bool ran = false;
    UiDriver::OnNextModal([&](CWnd*) { ran = true; });
    CEndsAtOnceDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(ran);
    EXPECT_EQ(AfxPendingModalScripts(), 1) << "taken by the loop, which ended before it could run";

    // The script left over is dropped first, so that the count of 1 below is the new script's
    // alone.
    AfxClearModalScripts();
    UiDriver::OnNextModal([&](CWnd* wnd) {
        ran = true;
        UiDriver::PressButton(*wnd, IDOK);
    });
    EXPECT_EQ(AfxPendingModalScripts(), 1);
    CNestedDlg second;
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_TRUE(ran);
    // Compare the count of 1 above: it falls to 0 once the script has run, not when a loop takes
    // it.
    EXPECT_EQ(AfxPendingModalScripts(), 0);
}

}  // namespace
