// Window classes, creation and destruction, the parent/child/owner tree and window data.
#include "win/core/DisplayBackend.h"
#include "win/core/ScrollBars.h"
#include "win/core/WindowObject.h"
#include "win/core/WindowSurface.h"
#include "win/core/WindowTimers.h"

#include "base/CString.h"

#include <algorithm>
#include <stdexcept>

namespace winsys {

// Holds the window system's single state and the rules for how windows come to life, link up and
// die. State owns the Window objects by handle; parent and owner links and the z-order lists hold
// plain handles, which Find resolves to null and Get to an exception once the window is gone.
// CreateWindowExW links a window in before sending its creation messages. DestroyWindow works in
// two passes, SendDestroy from the top down and SendNcDestroyAndFree from the bottom up. Window
// procedures run in the middle of these steps and may destroy windows themselves, so several steps
// look the handle up again.
State& GetState()
{
    static State state;
    return state;
}

Window* Find(HWND hwnd)
{
    auto& windows = GetState().windows;
    auto it = windows.find(reinterpret_cast<UINT_PTR>(hwnd));
    return it == windows.end() ? nullptr : it->second.get();
}

Window& Get(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        throw std::logic_error("dead window handle");
    }
    return *w;
}

static std::u16string ClassKey(LPCWSTR name)
{
    return AfxFoldCase(TextOf(name));
}

static const WindowClass* FindClass(LPCWSTR name)
{
    EnsureSystemClasses();
    auto& classes = GetState().classes;
    auto it = classes.find(ClassKey(name));
    return it == classes.end() ? nullptr : it->second.get();
}

// The list is the z-order itself, topmost first, and comes back by reference so that callers can
// edit it. A null parent selects the top-level list.
static std::vector<HWND>& SiblingList(const Window& w)
{
    return w.parent != nullptr ? Get(w.parent).children : GetState().topLevel;
}

// Finds the list through w.parent, so it has to run before parent is changed.
static void Unlink(Window& w)
{
    auto& list = SiblingList(w);
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

static void SendCreationMessages(Window& w, CREATESTRUCTW& cs, bool& ok)
{
    HWND hwnd = w.handle;
    if ((w.style & WS_CHILD) == 0) {
        MINMAXINFO mmi{};
        // The window's answer is not used: mmi is dropped here, as calc is below, and neither
        // reaches w.rect.
        SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    if (SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
        ok = false;
        return;
    }
    RECT calc = w.rect;
    SendMessageW(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calc));
    if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        ok = false;
        return;
    }
    // WM_CREATE may have destroyed the window, which would leave w dangling for the lines below.
    if (!IsWindow(hwnd)) {
        ok = false;
        return;
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(w.rect.left, w.rect.top));
}

}  // namespace winsys

using namespace winsys;

BOOL RegisterClassW(const WNDCLASSW* wc)
{
    if (wc == nullptr || wc->lpszClassName == nullptr) {
        return FALSE;
    }
    auto& classes = GetState().classes;
    std::u16string key = ClassKey(wc->lpszClassName);
    if (classes.count(key) != 0) {
        return FALSE;
    }
    auto cls = std::make_unique<WindowClass>();
    cls->name = wc->lpszClassName;
    cls->info = *wc;
    // The copied info still points at the caller's string, so it is redirected to the class's own
    // copy. That copy stays put because the WindowClass lives on the heap and just its pointer
    // moves into the map.
    cls->info.lpszClassName = cls->name.c_str();
    classes.emplace(key, std::move(cls));
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, WNDCLASSW* wc)
{
    const WindowClass* cls = className != nullptr ? FindClass(className) : nullptr;
    if (cls == nullptr) {
        return FALSE;
    }
    if (wc != nullptr) {
        *wc = cls->info;
    }
    return TRUE;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    const WindowClass* cls = className != nullptr ? FindClass(className) : nullptr;
    if (cls == nullptr || ((style & WS_CHILD) != 0 && !IsWindow(parent))) {
        return nullptr;
    }
    State& state = GetState();
    auto owned = std::make_unique<Window>();
    // Stays valid after owned moves into the map, since the Window itself does not move.
    Window& w = *owned;
    w.handle = reinterpret_cast<HWND>(state.nextHandle++);
    w.cls = cls;
    w.proc = cls->info.lpfnWndProc;
    w.text = TextOf(windowName);
    w.style = style;
    w.scrollBarStyles = style & (WS_VSCROLL | WS_HSCROLL);
    w.exStyle = exStyle;
    if ((style & WS_CHILD) != 0) {
        w.parent = parent;
        w.id = static_cast<LONG_PTR>(reinterpret_cast<UINT_PTR>(menu));
    } else if (parent != nullptr && IsWindow(parent)) {
        // The owner is taken from the top of the parent chain: given a button inside a frame as
        // parent, the frame becomes the owner.
        w.owner = GetAncestor(parent, GA_ROOT);
    }
    w.rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    HWND hwnd = w.handle;
    state.windows.emplace(reinterpret_cast<UINT_PTR>(hwnd), std::move(owned));
    // New children go to the bottom of the z-order, so that the tab order is the creation order;
    // new top-level windows go on top.
    auto& siblings = SiblingList(w);
    siblings.insert(w.parent != nullptr ? siblings.end() : siblings.begin(), hwnd);
    if (state.createHook) {
        state.createHook(hwnd);
    }
    CREATESTRUCTW cs{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                     windowName, className, exStyle};
    bool ok = true;
    SendCreationMessages(w, cs, ok);
    if (!ok) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    Get(hwnd).created = true;
    if ((style & WS_CHILD) == 0) {
        Display().WindowCreated(hwnd);
    }
    if ((style & WS_VISIBLE) != 0) {
        // Cleared so that ShowWindow starts from a hidden window and makes the change to visible
        // itself.
        Get(hwnd).style &= ~static_cast<DWORD>(WS_VISIBLE);
        ShowWindow(hwnd, SW_SHOW);
    }
    return hwnd;
}

// Tells a window before its children and frees nothing. The children are copied because handlers
// may change the list, and destroying is set on a child first so that a DestroyWindow call from
// its handler returns FALSE instead of starting a second teardown.
static void SendDestroy(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        return;
    }
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> children = Find(hwnd) != nullptr ? Get(hwnd).children : std::vector<HWND>{};
    for (HWND child : children) {
        if (Window* c = Find(child); c != nullptr && !c->destroying) {
            c->destroying = true;
            SendDestroy(child);
        }
    }
}

// Children are freed first, so their parent still exists when Unlink looks up its list. That list
// is copied here because Unlink removes entries from it during the loop.
static void SendNcDestroyAndFree(HWND hwnd)
{
    if (Find(hwnd) == nullptr) {
        return;
    }
    std::vector<HWND> children = Get(hwnd).children;
    for (HWND child : children) {
        SendNcDestroyAndFree(child);
    }
    if (Find(hwnd) == nullptr) {
        return;
    }
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    Window& w = Get(hwnd);
    Unlink(w);
    State& state = GetState();
    // Queued messages for the window go too, so none of them is later delivered to a dead handle.
    state.queue.erase(
        std::remove_if(state.queue.begin(), state.queue.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
        state.queue.end());
    // Frees the Window: w must not be used after this, and the calls below work from the handle
    // alone.
    state.windows.erase(reinterpret_cast<UINT_PTR>(hwnd));
    KillWindowTimers(hwnd);
    DropWindowScrollBars(hwnd);
    DropSurface(hwnd);
}

static bool IsSelfOrDescendant(HWND ancestor, HWND hwnd)
{
    return hwnd != nullptr && (hwnd == ancestor || IsChild(ancestor, hwnd));
}

BOOL DestroyWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (w == nullptr || w->destroying) {
        return FALSE;
    }
    w->destroying = true;
    State& state = GetState();
    bool topLevel = (w->style & WS_CHILD) == 0;
    if (topLevel) {
        // Collected first, since destroying a popup removes it from the list being walked.
        std::vector<HWND> owned;
        for (HWND top : state.topLevel) {
            if (Get(top).owner == hwnd) {
                owned.push_back(top);
            }
        }
        for (HWND popup : owned) {
            DestroyWindow(popup);
        }
    }
    if (IsSelfOrDescendant(hwnd, state.capture)) {
        ReleaseCapture();
    }
    if (Find(hwnd) != nullptr && (Get(hwnd).style & WS_VISIBLE) != 0) {
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (IsSelfOrDescendant(hwnd, state.focus)) {
        state.focus = nullptr;
    }
    HWND owner = w->owner;
    SendDestroy(hwnd);
    SendNcDestroyAndFree(hwnd);
    if (topLevel) {
        Display().WindowDestroyed(hwnd);
    }
    // A handler run during the teardown may have moved the focus to a window that has since been
    // freed.
    if (state.focus != nullptr && !IsWindow(state.focus)) {
        state.focus = nullptr;
    }
    if (state.active == hwnd) {
        // Activation goes back to the owner, as when a popup or a dialog closes.
        state.active = nullptr;
        if (IsWindowVisible(owner) && IsWindowEnabled(owner)) {
            SetActiveWindow(owner);
        }
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    return Find(hwnd) != nullptr;
}

HWND GetParent(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    return (w->style & WS_CHILD) != 0 ? w->parent : w->owner;
}

// GA_PARENT gives the direct parent, null for a top-level window. Other flags climb the parents,
// and GA_ROOTOWNER then follows the owners: for a popup owned by a dialog that a frame owns,
// GA_ROOT gives the popup and GA_ROOTOWNER the frame.
HWND GetAncestor(HWND hwnd, UINT flags)
{
    Window* w = Find(hwnd);
    if (w == nullptr || flags == GA_PARENT) {
        return w != nullptr ? w->parent : nullptr;
    }
    while (w->parent != nullptr) {
        w = &Get(w->parent);
    }
    while (flags == GA_ROOTOWNER && w->owner != nullptr) {
        w = &Get(w->owner);
    }
    return w->handle;
}

HWND GetLastActivePopup(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    HWND popup = w->lastActivePopup;
    if (popup == nullptr || !IsWindowVisible(popup)) {
        return hwnd;
    }
    // The remembered popup counts only while hwnd is still somewhere in its chain of owners.
    for (HWND o = Get(popup).owner; o != nullptr; o = Get(o).owner) {
        if (o == hwnd) {
            return popup;
        }
    }
    return hwnd;
}

// Moves child to the top of its new siblings and returns the former parent. A dead or null
// newParent makes it top-level. The style is left alone, so for a window without WS_CHILD,
// GetParent goes on returning the owner.
HWND SetParent(HWND child, HWND newParent)
{
    Window* w = Find(child);
    if (w == nullptr) {
        return nullptr;
    }
    HWND old = w->parent;
    Unlink(*w);
    w->parent = IsWindow(newParent) ? newParent : nullptr;
    SiblingList(*w).insert(SiblingList(*w).begin(), child);
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    if (relation == GW_CHILD) {
        return w->children.empty() ? nullptr : w->children.front();
    }
    if (relation == GW_OWNER) {
        return w->owner;
    }
    const auto& list = SiblingList(*w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return (it + 1) != list.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it != list.begin() ? *(it - 1) : nullptr;
    default: return nullptr;
    }
}

// Looks at direct children, not deeper ones; with duplicate ids the one highest in the z-order
// wins.
HWND GetDlgItem(HWND dialog, int id)
{
    Window* w = Find(dialog);
    if (w == nullptr) {
        return nullptr;
    }
    for (HWND child : w->children) {
        if (Get(child).id == id) {
            return child;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w != nullptr && (w->style & WS_CHILD) != 0 ? static_cast<int>(w->id) : 0;
}

// Climbs from hwnd, so the depth does not matter. A window is not its own child, and a null parent
// gives FALSE.
BOOL IsChild(HWND parent, HWND hwnd)
{
    Window* w = Find(hwnd);
    while (w != nullptr && w->parent != nullptr) {
        if (w->parent == parent) {
            return TRUE;
        }
        w = Find(w->parent);
    }
    return FALSE;
}

HWND GetDesktopWindow()
{
    // Null stands for the desktop; AcquireDC likewise answers a null window with a screen context.
    return nullptr;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount)
{
    Window* w = Find(hwnd);
    if (w == nullptr || buffer == nullptr || maxCount <= 0) {
        return 0;
    }
    // One place is kept for the terminator: "Button" with maxCount 4 is copied as "But", and 3 is
    // returned.
    int n = std::min(static_cast<int>(w->cls->name.size()), maxCount - 1);
    std::copy_n(w->cls->name.c_str(), n, buffer);
    buffer[n] = 0;
    return n;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    case DWLP_MSGRESULT: return w->msgResult;
    default: return 0;
    }
}

// The field parameter refers into the Window itself. WM_STYLECHANGING gets the address of change
// and may edit newStyle; what it leaves there is stored and then reported by WM_STYLECHANGED.
static LONG_PTR SetStyleField(HWND hwnd, DWORD& field, int index, LONG_PTR value)
{
    struct StyleStruct {
        DWORD oldStyle;
        DWORD newStyle;
    } change{field, static_cast<DWORD>(value)};
    SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    LONG_PTR old = static_cast<LONG_PTR>(field);
    field = change.newStyle;
    SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    return old;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = Find(hwnd);
    if (w == nullptr) {
        return 0;
    }
    LONG_PTR old = GetWindowLongPtrW(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_ID: w->id = value; break;
    case GWL_STYLE: return SetStyleField(hwnd, w->style, index, value);
    case GWL_EXSTYLE: return SetStyleField(hwnd, w->exStyle, index, value);
    case GWLP_USERDATA: w->userData = value; break;
    case DWLP_MSGRESULT: w->msgResult = value; break;
    default: return 0;
    }
    return old;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount)
{
    return static_cast<int>(
        SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd)
{
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    return static_cast<BOOL>(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

static bool Matches(const Window& w, LPCWSTR className, LPCWSTR windowName)
{
    bool classOk = className == nullptr || AfxFoldCase(w.cls->name) == ClassKey(className);
    bool nameOk = windowName == nullptr || w.text == windowName;
    return classOk && nameOk;
}

// The search starts behind childAfter, so passing the last result steps to the next match. A
// childAfter that is not in the list gives null. A non-null parent must be alive, as Get throws
// otherwise.
HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName)
{
    const std::vector<HWND>& list = parent != nullptr ? Get(parent).children : GetState().topLevel;
    auto it = list.begin();
    if (childAfter != nullptr) {
        it = std::find(list.begin(), list.end(), childAfter);
        if (it != list.end()) {
            ++it;
        }
    }
    for (; it != list.end(); ++it) {
        if (Matches(Get(*it), className, windowName)) {
            return *it;
        }
    }
    return nullptr;
}
