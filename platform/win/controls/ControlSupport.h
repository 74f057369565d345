// Internal: what the standard controls share: their font and its measures, plain drawing in the
// system colours, and notifications to the parent window.
#pragma once

#include "win/core/WindowObject.h"

#include <functional>
#include <string>
#include <string_view>

namespace winsys {

// The window's style bits.
DWORD ControlStyle(HWND hwnd);
// The window's client rectangle.
RECT ControlClientRect(HWND hwnd);

// The font the control was given with WM_SETFONT, else the default GUI font.
HFONT ControlFont(HWND hwnd);
// Height of a line of text in the font (the metrics' full height).
int FontLineHeight(HFONT font);
// Width of a text in the font.
int TextWidth(HFONT font, std::u16string_view text);

// Fills a rectangle with a system colour.
void FillSysColor(HDC dc, const RECT& rect, int colorIndex);
// Draws a text in a system colour on a transparent background.
void DrawTextColored(HDC dc, std::u16string_view text, RECT rect, UINT format, int colorIndex);
// The classic sunken client edge; returns the rectangle inside it.
RECT DrawSunkenEdge(HDC dc, RECT rect);

// Invalidates the whole control for repainting, unless its redrawing is switched off.
void InvalidateControl(HWND hwnd);

// Lets DefWindowProc take the message (a new text, font or enabled state), then repaints the
// whole control; DefWindowProc's answer.
LRESULT DefProcAndRepaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// WM_PAINT: paint draws into the paint device context, whose drawing state is restored after it,
// given the client rectangle. Nothing is drawn when there is no device context.
void PaintClient(HWND hwnd, const std::function<void(HDC dc, const RECT& client)>& paint);

// WM_SETREDRAW: switches redrawing and, when it comes back on, repaints the whole control.
LRESULT SetControlRedraw(HWND hwnd, WPARAM on);

// When a control shows its vertical scroll bar: never, while the rows do not all fit, or always
// (disabled while they fit).
enum class BarShown { Never, WhenNeeded, Always };
// The classic controls show a bar only when created with WS_VSCROLL; keep says it stays shown.
BarShown ClassicBarShown(HWND hwnd, bool keep);
// Sets the vertical window scroll bar of a control: rows 0 to count - 1 with a page of the rows
// that fit, at the first row shown.
void SyncRowScrollBar(HWND hwnd, BarShown shown, int top, int count, int visible);
// The highest first row: the one that shows the last row at the bottom.
int LastTopRow(int count, int visible);
// The first row to show after WM_VSCROLL (any SB_ code; the thumb's position from the bar) or
// WM_MOUSEWHEEL (three rows a notch), from top, within 0 to LastTopRow.
int RowAfterScroll(HWND hwnd, UINT message, WPARAM wParam, int top, int count, int visible);
// WM_VSCROLL or WM_MOUSEWHEEL on a control that shows rows: moves top as RowAfterScroll says,
// repaints when it moved and sets the bar again.
void ScrollRows(HWND hwnd, BarShown shown, UINT message, WPARAM wParam, int& top, int count, int visible);

// Sends WM_COMMAND with the control's id and the code to the parent.
void NotifyCommand(HWND control, UINT code);
// Fills the header and sends WM_NOTIFY to the parent; the parent's answer.
LRESULT NotifyParent(HWND control, NMHDR& header, UINT code);

// Saves the drawing state of a device context and restores it on every path.
class DcStateGuard {
public:
    explicit DcStateGuard(HDC dc);
    ~DcStateGuard();
    DcStateGuard(const DcStateGuard&) = delete;
    DcStateGuard& operator=(const DcStateGuard&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

// Copies a text into a caller's buffer of maxCount units with a terminator; the units copied.
int CopyTextOut(std::u16string_view text, LPWSTR buffer, int maxCount);

}  // namespace winsys
