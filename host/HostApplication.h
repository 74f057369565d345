// The host's application object, made once per run before any element: it keeps the host's
// profile (where the element's editor remembers its settings), lets the class library search the
// loaded module's resources, and has a main window that owns the editor's dialogs.
#pragma once

#include "win/afx/CWinApp.h"
#include "win/afx/CWnd.h"

class HostApplication : public CWinApp {
public:
    HostApplication();
    ~HostApplication() override;
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;

    // The main window, the owner of the elements' dialogs and sheets.
    CWnd& MainWindow() { return m_mainWindow; }

private:
    CWnd m_mainWindow;
};
