// Acts on the windows of this process as a user would, for tests: finds windows by caption,
// class or control id, clicks, moves the mouse, presses keys and types text, and reads texts,
// states and geometry. Every action pumps the message queue until it is idle before it returns.
#pragma once

#include "base/CString.h"
#include "win/core/WinUser.h"
#include "win/testing/ModalScript.h"

class UiDriver {
public:
    // Visible top-level window with this caption (the topmost of them), or null.
    static HWND FindWindowByCaption(LPCWSTR caption);
    // Visible top-level window of this class, or null.
    static HWND FindWindowByClass(LPCWSTR className);
    // Control with this id among the descendants of parent (depth first), or null.
    static HWND FindControl(HWND parent, int id);
    // Control with this text among the descendants of parent, or null.
    static HWND FindControlByText(HWND parent, LPCWSTR text);
    // The control with this id in the visible top-level window with this caption, or null.
    static HWND Find(LPCWSTR caption, int id);

    // Mouse actions at a point in the target's client coordinates (its centre when omitted).
    static void Click(HWND target);
    static void Click(HWND target, POINT client, UINT button = VK_LBUTTON);
    static void DoubleClick(HWND target);
    static void DoubleClick(HWND target, POINT client);
    static void MouseDown(HWND target, POINT client, UINT button = VK_LBUTTON);
    static void MouseUp(UINT button = VK_LBUTTON);
    // Turns the wheel over a point of target by notches (positive away from the user, which
    // scrolls back up; negative towards the user, which scrolls on down).
    static void TurnWheel(HWND target, POINT client, int notches);
    static void MoveMouse(HWND target, POINT client);
    // Moves the pointer to a screen position.
    static void MoveMouseTo(POINT screen);
    // Drags a top-level window's frame: from the edge or corner that hit names (HTRIGHT,
    // HTBOTTOMRIGHT, ...) or the caption (HTCAPTION), by dx, dy.
    static void DragFrame(HWND top, int hit, int dx, int dy);

    // The same over target's centre.
    static void TurnWheel(HWND target, int notches);
    // Clicks a part of a scroll bar: bar SB_VERT or SB_HORZ for the window's own, SB_CTL for a
    // ScrollBar control; part SB_LINEUP, SB_LINEDOWN, SB_PAGEUP or SB_PAGEDOWN. False when the bar
    // has no such part (a thumb at that end, a bar that is not shown); a window that is not there
    // fails with the action's name.
    static bool ClickScrollBar(HWND hwnd, int bar, int part);
    // Presses the left button on that part and keeps it held until MouseUp.
    static bool PressScrollBar(HWND hwnd, int bar, int part);
    // Drags the thumb of a bar by pixels along it, with the button held while the pointer moves.
    static bool DragThumb(HWND hwnd, int bar, int pixels);

    // Clicks a caption button of a top-level window: HTCLOSE, HTMAXBUTTON or HTMINBUTTON.
    static void ClickCaptionButton(HWND top, int hit);

    // Keys: pressed and released, with Shift, Control and Alt held as asked.
    static void PressKey(UINT virtualKey, bool shift = false, bool control = false, bool alt = false);
    static void KeyDown(UINT virtualKey);
    static void KeyUp(UINT virtualKey);
    // Types text into the window with the focus, one character at a time.
    static void TypeText(LPCWSTR text);
    // The application loses or regains activation.
    static void ActivateApp(BOOL active);

    // Reading.
    static CString GetText(HWND hwnd);
    static BOOL IsVisible(HWND hwnd);
    static BOOL IsEnabled(HWND hwnd);
    static BOOL IsFocused(HWND hwnd);
    static UINT GetCheck(HWND hwnd);
    static RECT GetScreenRect(HWND hwnd);
    static RECT GetClientRectOf(HWND hwnd);

    // Dispatches every waiting message and paint.
    static void Pump();
    // Lets time pass on the input clock: each timer that falls due meanwhile fires at its time,
    // with the queue pumped after it, as it would while the user waits.
    static void Wait(DWORD milliseconds);
    // Runs script inside the next modal loop that starts (after any already waiting).
    static void OnNextModal(ModalScriptFn script);
    // Clicks the button with this id in dialog, e.g. IDOK or IDCANCEL to end it.
    static void PressButton(HWND dialog, int id);

private:
    static POINT CentreOf(HWND hwnd);
};
