// Archive bytes loaded into an element: only the archive exception may come out, and a failed
// load leaves the element as it was.
#include "element/CCorvaneExtension.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"

#include <cstdlib>
#include <vector>

namespace {

std::vector<BYTE> Stored(CCorvaneExtension& element)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    element.Serialize(archive);
    archive.Close();
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CCorvaneExtension element;
    const std::vector<BYTE> before = Stored(element);
    std::vector<BYTE> input(data, data + size);
    CMemFile file(input.data(), static_cast<UINT>(input.size()));
    CArchive archive(&file, CArchive::load);
    try {
        element.Serialize(archive);
    } catch (CArchiveException* e) {
        e->Delete();
        if (Stored(element) != before) {
            std::abort();
        }
    }
    return 0;
}
