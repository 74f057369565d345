// Archive bytes loaded into an element: only the archive exception may come out, and a failed
// load leaves the element as it was.
#include "element/CCorvaneExtension.h"
#include "tests/element/RecordBytes.h"

#include "base/CArchiveException.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CCorvaneExtension element;
    const Bytes before = StoredBytes(element);
    try {
        LoadBytes(element, Bytes(data, data + size));
    } catch (CArchiveException* e) {
        e->Delete();
        if (StoredBytes(element) != before) {
            std::abort();
        }
    }
    return 0;
}
