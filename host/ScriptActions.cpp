/*
 * Turns one parsed script line into mouse and keyboard input on a dialog, or into a check of what
 * the dialog shows. RunScriptAction picks the branch by the first word, looks the control up by
 * its script name and hands it to a helper that works out where to click or which keys to press.
 * Lists are scrolled before their rectangles are read, since the click goes to the place where the
 * item then stands. Grid lines first become a GridRow, which the pick, type, tick and reset
 * helpers share. A missing control, item or state ends the line with a ScriptFailure.
 */
#include "host/ScriptActions.h"

#include "host/ScriptControls.h"

#include "base/CRect.h"
#include "grid/CExtGridCell.h"
#include "grid/CExtGridCellColor.h"
#include "grid/CExtGridColorPopup.h"
#include "grid/CExtGridInplaceList.h"
#include "grid/CExtPropertyGridCtrl.h"
#include "grid/CExtPropertyGridWnd.h"
#include "grid/CExtPropertyValue.h"
#include "win/comctl/CommCtrl.h"
#include "win/comctl/TabControl.h"
#include "win/testing/UiDriver.h"

#include <cctype>
#include <cstring>
#include <map>

namespace {

using Words = std::vector<std::string>;

CString Text(const std::string& utf8)
{
    return CString::FromUtf8(utf8);
}

std::string Quoted(const CString& text)
{
    return "\"" + text.ToUtf8() + "\"";
}

POINT CentreOf(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Scrolls a list box (or a combo box's dropped list) so that the item shows, and its rectangle.
RECT ShowListBoxItem(HWND list, int index)
{
    ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    // Near the end of a list the box may not be able to put the item at the very top, so the
    // rectangle is asked for after scrolling instead of being assumed.
    RECT r{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

// Where a user clicks an item of a list view, list box or tree, brought into view first.
POINT ItemPoint(HWND control, const CString& item)
{
    const std::string kind = ClassOf(control);
    RECT r{};
    if (kind == "systreeview32") {
        HTREEITEM found = FindTreeItem(control, item);
        ::SendMessageW(control, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(found));
        // TVM_GETITEMRECT reads the item handle from the start of the same RECT it later fills in,
        // hence the copy into r. TRUE asks for the rectangle of the item's text alone, so the
        // click lands on the label and not on the empty part of the row.
        std::memcpy(&r, &found, sizeof found);  // the item goes in, its rectangle comes back
        ::SendMessageW(control, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    } else if (kind == "syslistview32") {
        const int index = FindListItem(control, item);
        ::SendMessageW(control, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
        // LVM_GETITEMRECT likewise takes its input in the rectangle: left says which part of the
        // item is wanted and is overwritten by the answer.
        r.left = LVIR_BOUNDS;
        ::SendMessageW(control, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        // The middle of the row's first column: a wide row runs on beyond the list's edge.
        const auto firstColumn = ::SendMessageW(control, LVM_GETCOLUMNWIDTH, 0, 0);
        r.right = r.left + static_cast<LONG>(firstColumn);
    } else if (kind == "listbox") {
        r = ShowListBoxItem(control, FindListItem(control, item));
    } else {
        throw ScriptFailure("control " + Quoted(UiDriver::GetText(control)) + " has no item to click");
    }
    return CentreOf(r);
}

// Drops the list with a click, moves its highlight to the item with the keys and takes it with
// Enter, as a user reaches an item far down a long list.
void ChooseInCombo(HWND combo, const CString& item)
{
    // Looked up before the list is dropped, so an unknown item throws while the list is still
    // closed.
    const int index = FindListItem(combo, item);
    UiDriver::Click(combo);
    if (::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0) {
        throw ScriptFailure("the list of " + Quoted(UiDriver::GetText(combo)) + " did not open");
    }
    constexpr int page = 8;  // items that Page Down moves the highlight by
    // Home makes the count start at item 0 whatever was selected before. Item 19 then takes two
    // Page Downs (to 16) and three Downs. The sum holds only while Page Down moves by exactly the
    // number of items in page.
    UiDriver::PressKey(VK_HOME);
    for (int i = 0; i < index / page; ++i) {
        UiDriver::PressKey(VK_NEXT);
    }
    for (int i = 0; i < index % page; ++i) {
        UiDriver::PressKey(VK_DOWN);
    }
    UiDriver::PressKey(VK_RETURN);
}

// A combo box needs its list opened first; the other kinds show their items already and take a
// plain click, with ItemPoint refusing controls that have none.
void Choose(HWND control, const CString& item)
{
    if (ClassOf(control) == "combobox") {
        ChooseInCombo(control, item);
    } else {
        UiDriver::Click(control, ItemPoint(control, item));
    }
}

// Virtual-key codes by the names scripts use; letters and digits stand for themselves.
UINT KeyCode(const std::string& name)
{
    static const std::map<std::string, UINT> keys = {
        {"enter", VK_RETURN},  {"escape", VK_ESCAPE}, {"tab", VK_TAB},   {"space", VK_SPACE}, {"back", VK_BACK},
        {"delete", VK_DELETE}, {"insert", VK_INSERT}, {"home", VK_HOME}, {"end", VK_END},     {"pageup", VK_PRIOR},
        {"pagedown", VK_NEXT}, {"up", VK_UP},         {"down", VK_DOWN}, {"left", VK_LEFT},   {"right", VK_RIGHT},
        {"f1", VK_F1},         {"f4", VK_F4},
    };
    // Names are matched without regard to case, so "Enter" and "ENTER" both find the lower-case
    // table entry.
    std::string lower;
    for (char c : name) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (auto found = keys.find(lower); found != keys.end()) {
        return found->second;
    }
    if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0]))) {
        // The virtual-key codes of letters and digits equal their upper-case ASCII codes, so "a"
        // gives 0x41 and "7" gives 0x37.
        return static_cast<UINT>(std::toupper(static_cast<unsigned char>(lower[0])));
    }
    throw ScriptFailure("no key named '" + name + "'");
}

// "Ctrl+Shift+Enter": the modifiers, then the key.
void PressKeys(const std::string& spec)
{
    bool shift = false;
    bool control = false;
    bool alt = false;
    std::string rest = spec;
    // Each pass cuts one modifier off the front: "Ctrl+Shift+Enter" leaves "Shift+Enter", then
    // "Enter", where no plus is left. A plus at the very end is not a separator, so it stays in
    // rest and KeyCode rejects it as part of the key's name. Modifiers, unlike key names, must
    // match in case.
    for (std::size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
        std::string modifier = rest.substr(0, plus);
        rest = rest.substr(plus + 1);
        if (modifier == "Ctrl") {
            control = true;
        } else if (modifier == "Shift") {
            shift = true;
        } else if (modifier == "Alt") {
            alt = true;
        } else {
            throw ScriptFailure("no modifier named '" + modifier + "' (Ctrl, Shift, Alt)");
        }
    }
    UiDriver::PressKey(KeyCode(rest), shift, control, alt);
}

void TypeInto(HWND control, const CString& text)
{
    // The click gives the control the keyboard focus that TypeText relies on. Selecting the whole
    // text afterwards makes the typed characters replace the old content; in the other order the
    // click would drop the selection.
    UiDriver::Click(control);
    ::SendMessageW(control, EM_SETSEL, 0, -1);
    UiDriver::TypeText(text);
}

void SelectSeveral(HWND control, const Words& items)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The point is found before Ctrl goes down, so a missing item throws without leaving the
        // key held.
        const POINT point = ItemPoint(control, Text(items[i]));
        // The first click is plain and replaces whatever was selected; the later ones hold Ctrl to
        // add to it. Because a Ctrl click toggles, an item named twice would be deselected again.
        if (i > 0) {
            UiDriver::KeyDown(VK_CONTROL);
        }
        UiDriver::Click(control, point);
        if (i > 0) {
            UiDriver::KeyUp(VK_CONTROL);
        }
    }
}

void OpenTab(HWND dialog, const CString& name)
{
    // FindWindowExW searches direct children only, so the tab control must belong to the dialog
    // itself and not to a nested page.
    HWND tabs = ::FindWindowExW(dialog, nullptr, WC_TABCONTROL, nullptr);
    if (tabs == nullptr || !::IsWindowVisible(tabs)) {
        throw ScriptFailure("no tabs in " + Quoted(UiDriver::GetText(dialog)));
    }
    RECT r{};
    ::SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(FindTab(tabs, name)), reinterpret_cast<LPARAM>(&r));
    UiDriver::Click(tabs, CentreOf(r));
}

// The button is found by its dialog id, so its caption may read anything; name serves the failure
// message alone.
void PressDialogButton(HWND dialog, int id, const char* name)
{
    HWND button = ::GetDlgItem(dialog, id);
    if (button == nullptr || !::IsWindowVisible(button) || !::IsWindowEnabled(button)) {
        throw ScriptFailure(std::string("no ") + name + " button to press in " + Quoted(UiDriver::GetText(dialog)));
    }
    UiDriver::Click(button);
}

// A grid item: its view and row, scrolled into view as a user would.
struct GridRow {
    // A reference to the live window object, so a GridRow must not outlast the dialog. ShowGridRow
    // makes a new one for each script line.
    CExtPropertyGridWnd& view;
    int row;
    CString label;
};

GridRow ShowGridRow(HWND dialog, const std::string& category, const std::string& name)
{
    CExtPropertyGridWnd& view = FindGridView(dialog);
    const int row = FindGridRow(view, Text(category), Text(name));
    RECT r{};
    // A row without a rectangle is taken to be out of view. Pumping after the scroll lets the view
    // handle its pending messages before callers ask for the geometry.
    if (!view.GetRowRect(row, &r)) {
        view.SetTopRow(row);
        UiDriver::Pump();
    }
    return GridRow{view, row, Text(category + " / " + name)};
}

RECT ValueRect(const GridRow& item)
{
    RECT r{};
    item.view.GetValueRect(item.row, &r);
    return r;
}

// offset counts pixels from the left edge of the value column; the height is the middle of the
// row.
void ClickValue(const GridRow& item, int offset)
{
    const RECT r = ValueRect(item);
    UiDriver::Click(item.view.m_hWnd, POINT{r.left + offset, CentreOf(r).y});
}

void PickInDropDown(const GridRow& item, const CString& choice)
{
    CExtGridInplaceList* list = item.view.GetDropDownList();
    if (list == nullptr) {
        throw ScriptFailure("the list of grid item " + Quoted(item.label) + " did not open");
    }
    const int index = FindListItem(list->m_hWnd, choice);
    UiDriver::Click(list->m_hWnd, CentreOf(ShowListBoxItem(list->m_hWnd, index)));
}

void PickColor(const GridRow& item, const CString& choice)
{
    CExtGridColorPopup* popup = item.view.GetColorPopup();
    if (popup == nullptr) {
        throw ScriptFailure("the colours of grid item " + Quoted(item.label) + " did not open");
    }
    // The index of a named colour is also the index of its swatch in the popup, so the two orders
    // must stay the same.
    for (int i = 0; i < CExtGridCellColor::GetNamedColorCount(); ++i) {
        if (choice.CompareNoCase(CExtGridCellColor::ColorName(CExtGridCellColor::GetNamedColor(i))) == 0) {
            UiDriver::Click(popup->m_hWnd, CentreOf(popup->SwatchRect(i)));
            return;
        }
    }
    throw ScriptFailure("no colour named " + Quoted(choice) + " for grid item " + Quoted(item.label));
}

// Opens the item's drop-down with its button and clicks the choice in it.
void PickGridValue(const GridRow& item, const CString& choice)
{
    // The first click starts editing, and only then is there an edit cell to ask for its kind.
    // With no cell the kind falls back to text, which the next check refuses.
    ClickValue(item, 40);
    const CExtGridCell* cell = item.view.GetEditCell();
    const GridCellEditor kind = cell != nullptr ? cell->GetEditorKind() : GridCellEditor::text;
    if (kind != GridCellEditor::dropDown && kind != GridCellEditor::color) {
        throw ScriptFailure("grid item " + Quoted(item.label) + " has no list to pick from");
    }
    // Read after the first click, so that the second one uses the geometry as it is now. Four
    // pixels in from the right edge is where the drop-down button is expected.
    const RECT r = ValueRect(item);
    UiDriver::Click(item.view.m_hWnd, POINT{r.right - 4, CentreOf(r).y});
    if (kind == GridCellEditor::color) {
        PickColor(item, choice);
    } else {
        PickInDropDown(item, choice);
    }
}

void ResetGridValue(const GridRow& item)
{
    RECT r{};
    item.view.GetRowRect(item.row, &r);
    // This selects the row by a click near its left end, because the reset button belongs to the
    // whole grid and acts on the selected item.
    UiDriver::Click(item.view.m_hWnd, POINT{r.left + 30, CentreOf(r).y});
    // The button hangs on the view's parent, which must be the grid control for the cast to hold.
    // A parent with no attached object gives null and ends in the same failure as a hidden or
    // disabled button.
    auto* grid = static_cast<CExtPropertyGridCtrl*>(CWnd::FromHandlePermanent(::GetParent(item.view.m_hWnd)));
    HWND reset = grid != nullptr ? grid->GetResetButton().m_hWnd : nullptr;
    if (reset == nullptr || !::IsWindowVisible(reset) || !::IsWindowEnabled(reset)) {
        throw ScriptFailure("grid item " + Quoted(item.label) + " has nothing to reset");
    }
    UiDriver::Click(reset);
}

void EditGridItem(HWND dialog, const Words& words)
{
    // Words 1 to 3 are the category, the item name and the way to edit; word 4 is read for "pick"
    // and "type" alone. They are indexed without counting, so the line must arrive complete. A way
    // other than the three tested here means reset.
    const GridRow item = ShowGridRow(dialog, words[1], words[2]);
    const std::string& how = words[3];
    if (how == "pick") {
        PickGridValue(item, Text(words[4]));
    } else if (how == "type") {
        ClickValue(item, 40);
        if (!item.view.IsEditing()) {
            throw ScriptFailure("grid item " + Quoted(item.label) + " takes no typed text");
        }
        UiDriver::TypeText(Text(words[4]));
        UiDriver::PressKey(VK_RETURN);
    } else if (how == "tick") {
        ClickValue(item, 8);
    } else {
        ResetGridValue(item);
    }
}

CString GridValueText(HWND dialog, const Words& words)
{
    // The category and name sit one word later than in EditGridItem, because the word "grid"
    // follows the action in a check. A row that is no property value, or has no current cell,
    // reads as empty text.
    const GridRow item = ShowGridRow(dialog, words[2], words[3]);
    const auto* value = dynamic_cast<const CExtPropertyValue*>(item.view.GetRowItem(item.row));
    return value != nullptr && value->GetCurrentCell() != nullptr ? value->GetCurrentCell()->GetText() : CString();
}

void ExpectEqual(const CString& shown, const CString& wanted, const std::string& what)
{
    // Compared exactly, case included, although the lookups of controls and items ignore case.
    if (shown != wanted) {
        throw ScriptFailure(what + " is " + Quoted(shown) + ", not " + Quoted(wanted));
    }
}

bool ControlState(HWND dialog, const std::string& state, const std::string& name)
{
    if (state == "hidden" || state == "visible") {
        bool shown = true;
        // Lookup sees visible controls only, so a failed search is what "hidden" means. A name
        // that matches nothing in the dialog therefore counts as hidden too.
        try {
            FindNamedControl(dialog, name);
        } catch (const ScriptFailure&) {
            shown = false;
        }
        return shown == (state == "visible");
    }
    HWND control = FindNamedControl(dialog, name);
    if (state == "checked" || state == "unchecked") {
        // A tick box in its third, undetermined state is not BST_CHECKED and so passes as
        // unchecked.
        return (UiDriver::GetCheck(control) == BST_CHECKED) == (state == "checked");
    }
    if (state == "enabled" || state == "disabled") {
        return (UiDriver::IsEnabled(control) != FALSE) == (state == "enabled");
    }
    // State words not handled above all end here as a test for the keyboard focus.
    return UiDriver::IsFocused(control) != FALSE;
}

void Expect(HWND dialog, const Words& words)
{
    const std::string& what = words[1];
    if (what == "caption") {
        ExpectEqual(UiDriver::GetText(dialog), Text(words[2]), "the dialog's caption");
    } else if (what == "text") {
        ExpectEqual(UiDriver::GetText(FindNamedControl(dialog, words[2])), Text(words[3]),
                    "the text of \"" + words[2] + "\"");
    } else if (what == "selected") {
        ExpectEqual(SelectedItemText(FindNamedControl(dialog, words[2])), Text(words[3]),
                    "the selection of \"" + words[2] + "\"");
    } else if (what == "grid") {
        ExpectEqual(GridValueText(dialog, words), Text(words[4]),
                    "grid item \"" + words[2] + "\" / \"" + words[3] + "\"");
    } else if (!ControlState(dialog, what, words[2])) {
        throw ScriptFailure("\"" + words[2] + "\" is not " + what);
    }
}

}  // namespace

void RunScriptAction(HWND dialog, const ScriptLine& line)
{
    const Words& w = line.words;
    const std::string& action = w[0];
    if (action == "click") {
        UiDriver::Click(FindNamedControl(dialog, w[1]));
    } else if (action == "double-click") {
        HWND control = FindNamedControl(dialog, w[1]);
        if (w.size() > 2) {
            UiDriver::DoubleClick(control, ItemPoint(control, Text(w[2])));
        } else {
            UiDriver::DoubleClick(control);
        }
    } else if (action == "type") {
        TypeInto(FindNamedControl(dialog, w[1]), Text(w[2]));
    } else if (action == "key") {
        PressKeys(w[1]);
    } else if (action == "choose") {
        Choose(FindNamedControl(dialog, w[1]), Text(w[2]));
    } else if (action == "select") {
        // Everything after the control's name is an item, so the line can select as many as it
        // lists.
        SelectSeveral(FindNamedControl(dialog, w[1]), Words(w.begin() + 2, w.end()));
    } else if (action == "wheel") {
        HWND control = FindNamedControl(dialog, w[1]);
        UiDriver::TurnWheel(control, CentreOf(UiDriver::GetClientRectOf(control)), std::stoi(w[2]));
    } else if (action == "tab") {
        OpenTab(dialog, Text(w[1]));
    } else if (action == "grid") {
        EditGridItem(dialog, w);
    } else if (action == "ok") {
        PressDialogButton(dialog, IDOK, "OK");
    } else if (action == "cancel") {
        PressDialogButton(dialog, IDCANCEL, "Cancel");
    } else {
        // Words that match no action fall through to the checks, where word 1 says what is
        // compared.
        Expect(dialog, w);
    }
}
