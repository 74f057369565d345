/*
 * Returns the simulated desktop and input state to a neutral start between tests, and builds the
 * owner window.
 */
#include "WindowTestSupport.h"

#include "win/afx/CWnd.h"
#include "win/core/SystemInput.h"
#include "win/testing/ModalScript.h"
#include "win/testing/UiDriver.h"

void ResetWindowSystem()
{
    AfxClearModalScripts();
    ReleaseCapture();
    // Searches afresh each round, because destroying a window also destroys the windows it owns
    // and would leave a stored handle stale.
    while (HWND top = FindWindowExW(nullptr, nullptr, nullptr, nullptr)) {
        DestroyWindow(top);
    }
    UiDriver::Pump();
    CWnd::DeleteTempMap();
    if (GetKeyState(VK_LBUTTON) < 0) {
        InputMouseButton(VK_LBUTTON, false);
    }
    for (UINT key : {VK_SHIFT, VK_CONTROL}) {
        if (GetKeyState(static_cast<int>(key)) < 0) {
            InputKey(key, false);
        }
    }
    UiDriver::Pump();
}

HWND MakeOwnerWindow()
{
    return CreateWindowExW(0, WC_DIALOG, u"Owner", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 50, 50, 600, 400, nullptr,
                           nullptr, nullptr, nullptr);
}
