// A modal loop that is idle waits for the user when the display can deliver input; without a
// display it ends as Cancel (DialogTest).
#include "SampleDialogs.h"
#include "base/ScopeExit.h"
#include "win/core/HeadlessDisplay.h"

namespace {

using ModalDisplayTest = WindowTest;

// The user presses OK in the active window the first time the loop waits.
class PressingDisplay : public winsys::HeadlessDisplay {
public:
    int waits = 0;
    bool WaitForInput(DWORD) override
    {
        HWND active = ::GetActiveWindow();
        if (waits++ > 0 || active == nullptr) {
            return false;
        }
        ::PostMessageW(active, WM_COMMAND, IDOK, 0);
        return true;
    }
};

TEST_F(ModalDisplayTest, AnIdleModalLoopWaitsForTheUserOnADisplay)
{
    PressingDisplay display;
    winsys::DisplayBackend* before = winsys::SetDisplay(&display);
    ScopeExit restore([before] { winsys::SetDisplay(before); });
    CNestedDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(display.waits, 1);
}

}  // namespace
