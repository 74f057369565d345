#include "element/XmlAttributeMap.h"

#include "element/XmlNodePool.h"

#include <algorithm>

namespace {

// Small lists, the usual one to three attributes, are sorted in place without the temporary
// buffer that a stable sort allocates.
constexpr std::size_t largestInsertionSort = 16;

bool ByName(const XmlAttribute& a, const XmlAttribute& b)
{
    return a.name < b.name;
}

// Sorts by name keeping the given order among equal names, then keeps the last of each name.
void SortKeepingLast(std::vector<XmlAttribute>& attributes)
{
    const auto notAfter = [](const XmlAttribute& a, const XmlAttribute& b) { return !ByName(a, b); };
    if (std::adjacent_find(attributes.begin(), attributes.end(), notAfter) == attributes.end()) {
        return;  // the usual case: already in order, no name twice
    }
    if (attributes.size() <= largestInsertionSort) {
        for (std::size_t i = 1; i < attributes.size(); ++i) {
            const XmlAttribute moving = attributes[i];
            std::size_t j = i;
            for (; j > 0 && ByName(moving, attributes[j - 1]); --j) {
                attributes[j] = attributes[j - 1];
            }
            attributes[j] = moving;
        }
    } else {
        std::stable_sort(attributes.begin(), attributes.end(), ByName);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        const bool lastOfName = i + 1 == attributes.size() || attributes[i + 1].name != attributes[i].name;
        if (lastOfName) {
            attributes[kept++] = attributes[i];
        }
    }
    attributes.resize(kept);
}

}  // namespace

XmlAttributeMap::Entry XmlAttributeMap::Stored(const XmlAttribute& attribute)
{
    // An empty name may have no position of its own; then the value's serves.
    const WCHAR* name = attribute.name.empty() ? attribute.value.data() : attribute.name.data();
    const auto offset = attribute.value.empty() ? 0 : attribute.value.data() - name;
    return {name, static_cast<std::uint32_t>(attribute.name.size()), static_cast<std::uint32_t>(offset),
            static_cast<std::uint32_t>(attribute.value.size())};
}

const XmlAttributeMap::Entry* XmlAttributeMap::Find(std::u16string_view name) const
{
    const Entry* end = m_entries + m_count;
    const Entry* found = std::lower_bound(m_entries, end, name,
                                          [](const Entry& entry, std::u16string_view n) { return entry.Name() < n; });
    return found != end && found->Name() == name ? found : nullptr;
}

BOOL XmlAttributeMap::Lookup(LPCWSTR key, CString& value) const
{
    const Entry* found = Find(key != nullptr ? std::u16string_view(key) : std::u16string_view());
    if (found == nullptr) {
        return FALSE;
    }
    value = CString(found->Value());
    return TRUE;
}

void XmlAttributeMap::RemoveAll()
{
    m_entries = nullptr;
    m_count = 0;
}

void XmlAttributeMap::Add(std::vector<XmlAttribute>& added, XmlNodePool& pool)
{
    if (added.empty()) {
        return;
    }
    if (m_count > 0) {
        std::vector<XmlAttribute> stored;
        for (INT_PTR i = 0; i < m_count; ++i) {
            stored.push_back({m_entries[i].Name(), m_entries[i].Value()});
        }
        added.insert(added.begin(), stored.begin(), stored.end());
    }
    SortKeepingLast(added);
    Entry* entries = pool.Allocate<Entry>(added.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
        entries[i] = Stored(added[i]);
    }
    m_entries = entries;
    m_count = static_cast<INT_PTR>(added.size());
}
