// The window classes that the system provides: controls and the dialog class.
#include "win/CommCtrl.h"
#include "win/TabControl.h"
#include "win/WindowObject.h"

namespace winsys {

static void RegisterSystemClass(LPCWSTR name, WNDPROC proc, UINT style, HBRUSH background)
{
    WNDCLASSW wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

void EnsureSystemClasses()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // Background brushes are given as a system colour index plus one, as window classes take them.
    auto face = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(15 + 1));
    RegisterSystemClass(WC_BUTTON, ButtonProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr);
    RegisterSystemClass(WC_STATIC, StaticProc, 0, nullptr);
    RegisterSystemClass(WC_EDIT, EditProc, CS_DBLCLKS, nullptr);
    RegisterSystemClass(WC_SCROLLBAR, ScrollBarProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr);
    RegisterSystemClass(WC_DIALOG, DefDlgProcW, CS_DBLCLKS | CS_SAVEBITS, face);
    RegisterSystemClass(WC_TABCONTROL, TabControlProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr);
    InitCommonControls();
}

}  // namespace winsys
