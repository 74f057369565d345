/*
 * Hosts a control in a popup window and turns what the control sends to its parent into entries
 * that a test can compare. The window procedure is static, so it finds the object through a map
 * from window handle to instance and passes the message to Handle, which records it and may ask
 * the test's answer function for a result. The input helpers at the end feed simulated mouse and
 * keyboard input and pump after each press and release, so the resulting events are recorded by
 * the time a helper returns.
 */
#include "ControlTestParent.h"

#include "win/afx/CWnd.h"
#include "win/core/SystemInput.h"

#include <map>
#include <ostream>

namespace {

std::map<HWND, ControlTestParent*>& Parents()
{
    static std::map<HWND, ControlTestParent*> parents;
    return parents;
}

LPCWSTR ParentClass(WNDPROC proc)
{
    // The class is registered once per process, with the proc of the first call; a proc passed
    // later is ignored.
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = proc;
        wc.lpszClassName = u"ControlTestParent";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1));
        RegisterClassW(&wc);
        registered = true;
    }
    return u"ControlTestParent";
}

// Only the three list view codes are followed by an NMLISTVIEW, so the cast is limited to them.
// Clicks give -2 and any other code -1, which keeps both apart from real indexes, which start at
// 0.
int ItemOfNotify(LPARAM lParam)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    switch (header->code) {
    case LVN_DELETEITEM:
    case LVN_INSERTITEM:
    case LVN_ITEMCHANGED: return reinterpret_cast<NMLISTVIEW*>(lParam)->iItem;
    case NM_DBLCLK:
    case NM_CLICK: return -2;
    default: return -1;
    }
}

}  // namespace

void PrintTo(const ParentEvent& e, std::ostream* os)
{
    *os << "{msg 0x" << std::hex << e.message << ", code " << std::dec << static_cast<int>(e.code) << ", item "
        << e.item << "}";
}

ControlTestParent::ControlTestParent()
{
    InitCommonControls();
    m_hwnd = CreateWindowExW(0, ParentClass(&ControlTestParent::Proc), u"Parent", WS_POPUP | WS_VISIBLE, 100, 100, 420,
                             320, nullptr, nullptr, nullptr, nullptr);
    // Messages sent during CreateWindowExW arrive before this entry exists, so Proc gives them to
    // DefWindowProcW and they are not recorded.
    Parents()[m_hwnd] = this;
}

ControlTestParent::~ControlTestParent()
{
    // The window goes before its map entry, so notifications sent while the child controls are
    // destroyed still reach Handle.
    DestroyWindow(m_hwnd);
    Parents().erase(m_hwnd);
    Pump();
    CWnd::DeleteTempMap();
}

HWND ControlTestParent::CreateControl(LPCWSTR className, DWORD style, RECT rect, LPCWSTR text)
{
    HWND control = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, m_hwnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100)), nullptr, nullptr);
    Pump();
    return control;
}

std::vector<ParentEvent> ControlTestParent::Only(UINT message) const
{
    std::vector<ParentEvent> out;
    for (const ParentEvent& e : events) {
        if (e.message == message) {
            out.push_back(e);
        }
    }
    return out;
}

void ControlTestParent::Clear()
{
    events.clear();
    drawn.clear();
}

LRESULT CALLBACK ControlTestParent::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto it = Parents().find(hwnd);
    return it != Parents().end() ? it->second->Handle(message, wParam, lParam)
                                 : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT ControlTestParent::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: events.push_back({message, HIWORD(wParam), -1}); return 0;
    case WM_NOTIFY:
        events.push_back({message, reinterpret_cast<NMHDR*>(lParam)->code, ItemOfNotify(lParam)});
        return answer ? answer(message, wParam, lParam) : 0;
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        events.push_back({message, 0, static_cast<int>(mis->itemID)});
        // The answer fills in the structure behind lParam; its return value is dropped, as the
        // message is reported as handled either way.
        if (answer) {
            answer(message, wParam, lParam);
        }
        return TRUE;
    }
    case WM_DRAWITEM: drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); return TRUE;
    default: return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

void Pump()
{
    AfxPumpUntilIdle();
}

void ClickAt(HWND hwnd, POINT client)
{
    InputWait(1000);  // never a double click with an earlier click
    ClientToScreen(hwnd, &client);
    InputMouseMove(client);
    InputMouseButton(VK_LBUTTON, true);
    Pump();
    InputMouseButton(VK_LBUTTON, false);
    Pump();
}

void DoubleClickAt(HWND hwnd, POINT client)
{
    // ClickAt takes the point by value and converts its own copy, so client still holds client
    // coordinates for the second click.
    ClickAt(hwnd, client);
    InputWait(50);
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    InputMouseMove(screen);
    InputMouseButton(VK_LBUTTON, true);
    Pump();
    InputMouseButton(VK_LBUTTON, false);
    Pump();
}

void PressKey(UINT virtualKey)
{
    InputKey(virtualKey, true);
    Pump();
    InputKey(virtualKey, false);
    Pump();
}

void TypeChar(WCHAR ch)
{
    InputChar(ch);
    Pump();
}
