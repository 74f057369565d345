// Internal: drawing one item of a list box or of a combo box, plainly or by the owner.
#pragma once

#include "win/ItemList.h"
#include "win/WinUser.h"

namespace winsys {

struct ListPaintSpec {
    HWND control;   // the control whose parent draws owner-drawn items (the combo box for its list)
    UINT ctlType;   // ODT_LISTBOX or ODT_COMBOBOX
    bool ownerDraw;
};

// Draws item index (-1: no item, as for an empty selection field) into rect with the ODS_ state.
void DrawListItem(const ListPaintSpec& spec, HDC dc, const ItemList& items, int index, const RECT& rect,
                  UINT state);
// Asks the parent for an item's height (WM_MEASUREITEM); fallback when the parent leaves it.
int MeasureListItem(const ListPaintSpec& spec, int index, ULONG_PTR data, int fallback);

}  // namespace winsys
