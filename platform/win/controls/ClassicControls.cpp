// Registration of the classic control classes. As the system's own classes, they are there for
// every program that loads this library: registered with the first class lookup.
#include "win/controls/ClassicControls.h"

#include "win/core/WindowObject.h"

namespace winsys {

static void RegisterControlClass(LPCWSTR name, WNDPROC proc, UINT style)
{
    WNDCLASSW wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

void RegisterClassicControls()
{
    RegisterControlClass(WC_BUTTON, ButtonProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    RegisterControlClass(WC_STATIC, StaticProc, 0);
    RegisterControlClass(WC_EDIT, EditProc, CS_DBLCLKS);
    RegisterControlClass(WC_SCROLLBAR, ScrollBarProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    RegisterControlClass(WC_LISTBOX, ListBoxProc, CS_DBLCLKS);
    RegisterControlClass(WC_COMBOBOX, ComboBoxProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    RegisterControlClass(WC_COMBOLBOX, ComboListProc, CS_SAVEBITS);
}

static const bool classicControlsAdded = (AddSystemClassRegistrar(&RegisterClassicControls), true);

}  // namespace winsys
