// The display back end in use: headless until another is put in place.
#include "win/core/DisplayBackend.h"
#include "win/core/HeadlessDisplay.h"

#include "gdi/AfxGdi.h"

namespace winsys {

static HeadlessDisplay& Headless()
{
    static HeadlessDisplay headless;
    return headless;
}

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
    AfxSetScreenSize(Current()->ScreenSize());
    return before;
}

}  // namespace winsys
