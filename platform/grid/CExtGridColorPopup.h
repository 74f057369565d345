// The drop-down of a colour cell's editor: a popup below the cell with the named colours as
// swatches (the current one framed), the default-colour button when the cell has one, and
// the custom-colour button that asks for the colour dialog. It holds the mouse capture
// while open; a click outside closes it.
#pragma once

#include "win/afx/CWnd.h"

#include <vector>

class CExtGridCellColor;

class CExtGridColorPopup : public CWnd {
public:
    explicit CExtGridColorPopup(HWND hWndView) : m_hWndView(hWndView) {}
    ~CExtGridColorPopup() override = default;

    // Creates the popup with its top-left corner at the screen point and takes the capture.
    BOOL CreatePopup(POINT screenTopLeft, const CExtGridCellColor& cell, HFONT hFont);

    // For tests: the client rectangle of a swatch, of the default button and of the custom
    // button (empty when the popup has no default button).
    RECT SwatchRect(int nIndex) const;
    RECT DefaultButtonRect() const;
    RECT CustomButtonRect() const;

protected:
    DECLARE_MESSAGE_MAP()
    void OnPaint();
    // A press outside closes the popup; a release on a swatch or button chooses it.
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

private:
    void PaintTextButton(HDC dc, const RECT& rect, const CString& text) const;
    void Report(WPARAM code, LPARAM value) const;

    HWND m_hWndView;
    HFONT m_hFont = nullptr;
    COLORREF m_current = 0;
    bool m_bDefaultButton = false;
    CString m_strDefaultText;
    COLORREF m_defaultColor = 0;
    CString m_strCustomText;
};
