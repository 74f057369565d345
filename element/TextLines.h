// Building generated text line by line; every line ends with CR LF.
#pragma once

#include "base/CString.h"

// Appends the parts (strings or texts) and then CR LF, without temporaries in between.
template <class... Parts>
void AppendLine(CString& text, const Parts&... parts)
{
    (text += ... += parts);
    text += u"\r\n";
}
