// Window objects: the handle maps, attaching and subclassing, creation and message routing.
#include "win/afx/CWnd.h"

#include "win/afx/AfxWinState.h"
#include "win/comctl/CommCtrl.h"
#include "win/core/WindowObject.h"

#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

AFX_WIN_STATE& AfxWinState()
{
    static AFX_WIN_STATE state;
    return state;
}

namespace {

// Deletes temporary window objects; their handles stay with the windows.
void DeleteTemporaries(std::map<HWND, CWnd*>& temporary)
{
    // Clearing m_hWnd first makes the destructor skip its map lookup and leave the window alone.
    // That also matters at program end, when the maps themselves are being destroyed.
    for (auto& [hwnd, wnd] : temporary) {
        wnd->m_hWnd = nullptr;
        delete wnd;
    }
    temporary.clear();
}

}  // namespace

AFX_WIN_STATE::~AFX_WIN_STATE()
{
    DeleteTemporaries(temporary);
}

namespace {

// Restores the message being handled when a nested message is done.
class CurrentMessage {
public:
    // Keeps the outer message in m_saved, because a handler that sends another message re-enters
    // AfxWndProc. Default and ReflectLastMsg read lastSent and would otherwise see the inner
    // message after it returns.
    CurrentMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) : m_saved(AfxWinState().lastSent)
    {
        AfxWinState().lastSent = MSG{hwnd, message, wParam, lParam, 0, {}};
    }
    ~CurrentMessage() { AfxWinState().lastSent = m_saved; }
    CurrentMessage(const CurrentMessage&) = delete;
    CurrentMessage& operator=(const CurrentMessage&) = delete;

private:
    MSG m_saved;
};

// Attaches the object waiting in AfxWinState to the first window created after it was set.
void AttachPendingWindow(HWND hwnd)
{
    CWnd* pending = AfxWinState().pendingCreate;
    if (pending == nullptr) {
        return;
    }
    // Cleared before subclassing, so that windows created from within the handlers, such as child
    // controls, are not attached to the same object.
    AfxWinState().pendingCreate = nullptr;
    pending->SubclassWindow(hwnd);
}

// The hook is installed once and stays; it does nothing while no object is pending.
void InstallCreateHook()
{
    static bool installed = false;
    if (!installed) {
        winsys::GetState().createHook = AttachPendingWindow;
        installed = true;
    }
}

// Forgets the object of a window whose last message has come.
void DetachAfterNcDestroy(HWND hwnd)
{
    auto& permanent = AfxWinState().permanent;
    auto it = permanent.find(hwnd);
    if (it == permanent.end()) {
        return;
    }
    CWnd* wnd = it->second;
    // The entry and handle are cleared before PostNcDestroy because an override may delete the
    // object. Its destructor then finds no window to destroy, and the object must not be touched
    // after the call.
    permanent.erase(it);
    wnd->m_hWnd = nullptr;
    wnd->PostNcDestroy();
}

void DropTemporary(HWND hwnd)
{
    auto& temporary = AfxWinState().temporary;
    auto it = temporary.find(hwnd);
    if (it != temporary.end()) {
        CWnd* wnd = it->second;
        temporary.erase(it);
        wnd->m_hWnd = nullptr;
        delete wnd;
    }
}

}  // namespace

// The window procedure of subclassed windows: finds the permanent object for the handle and lets
// it handle the message. A window without one gets the system's default handling.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (wnd == nullptr) {
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
    LRESULT result = 0;
    {
        // The inner scope restores the outer message before the clean-up for WM_NCDESTROY runs.
        CurrentMessage current(hWnd, nMsg, wParam, lParam);
        result = wnd->WindowProc(nMsg, wParam, lParam);
    }
    if (nMsg == WM_NCDESTROY) {
        // Looks the object up again by handle rather than using wnd, since a handler may have
        // detached or deleted it.
        DetachAfterNcDestroy(hWnd);
        DropTemporary(hWnd);
    }
    return result;
}

void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    // Windows and dialog templates of the class library may name common controls.
    InitCommonControls();
    InstallCreateHook();
    // There is a single slot, so each call must be followed by the creation and then
    // AfxUnhookWindowCreate.
    AfxWinState().pendingCreate = pWnd;
}

void AFXAPI AfxUnhookWindowCreate()
{
    // If creation failed before the hook ran, a leftover object would be attached to the next
    // unrelated window.
    AfxWinState().pendingCreate = nullptr;
}

CWnd::CWnd() = default;

CWnd::CWnd(HWND hwnd) : m_hWnd(hwnd) {}

CWnd::~CWnd()
{
    // Only an object in the permanent map destroys its window; temporary wrappers leave theirs
    // alone. Derived parts are already gone here, so overrides in derived classes no longer
    // receive the closing messages.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        DestroyWindow();
    }
    // Normally WM_NCDESTROY has cleared m_hWnd by now. If the window could not be destroyed, the
    // entry is removed so that the map keeps no dead pointer.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        AfxWinState().permanent.erase(m_hWnd);
    }
}

// Returns the permanent object if there is one, else a temporary wrapper, reused until
// DeleteTempMap runs. The caller does not own the result.
CWnd* PASCAL CWnd::FromHandle(HWND hwnd)
{
    if (hwnd == nullptr) {
        return nullptr;
    }
    if (CWnd* wnd = FromHandlePermanent(hwnd); wnd != nullptr) {
        return wnd;
    }
    auto& temporary = AfxWinState().temporary;
    auto it = temporary.find(hwnd);
    if (it != temporary.end()) {
        return it->second;
    }
    auto* wnd = new CWnd(hwnd);
    temporary.emplace(hwnd, wnd);
    return wnd;
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hwnd)
{
    auto& permanent = AfxWinState().permanent;
    auto it = permanent.find(hwnd);
    return it == permanent.end() ? nullptr : it->second;
}

void PASCAL CWnd::DeleteTempMap()
{
    // The map is moved out first, so the shared one is already empty and usable while the wrappers
    // are deleted; clear makes the moved-from map's state definite.
    auto temporary = std::move(AfxWinState().temporary);
    AfxWinState().temporary.clear();
    DeleteTemporaries(temporary);
}

BOOL CWnd::Attach(HWND hwnd)
{
    // One object holds one window and one window has one permanent object; a second attachment on
    // either side is refused.
    if (hwnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hwnd) != nullptr) {
        return FALSE;
    }
    // The wrapper is deleted so that later lookups agree on this object. Pointers obtained earlier
    // from FromHandle for this window become invalid.
    DropTemporary(hwnd);
    AfxWinState().permanent[hwnd] = this;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (hwnd != nullptr) {
        AfxWinState().permanent.erase(hwnd);
    }
    m_hWnd = nullptr;
    return hwnd;
}

// Attaches first and replaces the procedure afterwards, so AfxWndProc can find the object from its
// first message on. PreSubclassWindow runs between the two, with m_hWnd already set.
BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!::IsWindow(hwnd) || !Attach(hwnd)) {
        return FALSE;
    }
    PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // Storing AfxWndProc as the previous procedure would make DefWindowProc call back into it
    // without end.
    if (old != &AfxWndProc) {
        m_pfnSuper = old;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND control = pParent != nullptr ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return control != nullptr && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow()
{
    // The procedure is put back while m_hWnd is still known; Detach clears it.
    if (m_pfnSuper != nullptr) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void*)
{
    // WS_CHILD is added here, so windows of other kinds go through CreateEx.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    HWND parent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    // Turns the rectangle's corners into a size: left 10 and right 110 give a width of 100. For a
    // child window, the menu argument carries the control id.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // The values follow the structure's field order, with height before width and y before x.
    // PreCreateWindow may change them, so the creation below reads from cs.
    CREATESTRUCT cs{
        lpParam,        nullptr,       nIDorHMenu, hWndParent, nHeight, nWidth, y, x, static_cast<LONG>(dwStyle),
        lpszWindowName, lpszClassName, dwExStyle};
    if (!PreCreateWindow(cs)) {
        // A refusal still gives PostNcDestroy its call, so a class that deletes itself there is
        // freed; the caller must not use such an object afterwards.
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    // The object is attached by the hook during this call, which lets it handle messages sent
    // before the call returns.
    HWND hwnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    AfxUnhookWindowCreate();
    return hwnd != nullptr ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    // For an attached object, m_hWnd is cleared on the way, when WM_NCDESTROY reaches AfxWndProc.
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The message map goes first; only unhandled messages reach the previous window procedure.
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    BOOL handled = FALSE;
    if (message == WM_COMMAND) {
        handled = OnCommand(wParam, lParam);
        result = handled ? 1 : 0;
    } else if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // The header is checked here because OnNotify reads it without a test of its own.
        handled = header != nullptr && header->hwndFrom != nullptr && OnNotify(wParam, lParam, &result);
    } else {
        AFX_MSGCALL call{message, wParam, lParam, 0};
        handled = CallEntry(FindMessageEntry(message, 0, 0), call);
        result = call.result;
    }
    if (handled && pResult != nullptr) {
        *pResult = result;
    }
    return handled;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
}

// Lets a handler pass on the message being handled with its original parameters, taken from
// lastSent rather than from the handler's own arguments.
LRESULT CWnd::Default()
{
    const MSG& m = AfxWinState().lastSent;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the command id and the high word the notification code: 0x010003E9 gives id
    // 1001 and code 256. Menu commands carry no control handle, so they skip reflection.
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    // The control's own object is asked first; the parent's command routing sees the message only
    // if the control declines it.
    if (control != nullptr && ReflectLastMsg(control)) {
        return TRUE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectLastMsg(header->hwndFrom, pResult)) {
        return TRUE;
    }
    AFX_NOTIFY notify{pResult, header};
    // Packs the code into the low word and WM_NOTIFY into the high word, which keeps it apart from
    // plain command codes. NM_CLICK is -2, so it becomes 0x004EFFFE.
    return OnCmdMsg(static_cast<UINT>(header->idFrom),
                    static_cast<int>(MAKELONG(static_cast<WORD>(header->code), WM_NOTIFY)), &notify, nullptr);
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // Only permanent objects can have handlers of their own, so no wrapper is created for other
    // children.
    CWnd* child = FromHandlePermanent(hWndChild);
    if (child == nullptr) {
        return FALSE;
    }
    // Forwards the message AfxWndProc recorded, not one passed by the caller, so this is
    // meaningful only while that message is being handled. The copy stays fixed if the child sends
    // further messages.
    const MSG m = AfxWinState().lastSent;
    return child->OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Gives notification handlers somewhere to write when the caller wants no result.
    LRESULT ignored = 0;
    LRESULT* result = pResult != nullptr ? pResult : &ignored;
    switch (message) {
    case WM_COMMAND: {
        // Adding WM_REFLECT_BASE lets a control's map tell its own reflected notifications from
        // commands sent to it by its children. The entry is chosen by notification code, not by
        // id.
        const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
        AFX_MSGCALL call{WM_REFLECT_BASE + WM_COMMAND, wParam, lParam, 0};
        return CallEntry(entry, call);
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_REFLECT_BASE + WM_NOTIFY, header->code, 0);
        AFX_NOTIFY notify{result, header};
        AFX_MSGCALL call{WM_REFLECT_BASE + WM_NOTIFY, wParam, reinterpret_cast<LPARAM>(&notify), 0};
        return CallEntry(entry, call);
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    // These messages have no notification code to match, so the shifted number goes through the
    // ordinary map lookup in OnWndMsg.
    case WM_VSCROLL: return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, result);
    default: return FALSE;
    }
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageW(child, message, wParam, lParam);
        // The handler may have destroyed the child, so it is tested again before descending.
        if (bDeep && ::IsWindow(child)) {
            // The stack object is in neither map, so its destructor leaves the child's window
            // alone.
            CWnd(child).SendMessageToDescendants(message, wParam, lParam, TRUE);
        }
    }
}
