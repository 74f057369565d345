// Internal: the items of a list box or combo box: texts, item data, heights and selection, with
// the sorted insertion and the prefix and exact searches of both controls.
#pragma once

#include "base/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace winsys {

struct ListEntry {
    std::u16string text;
    ULONG_PTR data = 0;
    int height = 0;
    bool selected = false;
};

class ItemList {
public:
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsValid(int index) const { return index >= 0 && index < Count(); }
    ListEntry& At(int index) { return m_entries[static_cast<size_t>(index)]; }
    const ListEntry& At(int index) const { return m_entries[static_cast<size_t>(index)]; }
    // Appends, or in a sorted list inserts after the items that do not compare greater; the index.
    int Add(ListEntry entry, bool sorted);
    // Inserts at index (-1: at the end); the index, or -1 when index lies beyond the end.
    int Insert(int index, ListEntry entry);
    bool Delete(int index);
    void Clear() { m_entries.clear(); }
    // The first item after 'after' (-1: from the first) whose text begins with text, or equals it
    // when exact, ignoring case and wrapping around to 'after' itself; -1 when none does.
    int Find(int after, std::u16string_view text, bool exact) const;
    // Copies the item's text with a terminator into out (may be null); its length, or -1.
    int CopyText(int index, LPWSTR out) const;
    // Sum of the heights of items first to last - 1.
    int HeightOf(int first, int last) const;
    // The item whose band holds y, counting from the top of item first; -1 below the last item.
    int ItemAtOffset(int first, int y) const;

private:
    std::vector<ListEntry> m_entries;
};

// Compares two texts without regard to case, as the sorted lists order them.
int CompareNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace winsys
