// The colour dialog: a template made here, swatches drawn by the dialog, values kept in step.
#include "win/dialogs/CColorDialog.h"

#include "base/CString.h"

#include <algorithm>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

BEGIN_MESSAGE_MAP(CColorDialog, CDialog)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

namespace {

constexpr int kBasicCount = 48;
constexpr int kCustomCount = 16;
constexpr int kColumns = 8;
// Widths and height are in dialog units, so ShowFullPart sends them through MapDialogRect before
// it sets them against pixels. The left-hand controls end by 144 and the right-hand ones begin at
// 152, which lets 148 divide the two parts.
constexpr short kCollapsedWidth = 148;
constexpr short kFullWidth = 300;
constexpr short kHeight = 186;
constexpr DWORD kSwatchStyle = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
constexpr WORD kFontSize = 8;
constexpr const char16_t* kFontFace = u"MS Shell Dlg";

DLGITEMDATA Item(LPCWSTR cls, LPCWSTR text, int id, short x, short y, short cx, short cy, DWORD style)
{
    return {cls, text, id, x, y, cx, cy, style, 0, nullptr, 0};
}

std::vector<DLGITEMDATA> BuildItems()
{
    std::vector<DLGITEMDATA> items;
    items.push_back(Item(WC_STATIC, u"&Basic colors:", -1, 4, 4, 140, 9, WS_VISIBLE));
    // Eight to a row, in steps of 17 across and 14 down: i = 10 falls in column 2 of row 1, at x =
    // 4 + 34 = 38 and y = 14 + 14 = 28.
    for (int i = 0; i < kBasicCount; ++i) {
        items.push_back(Item(WC_BUTTON, u"", CColorDialog::kBasicFirst + i, static_cast<short>(4 + (i % kColumns) * 17),
                             static_cast<short>(14 + (i / kColumns) * 14), 14, 11, kSwatchStyle));
    }
    items.push_back(Item(WC_STATIC, u"&Custom colors:", -1, 4, 102, 140, 9, WS_VISIBLE));
    for (int i = 0; i < kCustomCount; ++i) {
        items.push_back(Item(WC_BUTTON, u"", CColorDialog::kCustomFirst + i,
                             static_cast<short>(4 + (i % kColumns) * 17), static_cast<short>(112 + (i / kColumns) * 14),
                             14, 11, kSwatchStyle));
    }
    items.push_back(Item(WC_BUTTON, u"&Define Custom Colors >>", CColorDialog::kDefineCustom, 4, 146, 138, 14,
                         WS_VISIBLE | WS_TABSTOP));
    items.push_back(Item(WC_BUTTON, u"OK", IDOK, 4, 166, 44, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON));
    items.push_back(Item(WC_BUTTON, u"Cancel", IDCANCEL, 52, 166, 44, 14, WS_VISIBLE | WS_TABSTOP));
    items.push_back(
        Item(WC_BUTTON, u"", CColorDialog::kPreview, 152, 14, 60, 40, WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW));
    items.push_back(Item(WC_STATIC, u"Color", -1, 152, 56, 60, 9, WS_VISIBLE));
    const char16_t* labels[] = {u"&Red:", u"&Green:", u"&Blue:"};
    for (int i = 0; i < 3; ++i) {
        auto y = static_cast<short>(14 + i * 16);
        items.push_back(Item(WC_STATIC, labels[i], -1, 220, y, 30, 9, WS_VISIBLE));
        // kRedEdit + i needs the three edit ids to stay consecutive in red, green, blue order;
        // WriteValues and ReadValues index them the same way.
        items.push_back(Item(WC_EDIT, u"", CColorDialog::kRedEdit + i, 252, static_cast<short>(y - 2), 30, 12,
                             WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL));
    }
    items.push_back(Item(WC_BUTTON, u"&Add to Custom Colors", CColorDialog::kAddCustom, 152, 146, 142, 14,
                         WS_VISIBLE | WS_TABSTOP));
    return items;
}

const DLGTEMPLATEDATA& ColorTemplate()
{
    // Both statics live until the program ends, because the template keeps only items.data(), a
    // bare pointer into the vector. The vector must be built first and left unchanged, or that
    // pointer could dangle.
    static const std::vector<DLGITEMDATA> items = BuildItems();
    static const DLGTEMPLATEDATA dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                        0,
                                        0,
                                        0,
                                        kFullWidth,
                                        kHeight,
                                        u"Color",
                                        kFontSize,
                                        kFontFace,
                                        items.data(),
                                        static_cast<int>(items.size())};
    return dialog;
}

bool IsFullPartControl(int id)
{
    return id == CColorDialog::kPreview || id == CColorDialog::kAddCustom ||
           (id >= CColorDialog::kRedEdit && id <= CColorDialog::kBlueEdit);
}

// Goes the given percentage of the way between the two values, in int arithmetic so that a
// negative distance works as well. Mix(128, 255, 75) is 128 + 9525 / 100 = 223, and Mix(192, 0,
// 25) is 192 - 48 = 144.
BYTE Mix(BYTE from, BYTE to, int percent)
{
    return static_cast<BYTE>(from + (to - from) * percent / 100);
}

}  // namespace

// Splits the index into a row, which gives the shade, and a column, which gives the hue. Index 9
// is row 1, column 1: RGB(255, 128, 0) goes 50 percent towards white and becomes RGB(255, 191,
// 127).
COLORREF CColorDialog::BasicColor(int index)
{
    static constexpr COLORREF kHues[kColumns] = {RGB(255, 0, 0),   RGB(255, 128, 0),  RGB(255, 255, 0),
                                                 RGB(0, 192, 0),   RGB(0, 192, 192),  RGB(0, 0, 255),
                                                 RGB(128, 0, 192), RGB(128, 128, 128)};
    // Rows: towards white by 75 and 50 percent, the hue itself, towards black by 25, 50 and 75.
    static constexpr int kTowards[6] = {75, 50, 0, -25, -50, -75};
    int row = std::clamp(index, 0, kBasicCount - 1) / kColumns;
    COLORREF hue = kHues[index % kColumns];
    int percent = kTowards[row];
    BYTE target = percent > 0 ? 255 : 0;
    int amount = percent > 0 ? percent : -percent;
    // The last column keeps its own ramp, since mixing its grey of 128 would run only from 223 to
    // 32 and reach neither white nor black.
    if (index % kColumns == kColumns - 1) {
        static constexpr BYTE kGreys[6] = {255, 192, 160, 128, 64, 0};
        return RGB(kGreys[row], kGreys[row], kGreys[row]);
    }
    return RGB(Mix(GetRValue(hue), target, amount), Mix(GetGValue(hue), target, amount),
               Mix(GetBValue(hue), target, amount));
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CDialog()
{
    m_pParentWnd = pParentWnd;
    m_cc.lStructSize = sizeof(CHOOSECOLORW);
    m_cc.rgbResult = clrInit;
    m_cc.Flags = dwFlags | (clrInit != 0 ? CC_RGBINIT : 0U);
    m_custom.fill(RGB(255, 255, 255));
}

INT_PTR CColorDialog::DoModal()
{
    InitModalIndirect(&ColorTemplate(), m_pParentWnd);
    return CDialog::DoModal();
}

BOOL CColorDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_cc.lpCustColors != nullptr) {
        std::copy_n(m_cc.lpCustColors, kCustomCount, m_custom.begin());
    }
    m_current = (m_cc.Flags & CC_RGBINIT) != 0 ? m_cc.rgbResult : 0;
    // Three digits are enough for 255 but still admit 256 to 999, which ReadValues cuts to 255.
    for (int id = kRedEdit; id <= kBlueEdit; ++id) {
        SendDlgItemMessage(id, EM_LIMITTEXT, 3);
    }
    WriteValues();
    bool full = (m_cc.Flags & CC_FULLOPEN) != 0 && (m_cc.Flags & CC_PREVENTFULLOPEN) == 0;
    ShowFullPart(full);
    // Has to follow ShowFullPart, which enables this button again whenever the full part is
    // hidden.
    if ((m_cc.Flags & CC_PREVENTFULLOPEN) != 0) {
        ::EnableWindow(::GetDlgItem(m_hWnd, kDefineCustom), FALSE);
    }
    return TRUE;
}

void CColorDialog::ShowFullPart(bool show)
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        ::GetWindowRect(child, &r);
        ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&r));
        RECT edge{kCollapsedWidth, 0, 0, 0};
        ::MapDialogRect(m_hWnd, &edge);
        // The labels of the full part share the id -1 with those on the left, so the position of
        // their left edge decides for them.
        if (IsFullPartControl(::GetDlgCtrlID(child)) || r.left >= edge.left) {
            ::ShowWindow(child, show ? SW_SHOWNA : SW_HIDE);
        }
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, kDefineCustom), show ? FALSE : TRUE);
    RECT client{0, 0, show ? kFullWidth : kCollapsedWidth, kHeight};
    ::MapDialogRect(m_hWnd, &client);
    RECT window{};
    RECT inside{};
    ::GetWindowRect(m_hWnd, &window);
    ::GetClientRect(m_hWnd, &inside);
    // SetWindowPos takes the outer width while client holds the wanted inner one, so the width of
    // the borders is measured and added. The height stays as it is.
    int frame = (window.right - window.left) - inside.right;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, client.right + frame, window.bottom - window.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CColorDialog::SetCurrentColor(COLORREF clr)
{
    m_current = clr & 0x00FFFFFF;
    WriteValues();
    Invalidate();
}

void CColorDialog::WriteValues()
{
    if (m_hWnd == nullptr) {
        return;
    }
    // Setting an edit's text sends EN_CHANGE back into OnCommand during the call. Without the flag
    // ReadValues would rebuild m_current from a mix of new and old fields.
    m_writing = true;
    const BYTE parts[3] = {GetRValue(m_current), GetGValue(m_current), GetBValue(m_current)};
    for (int i = 0; i < 3; ++i) {
        std::u16string text;
        for (char c : std::to_string(parts[i])) {
            text += static_cast<char16_t>(c);
        }
        SetDlgItemText(kRedEdit + i, text.c_str());
    }
    m_writing = false;
}

void CColorDialog::ReadValues()
{
    BYTE parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        CString text;
        GetDlgItemText(kRedEdit + i, text);
        int value = 0;
        // Gathers the digits and skips other characters; an empty field counts as 0. The loop
        // stops once the value passes 255, so a long text cannot overflow: 300 goes 3, 30, 300 and
        // is stored as 255.
        for (int k = 0; k < text.GetLength() && value <= 255; ++k) {
            WCHAR ch = text.GetString()[k];
            value = ch >= u'0' && ch <= u'9' ? value * 10 + (ch - u'0') : value;
        }
        parts[i] = static_cast<BYTE>(std::min(value, 255));
    }
    m_current = RGB(parts[0], parts[1], parts[2]);
    ::InvalidateRect(::GetDlgItem(m_hWnd, kPreview), nullptr, TRUE);
}

COLORREF CColorDialog::SwatchColor(int id) const
{
    if (id >= kBasicFirst && id < kBasicFirst + kBasicCount) {
        return BasicColor(id - kBasicFirst);
    }
    if (id >= kCustomFirst && id < kCustomFirst + kCustomCount) {
        return m_custom[static_cast<size_t>(id - kCustomFirst)];
    }
    return m_current;
}

BOOL CColorDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    int id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    bool swatch = (id >= kBasicFirst && id < kBasicFirst + kBasicCount) ||
                  (id >= kCustomFirst && id < kCustomFirst + kCustomCount);
    if (swatch && code == BN_CLICKED) {
        SetCurrentColor(SwatchColor(id));
        return TRUE;
    }
    if (id >= kRedEdit && id <= kBlueEdit && code == EN_CHANGE) {
        if (!m_writing) {
            ReadValues();
        }
        return TRUE;
    }
    if (id == kDefineCustom && code == BN_CLICKED) {
        ShowFullPart(true);
        return TRUE;
    }
    if (id == kAddCustom && code == BN_CLICKED) {
        // m_nextCustom goes round the 16 places, so the seventeenth colour added replaces the
        // first. The caller's array changes only in OnOK.
        m_custom[static_cast<size_t>(m_nextCustom)] = m_current;
        m_nextCustom = (m_nextCustom + 1) % kCustomCount;
        Invalidate();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CColorDialog::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    HDC dc = lpDrawItemStruct->hDC;
    RECT r = lpDrawItemStruct->rcItem;
    COLORREF color = SwatchColor(nIDCtl);
    // The preview shows m_current itself and would otherwise be marked at all times. Swatches of
    // equal colour are marked together, such as untouched white custom ones when white is current.
    bool chosen = nIDCtl != kPreview && color == m_current;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (chosen) {
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    // One pixel is left round the well for the frame of the chosen swatch. BF_ADJUST then shrinks
    // well to the inside of the sunken edge, so the colour does not paint over that edge.
    RECT well{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    DrawEdge(dc, &well, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &well, brush);
    DeleteObject(brush);
    if ((lpDrawItemStruct->itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(dc, &r);
    }
}

// Takes the fields once more, then fills the caller's structure before the base class ends the
// dialog. Cancel does not come through here, so it leaves m_cc and the caller's custom colours as
// they were.
void CColorDialog::OnOK()
{
    ReadValues();
    m_cc.rgbResult = m_current;
    if (m_cc.lpCustColors != nullptr) {
        std::copy(m_custom.begin(), m_custom.end(), m_cc.lpCustColors);
    }
    CDialog::OnOK();
}
