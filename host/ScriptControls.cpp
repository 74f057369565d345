/*
 * Finds controls, items, tabs and grid rows in a dialog by the names a script gives them. Searches
 * for controls start from CollectVisible's flat list of windows, so its order decides which of
 * several matches wins. ClassOf's lower-case class name then selects the messages used to read a
 * control's items. The Find functions that the script actions call throw ScriptFailure when
 * nothing matches, while the inner helpers return null so that the next way of matching can be
 * tried.
 */
#include "host/ScriptControls.h"

#include "grid/CExtPropertyGridWnd.h"
#include "grid/CExtPropertyItem.h"
#include "win/afx/CWnd.h"
#include "win/comctl/CommCtrl.h"
#include "win/comctl/TabControl.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace {

CString TextOf(HWND hwnd)
{
    CString text;
    CWnd(hwnd).GetWindowText(text);
    return text;
}

bool Reads(const CString& shown, const CString& name)
{
    // Both sides are reduced alike, so a script may write "Name", "&Name" or "Name:" for the same
    // caption.
    return PlainText(shown).CompareNoCase(PlainText(name)) == 0;
}

std::string Quoted(const CString& text)
{
    return "\"" + text.ToUtf8() + "\"";
}

std::string DialogName(HWND dialog)
{
    return Quoted(TextOf(dialog));
}

// Every visible descendant of parent, depth first in child order.
void CollectVisible(HWND parent, std::vector<HWND>& found)
{
    // A parent comes before its children. Skipping a hidden window skips its whole branch, which
    // cannot be showing either.
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::IsWindowVisible(child)) {
            found.push_back(child);
            CollectVisible(child, found);
        }
    }
}

bool IsGroupBox(HWND control)
{
    // Group boxes share the Button class with real buttons. The type is a number in the low style
    // bits, not a flag, so it is masked out and compared whole.
    return ClassOf(control) == "button" &&
           (static_cast<DWORD>(::GetWindowLongPtrW(control, GWL_STYLE)) & BS_TYPEMASK) == BS_GROUPBOX;
}

bool IsLabel(HWND control)
{
    return ClassOf(control) == "static";
}

// Controls whose caption is theirs to show: buttons, tick boxes, radio buttons (not group boxes).
bool HasCaption(HWND control)
{
    return ClassOf(control) == "button" && !IsGroupBox(control);
}

RECT ScreenRectOf(HWND hwnd)
{
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return r;
}

// The nearest control to the right of the label on its line, among its visible siblings.
HWND ControlAfterLabel(HWND label, const std::vector<HWND>& visible)
{
    const RECT l = ScreenRectOf(label);
    const LONG middle = (l.top + l.bottom) / 2;
    HWND best = nullptr;
    LONG bestLeft = 0;
    for (HWND candidate : visible) {
        // Group boxes are left out because their frame can surround the label's line and would
        // match as a control on it.
        if (::GetParent(candidate) != ::GetParent(label) || IsLabel(candidate) || IsGroupBox(candidate)) {
            continue;
        }
        const RECT r = ScreenRectOf(candidate);
        // A control is on the line when its rectangle spans the label's middle. For a label from
        // top 20 to bottom 34 the middle is 27, so a box from 18 to 36 fits and one starting at 40
        // does not. The smallest left edge wins; with equal edges the earlier window stays.
        if (r.left >= l.left && r.top <= middle && middle < r.bottom && (best == nullptr || r.left < bestLeft)) {
            best = candidate;
            bestLeft = r.left;
        }
    }
    return best;
}

HWND FindById(const std::vector<HWND>& visible, const std::string& digits)
{
    // Digits alone, and six at most, keep std::stoi from throwing on a bad or overflowing number.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        digits.size() > 6) {
        return nullptr;
    }
    const int id = std::stoi(digits);
    auto found = std::find_if(visible.begin(), visible.end(), [id](HWND h) { return ::GetDlgCtrlID(h) == id; });
    return found != visible.end() ? *found : nullptr;
}

HWND FindByKind(const std::vector<HWND>& visible, const std::string& name)
{
    auto isKind = [&](HWND h) {
        const std::string kind = ClassOf(h);
        if (name == "list") {
            return kind == "syslistview32" || kind == "listbox";
        }
        if (name == "tree") {
            return kind == "systreeview32";
        }
        // FromHandlePermanent returns only objects already attached to a window, and null for
        // plain controls, so it is tested before the class is asked for.
        return name == "grid" && CWnd::FromHandlePermanent(h) != nullptr &&
               CWnd::FromHandlePermanent(h)->IsKindOf(RUNTIME_CLASS(CExtPropertyGridWnd));
    };
    auto found = std::find_if(visible.begin(), visible.end(), isKind);
    return found != visible.end() ? *found : nullptr;
}

CString ListItemText(HWND control, const std::string& kind, int index)
{
    WCHAR buffer[1024] = {};
    if (kind == "syslistview32") {
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = buffer;
        item.cchTextMax = 1024;
        ::SendMessageW(control, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return CString(buffer);
    }
    const bool combo = kind == "combobox";
    const auto length = ::SendMessageW(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // CB_GETLBTEXT and LB_GETTEXT take no buffer size, so the length is checked first. The longest
    // text that fits is 1023 characters plus the terminator; a longer one, or an error (negative),
    // reads as empty.
    if (length < 0 || length >= 1024) {
        return CString();
    }
    ::SendMessageW(control, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(buffer));
    return CString(buffer);
}

int ItemCount(HWND control, const std::string& kind)
{
    if (kind == "syslistview32") {
        return static_cast<int>(::SendMessageW(control, LVM_GETITEMCOUNT, 0, 0));
    }
    if (kind == "combobox") {
        return static_cast<int>(::SendMessageW(control, CB_GETCOUNT, 0, 0));
    }
    // "combolbox" is the class of a combo box's dropped list, which answers the same messages as a
    // list box.
    if (kind == "listbox" || kind == "combolbox") {
        return static_cast<int>(::SendMessageW(control, LB_GETCOUNT, 0, 0));
    }
    throw ScriptFailure("control " + Quoted(TextOf(control)) + " has no items to choose");
}

CString TreeItemText(HWND tree, HTREEITEM item)
{
    WCHAR buffer[1024] = {};
    TVITEMW data{};
    data.mask = TVIF_TEXT | TVIF_HANDLE;
    data.hItem = item;
    data.pszText = buffer;
    data.cchTextMax = 1024;
    ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return CString(buffer);
}

HTREEITEM NextTreeItem(HWND tree, HTREEITEM item, UINT code)
{
    return reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

// Pre-order from item: first child, else next sibling, else an ancestor's next sibling.
HTREEITEM PreOrderNext(HWND tree, HTREEITEM item)
{
    if (HTREEITEM child = NextTreeItem(tree, item, TVGN_CHILD); child != nullptr) {
        return child;
    }
    // The climb starts at the item itself. With A holding A1 and followed by B, the walk goes A,
    // A1, then from A1 up to A and across to B; after B there is no sibling or parent left and it
    // ends with null.
    for (HTREEITEM at = item; at != nullptr; at = NextTreeItem(tree, at, TVGN_PARENT)) {
        if (HTREEITEM sibling = NextTreeItem(tree, at, TVGN_NEXT); sibling != nullptr) {
            return sibling;
        }
    }
    return nullptr;
}

}  // namespace

std::string ClassOf(HWND control)
{
    WCHAR name[64] = {};
    ::GetClassNameW(control, name, 64);
    std::string text = CString(name).ToUtf8();
    // Window class names ignore case, and the system's own are mixed, such as SysListView32. Every
    // comparison with the result must therefore use lower case.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

CString PlainText(const CString& text)
{
    CString plain;
    for (int i = 0; i < text.GetLength(); ++i) {
        // An ampersand marks the access key and is dropped, but the character after it is copied
        // untested, so "Save && close" becomes "Save & close". One at the very end has nothing to
        // mark and is kept.
        if (text[i] == u'&' && i + 1 < text.GetLength()) {
            ++i;
        }
        plain += text[i];
    }
    plain.Trim();
    if (!plain.IsEmpty() && plain[plain.GetLength() - 1] == u':') {
        plain = plain.Left(plain.GetLength() - 1);
    }
    return plain;
}

HWND FindNamedControl(HWND dialog, const std::string& name)
{
    std::vector<HWND> visible;
    CollectVisible(dialog, visible);
    // A name such as "#12" is an id and nothing else: when the id is not found, captions are not
    // tried.
    if (name.size() > 1 && name[0] == '#') {
        if (HWND control = FindById(visible, name.substr(1)); control != nullptr) {
            return control;
        }
        throw ScriptFailure("no control " + name + " in " + DialogName(dialog));
    }
    const CString wanted = CString::FromUtf8(name);
    // Captions come before labels, and labels before the kind words, so a button that reads "list"
    // is preferred to the first list.
    for (HWND control : visible) {
        if (HasCaption(control) && Reads(TextOf(control), wanted)) {
            return control;
        }
    }
    for (HWND label : visible) {
        if (IsLabel(label) && Reads(TextOf(label), wanted)) {
            // A matching label with no control beside it is passed over, and a later label with
            // the same text still gets its turn.
            if (HWND control = ControlAfterLabel(label, visible); control != nullptr) {
                return control;
            }
        }
    }
    if (HWND control = FindByKind(visible, name); control != nullptr) {
        return control;
    }
    throw ScriptFailure("no control \"" + name + "\" in " + DialogName(dialog));
}

int FindListItem(HWND control, const CString& text)
{
    const std::string kind = ClassOf(control);
    const int count = ItemCount(control, kind);
    for (int i = 0; i < count; ++i) {
        // Case is ignored but, unlike captions, the text is not reduced by PlainText, so
        // ampersands and colons must match. The first of several equal items wins.
        if (ListItemText(control, kind, i).CompareNoCase(text) == 0) {
            return i;
        }
    }
    throw ScriptFailure("no item " + Quoted(text) + " in control " + Quoted(TextOf(control)));
}

HTREEITEM FindTreeItem(HWND tree, const CString& text)
{
    // The walk follows the item links and not what is on screen, so items under collapsed parents
    // are found as well.
    for (HTREEITEM item = NextTreeItem(tree, nullptr, TVGN_ROOT); item != nullptr; item = PreOrderNext(tree, item)) {
        if (TreeItemText(tree, item).CompareNoCase(text) == 0) {
            return item;
        }
    }
    throw ScriptFailure("no item " + Quoted(text) + " in the tree");
}

CString SelectedItemText(HWND control)
{
    const std::string kind = ClassOf(control);
    if (kind == "systreeview32") {
        HTREEITEM selected = NextTreeItem(control, nullptr, TVGN_CARET);
        return selected != nullptr ? TreeItemText(control, selected) : CString();
    }
    if (kind == "syslistview32") {
        CString rows;
        // Starting from -1 makes the first request begin at the top; each later one continues
        // after the row just found until -1 comes back. Two selected rows "A" and "B" give "A, B".
        for (int row = -1; (row = static_cast<int>(::SendMessageW(control, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                                                  LVNI_SELECTED))) >= 0;) {
            rows += (rows.IsEmpty() ? CString() : CString(u", ")) + ListItemText(control, kind, row);
        }
        return rows;
    }
    ItemCount(control, kind);  // fails for controls without items
    const auto selected = ::SendMessageW(control, kind == "combobox" ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    // A negative index means that nothing is selected, which reads as empty text and is not a
    // failure.
    return selected >= 0 ? ListItemText(control, kind, static_cast<int>(selected)) : CString();
}

CString TabText(HWND tabs, int index)
{
    WCHAR buffer[256] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 256;
    ::SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return CString(buffer);
}

int FindTab(HWND tabs, const CString& text)
{
    const int count = static_cast<int>(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (Reads(TabText(tabs, i), text)) {
            return i;
        }
    }
    throw ScriptFailure("no tab " + Quoted(text));
}

CExtPropertyGridWnd& FindGridView(HWND dialog)
{
    std::vector<HWND> visible;
    CollectVisible(dialog, visible);
    if (HWND view = FindByKind(visible, "grid"); view != nullptr) {
        // The cast holds because FindByKind accepts a "grid" window only with an attached object
        // of this class.
        return *static_cast<CExtPropertyGridWnd*>(CWnd::FromHandlePermanent(view));
    }
    throw ScriptFailure("no property grid in " + DialogName(dialog));
}

int FindGridRow(CExtPropertyGridWnd& view, const CString& category, const CString& name)
{
    const int row = view.FindRow(category, name);
    if (row < 0) {
        throw ScriptFailure("no grid item " + Quoted(category) + " / " + Quoted(name));
    }
    return row;
}
