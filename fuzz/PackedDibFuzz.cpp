// Bytes in as a packed device-independent bitmap; whatever decodes is freed again.
#include "gdi/GdiInternals.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    DeleteObject(gdi::BitmapFromPackedDib(data, size));
    return 0;
}
