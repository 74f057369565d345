// Bytes in, read as UTF-8 and as the ANSI code page; a decoded text must survive re-encoding.
#include "base/CString.h"
#include "base/WinText.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    const CString text = CString::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    if (CString::FromUtf8(text.ToUtf8()) != text)
        std::abort();
    if (size > 0 && size < 1 << 16)
        MultiByteToWideChar(1252, 0, reinterpret_cast<const char*>(data), static_cast<int>(size), nullptr, 0);
    return 0;
}
