// The class library's user-interface thread object: its main window, its message loop and the
// idle-time clean-up. The application object derives from it.
#pragma once

#include "com/CCmdTarget.h"
#include "win/core/WinUser.h"

class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    // The first thread object made becomes the current one (as the application object does).
    CWinThread();
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;    // the main window; owner of modal windows without a parent
    CWnd* m_pActiveWnd = nullptr;  // the window that is active while an in-place session runs

    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop: runs until WM_QUIT, or until nothing can arrive any more (no display).
    virtual int Run();
    // Offers a message to the windows on its path (AfxPreTranslateMessage).
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Idle work between messages: frees temporary window and drawing objects.
    virtual BOOL OnIdle(LONG lCount);
    // Gets, translates and dispatches one message; FALSE on WM_QUIT or when the queue is empty.
    virtual BOOL PumpMessage();
};

// The current thread object, or null before one is made.
CWinThread* AFXAPI AfxGetThread();
// The current thread's main window, or null.
CWnd* AFXAPI AfxGetMainWnd();
