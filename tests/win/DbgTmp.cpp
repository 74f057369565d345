/*
 * Prints focus, position and text while a script clicks and types into a sample dialog, and checks
 * nothing itself.
 */
#include "SampleDialogs.h"
#include "win/UiDriver.h"
#include <cstdio>
TEST(Dbg, Typing) {
    CSamplePanelDlg dlg;
    dlg.m_Title = u"Old";
    // The script has to be registered before DoModal, which doesn't return until the dialog has
    // ended.
    UiDriver::OnNextModal([&](CWnd* wnd) {
        HWND title = UiDriver::FindControl(*wnd, IDC_TITLE);
        printf("visible %d focus %p title %p\n", ::IsWindowVisible(*wnd), (void*)::GetFocus(), (void*)title);
        RECT r = UiDriver::GetScreenRect(title);
        // The window found at the middle of the edit's rectangle shows whether something else
        // covers it.
        printf("rect %d %d %d %d, from point %p\n", r.left, r.top, r.right, r.bottom, (void*)WindowFromPoint(POINT{(r.left+r.right)/2,(r.top+r.bottom)/2}));
        UiDriver::Click(title);
        printf("focus after click %p\n", (void*)::GetFocus());
        UiDriver::TypeText(u"X");
        printf("text %s\n", UiDriver::GetText(title).ToUtf8().c_str());
        UiDriver::PressButton(*wnd, IDOK);
    });
    dlg.DoModal();
    printf("final %s\n", dlg.m_Title.ToUtf8().c_str());
}
