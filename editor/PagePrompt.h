// The text that the Add Panel dialog shows in place of a page name while none is chosen; the
// Select Page dialog treats it as no current page.
#pragma once

#include "base/Types.h"

inline constexpr const WCHAR* kChoosePagePrompt = u"Click 'Select' to choose a page";
