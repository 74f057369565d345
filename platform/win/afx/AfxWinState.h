// Internal: the class library's per-thread window state (one user-interface thread).
#pragma once

#include "win/core/WinUser.h"

#include <map>

class CWnd;

struct AFX_WIN_STATE {
    MSG lastSent{};                     // the message being handled, for Default() and reflection
    CWnd* pendingCreate = nullptr;      // object that the next created window attaches to
    std::map<HWND, CWnd*> permanent;    // windows with their own objects
    std::map<HWND, CWnd*> temporary;    // objects made by FromHandle, freed when idle
};

AFX_WIN_STATE& AfxWinState();
