// An owner-drawn combo box that shows the icon list: item 0 "(None)", then one item per row of
// the icon table, each drawn as its glyph in the icon font followed by its text. It draws by
// item index, so the list must hold exactly those items, in table order.
#pragma once

#include "win/afx/CComboBox.h"

class CIconComboBox : public CComboBox {
    DECLARE_DYNAMIC(CIconComboBox)
public:
    // Reads the screen's density once; every length of the control follows it.
    CIconComboBox();
    ~CIconComboBox() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    // Frees the items' data (each, when not zero, a LOGFONTW made with new).
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    int Scale(int value) const;
    void DrawGlyph(CDC& dc, int row, RECT box) const;

    int m_ScreenDpi = 96;  // the screen's horizontal density when the control was made
};
