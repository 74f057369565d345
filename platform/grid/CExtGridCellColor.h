// A colour cell: a COLORREF shown as a colour name or as its decimal components, edited
// with a swatch popup that also offers the colour dialog ("More colors...") and, when
// switched on, a default-colour button.
#pragma once

#include "grid/CExtGridCell.h"

class CExtGridCellColor : public CExtGridCell {
    DECLARE_SERIAL(CExtGridCellColor)

public:
    // How GetText shows the colour.
    enum TextMode : int {
        TextModeNamed = 0,  // a colour name where one is known, else as TextModeRGB
        TextModeRGB = 1,    // "R, G, B": the locale's list separator and a space (";" when none)
    };

    explicit CExtGridCellColor(CObject* pOwner = nullptr) : CExtGridCell(pOwner) {}

    // Archive record: the colour (32 bits), the text mode (32 bits), the custom-colour
    // button's text (string), the default-colour button's flag (32 bits, 0 or 1), its text
    // (string) and its colour (32 bits). An unknown text mode fails to load (badFormat).
    void Serialize(CArchive& ar) override;
    void AssignFrom(const CExtGridCell& other) override;
    CExtGridCell* Clone(IMalloc* pAllocator = nullptr) const override;
    // The default button's text when it is shown and the cell holds its colour, else the
    // text of the text mode. SetText takes a colour name or three decimal components
    // between 0 and 255 separated by any of ",; " (and the list separator).
    CString GetText() const override;
    bool SetText(LPCWSTR strText) override;
    // VT_I4 holding the COLORREF bits; SetVariant takes the integer types and text.
    void GetVariant(VARIANT* pVariant) const override;
    bool SetVariant(const VARIANT& variant) override;
    GridCellEditor GetEditorKind() const override;

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }
    // Raises CInvalidArgException for a mode that is not a TextMode.
    void SetTextMode(int nMode);
    int GetTextMode() const { return m_nTextMode; }
    // Text of the popup's button that opens the colour dialog ("More colors..." by default).
    void SetCustomColorText(LPCWSTR strText) { m_strCustomText = strText; }
    const CString& GetCustomColorText() const { return m_strCustomText; }
    // Shows or hides the popup's default-colour button, with its text and the colour that
    // it chooses.
    void SetDefaultColorButton(bool bShow, LPCWSTR strText = u"Automatic", COLORREF color = 0xFF000000);
    bool HasDefaultColorButton() const { return m_bDefaultButton; }
    const CString& GetDefaultColorText() const { return m_strDefaultText; }
    COLORREF GetDefaultColor() const { return m_defaultColor; }

    // "R, G, B" with the locale's list separator, as TextModeRGB shows it.
    static CString FormatComponents(COLORREF color);
    // The name of a colour of the named table, or null.
    static LPCWSTR ColorName(COLORREF color);
    // The named table, in the order the colour popup shows it.
    static int GetNamedColorCount();
    static COLORREF GetNamedColor(int nIndex);

private:
    COLORREF m_color = 0;
    int m_nTextMode = TextModeNamed;
    CString m_strCustomText{u"More colors..."};
    bool m_bDefaultButton = false;
    CString m_strDefaultText{u"Automatic"};
    COLORREF m_defaultColor = 0xFF000000;
};
