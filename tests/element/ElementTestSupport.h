// Shared helpers of the element tests: readable strings, archive bytes, element access.
#pragma once

#include "RecordBytes.h"
#include "TestPrinters.h"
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
