#include "host/HostApplication.h"

HostApplication::HostApplication() : CWinApp(u"vendrel-host")
{
    // Without its window the host still runs its commands; the dialogs then have no owner.
    if (m_mainWindow.CreateEx(0, AfxRegisterWndClass(0), u"Vendrel Host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                              nullptr)) {
        m_pMainWnd = &m_mainWindow;
    }
}

HostApplication::~HostApplication()
{
    m_pMainWnd = nullptr;
    m_mainWindow.DestroyWindow();
    // The class library frees its temporary window objects when a message loop goes idle; the
    // host runs no loop of its own, so those that the editor's dialogs made go here.
    CWnd::DeleteTempMap();
}
