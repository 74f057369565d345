#include "element/XmlAttributeMap.h"

#include "element/XmlNodePool.h"

#include <algorithm>
#include <cstring>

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

const XmlAttribute* XmlAttributeMap::Find(std::u16string_view name) const
{
    const XmlAttribute* end = m_entries + m_count;
    const XmlAttribute* found =
        std::lower_bound(m_entries, end, name, [](const XmlAttribute& a, std::u16string_view n) { return a.name < n; });
    return found != end && found->name == name ? found : nullptr;
}

BOOL XmlAttributeMap::Lookup(LPCWSTR key, CString& value) const
{
    const XmlAttribute* found = Find(key != nullptr ? std::u16string_view(key) : std::u16string_view());
    if (found == nullptr) {
        return FALSE;
    }
    value = CString(found->value);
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
    added.insert(added.begin(), m_entries, m_entries + m_count);
    SortKeepingLast(added);
    XmlAttribute* entries = pool.Allocate<XmlAttribute>(added.size());
    std::memcpy(static_cast<void*>(entries), added.data(), added.size() * sizeof(XmlAttribute));
    m_entries = entries;
    m_count = static_cast<INT_PTR>(added.size());
}
