// Plain and owner drawing of list items.
#include "win/controls/ListPainting.h"

#include "win/controls/ControlSupport.h"

namespace winsys {

// An index without an item, such as -1, still gets its background and, when focused, the focus
// rectangle; it just has no text.
static void DrawPlainItem(HDC dc, const ItemList& items, int index, const RECT& rect, UINT state)
{
    bool selected = (state & ODS_SELECTED) != 0;
    FillSysColor(dc, rect, selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    if (items.IsValid(index)) {
        RECT text = rect;
        text.left += 2;
        int color = (state & ODS_DISABLED) != 0 ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
        DrawTextColored(dc, items.At(index).text, text, DT_SINGLELINE | DT_VCENTER | DT_LEFT, color);
    }
    if ((state & ODS_FOCUS) != 0) {
        DrawFocusRect(dc, &rect);
    }
}

void DrawListItem(const ListPaintSpec& spec, HDC dc, const ItemList& items, int index, const RECT& rect, UINT state)
{
    if (!spec.ownerDraw) {
        DrawPlainItem(dc, items, index, rect, state);
        return;
    }
    // The same DC goes on to the next item of the column, so what the parent selects into it while
    // drawing must not last beyond this item.
    DcStateGuard guard(dc);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = spec.ctlType;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(spec.control));
    // An index of -1 turns into 0xFFFFFFFF here, which tells the parent that there is no item to
    // draw; itemData is then 0.
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = spec.control;
    dis.hDC = dc;
    dis.rcItem = rect;
    dis.itemData = items.IsValid(index) ? items.At(index).data : 0;
    SendMessageW(GetParent(spec.control), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void PaintListColumn(const ListPaintSpec& spec, HWND window, HFONT font, const ItemList& items, int first,
                     const std::function<UINT(int)>& stateOf)
{
    PaintClient(window, [&](HDC dc, const RECT& client) {
        SelectObject(dc, font);
        int y = 0;
        // The item that crosses the bottom edge is still drawn. With a client height of 40 and
        // items 16 high, rows start at 0, 16 and 32; then y is 48, the loop ends and nothing is
        // left to fill.
        for (int i = first; i < items.Count() && y < client.bottom; ++i) {
            RECT item{0, y, client.right, y + items.At(i).height};
            DrawListItem(spec, dc, items, i, item, stateOf(i));
            y = item.bottom;
        }
        if (y < client.bottom) {
            FillSysColor(dc, RECT{0, y, client.right, client.bottom}, COLOR_WINDOW);
        }
    });
}

int MeasureListItem(const ListPaintSpec& spec, int index, ULONG_PTR data, int fallback)
{
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = spec.ctlType;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(spec.control));
    mis.itemID = static_cast<UINT>(index);
    // The height starts out as the fallback, so a parent that ignores the message leaves it in
    // place; a parent that sets 0 gets the fallback too.
    mis.itemHeight = static_cast<UINT>(fallback);
    mis.itemData = data;
    SendMessageW(GetParent(spec.control), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    return mis.itemHeight > 0 ? static_cast<int>(mis.itemHeight) : fallback;
}

}  // namespace winsys
