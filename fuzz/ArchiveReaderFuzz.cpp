// Reads arbitrary bytes as a stream of archive items; each item's kind comes from the
// data itself. Only the archive exception may come out of the reader.
#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "base/CStringArray.h"

#include <cstddef>
#include <cstdint>
#include <set>

namespace {
void ReadItems(CArchive& ar, std::set<CObject*>& objects)
{
    while (ar.GetBytesRemaining() > 0) {
        BYTE kind = 0;
        ar >> kind;
        int number = 0;
        CString text;
        CStringArray list;
        switch (kind % 5) {
        case 0: ar >> number; break;
        case 1: ar >> text; break;
        case 2: ar.ReadCount(); break;
        case 3: list.Serialize(ar); break;
        default: objects.insert(ar.ReadObject(nullptr)); break;  // a reference repeats an object
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    std::set<CObject*> objects;
    try {
        ReadItems(ar, objects);
    } catch (CArchiveException* e) {
        e->Delete();
    }
    for (CObject* object : objects)
        delete object;
    return 0;
}
