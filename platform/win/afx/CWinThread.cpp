/*
 * Runs the message loop and tracks the current thread object. Run does idle work while the queue
 * is empty, then PumpMessage takes one message, offers it to PreTranslateMessage and dispatches it
 * if nobody claimed it.
 */
#include "win/afx/CWinThread.h"

#include "gdi/CDC.h"
#include "win/afx/CWnd.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

static CWinThread*& CurrentThread()
{
    static CWinThread* current = nullptr;
    return current;
}

CWinThread::CWinThread()
{
    if (CurrentThread() == nullptr) {
        CurrentThread() = this;
    }
}

CWinThread::~CWinThread()
{
    // Only the registered object clears the pointer; destroying a second one leaves the first
    // current.
    if (CurrentThread() == this) {
        CurrentThread() = nullptr;
    }
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pActiveWnd != nullptr ? m_pActiveWnd : m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    return 0;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    return AfxPreTranslateMessage(pMsg);
}

BOOL CWinThread::OnIdle(LONG)
{
    // Pointers from CWnd::FromHandle to temporary objects die here, so they must not be kept
    // between messages.
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    MSG msg{};
    if (!::GetMessageW(&msg, nullptr, 0, 0)) {
        return FALSE;
    }
    if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

int CWinThread::Run()
{
    LONG idleCount = 0;
    while (true) {
        MSG peek{};
        // PM_NOREMOVE leaves the message for PumpMessage. Idle work repeats while OnIdle asks for
        // more; the base version returns FALSE, so it runs once and the loop then waits.
        while (!::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idleCount++)) {
        }
        if (!PumpMessage()) {
            return ExitInstance();
        }
        idleCount = 0;
    }
}

CWinThread* AFXAPI AfxGetThread()
{
    return CurrentThread();
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread != nullptr ? thread->GetMainWnd() : nullptr;
}
