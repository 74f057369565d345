/*
 * Draws each item of the list from its index alone and frees the data attached to the items when
 * the window goes. MeasureItem and DrawItem scale their lengths by the one density read at
 * construction, so item height and text offset stay in step. DrawItem paints background, glyph and
 * text in that order.
 */
#include "controls/CIconComboBox.h"

#include "controls/DpiScaling.h"
#include "controls/IconTable.h"

#include "base/WinMath.h"
#include "gdi/CDC.h"
#include "gdi/CFont.h"

#include <string_view>

namespace {

constexpr int kItemHeight = 24;  // also the text's offset from the item's left edge
constexpr int kGlyphWidth = 18;
constexpr int kGlyphOffset = 2;
constexpr int kGlyphPoints = 10;
constexpr std::u16string_view kGlyphFace = u"FontAwesome";
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER;

}  // namespace

IMPLEMENT_DYNAMIC(CIconComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CIconComboBox, CComboBox)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CIconComboBox::CIconComboBox()
{
    HDC screen = ::GetDC(nullptr);
    m_ScreenDpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
}

CIconComboBox::~CIconComboBox() = default;

int CIconComboBox::Scale(int value) const
{
    return ScaleForDpi(value, m_ScreenDpi);
}

void CIconComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // At 144 dots per inch the 24 becomes 36.
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(Scale(kItemHeight));
}

void CIconComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC& dc = *CDC::FromHandle(lpDrawItemStruct->hDC);
    const RECT item = lpDrawItemStruct->rcItem;
    const int index = static_cast<int>(lpDrawItemStruct->itemID);
    dc.SetBkMode(TRANSPARENT);
    const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    dc.FillSolidRect(&item, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc.SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // An item id of -1 means there is no item to draw, as in an empty list; returning here keeps
    // -1 from being used to fetch text.
    if (index == -1) {
        dc.DrawFocusRect(&item);
        return;
    }
    CString text;
    GetLBText(index, text);
    // Items past the table (a list with other content) show their text alone.
    if (index != 0 && index <= kIconCount) {
        // Item 0 has no glyph, so item 1 shows table row 0. At 96 dots per inch the glyph spans 2
        // to 20 and the text starts at 24.
        const RECT glyphBox{item.left + Scale(kGlyphOffset), item.top,
                            item.left + Scale(kGlyphWidth) + Scale(kGlyphOffset), item.bottom};
        DrawGlyph(dc, index - 1, glyphBox);
    }
    RECT textBox{item.left + Scale(kItemHeight), item.top, item.right + Scale(kItemHeight), item.bottom};
    dc.DrawText(text, &textBox, kTextFormat);
}

void CIconComboBox::DrawGlyph(CDC& dc, int row, RECT box) const
{
    LOGFONTW description{};
    // A negative height asks for character height without internal leading: 10 points at 96 dots
    // per inch give -13.
    description.lfHeight = -MulDiv(kGlyphPoints, dc.GetDeviceCaps(LOGPIXELSY), 72);
    description.lfWeight = FW_NORMAL;
    // No terminator is copied; the zeroed structure supplies it.
    std::char_traits<char16_t>::copy(description.lfFaceName, kGlyphFace.data(), kGlyphFace.size());
    CFont font;
    font.CreateFontIndirect(&description);
    CFont* previous = dc.SelectObject(&font);
    dc.DrawText(GetIconGlyph(row), &box, kTextFormat);
    // The font must be out of the device context before it is deleted.
    dc.SelectObject(previous);
    font.DeleteObject();
}

void CIconComboBox::OnDestroy()
{
    // This runs before the base handler, while the list can still be asked for its items. Zeroing
    // each entry leaves no pointer to freed memory.
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        delete static_cast<LOGFONTW*>(GetItemDataPtr(i));
        SetItemData(i, 0);
    }
    CComboBox::OnDestroy();
}
