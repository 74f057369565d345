// A list cell: items (text and data) of which one may be selected, and, unless first-letter
// selection is on, free text that the user types. Its editor drops down a list box.
#pragma once

#include "grid/CExtGridCell.h"

#include <vector>

class CExtGridCellComboBox : public CExtGridCell {
    DECLARE_SERIAL(CExtGridCellComboBox)

public:
    explicit CExtGridCellComboBox(CObject* pOwner = nullptr) : CExtGridCell(pOwner) {}

    // Archive record: the item count (the archive's count encoding), each item's text
    // (string) and data (64 bits), the selected index (32 bits, -1 for none), the free text
    // (string) and the flags (32 bits, bit 0 first-letter selection). A selection outside
    // the items fails to load (badFormat).
    void Serialize(CArchive& ar) override;
    void AssignFrom(const CExtGridCell& other) override;
    CExtGridCell* Clone(IMalloc* pAllocator = nullptr) const override;
    // The selected item's text, or the free text when none is selected. SetText selects the
    // item equal to the text (without regard to case); otherwise it keeps the text as free
    // text with no selection, or, with first-letter selection on, is FALSE.
    CString GetText() const override;
    bool SetText(LPCWSTR strText) override;
    // VT_BSTR of the text; SetVariant takes text only.
    void GetVariant(VARIANT* pVariant) const override;
    bool SetVariant(const VARIANT& variant) override;
    GridCellEditor GetEditorKind() const override;

    // Items. InsertString with a negative position or one past the end appends; both return
    // the new item's index. A selected item stays selected as items are inserted.
    int AddString(LPCWSTR strText, LPARAM lParam = 0);
    int InsertString(int nIndex, LPCWSTR strText, LPARAM lParam = 0);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Raise CInvalidArgException for an index outside the items.
    CString GetLBText(int nIndex) const;
    LPARAM GetItemData(int nIndex) const;
    void ResetContent();

    // The first item equal to the text without regard to case, or -1.
    int FindStringExact(LPCWSTR strText) const;
    // Selects the item that FindStringExact finds and returns its index; -1, leaving the
    // selection as it was, when there is none.
    int SelectString(LPCWSTR strText);
    // Selects the item; an index outside the items (-1 too) leaves none selected and
    // returns -1.
    int SetCurSel(int nIndex);
    int GetCurSel() const { return m_nCurSel; }

    // First-letter selection makes the cell a pick list: a typed character selects the next
    // item (after the selected one, wrapping to the first) that begins with it, without
    // regard to case, and the cell takes no free text.
    void EnableFirstLetterSelection(bool bEnable = true) { m_bFirstLetter = bEnable; }
    bool IsFirstLetterSelection() const { return m_bFirstLetter; }
    // TRUE when an item begins with ch (it is then selected); FALSE changes nothing.
    bool SelectByFirstLetter(WCHAR ch);

private:
    struct Item {
        CString text;
        LPARAM data;
    };

    void CheckIndex(int nIndex) const;

    std::vector<Item> m_items;
    int m_nCurSel = -1;
    CString m_strText;
    bool m_bFirstLetter = false;
};
