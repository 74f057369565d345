// Placeholder until the control lands.
#include "win/CommonControlProcs.h"

namespace winsys {

LRESULT ToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace winsys
