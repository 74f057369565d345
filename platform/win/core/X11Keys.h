// Internal: what the X11 display makes of the server's keys and resources.
#pragma once

#include "win/core/WinUser.h"

#include <cstdint>
#include <string_view>

namespace winsys {

// The virtual-key code of a key's unshifted keysym; 0 for keys without one.
UINT VirtualKeyOfKeysym(uint32_t keysym);
// The screen density: Xft.dpi from the resource database text when it is there, else the
// screen's width in pixels over its width in millimetres; 96 when neither tells.
int DpiOfResources(std::string_view resources, int widthPixels, int widthMillimetres);

}  // namespace winsys
