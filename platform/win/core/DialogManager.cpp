// Dialogs: creation from templates in dialog units, the default dialog procedure, keyboard
// navigation (Tab, arrows, Enter on the default button, Escape as Cancel) and EndDialog.
#include "win/core/DialogTemplate.h"
#include "win/core/WindowMetrics.h"
#include "win/core/WindowObject.h"

#include "base/CString.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace winsys {

namespace {

// What the manager keeps for a dialog beyond its window. The record owns the font, which the
// controls share and which is deleted on WM_NCDESTROY.
struct DialogInfo {
    HFONT font = nullptr;
    SIZE baseUnits{};
    DLGPROC proc = nullptr;
    // Until DM_SETDEFID sets it, IDOK serves ShowDefaultButton as a starting guess; hasDefId tells
    // DefaultIdReply whether the id was really set.
    int defId = IDOK;
    bool hasDefId = false;
    // The control that had the focus when the dialog was deactivated; it may have been destroyed
    // since, so it is checked before use.
    HWND savedFocus = nullptr;
};

// Map nodes do not move, so a pointer from InfoOf survives the creation of other dialogs, but not
// the WM_NCDESTROY of its own.
std::map<HWND, DialogInfo>& Dialogs()
{
    static std::map<HWND, DialogInfo> dialogs;
    return dialogs;
}

DialogInfo* InfoOf(HWND dialog)
{
    auto it = Dialogs().find(dialog);
    return it == Dialogs().end() ? nullptr : &it->second;
}

// Rounds to the nearest integer, halves away from zero: 7 units at a base width of 6 give 7 * 6 /
// 4 = 10.5, so 11. Working in double keeps the product from overflowing int.
int Scale(int value, int numerator, int denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

HFONT CreateDialogFont(LPCWSTR faceName, WORD pointSize)
{
    LOGFONTW lf{};
    HDC screen = CreateCompatibleDC(nullptr);
    // A negative height asks for the character height without internal leading. At 96 dots per
    // inch, 8 points give 8 * 96 / 72 = 10.67, so -11.
    lf.lfHeight = -Scale(pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    DeleteDC(screen);
    lf.lfWeight = FW_NORMAL;
    LPCWSTR face = faceName != nullptr ? faceName : u"MS Shell Dlg";
    // Copies at most LF_FACESIZE - 1 characters, so the zero that lf was initialised with still
    // ends a name that is cut short.
    std::copy_n(face, std::min<size_t>(std::char_traits<char16_t>::length(face), LF_FACESIZE - 1), lf.lfFaceName);
    return CreateFontIndirectW(&lf);
}

SIZE BaseUnitsOf(HFONT font)
{
    static const char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, kAlphabet, 52, &extent);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    // The average width of the 52 letters, rounded: a text 320 pixels wide gives 320 / 26 = 12,
    // then (12 + 1) / 2 = 6. Dividing by 26 first keeps the half that the + 1 rounds up.
    return SIZE{(extent.cx / 26 + 1) / 2, tm.tmHeight};
}

bool IsPushButton(HWND hwnd)
{
    if (AfxFoldCase(Get(hwnd).cls->name) != u"button") {
        return false;
    }
    DWORD type = Get(hwnd).style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Collects in child order, which is the tab order. A hidden or disabled container is skipped with
// all it contains; a visible one contributes its children and is not a stop itself.
void CollectTabItems(HWND parent, std::vector<HWND>& out)
{
    for (HWND child : Get(parent).children) {
        const Window& c = Get(child);
        if ((c.style & WS_VISIBLE) == 0 || (c.style & WS_DISABLED) != 0) {
            continue;
        }
        if ((c.exStyle & WS_EX_CONTROLPARENT) != 0) {
            CollectTabItems(child, out);
        } else if ((c.style & WS_TABSTOP) != 0) {
            out.push_back(child);
        }
    }
}

HWND FirstTabItem(HWND dialog)
{
    std::vector<HWND> items;
    CollectTabItems(dialog, items);
    return items.empty() ? nullptr : items.front();
}

// The button that shows the default look: a focused push button, else the default id's button.
void ShowDefaultButton(HWND dialog, HWND focus)
{
    DialogInfo* info = InfoOf(dialog);
    HWND wanted = focus != nullptr && IsPushButton(focus) ? focus : nullptr;
    if (wanted == nullptr && info != nullptr) {
        HWND def = GetDlgItem(dialog, info->defId);
        wanted = def != nullptr && IsPushButton(def) ? def : nullptr;
    }
    // The buttons are gathered before any message is sent, because a button's handler runs inside
    // SendMessageW and could change the child list during the walk.
    std::vector<HWND> buttons;
    for (HWND child : Get(dialog).children) {
        if (IsPushButton(child)) {
            buttons.push_back(child);
        }
    }
    for (HWND button : buttons) {
        bool isDefault = (Get(button).style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        // Buttons that already look right get no message, which spares them a redraw. If no button
        // is wanted, the default look is taken from whichever one has it.
        if (isDefault != (button == wanted)) {
            SendMessageW(button, BM_SETSTYLE, button == wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        }
    }
}

void FocusControl(HWND dialog, HWND control, bool selectText)
{
    if (control == nullptr) {
        return;
    }
    // The focus moves first, so handlers for the focus change have run by the time the default
    // look is worked out.
    SetFocus(control);
    if (selectText && (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
        SendMessageW(control, EM_SETSEL, 0, -1);
    }
    HWND owner = GetAncestor(control, GA_PARENT);
    // Climbs from the control to the nearest window with a dialog record. For a control in a
    // nested dialog that is the inner one, so both it and the outer dialog get their default
    // buttons updated.
    while (owner != nullptr && owner != dialog && InfoOf(owner) == nullptr) {
        owner = GetAncestor(owner, GA_PARENT);
    }
    ShowDefaultButton(owner != nullptr ? owner : dialog, control);
    if (owner != dialog) {
        ShowDefaultButton(dialog, control);
    }
}

// Answers DM_GETDEFID. Without a set id it looks for the direct child that has the default style
// at the moment, and ShowDefaultButton moves that style with the focus. A reply of 0 lets
// PressDefault fall back to IDOK.
LRESULT DefaultIdReply(HWND dialog)
{
    DialogInfo* info = InfoOf(dialog);
    if (info == nullptr) {
        return 0;
    }
    if (!info->hasDefId) {
        for (HWND child : Get(dialog).children) {
            if (IsPushButton(child) && (Get(child).style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                return MAKELONG(static_cast<WORD>(Get(child).id), DC_HASDEFID);
            }
        }
        return 0;
    }
    return MAKELONG(static_cast<WORD>(info->defId), DC_HASDEFID);
}

// Enter goes to the focused default push button, else to the default id, else to IDOK. The command
// goes straight to the dialog, with no click on the button.
void PressDefault(HWND dialog, HWND focus, LRESULT focusCode)
{
    if (focus != nullptr && (focusCode & DLGC_DEFPUSHBUTTON) != 0) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED), reinterpret_cast<LPARAM>(focus));
        return;
    }
    auto reply = static_cast<DWORD>(SendMessageW(dialog, DM_GETDEFID, 0, 0));
    if (HIWORD(reply) == DC_HASDEFID) {
        HWND def = GetDlgItem(dialog, LOWORD(reply));
        // A disabled default button uses up the key without a command, while an id without a
        // control still sends its command, with a null handle.
        if (def == nullptr || IsWindowEnabled(def)) {
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(LOWORD(reply), BN_CLICKED), reinterpret_cast<LPARAM>(def));
        }
        return;
    }
    SendMessageW(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// Returns false for a key that the focused control claims in its WM_GETDLGCODE reply, or that has
// no meaning here; IsDialogMessageW then translates and dispatches it as usual.
bool HandleDialogKey(HWND dialog, const MSG& msg, LRESULT code)
{
    HWND focus = GetState().focus;
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (msg.wParam) {
    case VK_TAB:
        if ((code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) != 0) {
            return false;
        }
        FocusControl(dialog, GetNextDlgTabItem(dialog, focus, shift ? TRUE : FALSE), true);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if ((code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) != 0 || focus == nullptr) {
            return false;
        }
        // Arrows stay within the control's group, and text is not selected as it is with Tab.
        FocusControl(dialog, GetNextDlgGroupItem(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP), false);
        return true;
    case VK_RETURN:
        if ((code & DLGC_WANTALLKEYS) != 0) {
            return false;
        }
        PressDefault(dialog, focus, code);
        return true;
    case VK_ESCAPE:
        if ((code & DLGC_WANTALLKEYS) != 0) {
            return false;
        }
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return true;
    default: return false;
    }
}

// Controls in tab order, whether or not they are tab stops, looking into nested dialogs.
void CollectControls(HWND parent, std::vector<HWND>& out)
{
    for (HWND child : Get(parent).children) {
        const Window& c = Get(child);
        if ((c.style & WS_VISIBLE) == 0) {
            continue;
        }
        if ((c.exStyle & WS_EX_CONTROLPARENT) != 0) {
            CollectControls(child, out);
        } else {
            out.push_back(child);
        }
    }
}

// The character after a single '&' in a control's caption, folded to lower case; 0 for none.
char16_t MnemonicOf(HWND hwnd)
{
    const std::u16string& text = Get(hwnd).text;
    // A doubled '&' stands for the character itself and is stepped over as a pair: in "A&&B&c" the
    // pair at 1 is skipped and the '&' at 4 gives 'c'. The bound leaves out an '&' at the very
    // end.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&') {
                return AfxFoldCase(text.substr(i + 1, 1))[0];
            }
            ++i;
        }
    }
    return 0;
}

// Alt+letter, or a letter that the focused control does not take: the control with that
// mnemonic is pressed (buttons) or focused (a label's mnemonic focuses the control after it).
bool HandleMnemonic(HWND dialog, WCHAR ch)
{
    // The caller passes characters above the space alone, so controls without a mnemonic, for
    // which MnemonicOf gives 0, do not match.
    char16_t wanted = AfxFoldCase(std::u16string(1, ch))[0];
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    for (size_t i = 0; i < controls.size(); ++i) {
        HWND c = controls[i];
        std::u16string cls = AfxFoldCase(Get(c).cls->name);
        // The text of an edit control is what the user typed, not a caption, so an '&' in it marks
        // no mnemonic.
        if (cls == u"edit" || MnemonicOf(c) != wanted || (Get(c).style & WS_DISABLED) != 0) {
            continue;
        }
        DWORD type = Get(c).style & BS_TYPEMASK;
        if (cls == u"static" || (cls == u"button" && type == BS_GROUPBOX)) {
            // Comparing both bits with WS_TABSTOP asks for a tab stop that is not disabled. If
            // none follows the label, the key still counts as handled.
            auto next = std::find_if(controls.begin() + static_cast<std::ptrdiff_t>(i) + 1, controls.end(),
                                     [](HWND h) { return (Get(h).style & (WS_TABSTOP | WS_DISABLED)) == WS_TABSTOP; });
            if (next != controls.end()) {
                FocusControl(dialog, *next, true);
            }
        } else if (cls == u"button") {
            // Check boxes and radio buttons take the focus before the click; push buttons are
            // clicked where they are and the focus stays.
            if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) {
                FocusControl(dialog, c, false);
            }
            SendMessageW(c, BM_CLICK, 0, 0);
        } else {
            FocusControl(dialog, c, true);
        }
        return true;
    }
    return false;
}

void SetDefaultId(HWND dialog, int id)
{
    DialogInfo* info = InfoOf(dialog);
    if (info == nullptr) {
        return;
    }
    info->defId = id;
    info->hasDefId = true;
    HWND focus = GetState().focus;
    // A focused control outside this dialog must not decide its default look, so null is passed
    // and the button with the new id gets it.
    ShowDefaultButton(dialog, focus != nullptr && IsChild(dialog, focus) ? focus : nullptr);
}

// Standard handling for what the dialog procedure left alone. The record can be missing, as during
// window creation, so each use of info checks it first.
LRESULT DefDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogInfo* info = InfoOf(hwnd);
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case DM_GETDEFID: return DefaultIdReply(hwnd);
    case DM_SETDEFID: SetDefaultId(hwnd, static_cast<int>(wParam)); return TRUE;
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (cancel == nullptr || IsWindowEnabled(cancel)) {
            // Closing becomes a Cancel command, posted so that it runs after this message has
            // returned. A disabled Cancel button blocks closing; nothing is destroyed here.
            PostMessageW(hwnd, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(cancel));
        }
        return 0;
    }
    case WM_SETFOCUS: {
        // Goes back to the control remembered by WM_ACTIVATE, or to the first tab stop if there is
        // none or it is gone.
        HWND target = info != nullptr && IsWindow(info->savedFocus) ? info->savedFocus : FirstTabItem(hwnd);
        if (target != nullptr) {
            FocusControl(hwnd, target, false);
        }
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE && info != nullptr) {
            HWND focus = GetState().focus;
            info->savedFocus = focus != nullptr && IsChild(hwnd, focus) ? focus : nullptr;
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_NEXTDLGCTL: {
        // With a nonzero lParam, wParam is the control to focus; otherwise it gives the direction,
        // nonzero for backwards, and the move selects text as Tab does.
        HWND target = lParam != 0 ? reinterpret_cast<HWND>(wParam)
                                  : GetNextDlgTabItem(hwnd, GetState().focus, wParam != 0 ? TRUE : FALSE);
        FocusControl(hwnd, target, lParam == 0);
        return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(info != nullptr ? info->font : nullptr);
    case WM_NCDESTROY:
        if (info != nullptr) {
            // The font goes this late because the controls use it until they are destroyed. After
            // the erase, info points to nothing and must not be used.
            DeleteObject(info->font);
            Dialogs().erase(hwnd);
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// The template gives the client size in dialog units, so the frame is added around it: cx = 200 at
// a base width of 6 gives 300 pixels plus the left and right insets.
RECT DialogWindowRect(const DLGTEMPLATEDATA& t, SIZE units, HWND parent)
{
    int cx = Scale(t.cx, units.cx, 4);
    int cy = Scale(t.cy, units.cy, 8);
    int x = Scale(t.x, units.cx, 4);
    int y = Scale(t.y, units.cy, 8);
    DWORD style = t.style;
    if ((t.style & DS_MODALFRAME) != 0 && (style & WS_CAPTION) == 0) {
        style |= WS_DLGFRAME;
    }
    DWORD exStyle = t.exStyle | ((t.style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0);
    RECT in = FrameInsets(style, exStyle);
    RECT r{x, y, x + cx + in.left + in.right, y + cy + in.top + in.bottom};
    // A child's position is relative to its parent's client area, so it is neither centred nor
    // moved to screen coordinates.
    if ((t.style & WS_CHILD) != 0) {
        return r;
    }
    RECT area{0, 0, ScreenWidth(), ScreenHeight()};
    if (parent != nullptr && IsWindowVisible(parent)) {
        GetWindowRect(parent, &area);
    }
    if ((t.style & DS_CENTER) != 0 || (t.x == 0 && t.y == 0)) {
        // Centres over the visible parent, else on the screen. In an area from 0 to 800, a dialog
        // 300 wide should start at (800 - 300) / 2 = 250; taking off r.left turns that position
        // into the distance to move.
        OffsetRectBy(r, area.left + ((area.right - area.left) - (r.right - r.left)) / 2 - r.left,
                     area.top + ((area.bottom - area.top) - (r.bottom - r.top)) / 2 - r.top);
    } else if (parent != nullptr) {
        POINT origin = ClientOrigin(Get(parent));
        OffsetRectBy(r, origin.x, origin.y);
    }
    return r;
}

LRESULT DispatchToDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    DialogInfo* info = InfoOf(hwnd);
    handled = false;
    if (info == nullptr || info->proc == nullptr) {
        return 0;
    }
    // The procedure may destroy the dialog and with it the record, so info is not touched after
    // this call.
    INT_PTR answer = info->proc(hwnd, message, wParam, lParam);
    handled = answer != 0;
    if (!handled) {
        return 0;
    }
    bool direct = message == WM_INITDIALOG || message == WM_CTLCOLORDLG || message == WM_CTLCOLORSTATIC ||
                  message == WM_CTLCOLOREDIT || message == WM_CTLCOLORBTN || message == WM_COMPAREITEM;
    // For the messages listed the procedure's answer is itself the result; for others it just
    // means handled, and the result is what the procedure stored in DWLP_MSGRESULT.
    return direct ? answer : GetWindowLongPtrW(hwnd, DWLP_MSGRESULT);
}

bool CreateControls(HWND dialog, const DLGTEMPLATEDATA& t, const DialogInfo& info)
{
    for (int i = 0; i < t.itemCount; ++i) {
        const DLGITEMDATA& item = t.items[i];
        // Edges are scaled, not sizes, so neighbours meet without gaps or overlaps. At a base
        // width of 6, x = 1 and cx = 1 give edges 2 and 3, and a control at x = 2 starts at 3; a
        // width scaled alone would be 2 and reach 4.
        RECT r{Scale(item.x, info.baseUnits.cx, 4), Scale(item.y, info.baseUnits.cy, 8),
               Scale(item.x + item.cx, info.baseUnits.cx, 4), Scale(item.y + item.cy, info.baseUnits.cy, 8)};
        HWND control = CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className, item.text,
                                       item.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), nullptr, nullptr);
        // Controls made so far are left to the caller, which destroys the dialog and them with it.
        if (control == nullptr) {
            return false;
        }
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(info.font), FALSE);
        // Initial items are added with the combo box message, so they suit combo boxes.
        for (int k = 0; k < item.initItemCount; ++k) {
            SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.initItems[k]));
        }
    }
    return true;
}

}  // namespace

// The dialog procedure sees each message first; the defaults run when it is absent or returns 0.
LRESULT DefDlgProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = false;
    LRESULT answer = DispatchToDialogProc(hwnd, message, wParam, lParam, handled);
    return handled ? answer : DefDialogMessage(hwnd, message, wParam, lParam);
}

}  // namespace winsys

using namespace winsys;

// Needs no dialog: the font exists just long enough to be measured.
SIZE AfxGetDialogBaseUnits(LPCWSTR faceName, WORD pointSize)
{
    HFONT font = CreateDialogFont(faceName, pointSize);
    SIZE units = BaseUnitsOf(font);
    DeleteObject(font);
    return units;
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, const DLGTEMPLATEDATA* t, HWND parent, DLGPROC proc,
                                LPARAM initParam)
{
    if (t == nullptr) {
        return nullptr;
    }
    bool ownFont = (t->style & DS_SETFONT) != 0;
    DialogInfo info;
    // Without DS_SETFONT the template's font fields are ignored, and the default face at 8 points
    // is used.
    info.font = CreateDialogFont(ownFont ? t->faceName : nullptr, ownFont ? t->pointSize : 8);
    info.baseUnits = BaseUnitsOf(info.font);
    info.proc = proc;
    RECT r = DialogWindowRect(*t, info.baseUnits, parent);
    // The window is created hidden and shown at the end, so the user does not see controls appear
    // or change during WM_INITDIALOG.
    DWORD style = t->style & ~static_cast<DWORD>(WS_VISIBLE);
    DWORD exStyle = t->exStyle | ((t->style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0);
    if ((t->style & DS_CONTROL) != 0) {
        exStyle |= WS_EX_CONTROLPARENT;
    }
    HWND dialog = CreateWindowExW(exStyle, WC_DIALOG, t->caption, style, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, parent, nullptr, instance, nullptr);
    if (dialog == nullptr) {
        // There is no record yet to own the font, so it is deleted here. Once the record exists,
        // destroying the window frees it.
        DeleteObject(info.font);
        return nullptr;
    }
    // Messages sent during CreateWindowExW come before this and miss the dialog procedure. The
    // record has to be in place before the controls are made, as they may already send messages to
    // the dialog.
    Dialogs()[dialog] = info;
    if (!CreateControls(dialog, *t, info)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    HWND first = FirstTabItem(dialog);
    // The handler may destroy the dialog, hence the IsWindow checks from here on. The first tab
    // stop is looked up again because the handler may have hidden, disabled or added controls.
    if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam) != 0 && IsWindow(dialog)) {
        FocusControl(dialog, FirstTabItem(dialog), true);
    }
    if (IsWindow(dialog) && (t->style & WS_VISIBLE) != 0) {
        ShowWindow(dialog, SW_SHOW);
    }
    return IsWindow(dialog) ? dialog : nullptr;
}

BOOL EndDialog(HWND dialog, INT_PTR)
{
    // The modal loop of the class library keeps the result; this only wakes the loop.
    if (InfoOf(dialog) == nullptr) {
        return FALSE;
    }
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
}

// TRUE means the message is finished with, including one that was merely translated and dispatched
// here, so the caller must not dispatch it again.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg)
{
    if (msg == nullptr || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) {
        return FALSE;
    }
    if (msg->message == WM_KEYDOWN) {
        LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if ((code & DLGC_WANTMESSAGE) == 0 && HandleDialogKey(dialog, *msg, code)) {
            return TRUE;
        }
    } else if (msg->message == WM_SYSCHAR || msg->message == WM_CHAR) {
        LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        // Alt with a letter is tried as a mnemonic whatever the control wants; a plain letter is
        // tried just when the control asks for no characters, so typing in a text field stays
        // typing.
        bool offered = msg->message == WM_SYSCHAR || (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) == 0;
        if (offered && msg->wParam > u' ' && HandleMnemonic(dialog, static_cast<WCHAR>(msg->wParam))) {
            return TRUE;
        }
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> items;
    if (!IsWindow(dialog)) {
        return nullptr;
    }
    CollectTabItems(dialog, items);
    if (items.empty()) {
        return nullptr;
    }
    auto it = std::find(items.begin(), items.end(), control);
    // A control that is not a tab stop, or null, has no place in the list, so the walk starts from
    // the near end for its direction.
    if (it == items.end()) {
        return previous ? items.back() : items.front();
    }
    auto index = static_cast<size_t>(it - items.begin());
    size_t n = items.size();
    // Wraps at both ends. Adding n before taking off 1 keeps the unsigned index from going below
    // zero: index 0 of 3 going back gives (0 + 3 - 1) % 3 = 2.
    return items[previous ? (index + n - 1) % n : (index + 1) % n];
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog) || !IsWindow(control)) {
        return nullptr;
    }
    const std::vector<HWND>& siblings = Get(GetAncestor(control, GA_PARENT)).children;
    auto pos = std::find(siblings.begin(), siblings.end(), control);
    auto start = pos;
    // A group runs from the nearest sibling with WS_GROUP, the control itself included, up to the
    // next one that has it. With A and D marked in A, B, C, D, the group of C is A, B, C, and the
    // step after C wraps to A.
    while (start != siblings.begin() && (Get(*start).style & WS_GROUP) == 0) {
        --start;
    }
    auto end = pos + 1;
    while (end != siblings.end() && (Get(*end).style & WS_GROUP) == 0) {
        ++end;
    }
    std::vector<HWND> group;
    std::copy_if(start, end, std::back_inserter(group), [](HWND h) {
        const Window& w = Get(h);
        return (w.style & WS_VISIBLE) != 0 && (w.style & WS_DISABLED) == 0;
    });
    auto it = std::find(group.begin(), group.end(), control);
    // A hidden or disabled control is not in the filtered group, so it has no neighbours and is
    // returned itself.
    if (group.empty() || it == group.end()) {
        return control;
    }
    auto index = static_cast<size_t>(it - group.begin());
    size_t n = group.size();
    return group[previous ? (index + n - 1) % n : (index + 1) % n];
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    return SetWindowTextW(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount)
{
    return static_cast<UINT>(GetWindowTextW(GetDlgItem(dialog, id), buffer, maxCount));
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageW(GetDlgItem(dialog, id), message, wParam, lParam);
}

// Converts in place with the base units measured at creation: at 6 by 13, the point (4, 8) becomes
// (6, 13).
BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    DialogInfo* info = InfoOf(dialog);
    if (info == nullptr || rect == nullptr) {
        return FALSE;
    }
    rect->left = Scale(rect->left, info->baseUnits.cx, 4);
    rect->right = Scale(rect->right, info->baseUnits.cx, 4);
    rect->top = Scale(rect->top, info->baseUnits.cy, 8);
    rect->bottom = Scale(rect->bottom, info->baseUnits.cy, 8);
    return TRUE;
}
