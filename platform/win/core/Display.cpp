// The display back end in use: headless until another is put in place.
#include "win/core/ClipboardStore.h"
#include "win/core/DisplayBackend.h"
#include "win/core/HeadlessDisplay.h"
#include "win/core/X11Display.h"

#include "base/PlatformSettings.h"

#include "gdi/AfxGdi.h"

#include <cstdlib>
#include <memory>

namespace winsys {

ClipboardStore& DisplayBackend::Clipboard()
{
    static ClipboardStore store;
    return store;
}

static HeadlessDisplay& Headless()
{
    static HeadlessDisplay headless;
    return headless;
}

// Returns the pointer by reference so that SetDisplay can reassign it. It starts at the headless
// back end and SetDisplay stores no null, so Display can dereference it unchecked.
static DisplayBackend*& Current()
{
    static DisplayBackend* current = &Headless();
    return current;
}

DisplayBackend& Display()
{
    return *Current();
}

DisplayBackend* SetDisplay(DisplayBackend* display)
{
    DisplayBackend* before = Current();
    Current() = display != nullptr ? display : &Headless();
    // Read after the switch, so the size comes from the new back end.
    AfxSetScreenSize(Current()->ScreenSize());
    return before;
}

static bool WantsDesktop()
{
    std::string setting = AfxGetSetting(PlatformSetting::Display);
    // The setting outranks the environment: "x11" wins even without DISPLAY.
    if (setting == "x11") {
        return true;
    }
    const char* display = std::getenv("DISPLAY");
    return setting != "headless" && display != nullptr && *display != 0;
}

bool UseDesktopDisplay()
{
    // Owns the back end, because SetDisplay takes no ownership. If the constructor throws, this
    // stays null and a later call tries again.
    static std::unique_ptr<X11Display> desktop;
    if (desktop != nullptr || !WantsDesktop()) {
        return desktop != nullptr;
    }
    desktop = std::make_unique<X11Display>();
    SetDisplay(desktop.get());
    if (int dpi = desktop->ScreenDpi(); dpi > 0) {
        AfxSetScreenDpi(dpi);
    }
    return true;
}

}  // namespace winsys
