// The popup of the colour button: a grid of 140 named colours, an optional default-colour box
// above it and an optional custom-colour box below it. It holds the mouse capture while open,
// reports the highlighted colour at once, and ends with one accept or cancel message to the
// window it notifies; then it destroys its window and deletes itself.
#pragma once

#include "base/CPoint.h"
#include "gdi/CFont.h"
#include "gdi/CPalette.h"
#include "win/afx/CToolTipCtrl.h"
#include "win/afx/CWnd.h"

class CDC;

// Cell indices besides the grid's 0 to 139.
constexpr int CELL_NONE = -1;
constexpr int CELL_MORE_COLORS = -2;  // the custom-colour box
constexpr int CELL_DEFAULT = -3;      // the default-colour box

class CColorPopup : public CWnd {
public:
    // Opens the popup with its top left at point (screen coordinates), below the button that
    // notifyWnd is; a null or empty caption leaves its box out. Allocate with new: the popup
    // deletes itself with its window. Without a window (creation failed) the creator deletes it.
    CColorPopup(CPoint point, COLORREF color, CWnd* pNotifyWnd, LPCWSTR defaultText, LPCWSTR customText);
    ~CColorPopup() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnNcDestroy();
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* pFocusWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    DECLARE_MESSAGE_MAP()

protected:
    // The class library detaches the window before this: the object goes with its window.
    void PostNcDestroy() override;

    void InitMetrics();
    BOOL CreatePopup(CPoint point, COLORREF color, CWnd* pNotifyWnd, LPCWSTR defaultText, LPCWSTR customText);
    void LayoutPopup();
    void AddCellToolTips();
    void FindCellByColor(COLORREF color);
    int RowOfCell(int index) const;
    int ColumnOfCell(int index) const;
    int CellAt(int row, int column) const;
    BOOL GetCellBounds(int index, RECT* rect) const;
    void SelectCell(int index);
    void PaintCell(CDC* pDC, int index);
    void FinishSelection(UINT message);

    int Scale(int value) const;
    bool HasDefaultBox() const { return !m_DefaultText.IsEmpty(); }
    bool HasCustomBox() const { return !m_CustomText.IsEmpty(); }
    bool IsHighlighted(int index) const { return index == m_HotCell || index == m_InitialCell; }
    // The cell that an arrow key leads to from the hot cell.
    int CellAfterKey(UINT key) const;
    int CellBeforeGrid() const;
    int CellAfterGrid() const;
    // The inside of a box; the default box has an outline.
    void PaintBox(CDC* pDC, const RECT& box, const CString& text, bool outlined, bool highlighted);
    void PaintGridCell(CDC* pDC, int index);
    void CreateCaptionFont();
    void CreateColorPalette();

    int m_ColorCount = 0;
    int m_Columns = 0;
    int m_Rows = 0;
    int m_BoxSize = 0;
    int m_Margin = 0;
    int m_HotCell = CELL_NONE;
    int m_InitialCell = CELL_NONE;
    CString m_DefaultText;
    CString m_CustomText;
    RECT m_CustomBoxRect{};
    RECT m_DefaultBoxRect{};
    RECT m_WindowRect{};
    CFont m_Font;
    CPalette m_Palette;
    COLORREF m_InitialColor = 0;
    COLORREF m_ChosenColor = 0;
    CToolTipCtrl m_ToolTip;
    CWnd* m_NotifyWnd = nullptr;
    BOOL m_ColorDialogOpen = FALSE;
    int m_Dpi = 96;
    bool m_OwnsItself = false;  // set once the window exists: the object then goes with it
};
