// The property grid control: the store bar at the top, a view of the selected store, and a
// description area below it that shows the selected item's name and description beside a
// "Reset" button, which puts the selected value's initial cell back.
//
// Constructing the control registers the window class "ProfUIS-PropertyGridCtrl", so a dialog
// template can name it; the control may then be subclassed (DDX_Control) and makes its bar and
// view on first use. It can also be created directly with Create.
#pragma once

#include "win/afx/CButton.h"
#include "win/afx/CWnd.h"

#include <memory>

class CExtPropertyGridComboBoxBar;
class CExtPropertyGridWnd;
class CExtPropertyItem;
class CExtPropertyStore;

class CExtPropertyGridCtrl : public CWnd {
    DECLARE_DYNAMIC(CExtPropertyGridCtrl)

public:
    static constexpr const WCHAR* kWindowClassName = u"ProfUIS-PropertyGridCtrl";
    // Ids of the children.
    static constexpr UINT kBarId = 100;
    static constexpr UINT kViewId = 101;
    static constexpr UINT kResetId = 102;

    CExtPropertyGridCtrl();
    ~CExtPropertyGridCtrl() override;

    using CWnd::Create;
    BOOL Create(CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP);

    // Virtual operations after CWnd's, in slot order.
    // Takes the Delete key that would reach a window inside the grid (an in-place editor
    // above all) and drops it; everything else goes to CWnd.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // After the user finished editing pItem in pView: the edited cell is already the value's
    // current cell and every view shows it. Called once per edit that changed the value. The
    // base does nothing.
    virtual void OnValueNotify(CExtPropertyGridWnd* pView, CExtPropertyItem* pItem);
    // Resets pItem, which the user asked for with the Reset button of pView's grid: the
    // value's current cell becomes a copy of its initial cell and the views are updated.
    virtual void OnValueChanged(CExtPropertyGridWnd* pView, CExtPropertyItem* pItem);

    // The first view that is visible, making the bar and views first when they are not there
    // yet; null while the control has no window.
    CExtPropertyGridWnd* GetFirstVisibleView();
    // The store bar (made on first use like the views), or null without a window.
    CExtPropertyGridComboBoxBar* GetComboBoxBar();
    // Lays the children out again: the bar on top when it is visible, the description area
    // at the bottom, the view in the rest.
    void RecalcLayout();

    // The store the views show (the bar selects it).
    void SetActiveStore(CExtPropertyStore* pStore);
    CExtPropertyStore* GetActiveStore() const { return m_pActiveStore; }
    // The description area in client coordinates and the Reset button.
    RECT GetDescriptionRect() const;
    CButton& GetResetButton() { return m_resetButton; }

    // Called by the views.
    void OnViewSelectionChanged(CExtPropertyGridWnd* pView);
    void OnViewValueCommitted(CExtPropertyGridWnd* pView, CExtPropertyItem* pItem);

protected:
    DECLARE_MESSAGE_MAP()
    void PreSubclassWindow() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnReset();
    LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);

private:
    bool EnsureChildren();
    HFONT Font() const;
    int DescriptionHeight() const;
    void UpdateDescription();

    std::unique_ptr<CExtPropertyGridComboBoxBar> m_bar;
    std::unique_ptr<CExtPropertyGridWnd> m_view;
    CButton m_resetButton;
    CExtPropertyStore* m_pActiveStore = nullptr;
    HFONT m_hFont = nullptr;      // given with WM_SETFONT
    HFONT m_hBoldFont = nullptr;  // made from it for the description's title
    bool m_bMakingChildren = false;
};
