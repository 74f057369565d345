// Shared helpers of the element tests: readable strings, archive bytes, element access.
#pragma once

#include "element/CCorvaneExtension.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "base/CRect.h"
#include "base/CString.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const CString& text, std::ostream* os)
{
    *os << '"' << text.ToUtf8() << '"';
}

inline void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << '(' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ')';
}

// Slot of a virtual member function in the virtual table, from its pointer's representation
// (one more than the byte offset of the slot).
template <class Member>
std::ptrdiff_t SlotOf(Member member)
{
    static_assert(sizeof(member) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t words[2];
    std::memcpy(words, &member, sizeof(words));
    return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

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

// Loads the bytes into the object through a loading archive; archive exceptions pass on.
template <class Serializable>
void LoadBytes(Serializable& object, Bytes bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::load);
    object.Serialize(archive);
}

// The cause of the archive exception that loading raises, or -1 when it raises none.
template <class Serializable>
int LoadFailure(Serializable& object, const Bytes& bytes)
{
    try {
        LoadBytes(object, bytes);
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

// Little-endian writers for hand-made records.
inline void PutInt(Bytes& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline std::uint32_t IntAt(const Bytes& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | bytes.at(offset + static_cast<std::size_t>(i));
    }
    return value;
}

// The element with its protected members within reach of the tests.
class TestElement : public CCorvaneExtension {
public:
    using CCorvaneExtension::GetInlineFrameHTML;
    using CCorvaneExtension::SetDefaults;
};

// Lines of a text, each without its CR LF; fails the test on a line that lacks one.
std::vector<std::string> CrLfLines(const CString& text);
