// Message-map entries for window messages, commands, notifications and their reflection to the
// control that sent them.
#pragma once

#include "com/CmdTargetMessageMap.h"
#include "win/core/WinUser.h"

// Command code that marks a notification in OnCmdMsg, as MAKELONG(code, WM_NOTIFY).
struct AFX_NOTIFY {
    // Where the handler writes the value that answers the notification. The handler's own return
    // value is not used for this: the thunk's TRUE or FALSE only tells whether the notification
    // was handled.
    LRESULT* pResult;
    // Points at the NMHDR that opens the sender's larger structure. A handler casts it to the type
    // that fits the code, such as NMLISTVIEW for LVN_ITEMCHANGED.
    NMHDR* pNMHDR;
};

// The point a mouse message carries.
// The macro tables below are laid out by hand.
// clang-format off
#define AFX_PT (CPoint(GET_X_LPARAM(AFX_LP), GET_Y_LPARAM(AFX_LP)))

// Commands: menu or button commands by id, and control notifications by code and id.
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), AFX_THUNK((AFX_SELF->*(memberFxn))(); return TRUE;)},
// The handler takes no arguments, and the thunk answers TRUE for it, so it cannot decline the
// notification. BN_CLICKED is 0, the code that ON_COMMAND uses as well, so ON_BN_CLICKED(id, f)
// and ON_COMMAND(id, f) make equal entries.
#define ON_CONTROL(code, id, memberFxn)                                                        \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),        \
     AFX_THUNK((AFX_SELF->*(memberFxn))(); return TRUE;)},
// Both ends of the range belong to it. As one handler serves several controls, it receives the
// sender's id from the low word of AFX_WP: with a range of 100 to 103, a notification from control
// 102 calls the handler with 102.
#define ON_CONTROL_RANGE(code, idFirst, idLast, memberFxn)                                      \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(idFirst), static_cast<UINT>(idLast), \
     AFX_THUNK((AFX_SELF->*(memberFxn))(static_cast<UINT>(LOWORD(AFX_WP))); return TRUE;)},
// The names from here to ON_LBN_SELCHANGE only fix the code; matching and calling are those of
// ON_CONTROL.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// An edit control sends EN_UPDATE before it draws the altered text and EN_CHANGE after it, so a
// handler that resizes the control belongs here.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)

// Notifications (WM_NOTIFY): handler (NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn)                                                                   \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),                   \
     AFX_THUNK(auto* afxNotify = reinterpret_cast<AFX_NOTIFY*>(AFX_LP);                                  \
               (AFX_SELF->*(memberFxn))(afxNotify->pNMHDR, afxNotify->pResult); return TRUE;)},

// Reflected notifications, handled by the control that sent them.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, AFX_THUNK((AFX_SELF->*(memberFxn))(); return TRUE;)},
// The handler answers TRUE to stop the notification, FALSE to let the parent have it too.
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, AFX_THUNK(return (AFX_SELF->*(memberFxn))();)},
// The entry has ids 0 because the control handles its own notification and has no sender to tell
// apart. WM_REFLECT_BASE keeps it distinct from an ON_NOTIFY entry, which is for notifications
// from the window's children. The thunk answers TRUE whatever the handler does, so use the _EX
// form when the parent may need the notification too.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0,                                          \
     AFX_THUNK(auto* afxNotify = reinterpret_cast<AFX_NOTIFY*>(AFX_LP);                                   \
               (AFX_SELF->*(memberFxn))(afxNotify->pNMHDR, afxNotify->pResult); return TRUE;)},
// The handler must return BOOL, which the thunk passes on as its own answer. That is separate from
// the notification's result, which still goes through pResult.
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                             \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0,                                          \
     AFX_THUNK(auto* afxNotify = reinterpret_cast<AFX_NOTIFY*>(AFX_LP);                                   \
               return (AFX_SELF->*(memberFxn))(afxNotify->pNMHDR, afxNotify->pResult);)},

// Window messages with the class library's handler names and arguments.
#define AFX_ON(message, call) {message, 0, 0, 0, AFX_THUNK(call; return TRUE;)},
// Keeps two answers apart: the handler's value goes to afxCall.result as the message result, while
// TRUE says that the message was handled. An OnEraseBkgnd that returns FALSE thus still counts as
// handled, with a message result of 0.
#define AFX_ON_RESULT(message, call) {message, 0, 0, 0, AFX_THUNK(afxCall.result = (call); return TRUE;)},
#define AFX_WND(x) (CWnd::FromHandle(reinterpret_cast<HWND>(x)))

// The result matters to the system: -1 from OnCreate makes the window's creation fail, and 0 lets
// it go on.
#define ON_WM_CREATE() AFX_ON_RESULT(WM_CREATE, AFX_SELF->OnCreate(reinterpret_cast<LPCREATESTRUCT>(AFX_LP)))
#define ON_WM_DESTROY() AFX_ON(WM_DESTROY, AFX_SELF->OnDestroy())
// WM_NCDESTROY comes after WM_DESTROY and is the last message a window gets, so cleanup that needs
// the child windows belongs in OnDestroy and final release of the object's state here.
#define ON_WM_NCDESTROY() AFX_ON(WM_NCDESTROY, AFX_SELF->OnNcDestroy())
#define ON_WM_CLOSE() AFX_ON(WM_CLOSE, AFX_SELF->OnClose())
#define ON_WM_SIZE() \
    AFX_ON(WM_SIZE, AFX_SELF->OnSize(static_cast<UINT>(AFX_WP), GET_X_LPARAM(AFX_LP), GET_Y_LPARAM(AFX_LP)))
// The coordinates are read as signed words, since a window can lie left of or above the origin: a
// low word of 0xFFF6 gives -10, where LOWORD would give 65526.
#define ON_WM_MOVE() AFX_ON(WM_MOVE, AFX_SELF->OnMove(GET_X_LPARAM(AFX_LP), GET_Y_LPARAM(AFX_LP)))
// There is no result to return; the handler changes the limits in the structure that AFX_LP points
// to.
#define ON_WM_GETMINMAXINFO() AFX_ON(WM_GETMINMAXINFO, AFX_SELF->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(AFX_LP)))
#define ON_WM_SHOWWINDOW() \
    AFX_ON(WM_SHOWWINDOW, AFX_SELF->OnShowWindow(static_cast<BOOL>(AFX_WP), static_cast<UINT>(AFX_LP)))
#define ON_WM_PAINT() AFX_ON(WM_PAINT, AFX_SELF->OnPaint())
// A nonzero result tells the system that the background has been erased; zero leaves it marked for
// erasing at the next BeginPaint.
#define ON_WM_ERASEBKGND() \
    AFX_ON_RESULT(WM_ERASEBKGND, AFX_SELF->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(AFX_WP))))
#define ON_WM_MOUSEMOVE() AFX_ON(WM_MOUSEMOVE, AFX_SELF->OnMouseMove(static_cast<UINT>(AFX_WP), AFX_PT))
#define ON_WM_LBUTTONDOWN() AFX_ON(WM_LBUTTONDOWN, AFX_SELF->OnLButtonDown(static_cast<UINT>(AFX_WP), AFX_PT))
#define ON_WM_LBUTTONUP() AFX_ON(WM_LBUTTONUP, AFX_SELF->OnLButtonUp(static_cast<UINT>(AFX_WP), AFX_PT))
// Arrives only for windows whose class has CS_DBLCLKS; without that style the second press is
// another WM_LBUTTONDOWN.
#define ON_WM_LBUTTONDBLCLK() AFX_ON(WM_LBUTTONDBLCLK, AFX_SELF->OnLButtonDblClk(static_cast<UINT>(AFX_WP), AFX_PT))
#define ON_WM_RBUTTONDOWN() AFX_ON(WM_RBUTTONDOWN, AFX_SELF->OnRButtonDown(static_cast<UINT>(AFX_WP), AFX_PT))
#define ON_WM_RBUTTONUP() AFX_ON(WM_RBUTTONUP, AFX_SELF->OnRButtonUp(static_cast<UINT>(AFX_WP), AFX_PT))
// Expands to three arguments, so it fits only inside a call's parentheses: the key or character,
// the repeat count and the flags. An AFX_LP of 0x001E0001 gives a repeat count of 1 and flags of
// 0x1E.
#define AFX_KEYARGS static_cast<UINT>(AFX_WP), static_cast<UINT>(LOWORD(AFX_LP)), static_cast<UINT>(HIWORD(AFX_LP))
#define ON_WM_KEYDOWN() AFX_ON(WM_KEYDOWN, AFX_SELF->OnKeyDown(AFX_KEYARGS))
#define ON_WM_KEYUP() AFX_ON(WM_KEYUP, AFX_SELF->OnKeyUp(AFX_KEYARGS))
#define ON_WM_CHAR() AFX_ON(WM_CHAR, AFX_SELF->OnChar(AFX_KEYARGS))
// The window passed is the other party to the change: here the one that loses the focus, in
// OnKillFocus the one that gains it. Either may be null.
#define ON_WM_SETFOCUS() AFX_ON(WM_SETFOCUS, AFX_SELF->OnSetFocus(AFX_WND(AFX_WP)))
#define ON_WM_KILLFOCUS() AFX_ON(WM_KILLFOCUS, AFX_SELF->OnKillFocus(AFX_WND(AFX_WP)))
// Unlike the focus messages, this one carries the window that gains the capture in AFX_LP.
#define ON_WM_CAPTURECHANGED() AFX_ON(WM_CAPTURECHANGED, AFX_SELF->OnCaptureChanged(AFX_WND(AFX_LP)))
#define ON_WM_ACTIVATEAPP() \
    AFX_ON(WM_ACTIVATEAPP, AFX_SELF->OnActivateApp(static_cast<BOOL>(AFX_WP), static_cast<DWORD>(AFX_LP)))
// The handler's arguments are not in message order: the activation state from the low word of
// AFX_WP, the other window from AFX_LP, then the minimized flag from the high word of AFX_WP.
#define ON_WM_ACTIVATE()                                                                                 \
    AFX_ON(WM_ACTIVATE, AFX_SELF->OnActivate(static_cast<UINT>(LOWORD(AFX_WP)), AFX_WND(AFX_LP),          \
                                             static_cast<BOOL>(HIWORD(AFX_WP))))
#define ON_WM_ENABLE() AFX_ON(WM_ENABLE, AFX_SELF->OnEnable(static_cast<BOOL>(AFX_WP)))
#define ON_WM_TIMER() AFX_ON(WM_TIMER, AFX_SELF->OnTimer(static_cast<UINT_PTR>(AFX_WP)))
// Scrolling: the SB_ code, the thumb position and the ScrollBar control's object (null for the
// window's own bars and for a control without a CScrollBar object).
#define AFX_SCROLLARGS \
    static_cast<UINT>(LOWORD(AFX_WP)), static_cast<UINT>(HIWORD(AFX_WP)), dynamic_cast<CScrollBar*>(AFX_WND(AFX_LP))
// The thumb position is just 16 bits wide here; a handler for a longer range has to ask the scroll
// bar for its position.
#define ON_WM_VSCROLL() AFX_ON(WM_VSCROLL, AFX_SELF->OnVScroll(AFX_SCROLLARGS))
#define ON_WM_HSCROLL() AFX_ON(WM_HSCROLL, AFX_SELF->OnHScroll(AFX_SCROLLARGS))
// The delta is signed, in multiples or fractions of 120, and negative when the wheel turns toward
// the user. The point is in screen coordinates, unlike that of the button and move messages.
#define ON_WM_MOUSEWHEEL()                                                                                  \
    AFX_ON_RESULT(WM_MOUSEWHEEL,                                                                            \
                  AFX_SELF->OnMouseWheel(static_cast<UINT>(LOWORD(AFX_WP)), GET_WHEEL_DELTA_WPARAM(AFX_WP), AFX_PT))
#define ON_WM_QUERYNEWPALETTE() AFX_ON_RESULT(WM_QUERYNEWPALETTE, AFX_SELF->OnQueryNewPalette())
// Passes the window that caused the change. A handler should compare it with its own window before
// it realizes a palette, or it would answer its own change without end.
#define ON_WM_PALETTECHANGED() AFX_ON(WM_PALETTECHANGED, AFX_SELF->OnPaletteChanged(AFX_WND(AFX_WP)))
#define ON_WM_DRAWITEM() \
    AFX_ON(WM_DRAWITEM, AFX_SELF->OnDrawItem(static_cast<int>(AFX_WP), reinterpret_cast<LPDRAWITEMSTRUCT>(AFX_LP)))
// The handler answers by writing the item's size into the structure; the thunk sets no result.
#define ON_WM_MEASUREITEM() \
    AFX_ON(WM_MEASUREITEM, AFX_SELF->OnMeasureItem(static_cast<int>(AFX_WP), reinterpret_cast<LPMEASUREITEMSTRUCT>(AFX_LP)))
// The low word of AFX_LP is the hit-test code and the high word the mouse message that led here. A
// TRUE result ends the processing, so a handler that sets its own cursor returns it.
#define ON_WM_SETCURSOR()                                                                                 \
    AFX_ON_RESULT(WM_SETCURSOR, AFX_SELF->OnSetCursor(AFX_WND(AFX_WP), static_cast<UINT>(LOWORD(AFX_LP)), \
                                                      static_cast<UINT>(HIWORD(AFX_LP))))
#define ON_WM_GETDLGCODE() AFX_ON_RESULT(WM_GETDLGCODE, AFX_SELF->OnGetDlgCode())
// The point is in screen coordinates and needs converting before it is compared with client
// rectangles. The result is the HT code that decides how the system treats the mouse there.
#define ON_WM_NCHITTEST() AFX_ON_RESULT(WM_NCHITTEST, AFX_SELF->OnNcHitTest(AFX_PT))
// clang-format on
