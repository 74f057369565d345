// Internal: drawing one item of a list box or of a combo box, plainly or by the owner.
#pragma once

#include "win/controls/ItemList.h"
#include "win/core/WinUser.h"

#include <functional>

namespace winsys {

struct ListPaintSpec {
    HWND control;  // the control whose parent draws owner-drawn items (the combo box for its list)
    UINT ctlType;  // ODT_LISTBOX or ODT_COMBOBOX
    bool ownerDraw;
};

// Draws item index (-1: no item, as for an empty selection field) into rect with the ODS_ state.
void DrawListItem(const ListPaintSpec& spec, HDC dc, const ItemList& items, int index, const RECT& rect, UINT state);
// Paints window's client area as a column of items from first down, each in the state that
// stateOf gives for its index, in font, and the room below the last item in the window colour.
void PaintListColumn(const ListPaintSpec& spec, HWND window, HFONT font, const ItemList& items, int first,
                     const std::function<UINT(int)>& stateOf);
// Asks the parent for an item's height (WM_MEASUREITEM); fallback when the parent leaves it.
int MeasureListItem(const ListPaintSpec& spec, int index, ULONG_PTR data, int fallback);

}  // namespace winsys
