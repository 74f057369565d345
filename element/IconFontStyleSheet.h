// The host's icon font style sheet as the preview page embeds it.
#pragma once

#include "base/CString.h"

// The file's text read in the ANSI code page up to its first zero byte, with the declaration
// font-family:'FontAwesome' renamed to font-family:'Vevid'; empty when the file cannot be read.
// Out of memory it raises CMemoryException.
CString ReadIconFontStyleSheet(const WCHAR* path);
