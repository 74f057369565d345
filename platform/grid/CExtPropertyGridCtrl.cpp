/*
 * Hosts a store bar, a property view and a reset button, and paints the selected item's name and
 * description in a panel at the bottom. EnsureChildren makes the children on first need, from the
 * accessors or the size, focus and paint handlers, so the other methods must allow for a null
 * view. Until then m_pActiveStore remembers the store to show. Selection changes, commits and
 * resets all end in UpdateDescription, which sets the button's state and has the panel repainted.
 */
#include "grid/CExtPropertyGridCtrl.h"

#include "base/CPoint.h"
#include "base/CRect.h"
#include "gdi/CDC.h"
#include "grid/CExtPropertyGridComboBoxBar.h"
#include "grid/CExtPropertyGridWnd.h"
#include "grid/CExtPropertyValue.h"
#include "grid/GridTextHeight.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CExtPropertyGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CExtPropertyGridCtrl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_BN_CLICKED(CExtPropertyGridCtrl::kResetId, &CExtPropertyGridCtrl::OnReset)
ON_MESSAGE(WM_SETFONT, &CExtPropertyGridCtrl::OnSetFontMessage)
END_MESSAGE_MAP()

namespace {

constexpr int kMargin = 4;
constexpr int kResetWidth = 60;
constexpr int kResetHeight = 20;
constexpr int kDescriptionLines = 3;

void RegisterGridClass()
{
    WNDCLASSW wc{};
    // Each constructor comes through here, so a class that is already registered is left alone.
    if (GetClassInfoW(nullptr, CExtPropertyGridCtrl::kWindowClassName, &wc)) {
        return;
    }
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = CExtPropertyGridCtrl::kWindowClassName;
    AfxRegisterClass(&wc);
}

}  // namespace

CExtPropertyGridCtrl::CExtPropertyGridCtrl()
{
    RegisterGridClass();
}

CExtPropertyGridCtrl::~CExtPropertyGridCtrl()
{
    // Only the bold font is created here; m_hFont belongs to the parent or to the sender of
    // WM_SETFONT and is not deleted.
    if (m_hBoldFont != nullptr) {
        DeleteObject(m_hBoldFont);
    }
}

BOOL CExtPropertyGridCtrl::Create(CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle)
{
    return CWnd::Create(kWindowClassName, u"", dwStyle, rect, pParentWnd, nID);
}

void CExtPropertyGridCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // A font that was set earlier wins over the parent's. The parent may answer null, and Font
    // then falls back to the stock font.
    if (m_hFont == nullptr && GetParent() != nullptr) {
        m_hFont = reinterpret_cast<HFONT>(GetParent()->SendMessage(WM_GETFONT));
    }
}

HFONT CExtPropertyGridCtrl::Font() const
{
    return m_hFont != nullptr ? m_hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

bool CExtPropertyGridCtrl::EnsureChildren()
{
    if (m_hWnd == nullptr) {
        return false;
    }
    // Making children can bring messages to this window whose handlers call this method again; the
    // flag makes such a nested call return FALSE instead of making a second set.
    if (m_view || m_bMakingChildren) {
        return m_view != nullptr;
    }
    m_bMakingChildren = true;
    if (m_hFont == nullptr && GetParent() != nullptr) {
        m_hFont = reinterpret_cast<HFONT>(GetParent()->SendMessage(WM_GETFONT));
    }
    CRect client;
    GetClientRect(&client);
    // Both stay local until all three children exist, so after a failure m_view is still null and
    // the next call tries again.
    auto bar = std::make_unique<CExtPropertyGridComboBoxBar>();
    auto view = std::make_unique<CExtPropertyGridWnd>();
    // The sizes given here are provisional; RecalcLayout places the children below.
    const CRect barRect(0, 0, client.Width(), 24);
    const bool made = bar->Create(this, barRect, kBarId, Font()) && view->Create(this, client, kViewId) &&
                      m_resetButton.Create(u"Reset", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                           CRect(0, 0, kResetWidth, kResetHeight), this, kResetId);
    m_bMakingChildren = false;
    if (!made) {
        return false;
    }
    view->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    m_resetButton.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    // The members must be set before RecalcLayout, which does nothing without a view.
    m_bar = std::move(bar);
    m_view = std::move(view);
    m_view->ShowStore(m_pActiveStore);
    RecalcLayout();
    return true;
}

CExtPropertyGridWnd* CExtPropertyGridCtrl::GetFirstVisibleView()
{
    return EnsureChildren() ? m_view.get() : nullptr;
}

CExtPropertyGridComboBoxBar* CExtPropertyGridCtrl::GetComboBoxBar()
{
    return EnsureChildren() ? m_bar.get() : nullptr;
}

int CExtPropertyGridCtrl::DescriptionHeight() const
{
    // With a text height of 13 this is 3 * 4 + 3 * 13 = 51 pixels.
    return kMargin * 3 + GridTextHeight(m_hWnd, Font()) * kDescriptionLines;
}

RECT CExtPropertyGridCtrl::GetDescriptionRect() const
{
    CRect client;
    GetClientRect(&client);
    // In a window lower than the panel the top stops at 0, and the panel fills the client area.
    const int top = std::max(0, static_cast<int>(client.bottom) - DescriptionHeight());
    return {client.left, top, client.right, client.bottom};
}

void CExtPropertyGridCtrl::RecalcLayout()
{
    if (!m_view) {
        return;
    }
    CRect client;
    GetClientRect(&client);
    int top = 0;
    // A hidden bar takes no room; the view then starts at the top edge.
    if (m_bar->IsWindowVisible()) {
        const int height = m_bar->GetIdealHeight();
        m_bar->MoveWindow(0, 0, client.Width(), height);
        top = height;
    }
    const RECT description = GetDescriptionRect();
    // The view gets what is left, less one margin: with a client height of 300, a panel of 51 and
    // a bar of 25, that is 249 - 4 - 25 = 220. A window too low for all of them gives 0, not a
    // negative height.
    m_view->MoveWindow(0, top, client.Width(), std::max(0, static_cast<int>(description.top) - kMargin - top));
    m_resetButton.MoveWindow(description.right - kMargin - kResetWidth, description.top + kMargin, kResetWidth,
                             kResetHeight);
    Invalidate();
}

void CExtPropertyGridCtrl::SetActiveStore(CExtPropertyStore* pStore)
{
    m_pActiveStore = pStore;
    // Before the view exists the store is only remembered; EnsureChildren shows it later.
    if (m_view) {
        m_view->ShowStore(pStore);
    }
    UpdateDescription();
}

BOOL CExtPropertyGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    // Delete stops here for the grid and for its child windows at any depth, since IsChild counts
    // grandchildren too.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && m_hWnd != nullptr &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// Does nothing here; OnViewValueCommitted calls it last, after asking for the repaints.
void CExtPropertyGridCtrl::OnValueNotify(CExtPropertyGridWnd*, CExtPropertyItem*) {}

// Puts the item's current value back to its initial one, as the reset button asks. An item that is
// not a value, such as a category, is ignored.
void CExtPropertyGridCtrl::OnValueChanged(CExtPropertyGridWnd* pView, CExtPropertyItem* pItem)
{
    auto* pValue = dynamic_cast<CExtPropertyValue*>(pItem);
    if (pValue == nullptr) {
        return;
    }
    // The editor ends before the value changes, so that it does not stay open over replaced
    // content.
    if (pView != nullptr) {
        pView->EndEdit(false);
    }
    pValue->CopyInitialToCurrent();
    if (m_view) {
        m_view->Invalidate();
    }
    UpdateDescription();
}

void CExtPropertyGridCtrl::OnViewSelectionChanged(CExtPropertyGridWnd*)
{
    UpdateDescription();
}

void CExtPropertyGridCtrl::OnViewValueCommitted(CExtPropertyGridWnd* pView, CExtPropertyItem* pItem)
{
    if (m_view) {
        m_view->Invalidate();
    }
    UpdateDescription();
    OnValueNotify(pView, pItem);
}

void CExtPropertyGridCtrl::OnReset()
{
    if (m_view && m_view->GetSelectedItem() != nullptr) {
        OnValueChanged(m_view.get(), m_view->GetSelectedItem());
    }
}

void CExtPropertyGridCtrl::UpdateDescription()
{
    if (m_hWnd == nullptr) {
        return;
    }
    if (m_resetButton.m_hWnd != nullptr) {
        const auto* pValue = m_view ? dynamic_cast<const CExtPropertyValue*>(m_view->GetSelectedItem()) : nullptr;
        // Enabled only when the selected item is a value with an initial cell to go back to; a
        // category or an empty selection disables the button.
        m_resetButton.EnableWindow(pValue != nullptr && pValue->GetInitialCell() != nullptr);
    }
    const RECT description = GetDescriptionRect();
    InvalidateRect(&description, TRUE);
}

BOOL CExtPropertyGridCtrl::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased, because OnPaint fills the whole client area; erasing first
    // would only add flicker.
    return TRUE;
}

void CExtPropertyGridCtrl::OnPaint()
{
    // Comes before BeginPaint, so that this paint also covers the area which a first layout
    // invalidates.
    EnsureChildren();
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    CRect description(GetDescriptionRect());
    DrawEdge(dc, &description, EDGE_SUNKEN, BF_RECT);
    const CExtPropertyItem* pItem = m_view ? m_view->GetSelectedItem() : nullptr;
    if (pItem != nullptr) {
        // Built from the current font on first use and kept for later paints, until
        // OnSetFontMessage drops it.
        if (m_hBoldFont == nullptr) {
            LOGFONTW font{};
            GetObjectW(Font(), sizeof(font), &font);
            font.lfWeight = FW_BOLD;
            m_hBoldFont = CreateFontIndirectW(&font);
        }
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        const int line = GridTextHeight(m_hWnd, Font());
        // The title ends one margin short of the reset button: in a panel 300 wide it stops at 300
        // - 8 - 60 = 232, and the button starts at 236.
        RECT title{description.left + kMargin, description.top + kMargin, description.right - 2 * kMargin - kResetWidth,
                   description.top + kMargin + line};
        HGDIOBJ old = SelectObject(dc, m_hBoldFont);
        DrawTextW(dc, pItem->GetName(), -1, &title, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(dc, Font());
        RECT text{description.left + kMargin, title.bottom + kMargin / 2, description.right - kMargin,
                  description.bottom - kMargin};
        DrawTextW(dc, pItem->GetDescription(), -1, &text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
        // This is the font the DC came with, saved before the bold one went in, so neither font
        // used here stays selected.
        SelectObject(dc, old);
    }
    ::EndPaint(m_hWnd, &ps);
}

void CExtPropertyGridCtrl::OnSize(UINT, int, int)
{
    if (EnsureChildren()) {
        // Needed for later size changes; the call that makes the children has already laid them
        // out.
        RecalcLayout();
    }
}

void CExtPropertyGridCtrl::OnSetFocus(CWnd*)
{
    if (EnsureChildren()) {
        // The grid passes the focus on, so that keys go to the view.
        m_view->SetFocus();
    }
}

LRESULT CExtPropertyGridCtrl::OnSetFontMessage(WPARAM wParam, LPARAM)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (m_hBoldFont != nullptr) {
        DeleteObject(m_hBoldFont);
        // Null makes the next paint that needs a bold font derive it from the new font.
        m_hBoldFont = nullptr;
    }
    return 0;
}
