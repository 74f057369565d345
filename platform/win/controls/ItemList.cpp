// Item storage and searching shared by the list box and the combo box.
#include "win/controls/ItemList.h"

#include "win/core/WindowObject.h"

#include "base/CString.h"

#include <algorithm>

namespace winsys {

// Keeps the rows of a list in one vector and works on them by index: adding, deleting, text
// search, and conversion between rows and pixel offsets. Sorting and searching ignore case in the
// same way, by folding both texts with AfxFoldCase before comparing them.
int CompareNoCase(std::u16string_view a, std::u16string_view b)
{
    std::u16string fa = AfxFoldCase(a);
    std::u16string fb = AfxFoldCase(b);
    return fa.compare(fb);
}

int ItemList::Add(ListEntry entry, bool sorted)
{
    auto where = m_entries.end();
    // The binary search needs a list already in CompareNoCase order; entries with equal texts keep
    // their order of arrival.
    if (sorted) {
        where = std::upper_bound(m_entries.begin(), m_entries.end(), entry, [](const ListEntry& a, const ListEntry& b) {
            return CompareNoCase(a.text, b.text) < 0;
        });
    }
    auto inserted = m_entries.insert(where, std::move(entry));
    return static_cast<int>(inserted - m_entries.begin());
}

int ItemList::Insert(int index, ListEntry entry)
{
    if (index == -1) {
        index = Count();
    }
    if (index < 0 || index > Count()) {
        return -1;
    }
    m_entries.insert(m_entries.begin() + index, std::move(entry));
    return index;
}

bool ItemList::Delete(int index)
{
    if (!IsValid(index)) {
        return false;
    }
    m_entries.erase(m_entries.begin() + index);
    return true;
}

int ItemList::Find(int after, std::u16string_view text, bool exact) const
{
    int count = Count();
    if (count == 0) {
        return -1;
    }
    if (!IsValid(after)) {
        after = -1;
    }
    std::u16string wanted = AfxFoldCase(text);
    for (int step = 1; step <= count; ++step) {
        // With after 2 and count 3 the steps visit 0, 1 and 2, so the start item is tried last.
        int index = (after + step) % count;
        std::u16string item = AfxFoldCase(At(index).text);
        // An item shorter than the wanted text can't match, as compare stops at its end; an empty
        // wanted text is a prefix of every item.
        bool match = exact ? item == wanted : item.compare(0, wanted.size(), wanted) == 0;
        if (match) {
            return index;
        }
    }
    return -1;
}

int ItemList::CopyText(int index, LPWSTR out) const
{
    if (!IsValid(index)) {
        return -1;
    }
    const std::u16string& text = At(index).text;
    // The caller's buffer must hold size() + 1 characters, as no capacity is passed in.
    if (out != nullptr) {
        std::copy(text.begin(), text.end(), out);
        out[text.size()] = u'\0';
    }
    return static_cast<int>(text.size());
}

int ItemList::HeightOf(int first, int last) const
{
    int total = 0;
    for (int i = std::max(first, 0); i < std::min(last, Count()); ++i) {
        total += At(i).height;
    }
    return total;
}

int ItemList::ItemAtOffset(int first, int y) const
{
    if (y < 0) {
        return -1;
    }
    for (int i = std::max(first, 0); i < Count(); ++i) {
        // With rows of height 10 and y 25, y drops to 15, then 5, which gives first + 2.
        if (y < At(i).height) {
            return i;
        }
        y -= At(i).height;
    }
    return -1;
}

}  // namespace winsys
