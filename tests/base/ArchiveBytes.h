// Helpers for tests that look at archive bytes: store through a callback into memory,
// and load from a byte list.
#pragma once

#include "base/CArchive.h"
#include "base/CMemFile.h"

#include <memory>
#include <vector>

using Bytes = std::vector<BYTE>;

template <class Store>
Bytes StoredBytes(Store store)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    Bytes bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// A loading archive over a copy of the bytes; the file lives as long as the archive.
class LoadingArchive {
public:
    explicit LoadingArchive(const Bytes& bytes, int bufSize = 4096)
        : m_bytes(bytes),
          m_file(m_bytes.data(), static_cast<UINT>(m_bytes.size())),
          m_archive(std::make_unique<CArchive>(&m_file, CArchive::load, bufSize))
    {}
    CArchive& operator*() { return *m_archive; }
    CArchive* operator->() { return m_archive.get(); }

private:
    Bytes m_bytes;
    CMemFile m_file;
    std::unique_ptr<CArchive> m_archive;
};

// The cause of the archive exception that body raises, or -1 when it raises none.
template <class Body>
int ArchiveCause(Body body)
{
    try {
        body();
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
