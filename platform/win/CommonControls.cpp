// Registration of the standard list, combo, header, tree and tooltip window classes.
#include "win/CommCtrl.h"
#include "win/CommonControlProcs.h"

namespace {

void RegisterControlClass(LPCWSTR name, WNDPROC proc, UINT style)
{
    // Zero initialisation leaves the background brush and cursor null, so the class itself
    // supplies neither.
    WNDCLASSW wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

}  // namespace

// The flag makes repeated calls harmless, so callers such as EnsureSystemClasses need not
// coordinate.
void InitCommonControls()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // Without CS_DBLCLKS a window gets no double-click messages. The combo box also redraws fully
    // when its size changes.
    RegisterControlClass(WC_COMBOBOX, winsys::ComboBoxProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    RegisterControlClass(WC_COMBOLBOX, winsys::ComboListProc, CS_SAVEBITS);
    RegisterControlClass(WC_LISTBOX, winsys::ListBoxProc, CS_DBLCLKS);
    RegisterControlClass(WC_LISTVIEW, winsys::ListViewProc, CS_DBLCLKS);
    RegisterControlClass(WC_HEADER, winsys::HeaderProc, CS_DBLCLKS);
    RegisterControlClass(WC_TREEVIEW, winsys::TreeViewProc, CS_DBLCLKS);
    RegisterControlClass(TOOLTIPS_CLASS, winsys::ToolTipProc, CS_SAVEBITS);
}
