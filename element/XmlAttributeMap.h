// The attributes of a site-structure element: names and values are views of text that the
// element's document holds (its own copy of the parsed text, or copies in its pool), kept
// sorted by name in one array from the pool. Names compare exactly, case included.
#pragma once

#include "base/CString.h"

#include <cstdint>
#include <string_view>
#include <vector>

class XmlNodePool;

struct XmlAttribute {
    std::u16string_view name;
    std::u16string_view value;
};

class XmlAttributeMap {
public:
    INT_PTR GetCount() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }
    // TRUE and a copy of the value when the name is present; a null name counts as empty.
    BOOL Lookup(LPCWSTR key, CString& value) const;
    void RemoveAll();
    // Adds the attributes in the order given, each replacing an earlier one of the same name,
    // whether already stored or given before it. The list is used as scratch space.
    void Add(std::vector<XmlAttribute>& added, XmlNodePool& pool);

private:
    // The value follows its name in the same text, so one pointer and three lengths hold both.
    struct Entry {
        const WCHAR* name;
        std::uint32_t nameLength;
        std::uint32_t valueOffset;  // from the name's first character
        std::uint32_t valueLength;
        std::u16string_view Name() const { return {name, nameLength}; }
        std::u16string_view Value() const { return {name + valueOffset, valueLength}; }
    };
    static Entry Stored(const XmlAttribute& attribute);
    const Entry* Find(std::u16string_view name) const;

    const Entry* m_entries = nullptr;
    INT_PTR m_count = 0;
};
