/*
 * Draws a colour button and runs the life of its popup. A click creates a CColorPopup on the heap.
 * While the user browses, the popup sends WM_COLORPICK_CHANGE, and it ends with either ACCEPT or
 * CANCEL. The handlers store the colour through SetColor and pass the news to the parent through
 * NotifyParent. m_PopupOpen ties the two sides together: the handlers set it and DrawItem shows it
 * as a pressed arrow. LayoutArrow has to run before the first paint, because DrawItem takes the
 * arrow's place and width from m_ArrowRect.
 */
#include "controls/CColorPicker.h"

#include "controls/CColorPopup.h"

#include "base/CInvalidArgException.h"
#include "base/CPoint.h"
#include "gdi/CBrush.h"
#include "gdi/CDC.h"
#include "win/afx/CDataExchange.h"
#include "win/afx/CWinThread.h"
#include "win/comctl/CommCtrl.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CColorPicker, CButton)

BEGIN_MESSAGE_MAP(CColorPicker, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, &CColorPicker::OnButtonClicked)
ON_WM_CREATE()
ON_MESSAGE(WM_COLORPICK_ACCEPT, &CColorPicker::OnColorAccept)
ON_MESSAGE(WM_COLORPICK_CANCEL, &CColorPicker::OnColorCancel)
ON_MESSAGE(WM_COLORPICK_CHANGE, &CColorPicker::OnColorChange)
END_MESSAGE_MAP()

CColorPicker::CColorPicker()
    : m_BkColor(::GetSysColor(COLOR_BTNFACE)),
      m_TextColor(::GetSysColor(COLOR_BTNTEXT)),
      m_CustomText(u"More Colors...")
{}

CColorPicker::~CColorPicker() = default;

COLORREF CColorPicker::GetColor() const
{
    return m_SelectionMode == 1 ? m_TextColor : m_BkColor;
}

void CColorPicker::SetColor(COLORREF color)
{
    (m_SelectionMode == 1 ? m_TextColor : m_BkColor) = color;
    // The colour may be set before the window exists; it is then only stored, and the first paint
    // shows it.
    if (::IsWindow(m_hWnd)) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void CColorPicker::PreSubclassWindow()
{
    // Without BS_OWNERDRAW the system paints the button itself and DrawItem is not called.
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
    // A dialog control that is subclassed has had its WM_CREATE already, so OnCreate cannot do
    // this for it.
    LayoutArrow();
}

int CColorPicker::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1) {
        return -1;
    }
    LayoutArrow();
    return 0;
}

void CColorPicker::LayoutArrow()
{
    const int ex = ::GetSystemMetrics(SM_CXEDGE);
    const int ey = ::GetSystemMetrics(SM_CYEDGE);
    const int w = std::max(5 * ex, ::GetSystemMetrics(SM_CXHTHUMB));
    const int h = std::max(5 * ey, ::GetSystemMetrics(SM_CYVTHUMB));
    const int a = std::max(w, h);

    RECT r{};
    GetWindowRect(&r);
    if (CWnd* parent = GetParent()) {
        parent->ScreenToClient(&r);
    }
    // MoveWindow wants the parent's client coordinates, hence the conversion above. With edges of
    // 2 and thumbs of 17, a is 17, so the button becomes 21 high and at least 38 wide.
    MoveWindow(r.left, r.top, std::max<int>(r.right - r.left, 2 * (a + ex)), a + 2 * ey, TRUE);

    // Read again, since the move may have changed the size. At a width of 100 and a height of 21
    // the arrow gets {81, 2, 98, 19}.
    GetWindowRect(&r);
    ScreenToClient(&r);
    m_ArrowRect = {r.right - a - ex, r.top + ey, r.right - ex, r.bottom - ey};
}

void CColorPicker::DrawArrow(CDC* pDC, UINT state)
{
    const bool selected = (state & ODS_SELECTED) != 0;
    if (!m_Theme.IsAppThemed()) {
        UINT flags = DFCS_SCROLLDOWN | (selected ? DFCS_PUSHED : 0U) |
                     ((state & ODS_DISABLED) != 0 ? DFCS_INACTIVE : 0U);
        pDC->DrawFrameControl(&m_ArrowRect, DFC_SCROLL, flags);
        return;
    }
    CWinThread* thread = AfxGetThread();
    CWnd* mainWnd = thread != nullptr ? thread->GetMainWnd() : nullptr;
    // If the theme data cannot be opened, no arrow is drawn and there is nothing to close.
    if (m_Theme.OpenThemeData(mainWnd != nullptr ? mainWnd->GetSafeHwnd() : nullptr, u"COMBOBOX") != nullptr) {
        m_Theme.DrawThemeBackground(*pDC, CP_DROPDOWNBUTTON, selected ? CBXS_PRESSED : CBXS_NORMAL, &m_ArrowRect,
                                    &m_ArrowRect);
        m_Theme.CloseThemeData(TRUE);
    }
}

void CColorPicker::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const RECT rc = lpDrawItemStruct->rcItem;
    UINT state = lpDrawItemStruct->itemState;
    // The button itself is released while the popup is up, so the pressed look has to be added
    // here.
    if (m_PopupOpen) {
        state |= ODS_SELECTED;
    }
    DrawArrow(pDC, state);
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));

    RECT swatch{rc.left + 3, rc.top + 3, rc.right - 3, rc.bottom - 3};
    swatch.right -= m_ArrowRect.right - m_ArrowRect.left;
    // With NULL_PEN, Rectangle fills one pixel less in height and width; the extra row makes up
    // for the height.
    swatch.bottom += 1;
    const bool plain = (state & ODS_DISABLED) != 0 || m_BkColor == CLR_DEFAULT;
    CBrush brush(plain ? ::GetSysColor(COLOR_BTNFACE) : m_BkColor);
    CBrush* previousBrush = pDC->SelectObject(&brush);
    CGdiObject* previousPen = pDC->SelectStockObject(NULL_PEN);
    pDC->Rectangle(&swatch);
    // Both old objects go back before the local brush is destroyed at the end of the method.
    pDC->SelectObject(previousPen);
    pDC->SelectObject(previousBrush);

    if ((state & ODS_FOCUS) != 0) {
        swatch = {swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1};
        pDC->DrawFocusRect(&swatch);
    }
}

void CColorPicker::NotifyParent(UINT message, COLORREF color)
{
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(message, color, static_cast<LPARAM>(GetDlgCtrlID()));
    }
}

BOOL CColorPicker::OnButtonClicked()
{
    m_PopupOpen = TRUE;
    RECT r{};
    GetWindowRect(&r);
    // Once its window exists the popup deletes itself, so no pointer to it is kept.
    auto* popup = new CColorPopup(CPoint(r.left, r.bottom), GetColor(), this, m_DefaultText, m_CustomText);
    if (popup->GetSafeHwnd() == nullptr) {
        // No popup could be made: nothing opened, so the button stays closed.
        delete popup;
        m_PopupOpen = FALSE;
        return TRUE;
    }
    NotifyParent(WM_COLORPICK_OPEN, GetColor());
    return TRUE;
}

LRESULT CColorPicker::OnColorChange(WPARAM wParam, LPARAM)
{
    const auto color = static_cast<COLORREF>(wParam);
    if (m_TrackSelection) {
        SetColor(color);
    }
    NotifyParent(WM_COLORPICK_CHANGE, color);
    return 1;
}

LRESULT CColorPicker::OnColorCancel(WPARAM wParam, LPARAM)
{
    const auto color = static_cast<COLORREF>(wParam);
    // Cleared before SetColor, which repaints at once and would otherwise still draw the arrow
    // pressed.
    m_PopupOpen = FALSE;
    // On cancel the popup sends the colour it was opened with, so this undoes any colours taken
    // over while tracking.
    SetColor(color);
    NotifyParent(WM_COLORPICK_CLOSE, color);
    NotifyParent(WM_COLORPICK_CANCEL, color);
    return 1;
}

LRESULT CColorPicker::OnColorAccept(WPARAM wParam, LPARAM)
{
    const auto color = static_cast<COLORREF>(wParam);
    // Read before SetColor overwrites it. If tracking has already stored the accepted colour, the
    // two are equal and the parent gets CLOSE and ACCEPT without another CHANGE.
    const COLORREF before = GetColor();
    m_PopupOpen = FALSE;
    SetColor(color);
    NotifyParent(WM_COLORPICK_CLOSE, color);
    NotifyParent(WM_COLORPICK_ACCEPT, color);
    if (color != before) {
        NotifyParent(WM_COLORPICK_CHANGE, color);
    }
    return 1;
}

void AFXAPI DDX_PickedColor(CDataExchange* pDX, int nIDC, COLORREF& value)
{
    // For a handle with no C++ object attached, FromHandle gives a plain CWnd; the kind check
    // keeps the cast below from being applied to it.
    CWnd* control = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    if (!control->IsKindOf(RUNTIME_CLASS(CColorPicker))) {
        AfxThrowInvalidArgException();
    }
    auto* picker = static_cast<CColorPicker*>(control);
    if (pDX->m_bSaveAndValidate) {
        value = picker->GetColor();
    } else {
        picker->SetColor(value);
    }
}
