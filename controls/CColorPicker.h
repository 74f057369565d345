// A push button that shows a colour: a flat frame, a swatch and a drop-down arrow. A click opens
// the colour popup below it; the popup reports to the button and the button to its parent with
// the WM_COLORPICK_ messages (lParam: the button's control id). Dialogs exchange its colour
// with DDX_PickedColor.
#pragma once

#include "controls/ColorPickMessages.h"

#include "base/CString.h"
#include "grid/CExtUxTheme.h"
#include "win/afx/CButton.h"

class CDataExchange;

class CColorPicker : public CButton {
    DECLARE_DYNCREATE(CColorPicker)
public:
    CColorPicker();
    ~CColorPicker() override;

    // The colour that the button edits: the text colour when m_SelectionMode is 1, else the
    // background colour. Setting it repaints the button at once.
    COLORREF GetColor() const;
    void SetColor(COLORREF color);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;

    BOOL OnButtonClicked();
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnColorAccept(WPARAM wParam, LPARAM lParam);
    LRESULT OnColorCancel(WPARAM wParam, LPARAM lParam);
    LRESULT OnColorChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    // Fixes the button's height, widens it when it is too narrow, and places the arrow.
    void LayoutArrow();
    void NotifyParent(UINT message, COLORREF color);
    void DrawArrow(CDC* pDC, UINT state);

    CExtUxTheme m_Theme;
    BOOL m_PopupOpen = FALSE;       // from the click that opens the popup until it ends
    BOOL m_TrackSelection = FALSE;  // take over each colour the popup reports while browsing
    COLORREF m_BkColor;             // the swatch's colour; CLR_DEFAULT paints the button face
    COLORREF m_TextColor;           // never painted
    int m_SelectionMode = 2;        // 1: the text colour is edited, else the background colour
    RECT m_ArrowRect{};             // client coordinates
    CString m_DefaultText;          // the popup's default-box caption; empty: no such box
    CString m_CustomText;           // the popup's custom-box caption
};

// Exchanges a colour with the colour button nIDC, which must already be attached to a
// CColorPicker (DDX_Control first); another kind of control raises the invalid-argument exception.
void AFXAPI DDX_PickedColor(CDataExchange* pDX, int nIDC, COLORREF& value);
