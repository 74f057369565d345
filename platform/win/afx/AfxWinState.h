// Internal: the class library's per-thread window state (one user-interface thread).
#pragma once

#include "win/core/WinUser.h"

#include <map>

class CWnd;

struct AFX_WIN_STATE {
    AFX_WIN_STATE() = default;
    // Frees the temporary objects still there when the thread's state goes, at exit.
    ~AFX_WIN_STATE();
    AFX_WIN_STATE(const AFX_WIN_STATE&) = delete;
    AFX_WIN_STATE& operator=(const AFX_WIN_STATE&) = delete;

    MSG lastSent{};                   // the message being handled, for Default() and reflection
    CWnd* pendingCreate = nullptr;    // object that the next created window attaches to
    std::map<HWND, CWnd*> permanent;  // windows with their own objects
    std::map<HWND, CWnd*> temporary;  // objects made by FromHandle, freed when idle
};

AFX_WIN_STATE& AfxWinState();
