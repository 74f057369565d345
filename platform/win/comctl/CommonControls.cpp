// Registration of the common control classes: list view, header, tree view, tooltip and tab.
#include "win/comctl/CommCtrl.h"
#include "win/comctl/CommonControlProcs.h"
#include "win/comctl/TabControl.h"

namespace {

// Fields not set here stay zero. The class has no background brush, so the window procedures do
// the erasing.
void RegisterControlClass(LPCWSTR name, WNDPROC proc, UINT style)
{
    WNDCLASSW wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

}  // namespace

void InitCommonControls()
{
    // Makes repeated calls harmless, so each user of the controls can call this first.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    RegisterControlClass(WC_LISTVIEW, winsys::ListViewProc, CS_DBLCLKS);
    RegisterControlClass(WC_HEADER, winsys::HeaderProc, CS_DBLCLKS);
    RegisterControlClass(WC_TREEVIEW, winsys::TreeViewProc, CS_DBLCLKS);
    RegisterControlClass(TOOLTIPS_CLASS, winsys::ToolTipProc, CS_SAVEBITS);
    // The redraw styles repaint the whole tab control when its size changes.
    RegisterControlClass(WC_TABCONTROL, winsys::TabControlProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}
