// The system's Button control: push buttons (with the default look), check boxes, radio
// buttons, group boxes and owner-drawn buttons, in the classic look.
#include "win/controls/ClassicControls.h"
#include "win/controls/ControlState.h"
#include "win/controls/ControlSupport.h"
#include "win/core/WindowMetrics.h"
#include "win/core/WindowObject.h"

namespace winsys {

namespace {

// Turns mouse, keyboard and focus messages into a pressed look, a check state and BN_CLICKED for
// the parent. ButtonProc creates the per-window state at WM_NCCREATE, looks it up for later
// messages and drops it at WM_NCDESTROY; the button's type is read from the window style whenever
// it is needed, so BM_SETSTYLE takes effect at once. Mouse and space bar both set the pressed flag
// first and end in Click, which updates the check state before it notifies. Painting reads the
// state and leaves it unchanged.
struct Button {
    UINT check = BST_UNCHECKED;
    bool pushed = false;    // drawn pressed
    bool tracking = false;  // the left button went down on it and the capture is held
    bool spaceDown = false;
    bool focused = false;
};

ControlStates<Button>& Buttons()
{
    static ControlStates<Button> states;
    return states;
}

constexpr int kBoxSize = 13;

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
}

DWORD TypeOf(HWND hwnd)
{
    return StyleOf(hwnd) & BS_TYPEMASK;
}

bool IsPush(DWORD type)
{
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool IsCheck(DWORD type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsRadio(DWORD type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

std::u16string TextOfWindow(HWND hwnd)
{
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(hwnd)), u'\0');
    // The count includes the terminator, which lands on the string's own closing null, so the
    // buffer needs no extra character.
    GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

void Redraw(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Auto radio buttons: checking one clears the others of its group.
void UncheckGroupSiblings(HWND hwnd)
{
    HWND dialog = GetParent(hwnd);
    // The walk goes round the group and ends when it is back at hwnd. BM_SETCHECK on a sibling
    // just stores and repaints, so no further BN_CLICKED or group walk follows from it.
    for (HWND other = GetNextDlgGroupItem(dialog, hwnd, FALSE); other != nullptr && other != hwnd;
         other = GetNextDlgGroupItem(dialog, other, FALSE)) {
        if ((StyleOf(other) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

// Changes the check state for the auto types alone; a plain check box or radio button just
// notifies, and its owner sets the state with BM_SETCHECK. The notification comes last, so that
// its handler reads the new state.
void Click(HWND hwnd)
{
    DWORD type = TypeOf(hwnd);
    Button* b = Buttons().Of(hwnd);
    if (b != nullptr && type == BS_AUTOCHECKBOX) {
        b->check = b->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    } else if (b != nullptr && type == BS_AUTO3STATE) {
        // Cycles unchecked 0, checked 1, indeterminate 2 and back: (2 + 1) % 3 is 0.
        b->check = (b->check + 1) % 3;
    } else if (b != nullptr && type == BS_AUTORADIOBUTTON) {
        b->check = BST_CHECKED;
        UncheckGroupSiblings(hwnd);
    }
    Redraw(hwnd);
    NotifyCommand(hwnd, BN_CLICKED);
}

// Repaints on a real change only, so mouse moves and key repeats during a press cost nothing.
void SetPushed(HWND hwnd, Button& b, bool pushed)
{
    if (b.pushed != pushed) {
        b.pushed = pushed;
        Redraw(hwnd);
    }
}

// The coordinates are signed: while the capture is held, a pointer left of or above the button
// gives negative values. The right and bottom edges count as outside.
bool Inside(HWND hwnd, LPARAM lParam)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void DrawCaption(HDC dc, HWND hwnd, RECT r, UINT format)
{
    std::u16string text = TextOfWindow(hwnd);
    const DcStateGuard guard(dc);
    SelectObject(dc, ControlFont(hwnd));
    SetBkMode(dc, TRANSPARENT);
    if (IsWindowEnabled(hwnd)) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    } else {
        // Disabled text is embossed: a highlight copy one pixel down and right, then the shadow
        // copy over it. The other order would let the highlight cover the shadow text.
        RECT shifted = r;
        OffsetRectBy(shifted, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &shifted, format);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    }
}

// Gives the rectangle the caption occupies, for the focus frame and the gap in a group box's edge.
// The caption is measured first and the result then moved by half the spare room, for the
// directions that format centres. With 23 pixels of height and text 13 high, dy is 5.
RECT CaptionExtent(HDC dc, HWND hwnd, RECT r, UINT format)
{
    std::u16string text = TextOfWindow(hwnd);
    RECT calc = r;
    {
        const DcStateGuard guard(dc);
        SelectObject(dc, ControlFont(hwnd));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &calc, format | DT_CALCRECT);
    }
    int dx = ((r.right - r.left) - (calc.right - calc.left)) / 2;
    int dy = ((r.bottom - r.top) - (calc.bottom - calc.top)) / 2;
    if ((format & DT_CENTER) != 0) {
        OffsetRectBy(calc, dx, 0);
    }
    if ((format & DT_VCENTER) != 0) {
        OffsetRectBy(calc, 0, dy);
    }
    return calc;
}

void PaintPush(HDC dc, HWND hwnd, const Button& b)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    bool isDefault = TypeOf(hwnd) == BS_DEFPUSHBUTTON;
    if (isDefault) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        // The default button's dark frame takes the outermost pixel, and the rest is drawn inside
        // it. A client area of 75 by 23 leaves r at 1,1 to 74,22.
        InflateBy(r, -1);
    }
    if (b.pushed && isDefault) {
        FillSysColor(dc, r, COLOR_BTNFACE);
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        // DrawFrameControl takes a modifiable rectangle, so it gets a copy; r is still needed for
        // the text and the focus frame.
        RECT edge = r;
        DrawFrameControl(dc, &edge, DFC_BUTTON, DFCS_BUTTONPUSH | (b.pushed ? DFCS_PUSHED : 0));
    }
    RECT text = r;
    if (b.pushed) {
        // A pressed button moves its caption by one pixel, while the focus frame below is taken
        // from r and stays in place.
        OffsetRectBy(text, 1, 1);
    }
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    DrawCaption(dc, hwnd, text, format);
    if (b.focused) {
        RECT focus = r;
        InflateBy(focus, -3);
        DrawFocusRect(dc, &focus);
    }
}

void DrawCheckBox(HDC dc, RECT box, UINT check, bool pushed, bool enabled)
{
    UINT state = DFCS_BUTTONCHECK | (pushed ? DFCS_PUSHED : 0U) | (enabled ? 0U : DFCS_INACTIVE);
    if (check == BST_CHECKED) {
        state |= DFCS_CHECKED;
    } else if (check == BST_INDETERMINATE) {
        // The third state needs both flags: the three-state look, drawn as checked.
        state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    }
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
}

void DrawRadio(HDC dc, RECT box, UINT check, bool enabled)
{
    HPEN shadow = CreatePen(0, 1, GetSysColor(COLOR_BTNSHADOW));
    {
        // The pen is deselected at the end of the scope, before it is deleted.
        const DcStateGuard guard(dc);
        SelectObject(dc, shadow);
        SelectObject(dc, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        if (check == BST_CHECKED) {
            SelectObject(dc, GetSysColorBrush(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
            // Without a pen the dot has no outline and is the brush's fill alone. In a box from 0
            // to 13 its bounds run from 4 to 10.
            SelectObject(dc, GetStockObject(NULL_PEN));
            Ellipse(dc, box.left + 4, box.top + 4, box.right - 3, box.bottom - 3);
        }
    }
    DeleteObject(shadow);
}

void PaintCheckOrRadio(HDC dc, HWND hwnd, const Button& b)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    FillSysColor(dc, r, COLOR_BTNFACE);
    // Centres the box vertically: in a client height of 23 it starts at (23 - 13) / 2 = 5 and ends
    // at 18. The caption starts four pixels to the right of the box, at x 17.
    int top = r.top + ((r.bottom - r.top) - kBoxSize) / 2;
    RECT box{r.left, top, r.left + kBoxSize, top + kBoxSize};
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    if (IsRadio(TypeOf(hwnd))) {
        DrawRadio(dc, box, b.check, enabled);
    } else {
        DrawCheckBox(dc, box, b.check, b.pushed, enabled);
    }
    RECT text{box.right + 4, r.top, r.right, r.bottom};
    UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    DrawCaption(dc, hwnd, text, format);
    if (b.focused) {
        RECT focus = CaptionExtent(dc, hwnd, text, format);
        InflateBy(focus, 1);
        DrawFocusRect(dc, &focus);
    }
}

void PaintGroupBox(HDC dc, HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    TEXTMETRICW tm{};
    {
        const DcStateGuard guard(dc);
        SelectObject(dc, ControlFont(hwnd));
        GetTextMetricsW(dc, &tm);
    }
    // The frame starts half a text line down, so its top edge runs through the middle of the
    // caption: with a text height of 16, at y 8.
    RECT frame{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    std::u16string text = TextOfWindow(hwnd);
    if (text.empty()) {
        return;
    }
    RECT label{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
    RECT extent = CaptionExtent(dc, hwnd, label, DT_LEFT | DT_SINGLELINE);
    // The edge is already drawn, so filling the caption's extent, two pixels wider on both sides,
    // cuts a gap in it for the text. An empty caption returned above and leaves the edge unbroken.
    extent.left -= 2;
    extent.right += 2;
    FillSysColor(dc, extent, COLOR_BTNFACE);
    DrawCaption(dc, hwnd, label, DT_LEFT | DT_SINGLELINE);
}

void PaintOwnerDraw(HDC dc, HWND hwnd, const Button& b)
{
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (b.pushed ? ODS_SELECTED : 0U) | (b.focused ? ODS_FOCUS : 0U) |
                    (IsWindowEnabled(hwnd) ? 0U : static_cast<UINT>(ODS_DISABLED));
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    GetClientRect(hwnd, &dis.rcItem);
    // Sent, not posted: dis lives on this stack frame and the DC belongs to the current paint, so
    // the parent has to draw before this returns.
    SendMessageW(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void Paint(HWND hwnd, const Button& b)
{
    PaintClient(hwnd, [&](HDC dc, const RECT&) {
        DWORD type = TypeOf(hwnd);
        if (type == BS_OWNERDRAW) {
            PaintOwnerDraw(dc, hwnd, b);
        } else if (type == BS_GROUPBOX) {
            PaintGroupBox(dc, hwnd);
        } else if (IsPush(type)) {
            PaintPush(dc, hwnd, b);
        } else {
            PaintCheckOrRadio(dc, hwnd, b);
        }
    });
}

// Tells the dialog manager how to treat the button. The default and non-default push button codes
// let it move the default look between buttons with BM_SETSTYLE.
LRESULT DialogCode(HWND hwnd)
{
    DWORD type = TypeOf(hwnd);
    if (type == BS_GROUPBOX) {
        return DLGC_STATIC;
    }
    if (type == BS_DEFPUSHBUTTON) {
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    }
    if (type == BS_PUSHBUTTON) {
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    }
    return IsRadio(type) ? (DLGC_BUTTON | DLGC_RADIOBUTTON) : DLGC_BUTTON;
}

void SetStyleType(HWND hwnd, WPARAM type, LPARAM redraw)
{
    DWORD style = StyleOf(hwnd);
    // Swaps the type bits and keeps the rest: style 0x50010000 with type 1 becomes 0x50010001,
    // still a visible child with a tab stop.
    DWORD changed = (style & ~static_cast<DWORD>(BS_TYPEMASK)) | (static_cast<DWORD>(type) & BS_TYPEMASK);
    if (changed != style) {
        SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
        if (redraw != 0) {
            Redraw(hwnd);
        }
    }
}

LRESULT OnMouse(HWND hwnd, Button& b, UINT message, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDBLCLK:
        if (TypeOf(hwnd) == BS_OWNERDRAW || IsRadio(TypeOf(hwnd))) {
            NotifyCommand(hwnd, BN_DOUBLECLICKED);
        }
        // The second press of a double click is a press as well; without the fall through, fast
        // clicking would lose every other click.
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        SetCapture(hwnd);
        b.tracking = true;
        SetPushed(hwnd, b, true);
        return 0;
    case WM_MOUSEMOVE:
        if (b.tracking) {
            // Dragging off the button releases its look and dragging back presses it again;
            // tracking stays on throughout.
            SetPushed(hwnd, b, Inside(hwnd, lParam));
        }
        return 0;
    default: {
        // The release, WM_LBUTTONUP. The pressed flag is read before it is cleared, since a
        // release outside the button must not click. Tracking ends before ReleaseCapture, so the
        // resulting WM_CAPTURECHANGED finds nothing to cancel.
        bool wasPushed = b.tracking && b.pushed;
        if (b.tracking) {
            b.tracking = false;
            SetPushed(hwnd, b, false);
            ReleaseCapture();
        }
        if (wasPushed && IsWindow(hwnd)) {
            Click(hwnd);
        }
        return 0;
    }
    }
}

LRESULT OnKey(HWND hwnd, Button& b, UINT message, WPARAM key)
{
    if (key != VK_SPACE) {
        return 0;
    }
    if (message == WM_KEYDOWN) {
        // Key repeat comes here again and changes nothing; the click waits for the release. A
        // release whose press went to another window finds spaceDown false and is ignored.
        b.spaceDown = true;
        SetPushed(hwnd, b, true);
    } else if (b.spaceDown) {
        b.spaceDown = false;
        SetPushed(hwnd, b, false);
        Click(hwnd);
    }
    return 0;
}

LRESULT OnFocus(HWND hwnd, Button& b, bool gained)
{
    b.focused = gained;
    // Losing the focus abandons a press by mouse or space bar without a click. The flag is set
    // directly because the repaint below covers it.
    if (!gained) {
        b.spaceDown = false;
        b.pushed = false;
        if (b.tracking && GetCapture() == hwnd) {
            b.tracking = false;
            ReleaseCapture();
        }
    }
    Redraw(hwnd);
    return 0;
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        Buttons().Create(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // Null for messages that arrive before WM_NCCREATE or after WM_NCDESTROY; these get default
    // handling.
    Button* b = Buttons().Of(hwnd);
    if (b == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
    case WM_NCDESTROY: Buttons().Drop(hwnd); return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: Paint(hwnd, *b); return 0;
    // Reports the background as erased, so that it is not filled just before the control paints
    // and does not flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DialogCode(hwnd);
    case WM_NCHITTEST:
        // A group box lets the mouse through to the controls it surrounds.
        return TypeOf(hwnd) == BS_GROUPBOX ? HTTRANSPARENT : DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: return OnMouse(hwnd, *b, message, lParam);
    case WM_CAPTURECHANGED:
        // Another window took the capture in mid-press: the press is cancelled and no click
        // follows.
        if (b->tracking && reinterpret_cast<HWND>(lParam) != hwnd) {
            b->tracking = false;
            SetPushed(hwnd, *b, false);
        }
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: return OnKey(hwnd, *b, message, wParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return OnFocus(hwnd, *b, message == WM_SETFOCUS);
    case BM_CLICK: Click(hwnd); return 0;
    case BM_GETCHECK: return b->check;
    case BM_SETCHECK:
        // Push buttons, group boxes and owner-drawn buttons ignore this. Setting a radio button
        // this way does not clear its siblings; Click does that.
        if (IsCheck(TypeOf(hwnd)) || IsRadio(TypeOf(hwnd))) {
            b->check = static_cast<UINT>(wParam);
            Redraw(hwnd);
        }
        return 0;
    // The flags do not overlap the check value: a checked button with the focus gives 1 | 8 = 9.
    case BM_GETSTATE: return b->check | (b->pushed ? BST_PUSHED : 0U) | (b->focused ? BST_FOCUS : 0U);
    case BM_SETSTATE: SetPushed(hwnd, *b, wParam != 0); return 0;
    case BM_SETSTYLE: SetStyleType(hwnd, wParam, lParam); return 0;
    case WM_SETTEXT:
    case WM_ENABLE: return DefProcAndRepaint(hwnd, message, wParam, lParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace winsys
