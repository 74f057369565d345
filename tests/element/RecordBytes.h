// The bytes of a record as Serialize writes them, and loading such bytes back; shared by the
// element's tests, benchmarks and fuzz targets.
#pragma once

#include "base/CArchive.h"
#include "base/CMemFile.h"

#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The bytes that an object's Serialize writes into a storing archive.
template <class Serializable>
Bytes StoredBytes(Serializable& object)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        object.Serialize(archive);
        archive.Close();
    }
    Bytes bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Loads the bytes into the object through a loading archive; archive exceptions pass on. The
// memory file is attached without room to grow and is only read, so the bytes are not copied.
template <class Serializable>
void LoadBytes(Serializable& object, const Bytes& bytes)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::load);
    object.Serialize(archive);
}
