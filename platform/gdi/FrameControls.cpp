// Classic three-dimensional edges and frame controls (scroll arrows, push buttons).
#include "gdi/GdiPainter.h"
#include "gdi/GdiRects.h"

#include <algorithm>

namespace gdi {
namespace {

struct EdgeColors {
    int topLeft;
    int bottomRight;
};

void DrawBorder(const Painter& painter, RECT& rect, EdgeColors colors, UINT sides)
{
    const COLORREF light = GetSysColor(colors.topLeft);
    const COLORREF dark = GetSysColor(colors.bottomRight);
    const RECT r = rect;
    if ((sides & BF_TOP) != 0) {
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
        painter.Fill(rect, GetSysColor(COLOR_3DFACE));
    }
}

// A button face: raised, or flat with a shadow frame when pushed. Gives the face's inside.
RECT DrawButtonFace(const Painter& painter, const RECT& rect, UINT state)
{
    RECT inside = rect;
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
        const int half = direction == DFCS_SCROLLUP || direction == DFCS_SCROLLLEFT ? i : rows - 1 - i;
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
    const UINT direction = (state & 0x0F) == DFCS_SCROLLCOMBOBOX ? DFCS_SCROLLDOWN : (state & 0x0F);
    const int side = std::min(inside.right - inside.left, inside.bottom - inside.top);
    const int rows = std::max(2, (side + 4) / 4);
    const int shift = (state & DFCS_PUSHED) != 0 ? 1 : 0;
    const int cx = (inside.left + inside.right) / 2 + shift;
    const int cy = (inside.top + inside.bottom) / 2 + shift;
    if ((state & DFCS_INACTIVE) != 0) {
        DrawArrow(painter, direction, cx + 1, cy + 1, rows, GetSysColor(COLOR_3DHIGHLIGHT));
        DrawArrow(painter, direction, cx, cy, rows, GetSysColor(COLOR_3DSHADOW));
        return;
    }
    DrawArrow(painter, direction, cx, cy, rows, GetSysColor(COLOR_BTNTEXT));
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
    const bool scroll = type == DFC_SCROLL && (state & 0x0F) <= DFCS_SCROLLCOMBOBOX && (state & 0x0F) != 4;
    const bool push = type == DFC_BUTTON && (state & 0x1F) == DFCS_BUTTONPUSH;
    if (dc == nullptr || rect == nullptr || !(scroll || push)) {
        return FALSE;
    }
    const Painter painter(*dc);
    if (!painter || IsEmpty(*rect)) {
        return TRUE;
    }
    if (scroll) {
        DrawScrollButton(painter, *rect, state);
    } else {
        DrawButtonFace(painter, *rect, state);
    }
    return TRUE;
}
