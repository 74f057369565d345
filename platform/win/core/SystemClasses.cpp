// The window classes that the system provides: the dialog class here, and those of the layers
// above through the registrars they add.
#include "win/core/WindowObject.h"

#include <vector>

namespace winsys {

static std::vector<void (*)()>& Registrars()
{
    static std::vector<void (*)()> registrars;
    return registrars;
}

static bool& SystemClassesRegistered()
{
    static bool done = false;
    return done;
}

void EnsureSystemClasses()
{
    if (SystemClassesRegistered()) {
        return;
    }
    SystemClassesRegistered() = true;
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProcW;
    // Background brushes are given as a system colour index plus one, as window classes take them.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = WC_DIALOG;
    RegisterClassW(&wc);
    for (auto registrar : Registrars()) {
        registrar();
    }
}

void AddSystemClassRegistrar(void (*registrar)())
{
    Registrars().push_back(registrar);
    if (SystemClassesRegistered()) {
        registrar();
    }
}

}  // namespace winsys
