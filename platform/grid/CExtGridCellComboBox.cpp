/*
 * Holds a list of items, each a text with a data value, and a current value that is either a
 * selected item or free text. A selection index of -1 means that the free text applies; otherwise
 * the index must lie inside the list, because GetText uses it unchecked. Loading, inserting,
 * resetting and selecting each keep that rule. Text set from outside is first looked up in the
 * list and becomes free text only if the first-letter flag is off.
 */
#include "grid/CExtGridCellComboBox.h"

#include "base/CArchive.h"
#include "base/CInvalidArgException.h"
#include "grid/GridVariant.h"

IMPLEMENT_SERIAL(CExtGridCellComboBox, CExtGridCell, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr int kFlagFirstLetter = 1;
// Smallest stored item: an empty string's 4-byte form and its 8-byte data.
constexpr ULONGLONG kMinItemBytes = 12;

}  // namespace

void CExtGridCellComboBox::Serialize(CArchive& ar)
{
    CExtGridCell::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(m_items.size());
        for (const Item& item : m_items) {
            // LPARAM is as wide as a pointer; storing it as 64 bits gives 32-bit and 64-bit builds
            // the same record.
            ar << item.text << static_cast<LONGLONG>(item.data);
        }
        ar << m_nCurSel << m_strText << (m_bFirstLetter ? kFlagFirstLetter : 0);
        return;
    }
    const DWORD_PTR nCount = ar.ReadCount();
    // Checked before reserve turns the count into an allocation: 10 items, for example, take at
    // least 120 bytes of archive.
    ar.CheckCount(nCount, kMinItemBytes);
    std::vector<Item> items;
    items.reserve(nCount);
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        Item item{{}, 0};
        LONGLONG data = 0;
        ar >> item.text >> data;
        item.data = static_cast<LPARAM>(data);
        items.push_back(std::move(item));
    }
    int nCurSel = -1;
    CString strText;
    int nFlags = 0;
    ar >> nCurSel >> strText >> nFlags;
    // With three items -1 to 2 pass; with an empty list only -1 does. The members are replaced
    // only after this test, so a bad record leaves the cell as it was.
    if (nCurSel < -1 || nCurSel >= static_cast<int>(items.size())) {
        AfxThrowArchiveException(CArchiveException::badFormat, ar.m_strFileName);
    }
    m_items = std::move(items);
    m_nCurSel = nCurSel;
    m_strText = strText;
    m_bFirstLetter = (nFlags & kFlagFirstLetter) != 0;
}

void CExtGridCellComboBox::AssignFrom(const CExtGridCell& other)
{
    CExtGridCell::AssignFrom(other);
    if (!other.IsKindOf(RUNTIME_CLASS(CExtGridCellComboBox))) {
        return;
    }
    const auto& source = static_cast<const CExtGridCellComboBox&>(other);
    m_items = source.m_items;
    m_nCurSel = source.m_nCurSel;
    m_strText = source.m_strText;
    m_bFirstLetter = source.m_bFirstLetter;
}

CExtGridCell* CExtGridCellComboBox::Clone(IMalloc* pAllocator) const
{
    return CloneAs<CExtGridCellComboBox>(pAllocator);
}

CString CExtGridCellComboBox::GetText() const
{
    return m_nCurSel >= 0 ? m_items[static_cast<std::size_t>(m_nCurSel)].text : m_strText;
}

bool CExtGridCellComboBox::SetText(LPCWSTR strText)
{
    // The match ignores case, so typing "red" selects an item "Red" and the cell then shows the
    // item's spelling.
    if (SelectString(strText) >= 0) {
        return true;
    }
    // With the flag set only listed texts are accepted, and the old selection stays.
    if (m_bFirstLetter) {
        return false;
    }
    m_nCurSel = -1;
    m_strText = strText;
    return true;
}

void CExtGridCellComboBox::GetVariant(VARIANT* pVariant) const
{
    GridVariantFromText(pVariant, GetText());
}

bool CExtGridCellComboBox::SetVariant(const VARIANT& variant)
{
    CString text;
    return GridVariantToText(variant, text) && SetText(text);
}

GridCellEditor CExtGridCellComboBox::GetEditorKind() const
{
    return GridCellEditor::dropDown;
}

int CExtGridCellComboBox::AddString(LPCWSTR strText, LPARAM lParam)
{
    return InsertString(-1, strText, lParam);
}

int CExtGridCellComboBox::InsertString(int nIndex, LPCWSTR strText, LPARAM lParam)
{
    // Any index outside the list, including the -1 from AddString, means append.
    if (nIndex < 0 || nIndex > GetCount()) {
        nIndex = GetCount();
    }
    m_items.insert(m_items.begin() + nIndex, Item{strText, lParam});
    // Keeps the same item selected: with item 1 selected, inserting at 0 or 1 moves the selection
    // to 2, while inserting at 2 leaves it at 1. A selection of -1 is never moved.
    if (m_nCurSel >= nIndex) {
        ++m_nCurSel;
    }
    return nIndex;
}

CString CExtGridCellComboBox::GetLBText(int nIndex) const
{
    CheckIndex(nIndex);
    return m_items[static_cast<std::size_t>(nIndex)].text;
}

LPARAM CExtGridCellComboBox::GetItemData(int nIndex) const
{
    CheckIndex(nIndex);
    return m_items[static_cast<std::size_t>(nIndex)].data;
}

void CExtGridCellComboBox::ResetContent()
{
    m_items.clear();
    // The old index would point into an empty list. The free text is kept, so GetText returns it
    // from here on.
    m_nCurSel = -1;
}

int CExtGridCellComboBox::FindStringExact(LPCWSTR strText) const
{
    // When texts repeat, the first one wins, so SetText cannot reach a later duplicate.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].text.CompareNoCase(strText) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CExtGridCellComboBox::SelectString(LPCWSTR strText)
{
    const int nIndex = FindStringExact(strText);
    if (nIndex >= 0) {
        m_nCurSel = nIndex;
    }
    return nIndex;
}

int CExtGridCellComboBox::SetCurSel(int nIndex)
{
    // An index out of range clears the selection instead of raising an exception as CheckIndex
    // does.
    m_nCurSel = (nIndex >= 0 && nIndex < GetCount()) ? nIndex : -1;
    return m_nCurSel;
}

bool CExtGridCellComboBox::SelectByFirstLetter(WCHAR ch)
{
    const CString letter(ch);
    const int nCount = GetCount();
    for (int step = 1; step <= nCount; ++step) {
        // Starts after the current item and wraps, so repeated keys step through the matches. With
        // 3 items and item 2 selected the order is 0, 1, 2; with no selection it also starts at 0.
        // The last step returns to the current item, so a sole match still gives true. An empty
        // list never enters the loop, which avoids dividing by zero.
        const int nIndex = (m_nCurSel + step + nCount) % nCount;
        const CString& text = m_items[static_cast<std::size_t>(nIndex)].text;
        if (!text.IsEmpty() && text.Left(1).CompareNoCase(letter) == 0) {
            m_nCurSel = nIndex;
            return true;
        }
    }
    return false;
}

void CExtGridCellComboBox::CheckIndex(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        AfxThrowInvalidArgException();
    }
}
