#include "host/DesktopSession.h"

#include "win/afx/CWnd.h"
#include "win/afx/ModalLoopTask.h"

namespace {

DesktopSession*& ActiveSession()
{
    static DesktopSession* session = nullptr;
    return session;
}

}  // namespace

DesktopSession::DesktopSession()
{
    ActiveSession() = this;
    AfxSetModalTaskSource([]() -> AfxModalTask {
        DesktopSession* session = ActiveSession();
        // Dialogs opened from the outermost one run their own loops untouched.
        if (session == nullptr || session->m_started) {
            return {};
        }
        return [session](CWnd* modal) { session->RunInLoop(modal); };
    });
}

DesktopSession::~DesktopSession()
{
    AfxSetModalTaskSource(nullptr);
    ActiveSession() = nullptr;
}

// Pumps and waits as the modal loop itself would, until the person ends the dialog, so that its
// result is known while the dialog's object is still there.
void DesktopSession::RunInLoop(CWnd* modal)
{
    m_started = true;
    HWND hwnd = modal->GetSafeHwnd();
    while (modal->ContinueModal() && ::IsWindow(hwnd)) {
        if (!AfxPumpUntilIdle()) {
            modal->EndModalLoop(-1);
            break;
        }
        if (modal->ContinueModal() && !::WaitMessage()) {
            modal->EndModalLoop(IDCANCEL);
        }
    }
    m_result = modal->GetModalResult();
}
