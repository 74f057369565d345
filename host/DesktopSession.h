// A person at the desktop in place of a script: the outermost dialog's modal loop runs as usual,
// waiting on the display, and its result is kept for the edit command.
#pragma once

class CWnd;

class DesktopSession {
public:
    // Watches the next outermost modal loop of the process until destroyed.
    DesktopSession();
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // True once a dialog opened.
    bool Started() const { return m_started; }
    // True when the outermost dialog ended with OK.
    bool EndedWithOk() const { return m_result == 1; }

private:
    void RunInLoop(CWnd* modal);

    bool m_started = false;
    int m_result = 0;
};
