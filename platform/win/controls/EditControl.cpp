// The system's Edit control: single- and multi-line text with a caret and a selection, typing,
// Backspace and Delete, caret movement by keys and mouse, horizontal and vertical scrolling,
// word wrap in multi-line edits without horizontal scrolling, the read-only state, the
// clipboard (cut, copy, paste by message and by Ctrl+X/C/V, Shift+Delete, Ctrl+Insert,
// Shift+Insert) and one level of undo (EM_UNDO, WM_UNDO, Ctrl+Z; a second undo redoes).
#include "win/controls/ClassicControls.h"
#include "win/controls/ControlState.h"
#include "win/controls/ControlSupport.h"
#include "win/core/WindowObject.h"

#include "base/WinMemory.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace winsys {

namespace {

// Runs the Edit window procedure over one Edit record per window, created at WM_NCCREATE and
// dropped at WM_NCDESTROY. Typing, deleting, pasting and EM_REPLACESEL meet in ReplaceSelection,
// which filters and limits the new text and records the undo; Changed then scrolls to the caret,
// repaints and notifies the parent. Lines are not stored: Layout works them out again from the
// text, font and client width whenever rows or positions are needed. Keys and the mouse move the
// caret through MoveCaret, which also ends a run of typing.
constexpr int kMargin = 2;

// What an undo goes back to: the text and selection before the last change.
struct EditSnapshot {
    std::u16string text;
    int anchor = 0;
    int caret = 0;
};

// anchor and caret are offsets in UTF-16 units and stay within 0 to text.size(); when equal,
// nothing is selected. Code that replaces the text has to set both again, as SetText, Undo and
// ReplaceSelection do, because other functions index the text with them unchecked.
struct Edit {
    std::u16string text;
    int anchor = 0;     // the fixed end of the selection
    int caret = 0;      // the moving end, where the caret stands
    int scrollX = 0;    // pixels scrolled horizontally (single line)
    int firstLine = 0;  // first line shown (multi-line)
    // The most units ReplaceSelection may bring the text to; SetText does not apply it.
    int limit = 0x7FFFFFFE;
    bool modified = false;
    bool focused = false;
    bool selecting = false;  // the left button is down and drags the selection
    std::optional<EditSnapshot> undo;
    int typedTo = -1;  // where the last typed character went in: typing on there is one change
};

// One displayed line as offsets into the text. It holds only until the text, the font or the width
// changes, so it is used at once and not kept.
struct Line {
    int start;
    int length;  // without the line break
};

ControlStates<Edit>& Edits()
{
    static ControlStates<Edit> states;
    return states;
}

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
}

bool IsMultiline(HWND hwnd)
{
    return (StyleOf(hwnd) & ES_MULTILINE) != 0;
}

bool IsReadOnly(HWND hwnd)
{
    return (StyleOf(hwnd) & ES_READONLY) != 0;
}

// Either horizontal scrolling style turns wrapping off; EnsureCaretVisible then works with scrollX
// instead.
bool Wraps(HWND hwnd)
{
    DWORD style = StyleOf(hwnd);
    return (style & ES_MULTILINE) != 0 && (style & (ES_AUTOHSCROLL | WS_HSCROLL)) == 0;
}

int SelStart(const Edit& e)
{
    return std::min(e.anchor, e.caret);
}

int SelEnd(const Edit& e)
{
    return std::max(e.anchor, e.caret);
}

RECT TextArea(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    r.left += kMargin;
    // Keeps the width from going negative in a very narrow client: a width of 3 gives left 2 and
    // right max(2, 1) = 2.
    r.right = std::max(r.left, r.right - kMargin);
    return r;
}

int LineHeight(HWND hwnd)
{
    return FontLineHeight(ControlFont(hwnd));
}

// Breaks one hard line into lines that fit width, at spaces where possible.
void WrapLine(HFONT font, const std::u16string& text, int start, int end, int width, std::vector<Line>& out)
{
    while (true) {
        // A single unit is accepted even when it is wider than the area, which lets the loop end
        // at any width.
        if (TextWidth(font, std::u16string_view(text).substr(start, end - start)) <= width || end - start <= 1) {
            out.push_back({start, end - start});
            return;
        }
        // Taking one unit without measuring it makes each pass move start forward.
        int fit = start + 1;
        while (fit < end && TextWidth(font, std::u16string_view(text).substr(start, fit + 1 - start)) <= width) {
            ++fit;
        }
        int breakAt = fit;
        // Walks back from the widest fit to just behind a space, which stays on the upper line.
        // For "ab cd" with room for four units, fit is 4 and the space at index 2 gives breakAt 3,
        // so the lines are "ab " and "cd". Without a space the word is cut at fit.
        for (int i = fit; i > start; --i) {
            if (text[i - 1] == u' ') {
                breakAt = i;
                break;
            }
        }
        out.push_back({start, breakAt - start});
        start = breakAt;
    }
}

// Returns at least one line, with starts in rising order; LineOf and the callers that index the
// result without a test rely on both. A single-line edit is one line over the whole text, whatever
// its width.
std::vector<Line> Layout(HWND hwnd, const Edit& e)
{
    std::vector<Line> lines;
    if (!IsMultiline(hwnd)) {
        lines.push_back({0, static_cast<int>(e.text.size())});
        return lines;
    }
    HFONT font = ControlFont(hwnd);
    RECT area = TextArea(hwnd);
    int width = area.right - area.left;
    int start = 0;
    int n = static_cast<int>(e.text.size());
    while (true) {
        int end = start;
        while (end < n && e.text[end] != u'\r' && e.text[end] != u'\n') {
            ++end;
        }
        if (Wraps(hwnd) && end > start) {
            WrapLine(font, e.text, start, end, width, lines);
        } else {
            lines.push_back({start, end - start});
        }
        // A text that ends in a break goes round once more with start equal to n and gets an empty
        // last line for the caret: "a" followed by CR LF gives {0, 1} and {3, 0}.
        if (end >= n) {
            return lines;
        }
        start = end + ((e.text[end] == u'\r' && end + 1 < n && e.text[end + 1] == u'\n') ? 2 : 1);
    }
}

// Picks the last line that starts at or before pos. Where a line was wrapped, the same offset ends
// one line and starts the next, and it counts as the start of the lower one.
int LineOf(const std::vector<Line>& lines, int pos)
{
    int index = 0;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i].start <= pos) {
            index = i;
        }
    }
    return index;
}

int WidthOf(HWND hwnd, const Edit& e, const Line& line, int pos)
{
    // A position off the line is pulled to its nearer end, so one inside the line break measures
    // the full width of the line.
    int count = std::clamp(pos - line.start, 0, line.length);
    return TextWidth(ControlFont(hwnd), std::u16string_view(e.text).substr(line.start, count));
}

int TextTop(HWND hwnd)
{
    if (IsMultiline(hwnd)) {
        return 1;
    }
    RECT r{};
    GetClientRect(hwnd, &r);
    // Centres the single line: a client 20 high with a line of 16 starts at (20 - 16) / 2 = 2. A
    // font taller than the client starts at 0.
    return std::max(0, static_cast<int>((r.bottom - r.top) - LineHeight(hwnd)) / 2);
}

int VisibleLines(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    // The pixel taken off is the top offset that TextTop gives a multi-line edit: a height of 50
    // with lines of 16 holds 49 / 16 = 3 whole lines. The minimum of 1 keeps paging moving in a
    // very low control.
    return std::max(1, static_cast<int>(r.bottom - r.top - 1) / LineHeight(hwnd));
}

// The character boundary of a line nearest to an x position in the text area.
int PosInLine(HWND hwnd, const Edit& e, const Line& line, int x)
{
    int best = line.start;
    int bestDistance = x < 0 ? -x : x;
    for (int pos = line.start + 1; pos <= line.start + line.length; ++pos) {
        int distance = WidthOf(hwnd, e, line, pos) - x;
        distance = distance < 0 ? -distance : distance;
        // The strict comparison leaves a tie with the earlier boundary: with boundaries at 0, 8
        // and 16 and x = 12, the distances are 12, 4 and 4, and the one at 8 wins.
        if (distance < bestDistance) {
            best = pos;
            bestDistance = distance;
        }
    }
    return best;
}

int PosAtPoint(HWND hwnd, const Edit& e, int x, int y)
{
    std::vector<Line> lines = Layout(hwnd, e);
    int row = e.firstLine + (y - TextTop(hwnd)) / LineHeight(hwnd);
    // A click can land below the last line, and a drag with the mouse captured can report points
    // outside the client, so the row is held to the lines there are.
    row = std::clamp(row, 0, static_cast<int>(lines.size()) - 1);
    return PosInLine(hwnd, e, lines[row], x - kMargin + e.scrollX);
}

void EnsureCaretVisible(HWND hwnd, Edit& e)
{
    std::vector<Line> lines = Layout(hwnd, e);
    int row = LineOf(lines, e.caret);
    if (IsMultiline(hwnd)) {
        int visible = VisibleLines(hwnd);
        if (row < e.firstLine) {
            e.firstLine = row;
        } else if (row >= e.firstLine + visible) {
            // Scrolls just far enough to make the caret's row the last one shown: row 7 with five
            // visible gives 7 - 5 + 1 = 3, so rows 3 to 7 show.
            e.firstLine = row - visible + 1;
        }
    }
    if (Wraps(hwnd)) {
        e.scrollX = 0;
        return;
    }
    RECT area = TextArea(hwnd);
    int width = area.right - area.left;
    int x = WidthOf(hwnd, e, lines[row], e.caret);
    if (x - e.scrollX > width) {
        // Goes a third of the width further than needed, so that typing at the edge does not
        // scroll at every character. With width 90 and the caret at 100, scrollX becomes 100 - 90
        // + 30 = 40 and the caret appears at 60.
        e.scrollX = x - width + width / 3;
    } else if (x < e.scrollX) {
        e.scrollX = std::max(0, x - width / 3);
    }
}

// Last step of a change to the text. The notifications are sent, not posted, so the parent can
// read or alter the control before they return; text, selection and undo must therefore be
// complete before this is called.
void Changed(HWND hwnd, Edit& e)
{
    e.modified = true;
    EnsureCaretVisible(hwnd, e);
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyCommand(hwnd, EN_UPDATE);
    NotifyCommand(hwnd, EN_CHANGE);
}

void MoveCaret(HWND hwnd, Edit& e, int pos, bool extend)
{
    // Ends the typing run, so characters typed after a caret movement get an undo step of their
    // own.
    e.typedTo = -1;
    e.caret = std::clamp(pos, 0, static_cast<int>(e.text.size()));
    // With extend the anchor stays where it is and the selection grows or shrinks; without it the
    // selection collapses to the caret.
    if (!extend) {
        e.anchor = e.caret;
    }
    EnsureCaretVisible(hwnd, e);
    InvalidateRect(hwnd, nullptr, TRUE);
}

std::u16string Filter(HWND hwnd, std::u16string_view in)
{
    DWORD style = StyleOf(hwnd);
    std::u16string out;
    for (char16_t ch : in) {
        if (!IsMultiline(hwnd) && (ch == u'\r' || ch == u'\n')) {
            // A single-line edit keeps what comes before the first line break and drops the rest.
            break;
        }
        if ((style & ES_NUMBER) != 0 && (ch < u'0' || ch > u'9')) {
            continue;
        }
        // Only the letters a to z and A to Z change case; other characters go in as they are.
        if ((style & ES_UPPERCASE) != 0 && ch >= u'a' && ch <= u'z') {
            ch = static_cast<char16_t>(ch - (u'a' - u'A'));
        } else if ((style & ES_LOWERCASE) != 0 && ch >= u'A' && ch <= u'Z') {
            ch = static_cast<char16_t>(ch + (u'a' - u'A'));
        }
        out.push_back(ch);
    }
    return out;
}

// Replaces the selection; typed says that a character was typed, which continues the change
// that the characters typed just before it began, so that one undo takes the run back.
void ReplaceSelection(HWND hwnd, Edit& e, std::u16string_view with, bool typed = false)
{
    std::u16string insert = Filter(hwnd, with);
    int start = SelStart(e);
    int end = SelEnd(e);
    // Counts the selection as already gone: a limit of 10 and a text of 10 with three units
    // selected leave room for 3. The result is negative when SetText stored more than the limit,
    // hence the max below.
    int room = e.limit - (static_cast<int>(e.text.size()) - (end - start));
    if (static_cast<int>(insert.size()) > room) {
        insert.resize(static_cast<size_t>(std::max(room, 0)));
    }
    // Nothing goes in and nothing comes out, so the undo state stays and the parent hears nothing.
    if (insert.empty() && start == end) {
        return;
    }
    // Typing "a" at 0 takes a snapshot and sets typedTo to 1; "b" typed at 1 matches it and keeps
    // that snapshot, so one undo removes both. A selection, a caret movement or a paste in between
    // breaks the run.
    const bool continuesTyping = typed && start == end && start == e.typedTo && e.undo.has_value();
    if (!continuesTyping) {
        e.undo = EditSnapshot{e.text, e.anchor, e.caret};
    }
    e.text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), insert);
    e.anchor = e.caret = start + static_cast<int>(insert.size());
    e.typedTo = typed ? e.caret : -1;
    Changed(hwnd, e);
}

// Goes back to the text before the last change; the undone state becomes the next undo.
BOOL Undo(HWND hwnd, Edit& e)
{
    if (!e.undo.has_value() || IsReadOnly(hwnd)) {
        return FALSE;
    }
    // The snapshot is moved out first because the current state goes into the same slot on the
    // next line.
    EditSnapshot back = std::move(*e.undo);
    e.undo = EditSnapshot{std::move(e.text), e.anchor, e.caret};
    e.text = std::move(back.text);
    e.anchor = back.anchor;
    e.caret = back.caret;
    e.typedTo = -1;
    Changed(hwnd, e);
    return TRUE;
}

std::u16string SelectedText(const Edit& e)
{
    return e.text.substr(static_cast<size_t>(SelStart(e)), static_cast<size_t>(SelEnd(e) - SelStart(e)));
}

// Puts the selection on the clipboard as text; a password is never copied.
void CopySelection(HWND hwnd, const Edit& e)
{
    // OpenClipboard is tested last, so no early return leaves the clipboard open.
    if (SelStart(e) == SelEnd(e) || (StyleOf(hwnd) & ES_PASSWORD) != 0 || !OpenClipboard(hwnd)) {
        return;
    }
    const std::u16string text = SelectedText(e);
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes); block != nullptr) {
        std::memcpy(GlobalLock(block), text.c_str(), bytes);
        GlobalUnlock(block);
        // The old contents are dropped only once the new block is filled, so a failed allocation
        // leaves the clipboard as it was.
        EmptyClipboard();
        // On success the system owns the block; it is freed here only when it was refused.
        if (SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
            GlobalFree(block);
        }
    }
    CloseClipboard();
}

// The clipboard's text up to its first zero or the end of its block; empty when the clipboard
// holds no text or another window has it open.
std::u16string ClipboardText(HWND hwnd)
{
    std::u16string text;
    if (!OpenClipboard(hwnd)) {
        return text;
    }
    HANDLE block = GetClipboardData(CF_UNICODETEXT);
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(block)); units != nullptr) {
        const std::size_t count = GlobalSize(block) / sizeof(char16_t);
        text.assign(units, std::find(units, units + count, u'\0'));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

LRESULT OnClipboardMessage(HWND hwnd, Edit& e, UINT message)
{
    if (message == WM_COPY || message == WM_CUT) {
        CopySelection(hwnd, e);
    }
    // Stands after the copy, so WM_CUT on a read-only edit still copies but removes nothing.
    if (IsReadOnly(hwnd) || message == WM_COPY) {
        return 0;
    }
    if (message == WM_PASTE) {
        // Nothing to paste leaves the selection in place.
        if (const std::u16string text = ClipboardText(hwnd); !text.empty()) {
            ReplaceSelection(hwnd, e, text);
        }
    } else if (message == WM_UNDO) {
        return Undo(hwnd, e);
    } else if ((message == WM_CUT && (StyleOf(hwnd) & ES_PASSWORD) == 0) || message == WM_CLEAR) {
        // A cut in a password edit copies nothing, so it removes nothing either; WM_CLEAR does
        // remove the selection there.
        ReplaceSelection(hwnd, e, u"");
    }
    return 0;
}

bool IsClipboardMessage(UINT message)
{
    // WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR and WM_UNDO have consecutive numbers, so the range takes
    // in all five.
    return message >= WM_CUT && message <= WM_UNDO;
}

// Steps over a whole line break (CR LF) as one character.
int PrevPos(const Edit& e, int pos)
{
    if (pos >= 2 && e.text[pos - 2] == u'\r' && e.text[pos - 1] == u'\n') {
        return pos - 2;
    }
    return std::max(0, pos - 1);
}

// Counterpart of PrevPos: with CR LF at offsets 1 and 2 it goes from 1 to 3, and PrevPos goes from
// 3 back to 1. It stays put at the end of the text.
int NextPos(const Edit& e, int pos)
{
    int n = static_cast<int>(e.text.size());
    if (pos + 1 < n && e.text[pos] == u'\r' && e.text[pos + 1] == u'\n') {
        return pos + 2;
    }
    return std::min(n, pos + 1);
}

bool IsWordChar(char16_t ch)
{
    return ch != u' ' && ch != u'\t' && ch != u'\r' && ch != u'\n';
}

// Passes the blanks to the left and then the word before them: in "ab cd", 5 gives 3 and 3 gives
// 0. Line breaks count as blanks.
int WordStart(const Edit& e, int pos)
{
    while (pos > 0 && !IsWordChar(e.text[pos - 1])) {
        --pos;
    }
    while (pos > 0 && IsWordChar(e.text[pos - 1])) {
        --pos;
    }
    return pos;
}

// Passes the rest of the word and then the blanks, so it lands where the next word starts: in "ab
// cd", 0 gives 3.
int WordEnd(const Edit& e, int pos)
{
    int n = static_cast<int>(e.text.size());
    while (pos < n && IsWordChar(e.text[pos])) {
        ++pos;
    }
    while (pos < n && !IsWordChar(e.text[pos])) {
        ++pos;
    }
    return pos;
}

void DeleteAround(HWND hwnd, Edit& e, bool forward)
{
    if (IsReadOnly(hwnd)) {
        return;
    }
    if (SelStart(e) == SelEnd(e)) {
        // Without a selection, moving the caret alone selects the neighbouring character for
        // ReplaceSelection to remove. At either end of the text the caret does not move, and
        // ReplaceSelection finds nothing to do.
        e.caret = forward ? NextPos(e, e.caret) : PrevPos(e, e.caret);
    }
    ReplaceSelection(hwnd, e, u"");
}

// Keeps the caret's place in pixels, not in characters: its offset is measured on the present line
// and the nearest boundary to it is taken on the target line. Going above the first line gives the
// start of the text, and below the last line its end.
int VerticalTarget(HWND hwnd, const Edit& e, int rows)
{
    std::vector<Line> lines = Layout(hwnd, e);
    int row = LineOf(lines, e.caret);
    int target = row + rows;
    if (target < 0) {
        return 0;
    }
    if (target >= static_cast<int>(lines.size())) {
        return static_cast<int>(e.text.size());
    }
    return PosInLine(hwnd, e, lines[target], WidthOf(hwnd, e, lines[row], e.caret));
}

LRESULT OnKeyDown(HWND hwnd, Edit& e, WPARAM key)
{
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    std::vector<Line> lines = Layout(hwnd, e);
    // Home and End use this displayed line, so in a wrapped text they stop at the ends of the
    // wrapped piece.
    const Line& line = lines[LineOf(lines, e.caret)];
    switch (key) {
    case VK_LEFT:
        // With a selection, a plain arrow only collapses it to the side the arrow points to.
        if (!shift && SelStart(e) != SelEnd(e)) {
            MoveCaret(hwnd, e, SelStart(e), false);
        } else {
            MoveCaret(hwnd, e, control ? WordStart(e, e.caret) : PrevPos(e, e.caret), shift);
        }
        return 0;
    case VK_RIGHT:
        if (!shift && SelStart(e) != SelEnd(e)) {
            MoveCaret(hwnd, e, SelEnd(e), false);
        } else {
            MoveCaret(hwnd, e, control ? WordEnd(e, e.caret) : NextPos(e, e.caret), shift);
        }
        return 0;
    case VK_HOME: MoveCaret(hwnd, e, control ? 0 : line.start, shift); return 0;
    case VK_END:
        MoveCaret(hwnd, e, control ? static_cast<int>(e.text.size()) : line.start + line.length, shift);
        return 0;
    case VK_UP:
    case VK_DOWN:
        if (IsMultiline(hwnd)) {
            MoveCaret(hwnd, e, VerticalTarget(hwnd, e, key == VK_UP ? -1 : 1), shift);
        }
        return 0;
    case VK_PRIOR:
    case VK_NEXT:
        if (IsMultiline(hwnd)) {
            int page = VisibleLines(hwnd);
            MoveCaret(hwnd, e, VerticalTarget(hwnd, e, key == VK_PRIOR ? -page : page), shift);
        }
        return 0;
    case VK_DELETE:
        if (shift && !control) {
            // Sent as a message so that the keys take the same path as a cut from outside,
            // including the read-only and password tests in OnClipboardMessage.
            SendMessageW(hwnd, WM_CUT, 0, 0);
        } else {
            DeleteAround(hwnd, e, true);
        }
        return 0;
    case VK_INSERT:
        if (shift && !control) {
            SendMessageW(hwnd, WM_PASTE, 0, 0);
        } else if (control && !shift) {
            SendMessageW(hwnd, WM_COPY, 0, 0);
        }
        return 0;
    default: return 0;
    }
}

// The control characters of the editing keys: Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z.
UINT MessageOfControlChar(WPARAM ch)
{
    // A control character is the letter's place in the alphabet: V is the 22nd letter, so Ctrl+V
    // comes as 0x16. 0 means that the character has no such message.
    switch (ch) {
    case 0x03: return WM_COPY;
    case 0x16: return WM_PASTE;
    case 0x18: return WM_CUT;
    case 0x1A: return WM_UNDO;
    default: return 0;
    }
}

LRESULT OnChar(HWND hwnd, Edit& e, WPARAM ch)
{
    // Selects the whole text. This and the clipboard characters come before the read-only test
    // because selecting and copying are allowed in a read-only edit.
    if (ch == 1) {
        e.anchor = 0;
        MoveCaret(hwnd, e, static_cast<int>(e.text.size()), true);
        return 0;
    }
    if (UINT message = MessageOfControlChar(ch); message != 0) {
        SendMessageW(hwnd, message, 0, 0);
        return 0;
    }
    if (IsReadOnly(hwnd)) {
        return 0;
    }
    if (ch == u'\b') {
        DeleteAround(hwnd, e, false);
    } else if (ch == u'\r' || ch == u'\n') {
        if (IsMultiline(hwnd)) {
            // Goes in as CR LF, the pair that PrevPos and NextPos step over as one.
            ReplaceSelection(hwnd, e, u"\r\n");
        }
    } else if (ch == u'\t') {
        if (IsMultiline(hwnd)) {
            ReplaceSelection(hwnd, e, u"\t");
        }
    } else if (ch >= 0x20) {
        char16_t one = static_cast<char16_t>(ch);
        // Only this call passes typed, so a line break or a tab is an undo step of its own.
        ReplaceSelection(hwnd, e, std::u16string_view(&one, 1), true);
    }
    return 0;
}

LRESULT OnMouse(HWND hwnd, Edit& e, UINT message, LPARAM lParam)
{
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (GetFocus() != hwnd) {
            SetFocus(hwnd);
        }
        MoveCaret(hwnd, e, PosAtPoint(hwnd, e, x, y), GetKeyState(VK_SHIFT) < 0);
        e.selecting = true;
        // With the capture, movements keep arriving once the pointer leaves the window, so a drag
        // can scroll to text out of view.
        SetCapture(hwnd);
        return 0;
    case WM_LBUTTONDBLCLK: {
        int pos = PosAtPoint(hwnd, e, x, y);
        int start = pos;
        // Widens from the point in both directions over characters that are not blank: position 4
        // in "ab cd" selects 3 to 5. Between two blanks the selection stays empty.
        while (start > 0 && IsWordChar(e.text[start - 1])) {
            --start;
        }
        int end = pos;
        while (end < static_cast<int>(e.text.size()) && IsWordChar(e.text[end])) {
            ++end;
        }
        e.anchor = start;
        MoveCaret(hwnd, e, end, true);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (e.selecting) {
            MoveCaret(hwnd, e, PosAtPoint(hwnd, e, x, y), true);
        }
        return 0;
    default:
        if (e.selecting) {
            // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED back into EditProc
            // before it returns.
            e.selecting = false;
            ReleaseCapture();
        }
        return 0;
    }
}

void PaintLine(HDC dc, HWND hwnd, const Edit& e, const Line& line, int y, bool showSelection, bool caretHere)
{
    RECT area = TextArea(hwnd);
    int x0 = area.left - e.scrollX;
    int lineHeight = LineHeight(hwnd);
    // Cuts the selection down to this line: a selection from 2 to 9 on a line from 5 to 8 leaves 5
    // to 8. On a line it does not touch, both ends clamp to the same offset and nothing is
    // highlighted.
    int selStart = std::clamp(SelStart(e), line.start, line.start + line.length);
    int selEnd = std::clamp(SelEnd(e), line.start, line.start + line.length);
    const char16_t* base = e.text.c_str();
    int color = IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
    SetTextColor(dc, GetSysColor(color));
    TextOutW(dc, x0, y, base + line.start, line.length);
    if (showSelection && selStart < selEnd) {
        RECT sel{x0 + WidthOf(hwnd, e, line, selStart), y, x0 + WidthOf(hwnd, e, line, selEnd), y + lineHeight};
        FillSysColor(dc, sel, COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOutW(dc, sel.left, y, base + selStart, selEnd - selStart);
    }
    // The caret is a bar one pixel wide painted with the text, so it moves only when the control
    // is repainted; MoveCaret asks for that.
    if (caretHere) {
        RECT caret{x0 + WidthOf(hwnd, e, line, e.caret), y, x0 + WidthOf(hwnd, e, line, e.caret) + 1, y + lineHeight};
        FillSysColor(dc, caret, COLOR_WINDOWTEXT);
    }
}

// A multi-line edit created with WS_VSCROLL shows its lines on the vertical bar.
void SyncScrollBar(HWND hwnd, const Edit& e)
{
    if (IsMultiline(hwnd)) {
        SyncRowScrollBar(hwnd, ClassicBarShown(hwnd, true), e.firstLine, static_cast<int>(Layout(hwnd, e).size()),
                         VisibleLines(hwnd));
    }
}

// WM_VSCROLL or the wheel: other lines show; the caret and the selection stay.
LRESULT ScrollLines(HWND hwnd, Edit& e, UINT message, WPARAM wParam)
{
    const int lines = static_cast<int>(Layout(hwnd, e).size());
    // firstLine is passed by reference and moved in place. EnsureCaretVisible is left out, since
    // it would pull the view back to the caret.
    ScrollRows(hwnd, ClassicBarShown(hwnd, true), message, wParam, e.firstLine, lines, VisibleLines(hwnd));
    return 0;
}

void Paint(HWND hwnd, const Edit& e)
{
    // Set before painting begins, because a bar that appears or goes changes the client width the
    // lines are laid out in.
    SyncScrollBar(hwnd, e);
    PaintClient(hwnd, [&](HDC dc, const RECT& r) {
        bool plain = IsReadOnly(hwnd) || !IsWindowEnabled(hwnd);
        FillSysColor(dc, r, plain ? COLOR_BTNFACE : COLOR_WINDOW);
        SelectObject(dc, ControlFont(hwnd));
        SetBkMode(dc, TRANSPARENT);
        RECT area = TextArea(hwnd);
        // Keeps sideways-scrolled text out of the margins, with one more pixel on each side so
        // that a caret at the right edge still shows.
        IntersectClipRect(dc, area.left - 1, r.top, area.right + 1, r.bottom);
        std::vector<Line> lines = Layout(hwnd, e);
        bool showSelection = e.focused || (StyleOf(hwnd) & ES_NOHIDESEL) != 0;
        int lineHeight = LineHeight(hwnd);
        int y = TextTop(hwnd);
        // -1 matches no row, so no caret is drawn without the focus.
        int caretRow = e.focused ? LineOf(lines, e.caret) : -1;
        for (int i = e.firstLine; i < static_cast<int>(lines.size()) && y < r.bottom; ++i, y += lineHeight) {
            PaintLine(dc, hwnd, e, lines[i], y, showSelection, i == caretRow);
        }
    });
}

LRESULT DialogCode(HWND hwnd, LPARAM lParam)
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!IsMultiline(hwnd)) {
        return code;
    }
    code |= DLGC_WANTALLKEYS;
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg != nullptr && msg->message == WM_KEYDOWN) {
        bool control = GetKeyState(VK_CONTROL) < 0;
        bool wantReturn = (StyleOf(hwnd) & ES_WANTRETURN) != 0 || control;
        // Leaves these keys to the dialog: Enter unless ES_WANTRETURN or Ctrl claims it, Escape,
        // and Tab without Ctrl. Otherwise a multi-line edit would hold up the default button,
        // cancelling and the tab order.
        if ((msg->wParam == VK_RETURN && !wantReturn) || msg->wParam == VK_ESCAPE ||
            (msg->wParam == VK_TAB && !control)) {
            code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
        }
    }
    return code;
}

void SetText(HWND hwnd, Edit& e, LPCWSTR text)
{
    e.text = Filter(hwnd, TextOf(text));
    // The snapshot, offsets and scroll position belong to the old text, so they are reset together
    // with it.
    e.undo.reset();
    e.typedTo = -1;
    e.anchor = e.caret = 0;
    e.scrollX = 0;
    e.firstLine = 0;
    e.modified = false;
    InvalidateRect(hwnd, nullptr, TRUE);
    // A multi-line edit does not report a text set by WM_SETTEXT.
    if (!IsMultiline(hwnd)) {
        NotifyCommand(hwnd, EN_CHANGE);
    }
}

LRESULT OnSetSel(HWND hwnd, Edit& e, WPARAM wParam, LPARAM lParam)
{
    int n = static_cast<int>(e.text.size());
    auto start = static_cast<int>(static_cast<INT_PTR>(wParam));
    auto end = static_cast<int>(lParam);
    // A negative start drops the selection where the caret is; otherwise a negative end means the
    // end of the text, so 0 and -1 select everything. A start beyond the end is kept, since
    // SelStart and SelEnd sort the two. The view does not scroll; EM_SCROLLCARET does that.
    if (start < 0) {
        e.anchor = e.caret;
    } else {
        e.anchor = std::min(start, n);
        e.caret = end < 0 ? n : std::min(end, n);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT OnGetLine(HWND hwnd, const Edit& e, WPARAM index, LPARAM buffer)
{
    std::vector<Line> lines = Layout(hwnd, e);
    if (index >= lines.size()) {
        return 0;
    }
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    // On entry the first unit of the buffer holds its size, so it is read before the copy
    // overwrites it. No terminator is written; the caller goes by the count returned.
    int max = out[0];
    const Line& line = lines[index];
    int n = std::min(max, line.length);
    std::copy_n(e.text.c_str() + line.start, n, out);
    return n;
}

LRESULT OnLineMessage(HWND hwnd, const Edit& e, UINT message, WPARAM wParam)
{
    std::vector<Line> lines = Layout(hwnd, e);
    auto index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case EM_GETLINECOUNT: return static_cast<LRESULT>(lines.size());
    case EM_LINEINDEX: {
        int row = index < 0 ? LineOf(lines, e.caret) : index;
        return row < static_cast<int>(lines.size()) ? lines[row].start : -1;
    }
    // Unlike EM_LINEINDEX, this message passes a character position, so the line is looked up
    // first.
    case EM_LINELENGTH: return index < 0 ? lines[LineOf(lines, e.caret)].length : lines[LineOf(lines, index)].length;
    case EM_LINEFROMCHAR: return LineOf(lines, index < 0 ? e.caret : index);
    default: return e.firstLine;
    }
}

LRESULT OnEditMessage(HWND hwnd, Edit& e, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case EM_GETSEL:
        if (wParam != 0) {
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelStart(e));
        }
        if (lParam != 0) {
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelEnd(e));
        }
        // The answer has 16 bits for each end; positions above 65535 come back whole only through
        // the pointers.
        return MAKELONG(static_cast<WORD>(SelStart(e)), static_cast<WORD>(SelEnd(e)));
    case EM_SETSEL: return OnSetSel(hwnd, e, wParam, lParam);
    case EM_REPLACESEL:
        ReplaceSelection(hwnd, e, TextOf(reinterpret_cast<LPCWSTR>(lParam)));
        if (wParam == 0) {
            e.undo.reset();  // a replacement that cannot be undone leaves nothing to undo
        }
        return 0;
    case EM_GETMODIFY: return e.modified ? TRUE : FALSE;
    case EM_SETMODIFY: e.modified = wParam != 0; return 0;
    // Zero brings back the default. Text already longer than a new limit is not cut; the limit
    // counts from the next insertion.
    case EM_LIMITTEXT: e.limit = wParam != 0 ? static_cast<int>(wParam) : 0x7FFFFFFE; return 0;
    case EM_SCROLLCARET:
        EnsureCaretVisible(hwnd, e);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_SETREADONLY: {
        DWORD style = StyleOf(hwnd);
        style = wParam != 0 ? (style | ES_READONLY) : (style & ~static_cast<DWORD>(ES_READONLY));
        // The read-only state lives only in the style bits, where IsReadOnly looks for it.
        SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_GETLINE: return OnGetLine(hwnd, e, wParam, lParam);
    case EM_CANUNDO: return e.undo.has_value() ? TRUE : FALSE;
    case EM_UNDO: return Undo(hwnd, e);
    case EM_EMPTYUNDOBUFFER:
        e.undo.reset();
        e.typedTo = -1;
        return 0;
    default: return OnLineMessage(hwnd, e, message, wParam);
    }
}

bool IsEditMessage(UINT message)
{
    return message >= EM_GETSEL && message <= EM_SETREADONLY;
}

LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    Edit& e = Edits().Create(hwnd);
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    e.text = cs != nullptr ? TextOf(cs->lpszName) : std::u16string();
    // A bordered edit shows the sunken client edge of the classic look.
    DWORD style = StyleOf(hwnd);
    if ((style & WS_BORDER) != 0) {
        // The plain border is taken off as the client edge is added, so the window does not get
        // both.
        SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style & ~static_cast<DWORD>(WS_BORDER)));
        SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    }
    return DefWindowProcW(hwnd, WM_NCCREATE, wParam, lParam);
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        return OnCreate(hwnd, wParam, lParam);
    }
    Edit* e = Edits().Of(hwnd);
    // A window has no record before WM_NCCREATE and after WM_NCDESTROY; messages at those times
    // get the default handling.
    if (e == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (IsEditMessage(message)) {
        return OnEditMessage(hwnd, *e, message, wParam, lParam);
    }
    if (IsClipboardMessage(message)) {
        return OnClipboardMessage(hwnd, *e, message);
    }
    switch (message) {
    // Drop frees the record that e points to, so nothing after it may use e.
    case WM_NCDESTROY: Edits().Drop(hwnd); return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SETTEXT: SetText(hwnd, *e, reinterpret_cast<LPCWSTR>(lParam)); return TRUE;
    case WM_GETTEXT: return CopyTextOut(e->text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(e->text.size());
    case WM_PAINT: Paint(hwnd, *e); return 0;
    // Claims that the background is erased: Paint fills the whole client itself, and erasing it
    // first would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DialogCode(hwnd, lParam);
    case WM_KEYDOWN: return OnKeyDown(hwnd, *e, wParam);
    case WM_CHAR: return OnChar(hwnd, *e, wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: return OnMouse(hwnd, *e, message, lParam);
    // Another window can take the capture during a drag; the selecting ends here, as the button's
    // release may never arrive.
    case WM_CAPTURECHANGED: e->selecting = false; return 0;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
        if (IsMultiline(hwnd)) {
            return ScrollLines(hwnd, *e, message, wParam);
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        e->focused = message == WM_SETFOCUS;
        // Painting depends on the focus: the caret, and the selection without ES_NOHIDESEL, show
        // only while focused is set.
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyCommand(hwnd, e->focused ? EN_SETFOCUS : EN_KILLFOCUS);
        return 0;
    // A new width can wrap the text differently and push the caret's row out of view.
    case WM_SIZE: EnsureCaretVisible(hwnd, *e); return 0;
    case WM_ENABLE:
    case WM_SETFONT: return DefProcAndRepaint(hwnd, message, wParam, lParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace winsys
