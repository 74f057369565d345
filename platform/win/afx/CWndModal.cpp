// Modal loops and message pumping for the class library's windows.
#include "win/afx/CWnd.h"

#include "win/afx/ModalLoopTask.h"

#include "base/ScopeExit.h"

// Runs windows modally by pumping messages until WF_CONTINUEMODAL is cleared. RunModalWindow
// disables the owner, has the window created and enters RunModalLoop, which alternates
// AfxPumpUntilIdle with showing the window, running a waiting task and sleeping in WaitMessage.
// EndModalLoop only stores the result and clears the flag, so the loop notices it once the pump
// has drained the queue. The task source is one hook shared by the whole process; while none is
// set, AfxTakeModalTask yields an empty task.
static AfxModalTaskSource& ModalTaskSource()
{
    static AfxModalTaskSource source = nullptr;
    return source;
}

void AFXAPI AfxSetModalTaskSource(AfxModalTaskSource source)
{
    ModalTaskSource() = source;
}

AfxModalTask AFXAPI AfxTakeModalTask()
{
    return ModalTaskSource() != nullptr ? ModalTaskSource()() : AfxModalTask{};
}

BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg)
{
    for (HWND hwnd = pMsg->hwnd; hwnd != nullptr; hwnd = ::GetAncestor(hwnd, GA_PARENT)) {
        CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
        if (wnd != nullptr && wnd->PreTranslateMessage(pMsg)) {
            return TRUE;
        }
        // PreTranslateMessage may have destroyed the window, and a dead handle has no parent to go
        // on to.
        if (!::IsWindow(hwnd)) {
            return FALSE;
        }
    }
    return FALSE;
}

BOOL AFXAPI AfxPumpUntilIdle()
{
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return FALSE;
        }
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return TRUE;
}

BOOL CWnd::PreTranslateInput(LPMSG lpMsg)
{
    bool key = lpMsg->message >= WM_KEYDOWN && lpMsg->message <= WM_SYSCHAR + 2;
    bool mouse = lpMsg->message >= WM_MOUSEMOVE && lpMsg->message <= WM_MOUSEWHEEL;
    return (key || mouse) && IsDialogMessage(lpMsg);
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    m_nFlags &= ~WF_CONTINUEMODAL;
}

INT_PTR CWnd::RunModalWindow(HWND owner, const std::function<BOOL()>& create)
{
    bool enableOwner = owner != nullptr && ::IsWindowEnabled(owner);
    if (enableOwner) {
        ::EnableWindow(owner, FALSE);
    }
    ScopeExit endRun([&] {
        m_nFlags &= ~WF_CONTINUEMODAL;
        if (m_hWnd != nullptr) {
            SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        }
        // The owner is enabled before the window is destroyed so that it can take the activation;
        // while disabled, it would lose it to some other window.
        if (enableOwner) {
            ::EnableWindow(owner, TRUE);
        }
        if (owner != nullptr && ::GetActiveWindow() == m_hWnd) {
            ::SetActiveWindow(owner);
        }
        DestroyWindow();
    });
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    // RunModalLoop sets the flag again, so an EndModalLoop call made during create would be lost
    // without this test.
    if (create() && ContinueModal()) {
        RunModalLoop(MLF_SHOWONIDLE);
    }
    return m_nModalResult;
}

int CWnd::RunModalLoop(DWORD dwFlags)
{
    m_nFlags |= WF_CONTINUEMODAL;
    AfxModalTask task = AfxTakeModalTask();
    bool showPending = (dwFlags & MLF_SHOWONIDLE) != 0 && (GetStyle() & WS_VISIBLE) == 0;
    while (ContinueModal()) {
        if (!AfxPumpUntilIdle()) {
            EndModalLoop(-1);
            break;
        }
        // A message just dispatched may have ended the loop or destroyed the window.
        if (!ContinueModal() || m_hWnd == nullptr) {
            break;
        }
        if (showPending) {
            showPending = false;
            ShowWindow(SW_SHOWNORMAL);
            UpdateWindow();
            continue;
        }
        if (task) {
            AfxModalTask run = std::move(task);
            // Cleared before the call, so the task runs once per loop.
            task = nullptr;
            run(this);
            continue;
        }
        if (::WaitMessage()) {
            continue;
        }
        // Nothing can arrive from the display (as without one): the loop ends as Cancel.
        SendMessage(WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, IDCANCEL)));
        // The command's handler may have ended the loop with its own result, which is then kept.
        if (ContinueModal()) {
            EndModalLoop(IDCANCEL);
        }
    }
    return m_nModalResult;
}
