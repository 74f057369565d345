// The X11 display through xcb. Keys are read with xkbcommon from the server's keymap, so that the
// layout of the desktop decides the typed text; pixels reach the X windows through cairo's xcb
// surfaces. A connection that breaks is reported from the next wait, never by ending the process.
#include "win/core/X11Display.h"

#include "win/core/CDisplayException.h"
#include "win/core/SystemInput.h"
#include "win/core/WindowObject.h"
#include "win/core/WindowSurface.h"
#include "win/core/X11Clipboard.h"
#include "win/core/X11Events.h"
#include "win/core/X11Keyboard.h"
#include "win/core/X11Keys.h"

#include "base/ScopeExit.h"
#include "base/Utf8Codec.h"
#include "gdi/SurfaceHolder.h"

#include <cairo-xcb.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace winsys {

namespace {

constexpr uint32_t kEventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                                XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
constexpr uint16_t kGrabMask = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                               XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW;
constexpr size_t kKeptKeyTexts = 64;

// Popups without a caption (dropped lists, the colour popup, tooltips) never take the focus: the
// window manager leaves them alone.
bool IsUnmanagedPopup(const Window& w)
{
    return (w.style & WS_POPUP) != 0 && (w.style & WS_CAPTION) != WS_CAPTION;
}

struct TopWindow {
    xcb_window_t window = 0;
    xcb_window_t parent = 0;  // the root, or the frame a window manager put the window in
    gdi::SurfaceHolder surface;
    bool mapped = false;
    uint32_t configureSequence = 0;  // the request that last placed the window; 0 before any
};

// The rectangle an X window has for a window of this rectangle: never empty.
RECT ServerRect(const RECT& r)
{
    return RECT{r.left, r.top, r.left + std::max(1, static_cast<int>(r.right - r.left)),
                r.top + std::max(1, static_cast<int>(r.bottom - r.top))};
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct KeyText {
    UINT virtualKey = 0;
    std::u16string text;
};

}  // namespace

struct X11Display::Connection {
    xcb_connection_t* conn = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_visualtype_t* visual = nullptr;
    std::unique_ptr<X11Keyboard> keyboard;
    cairo_device_t* device = nullptr;         // cairo's record of the connection, finished before it closes
    std::unique_ptr<X11Clipboard> clipboard;  // the CLIPBOARD selection, gone before the connection
    std::map<HWND, TopWindow> tops;
    std::map<DWORD, KeyText> keyTexts;  // text typed by each recent key press, by message time
    HWND grabbed = nullptr;
    HWND following = nullptr;  // the window whose move or activation comes from the server now
    bool deactivated = false;  // the focus went to another program
    std::chrono::steady_clock::time_point tick = std::chrono::steady_clock::now();
    xcb_atom_t protocols = 0, deleteWindow = 0, transientFor = 0, motifHints = 0, netState = 0, netStateModal = 0,
               netName = 0, utf8String = 0, resourceManager = 0;

    ~Connection();
    xcb_atom_t Atom(const char* name) const;
    void CheckAlive() const;
    void AdvanceClock();
    bool DrainEvents();
    void Handle(const xcb_generic_event_t& event);
    HWND TopOf(xcb_window_t window) const;
    void Pointer(xcb_window_t window, int16_t rootX, int16_t rootY);
    void Button(const xcb_button_press_event_t& event, bool down);
    void Key(xcb_keycode_t code, bool down);
    void FocusIn(const xcb_focus_in_event_t& event);
    void FocusOut(const xcb_focus_out_event_t& event);
    bool FocusIsOurs();
    void Configured(const xcb_configure_notify_event_t& event, bool synthetic);
    POINT RootOrigin(xcb_window_t window) const;
    void ClientMessage(const xcb_client_message_event_t& event);
    void Copy(HWND top, const RECT& area);
    void SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, int format, const void* data,
                     size_t count);
    void Describe(HWND top, const TopWindow& t);
};

X11Display::Connection::~Connection()
{
    clipboard.reset();
    tops.clear();  // their surfaces go before cairo's record of the connection is finished
    if (device != nullptr) {
        cairo_device_finish(device);
        cairo_device_destroy(device);
    }
    if (conn != nullptr) {
        xcb_disconnect(conn);
    }
}

xcb_atom_t X11Display::Connection::Atom(const char* name) const
{
    return InternAtom(conn, name);
}

void X11Display::Connection::CheckAlive() const
{
    if (xcb_connection_has_error(conn) != 0) {
        AfxThrowDisplayException(u"The connection to the display was lost.");
    }
}

// The window system's clock follows real time while a display delivers input, so that timers
// fall due and double clicks are told apart as the user sees them.
void X11Display::Connection::AdvanceClock()
{
    auto now = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - tick);
    if (elapsed.count() > 0) {
        tick += elapsed;
        InputWait(static_cast<DWORD>(elapsed.count()));
    }
}

bool X11Display::Connection::DrainEvents()
{
    bool any = false;
    while (xcb_generic_event_t* event = clipboard->NextEvent()) {
        AdvanceClock();
        Handle(*event);
        std::free(event);
        any = true;
    }
    return any;
}

void X11Display::Connection::Handle(const xcb_generic_event_t& event)
{
    if (keyboard->Handle(event)) {
        return;
    }
    switch (KindOf(event)) {
    case XCB_EXPOSE: {
        const auto& e = As<xcb_expose_event_t>(event);
        if (HWND top = TopOf(e.window); top != nullptr) {
            Copy(top, RECT{e.x, e.y, e.x + e.width, e.y + e.height});
        }
        break;
    }
    case XCB_MOTION_NOTIFY: {
        const auto& e = As<xcb_motion_notify_event_t>(event);
        Pointer(e.event, e.root_x, e.root_y);
        break;
    }
    case XCB_ENTER_NOTIFY: {
        const auto& e = As<xcb_enter_notify_event_t>(event);
        Pointer(e.event, e.root_x, e.root_y);
        break;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: Button(As<xcb_button_press_event_t>(event), KindOf(event) == XCB_BUTTON_PRESS); break;
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: Key(As<xcb_key_press_event_t>(event).detail, KindOf(event) == XCB_KEY_PRESS); break;
    case XCB_FOCUS_IN: FocusIn(As<xcb_focus_in_event_t>(event)); break;
    case XCB_FOCUS_OUT: FocusOut(As<xcb_focus_out_event_t>(event)); break;
    case XCB_CONFIGURE_NOTIFY: Configured(As<xcb_configure_notify_event_t>(event), IsSentByAClient(event)); break;
    case XCB_REPARENT_NOTIFY: {
        const auto& e = As<xcb_reparent_notify_event_t>(event);
        if (auto it = tops.find(TopOf(e.window)); it != tops.end()) {
            it->second.parent = e.parent;
        }
        break;
    }
    case XCB_CLIENT_MESSAGE: ClientMessage(As<xcb_client_message_event_t>(event)); break;
    case XCB_SELECTION_REQUEST:
    case XCB_SELECTION_CLEAR: clipboard->Handle(event); break;
    default:
        // Errors of requests that may fail harmlessly (focus on a window the window manager has
        // not mapped yet) and notifications the window system has no use for.
        break;
    }
}

HWND X11Display::Connection::TopOf(xcb_window_t window) const
{
    for (const auto& [hwnd, t] : tops) {
        if (t.window == window && IsWindow(hwnd)) {
            return hwnd;
        }
    }
    return nullptr;
}

// Pointer positions are taken on the root window, which is the window system's screen: they stay
// right while a move of the window that the program asked for is still on its way to the server.
void X11Display::Connection::Pointer(xcb_window_t window, int16_t rootX, int16_t rootY)
{
    if (TopOf(window) != nullptr) {
        InputMouseMove(POINT{rootX, rootY});
    }
}

void X11Display::Connection::Button(const xcb_button_press_event_t& event, bool down)
{
    if (TopOf(event.event) == nullptr) {
        return;
    }
    InputMouseMove(POINT{event.root_x, event.root_y});
    switch (event.detail) {
    case 1: InputMouseButton(VK_LBUTTON, down); break;
    case 2: InputMouseButton(VK_MBUTTON, down); break;
    case 3: InputMouseButton(VK_RBUTTON, down); break;
    case 4:
    case 5:
        // The wheel turns as presses of buttons 4 (away from the user) and 5.
        if (down) {
            InputMouseWheel(event.detail == 4 ? WHEEL_DELTA : -WHEEL_DELTA);
        }
        break;
    default:
        // Buttons 6 and 7 turn the wheel sideways, which the window system has no message for;
        // 8 and 9 are the side buttons.
        break;
    }
}

void X11Display::Connection::Key(xcb_keycode_t code, bool down)
{
    auto [virtualKey, text] = keyboard->Key(code, down);
    if (virtualKey == 0) {
        // A key without a virtual-key code (most punctuation) still types its text.
        for (char16_t ch : text) {
            InputChar(ch);
        }
        return;
    }
    InputKey(virtualKey, down);
    if (down) {
        keyTexts[GetState().clock] = KeyText{virtualKey, text};
        while (keyTexts.size() > kKeptKeyTexts) {
            keyTexts.erase(keyTexts.begin());
        }
    }
}

// The X focus came to one of the windows: keys released meanwhile are released here too, and the
// window becomes the active window (its owner stays active while it is disabled by a modal
// dialog), after the program's activation comes back when the focus had gone to another program.
// Nothing of this is asked of the server again.
void X11Display::Connection::FocusIn(const xcb_focus_in_event_t& event)
{
    HWND top = TopOf(event.event);
    if (top == nullptr || event.detail == XCB_NOTIFY_DETAIL_POINTER) {
        return;
    }
    for (xcb_keycode_t code : keyboard->KeysReleasedElsewhere()) {
        Key(code, false);
    }
    following = top;
    ScopeExit followed([this] { following = nullptr; });
    if (deactivated) {
        deactivated = false;
        InputActivateApp(TRUE);
    }
    if (IsWindow(top) && top != GetActiveWindow() && IsWindowEnabled(top)) {
        SetActiveWindow(top);
    }
}

// The X focus left one of the windows. Moving to another of them is the FocusIn that follows;
// moving to another program deactivates this one, as switching programs does. Focus changes
// for grabs, and within the window, are not changes of the focus.
void X11Display::Connection::FocusOut(const xcb_focus_out_event_t& event)
{
    bool change = event.mode == XCB_NOTIFY_MODE_NORMAL || event.mode == XCB_NOTIFY_MODE_WHILE_GRABBED;
    bool within = event.detail == XCB_NOTIFY_DETAIL_INFERIOR || event.detail == XCB_NOTIFY_DETAIL_POINTER;
    if (deactivated || !change || within || TopOf(event.event) == nullptr || FocusIsOurs()) {
        return;
    }
    deactivated = true;
    keyboard->CancelCompose();
    InputActivateApp(FALSE);
}

bool X11Display::Connection::FocusIsOurs()
{
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr);
    bool ours = reply != nullptr && TopOf(reply->focus) != nullptr;
    std::free(reply);
    return ours;
}

// A window manager or another program moved or sized one of the windows: the window system
// places the window there too, without asking the server for it again. Events from before the
// server saw the window's last placing request are out of date and pass; the request's own
// event follows them.
void X11Display::Connection::Configured(const xcb_configure_notify_event_t& event, bool synthetic)
{
    HWND top = TopOf(event.window);
    auto it = tops.find(top);
    if (it == tops.end() ||
        static_cast<int16_t>(event.sequence - static_cast<uint16_t>(it->second.configureSequence)) < 0) {
        return;
    }
    // A real event of a window in a window manager's frame is placed relative to the frame; a
    // synthetic one, from the window manager, on the screen.
    POINT origin = synthetic || it->second.parent == screen->root ? POINT{event.x, event.y} : RootOrigin(event.window);
    RECT placed{origin.x, origin.y, origin.x + event.width, origin.y + event.height};
    RECT own{};
    GetWindowRect(top, &own);
    if (SameRect(ServerRect(own), placed)) {
        return;
    }
    following = top;
    ScopeExit followed([this] { following = nullptr; });
    SetWindowPos(top, nullptr, placed.left, placed.top, event.width, event.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

POINT X11Display::Connection::RootOrigin(xcb_window_t window) const
{
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        conn, xcb_translate_coordinates(conn, window, screen->root, 0, 0), nullptr);
    POINT origin = reply != nullptr ? POINT{reply->dst_x, reply->dst_y} : POINT{};
    std::free(reply);
    return origin;
}

void X11Display::Connection::ClientMessage(const xcb_client_message_event_t& event)
{
    HWND top = TopOf(event.window);
    if (top != nullptr && event.type == protocols && event.data.data32[0] == deleteWindow) {
        PostMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

// Copies part of the window's surface (window coordinates) to its X window.
void X11Display::Connection::Copy(HWND top, const RECT& area)
{
    auto it = tops.find(top);
    if (it == tops.end() || !it->second.mapped || xcb_connection_has_error(conn) != 0) {
        return;
    }
    {
        const gdi::ContextHolder holder(cairo_create(it->second.surface.get()));
        cairo_t* cr = holder.get();
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, TopLevelSurface(top), 0, 0);
        cairo_rectangle(cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
        cairo_fill(cr);
    }
    cairo_surface_flush(it->second.surface.get());
    xcb_flush(conn);
}

void X11Display::Connection::SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, int format,
                                         const void* data, size_t count)
{
    xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, property, type, static_cast<uint8_t>(format),
                        static_cast<uint32_t>(count), data);
}

// What the window manager is told of a window before it is shown: its title, its place, and
// that a modal dialog is modal (its owner is disabled while it runs).
void X11Display::Connection::Describe(HWND top, const TopWindow& t)
{
    const Window& w = Get(top);
    std::string title = EncodeUtf8(w.text);
    SetProperty(t.window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, title.data(), title.size());
    SetProperty(t.window, netName, utf8String, 8, title.data(), title.size());
    // WM_NORMAL_HINTS: the place and size were asked for by the program (PPosition, PSize).
    std::array<uint32_t, 18> hints{};
    hints[0] = 4 | 8;
    hints[1] = static_cast<uint32_t>(w.rect.left);
    hints[2] = static_cast<uint32_t>(w.rect.top);
    hints[3] = static_cast<uint32_t>(std::max(1, static_cast<int>(w.rect.right - w.rect.left)));
    hints[4] = static_cast<uint32_t>(std::max(1, static_cast<int>(w.rect.bottom - w.rect.top)));
    SetProperty(t.window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, hints.data(), hints.size());
    bool modal = w.owner != nullptr && !IsWindowEnabled(w.owner);
    if (modal) {
        SetProperty(t.window, netState, XCB_ATOM_ATOM, 32, &netStateModal, 1);
    } else {
        xcb_delete_property(conn, t.window, netState);
    }
}

namespace {

xcb_visualtype_t* RootVisual(const xcb_screen_t* screen)
{
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem != 0; xcb_depth_next(&depth)) {
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem != 0; xcb_visualtype_next(&visual)) {
            if (visual.data->visual_id == screen->root_visual) {
                return visual.data;
            }
        }
    }
    return nullptr;
}

}  // namespace

X11Display::X11Display(const std::string& name) : m_connection(std::make_unique<Connection>())
{
    Connection& c = *m_connection;
    int screenNumber = 0;
    c.conn = xcb_connect(name.empty() ? nullptr : name.c_str(), &screenNumber);
    if (xcb_connection_has_error(c.conn) != 0) {
        AfxThrowDisplayException(u"The display could not be opened.");
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(c.conn));
    for (int i = 0; i < screenNumber && screens.rem != 0; ++i) {
        xcb_screen_next(&screens);
    }
    c.screen = screens.data;
    c.visual = RootVisual(c.screen);
    c.keyboard = std::make_unique<X11Keyboard>(c.conn);
    if (c.visual == nullptr) {
        AfxThrowDisplayException(u"The display's keyboard or screen cannot be used.");
    }
    c.protocols = c.Atom("WM_PROTOCOLS");
    c.deleteWindow = c.Atom("WM_DELETE_WINDOW");
    c.motifHints = c.Atom("_MOTIF_WM_HINTS");
    c.netState = c.Atom("_NET_WM_STATE");
    c.netStateModal = c.Atom("_NET_WM_STATE_MODAL");
    c.netName = c.Atom("_NET_WM_NAME");
    c.utf8String = c.Atom("UTF8_STRING");
    c.resourceManager = c.Atom("RESOURCE_MANAGER");
    c.clipboard = std::make_unique<X11Clipboard>(c.conn, c.screen->root);
}

X11Display::~X11Display() = default;

bool X11Display::WaitForInput(DWORD timeout)
{
    Connection& c = *m_connection;
    c.CheckAlive();
    xcb_flush(c.conn);
    if (!c.DrainEvents()) {
        pollfd fd{xcb_get_file_descriptor(c.conn), POLLIN, 0};
        poll(&fd, 1, timeout == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(timeout, 1U << 30)));
        c.AdvanceClock();
        c.DrainEvents();
    }
    c.CheckAlive();
    return true;
}

void X11Display::WindowCreated(HWND top)
{
    Connection& c = *m_connection;
    const Window& w = Get(top);
    TopWindow t;
    t.window = xcb_generate_id(c.conn);
    t.parent = c.screen->root;
    int width = std::max(1, static_cast<int>(w.rect.right - w.rect.left));
    int height = std::max(1, static_cast<int>(w.rect.bottom - w.rect.top));
    // The platform draws every window's own caption and frame: the window manager adds none.
    const std::array<uint32_t, 3> values{c.screen->white_pixel, IsUnmanagedPopup(w) ? 1U : 0U, kEventMask};
    xcb_create_window(c.conn, XCB_COPY_FROM_PARENT, t.window, c.screen->root, static_cast<int16_t>(w.rect.left),
                      static_cast<int16_t>(w.rect.top), static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, c.screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values.data());
    c.SetProperty(t.window, c.protocols, XCB_ATOM_ATOM, 32, &c.deleteWindow, 1);
    // WM_CLASS names the program, as instance and class, each ended by a zero.
    const std::string program = program_invocation_short_name;
    const std::string windowClass = program + '\0' + program + '\0';
    c.SetProperty(t.window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, windowClass.data(), windowClass.size());
    const std::array<uint32_t, 5> noDecorations{2, 0, 0, 0, 0};
    c.SetProperty(t.window, c.motifHints, c.motifHints, 32, noDecorations.data(), noDecorations.size());
    if (auto owner = c.tops.find(w.owner); owner != c.tops.end()) {
        c.SetProperty(t.window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, &owner->second.window, 1);
    }
    t.surface.reset(cairo_xcb_surface_create(c.conn, t.window, c.visual, width, height));
    if (c.device == nullptr) {
        c.device = cairo_device_reference(cairo_surface_get_device(t.surface.get()));
    }
    c.tops[top] = std::move(t);
    xcb_flush(c.conn);
}

void X11Display::WindowMoved(HWND top, const RECT& rect)
{
    Connection& c = *m_connection;
    auto it = c.tops.find(top);
    if (it == c.tops.end()) {
        return;
    }
    RECT placed = ServerRect(rect);
    int width = placed.right - placed.left;
    int height = placed.bottom - placed.top;
    if (c.following != top) {
        const std::array<uint32_t, 4> values{static_cast<uint32_t>(rect.left), static_cast<uint32_t>(rect.top),
                                             static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
        it->second.configureSequence = xcb_configure_window(c.conn, it->second.window,
                                                            XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                                                XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                                            values.data())
                                           .sequence;
    }
    cairo_xcb_surface_set_size(it->second.surface.get(), width, height);
    xcb_flush(c.conn);
}

void X11Display::WindowShown(HWND top, bool visible)
{
    Connection& c = *m_connection;
    auto it = c.tops.find(top);
    if (it == c.tops.end()) {
        return;
    }
    TopWindow& t = it->second;
    if (visible) {
        c.Describe(top, t);
        xcb_map_window(c.conn, t.window);
        t.mapped = true;
        if (GetActiveWindow() == top) {
            WindowActivated(top);
        }
    } else {
        xcb_unmap_window(c.conn, t.window);
        t.mapped = false;
    }
    xcb_flush(c.conn);
}

void X11Display::WindowActivated(HWND top)
{
    Connection& c = *m_connection;
    auto it = c.tops.find(top);
    if (it != c.tops.end() && it->second.mapped && c.following == nullptr && !IsUnmanagedPopup(Get(top))) {
        xcb_set_input_focus(c.conn, XCB_INPUT_FOCUS_PARENT, it->second.window, XCB_CURRENT_TIME);
        xcb_flush(c.conn);
    }
}

void X11Display::WindowDestroyed(HWND top)
{
    Connection& c = *m_connection;
    auto it = c.tops.find(top);
    if (it == c.tops.end()) {
        return;
    }
    if (c.grabbed == top) {
        GrabPointer(nullptr);
    }
    it->second.surface.reset();  // before its window
    xcb_destroy_window(c.conn, it->second.window);
    c.tops.erase(it);
    xcb_flush(c.conn);
}

void X11Display::Present(HWND top, const RECT& changed)
{
    m_connection->Copy(top, changed);
}

SIZE X11Display::ScreenSize() const
{
    return SIZE{m_connection->screen->width_in_pixels, m_connection->screen->height_in_pixels};
}

void X11Display::GrabPointer(HWND capture)
{
    Connection& c = *m_connection;
    HWND top = capture != nullptr ? GetAncestor(capture, GA_ROOT) : nullptr;
    auto it = c.tops.find(top);
    if (it == c.tops.end() || !it->second.mapped) {
        if (c.grabbed != nullptr) {
            xcb_ungrab_pointer(c.conn, XCB_CURRENT_TIME);
            c.grabbed = nullptr;
        }
    } else {
        // Events while grabbed come to the capturing window's X window, relative to it.
        xcb_grab_pointer(c.conn, 0, it->second.window, kGrabMask, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                         XCB_NONE, XCB_CURRENT_TIME);
        c.grabbed = top;
    }
    xcb_flush(c.conn);
}

bool X11Display::TypedText(const MSG& keyDown, std::u16string& text)
{
    auto it = m_connection->keyTexts.find(keyDown.time);
    if (it == m_connection->keyTexts.end() || it->second.virtualKey != keyDown.wParam) {
        return false;
    }
    text = it->second.text;
    return true;
}

ClipboardStore& X11Display::Clipboard()
{
    return *m_connection->clipboard;
}

int X11Display::ScreenDpi() const
{
    const Connection& c = *m_connection;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c.conn, xcb_get_property(c.conn, 0, c.screen->root, c.resourceManager, XCB_ATOM_STRING, 0, 1 << 16), nullptr);
    std::string resources;
    if (reply != nullptr) {
        resources.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    return DpiOfResources(resources, c.screen->width_in_pixels, c.screen->width_in_millimeters);
}

}  // namespace winsys
