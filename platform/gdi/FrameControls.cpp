// Classic three-dimensional edges and frame controls (scroll arrows, push buttons, check boxes).
#include "gdi/GdiPainter.h"
#include "gdi/GdiRects.h"

#include <algorithm>

namespace gdi {
namespace {

// System colour indices for GetSysColor, not colour values.
struct EdgeColors {
    int topLeft;
    int bottomRight;
};

// Draws one-pixel lines along the chosen sides and moves those sides of rect inwards, so that a
// following call draws the next ring.
void DrawBorder(const Painter& painter, RECT& rect, EdgeColors colors, UINT sides)
{
    const COLORREF light = GetSysColor(colors.topLeft);
    const COLORREF dark = GetSysColor(colors.bottomRight);
    // The lines are placed from this copy, because rect shrinks while the sides are being drawn.
    const RECT r = rect;
    if ((sides & BF_TOP) != 0) {
        // The light lines stop one pixel short, leaving the top-right and bottom-left corners to
        // the dark sides. In a box from 0 to 10 the top line covers x 0 to 8 and the right line
        // takes all of x = 9.
        painter.Fill({r.left, r.top, r.right - 1, r.top + 1}, light);
        ++rect.top;
    }
    if ((sides & BF_LEFT) != 0) {
        painter.Fill({r.left, r.top, r.left + 1, r.bottom - 1}, light);
        ++rect.left;
    }
    if ((sides & BF_RIGHT) != 0) {
        painter.Fill({r.right - 1, r.top, r.right, r.bottom}, dark);
        --rect.right;
    }
    if ((sides & BF_BOTTOM) != 0) {
        painter.Fill({r.left, r.bottom - 1, r.right, r.bottom}, dark);
        --rect.bottom;
    }
}

// Outer then inner border of an edge; rect becomes the part inside them.
void DrawEdgeOn(const Painter& painter, RECT& rect, UINT edge, UINT flags)
{
    // When both the raised and the sunken bit are set, raised wins. The inner border below is
    // drawn in the rectangle that the outer one has already shrunk.
    if ((edge & BDR_RAISEDOUTER) != 0) {
        DrawBorder(painter, rect, {COLOR_3DLIGHT, COLOR_3DDKSHADOW}, flags);
    } else if ((edge & BDR_SUNKENOUTER) != 0) {
        DrawBorder(painter, rect, {COLOR_3DSHADOW, COLOR_3DHIGHLIGHT}, flags);
    }
    if ((edge & BDR_RAISEDINNER) != 0) {
        DrawBorder(painter, rect, {COLOR_3DHIGHLIGHT, COLOR_3DSHADOW}, flags);
    } else if ((edge & BDR_SUNKENINNER) != 0) {
        DrawBorder(painter, rect, {COLOR_3DDKSHADOW, COLOR_3DLIGHT}, flags);
    }
    if ((flags & BF_MIDDLE) != 0) {
        // Runs last, so it fills only what the borders have left.
        painter.Fill(rect, GetSysColor(COLOR_3DFACE));
    }
}

// A button face: raised, or flat with a shadow frame when pushed. Gives the face's inside.
RECT DrawButtonFace(const Painter& painter, const RECT& rect, UINT state)
{
    RECT inside = rect;
    // The flat frame takes one pixel per side and the raised edge two, so a face 20 pixels wide
    // has an inside of 18 or 16.
    if ((state & (DFCS_PUSHED | DFCS_FLAT)) != 0) {
        DrawBorder(painter, inside, {COLOR_3DSHADOW, COLOR_3DSHADOW}, BF_RECT);
        painter.Fill(inside, GetSysColor(COLOR_3DFACE));
        return inside;
    }
    DrawEdgeOn(painter, inside, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    return inside;
}

// A filled triangle of rows lines pointing in direction, its centre at (cx, cy).
void DrawArrow(const Painter& painter, UINT direction, int cx, int cy, int rows, COLORREF color)
{
    for (int i = 0; i < rows; ++i) {
        // half is the number of pixels on either side of the middle. Up and left start at the tip
        // and widen, down and right start at the base: with four rows the lines are 1, 3, 5, 7 or
        // 7, 5, 3, 1 pixels long.
        const int half = direction == DFCS_SCROLLUP || direction == DFCS_SCROLLLEFT ? i : rows - 1 - i;
        // Line i is a pixel row for vertical arrows and a pixel column for horizontal ones; both
        // run from rows / 2 before the centre.
        const int across = cy - rows / 2 + i;
        const int along = cx - rows / 2 + i;
        if (direction == DFCS_SCROLLUP || direction == DFCS_SCROLLDOWN) {
            painter.Fill({cx - half, across, cx + half + 1, across + 1}, color);
        } else {
            painter.Fill({along, cy - half, along + 1, cy + half + 1}, color);
        }
    }
}

void DrawScrollButton(const Painter& painter, const RECT& rect, UINT state)
{
    const RECT inside = DrawButtonFace(painter, rect, state);
    // The low four bits hold the direction. A combo box button shows the same arrow as scroll
    // down.
    const UINT direction = (state & 0x0F) == DFCS_SCROLLCOMBOBOX ? DFCS_SCROLLDOWN : (state & 0x0F);
    const int side = std::min(inside.right - inside.left, inside.bottom - inside.top);
    // A raised 16 by 16 button has an inside of 12, which gives (12 + 4) / 4 = 4 rows. The minimum
    // of 2 keeps an arrow on very small buttons.
    const int rows = std::max(2, (side + 4) / 4);
    // A pushed button's arrow moves one pixel right and down with the face.
    const int shift = (state & DFCS_PUSHED) != 0 ? 1 : 0;
    const int cx = (inside.left + inside.right) / 2 + shift;
    const int cy = (inside.top + inside.bottom) / 2 + shift;
    if ((state & DFCS_INACTIVE) != 0) {
        // The highlight copy comes first, so that the shadow-coloured arrow covers it except at
        // the lower right edge and looks engraved.
        DrawArrow(painter, direction, cx + 1, cy + 1, rows, GetSysColor(COLOR_3DHIGHLIGHT));
        DrawArrow(painter, direction, cx, cy, rows, GetSysColor(COLOR_3DSHADOW));
        return;
    }
    DrawArrow(painter, direction, cx, cy, rows, GetSysColor(COLOR_BTNTEXT));
}

// The check mark: three strokes of a tick, placed in the middle of the box's inside.
void DrawCheckMark(HDC dc, const RECT& inside, COLORREF color)
{
    constexpr int kMarkSize = 9;
    // Half the spare room on each side: an inside of 15 gives an offset of 3. Clamping at 0 keeps
    // the mark from starting outside a box smaller than 9.
    const int left = inside.left + std::max(0, static_cast<int>(inside.right - inside.left) - kMarkSize) / 2;
    const int top = inside.top + std::max(0, static_cast<int>(inside.bottom - inside.top) - kMarkSize) / 2;
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ previous = SelectObject(dc, pen);
    // Three passes, each one pixel lower, make the tick three pixels thick. LineTo leaves out its
    // end point, so the tip at left + 8 stays blank and the tick covers columns 1 to 7 and rows 1
    // to 7 of its 9 by 9 square.
    for (int i = 0; i < 3; ++i) {
        MoveToEx(dc, left + 1, top + 3 + i, nullptr);
        LineTo(dc, left + 3, top + 5 + i);
        LineTo(dc, left + 8, top + i);
    }
    // The earlier pen goes back first, so the context no longer has this one selected when it is
    // deleted.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

// A sunken square box in the rectangle's top-left corner; grey inside when inactive, pushed or
// indeterminate (a checked three-state box), with the tick when checked.
void DrawCheckBox(HDC dc, const Painter& painter, const RECT& rect, UINT state)
{
    // The shorter side sets the size, so the box stays square in an oblong rectangle.
    const int side = std::min(rect.right - rect.left, rect.bottom - rect.top);
    RECT inside{rect.left, rect.top, rect.left + side, rect.top + side};
    DrawEdgeOn(painter, inside, EDGE_SUNKEN, BF_RECT);
    const bool checked = (state & DFCS_CHECKED) != 0;
    const bool grey = (state & (DFCS_INACTIVE | DFCS_PUSHED)) != 0 || (checked && (state & DFCS_BUTTON3STATE) != 0);
    painter.Fill(inside, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (checked) {
        DrawCheckMark(dc, inside, GetSysColor((state & DFCS_INACTIVE) != 0 ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    }
}

bool IsCheckBoxState(UINT state)
{
    // The button kind is in the low five bits. Ignoring the three-state bit lets both check box
    // kinds through, while radio and push buttons fail the comparison.
    return (state & 0x1F & ~static_cast<UINT>(DFCS_BUTTON3STATE)) == DFCS_BUTTONCHECK;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

BOOL DrawEdge(HDC handle, LPRECT rect, UINT edge, UINT flags)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr || rect == nullptr) {
        return FALSE;
    }
    // The edge is worked out on a copy; the caller's rectangle changes only when BF_ADJUST asks
    // for it.
    RECT inside = *rect;
    const Painter painter(*dc);
    if (painter) {
        DrawEdgeOn(painter, inside, edge, flags);
    }
    if ((flags & BF_ADJUST) != 0) {
        *rect = inside;
    }
    return TRUE;
}

BOOL DrawFrameControl(HDC handle, LPRECT rect, UINT type, UINT state)
{
    auto* dc = Lookup<DeviceContext>(handle);
    // Accepts the four arrow directions and the combo box button; 4 lies between them and names no
    // scroll button.
    const bool scroll = type == DFC_SCROLL && (state & 0x0F) <= DFCS_SCROLLCOMBOBOX && (state & 0x0F) != 4;
    const bool push = type == DFC_BUTTON && (state & 0x1F) == DFCS_BUTTONPUSH;
    const bool check = type == DFC_BUTTON && IsCheckBoxState(state);
    if (dc == nullptr || rect == nullptr || !(scroll || push || check)) {
        return FALSE;
    }
    const Painter painter(*dc);
    // Nothing to draw on, or an empty rectangle, still counts as success; FALSE is for bad
    // arguments and unsupported controls.
    if (!painter || IsEmpty(*rect)) {
        return TRUE;
    }
    if (scroll) {
        DrawScrollButton(painter, *rect, state);
    } else if (check) {
        // The handle goes along with the painter because the tick is drawn with the pen functions,
        // which take a handle.
        DrawCheckBox(handle, painter, *rect, state);
    } else {
        DrawButtonFace(painter, *rect, state);
    }
    return TRUE;
}
