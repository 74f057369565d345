// The clipboard of an X11 desktop: the CLIPBOARD selection, shared with every program on it.
// Emptying the clipboard makes the process the selection's owner, on a small window of its own,
// and the text set then is what other programs are given (UTF8_STRING, STRING or TEXT). While
// another program owns the selection, the text is asked of it and waited for a short while; other
// events that arrive meanwhile are kept for the display, in order. The window system ends lines
// with CR LF, X text with LF: text is converted on the way out and in. Only text is shared; other
// formats stay within the process while it owns the selection.
#pragma once

#include "win/core/ClipboardStore.h"

#include <xcb/xcb.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace winsys {

// The atom of the name on the connection; None when the server does not answer.
xcb_atom_t InternAtom(xcb_connection_t* conn, const char* name);

class X11Clipboard : public ClipboardStore {
public:
    X11Clipboard(xcb_connection_t* conn, xcb_window_t root);
    ~X11Clipboard() override;
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    void Empty(HWND owner) override;
    HANDLE Get(UINT format) override;
    bool Has(UINT format) override;
    HWND Owner() const override;

    // The next event from the server, the caller to free it: first those that arrived while the
    // clipboard waited, then the connection's own; null when there is none yet.
    xcb_generic_event_t* NextEvent();
    // Answers a request for the selection or gives it up when another program took it; false
    // for events that are not the clipboard's.
    bool Handle(const xcb_generic_event_t& event);

private:
    // What an owner answered to a request for one target.
    struct Answer {
        bool refused = false;  // answered, but not with this target
        xcb_atom_t type = XCB_ATOM_NONE;
        std::string bytes;
    };
    using EventTest = std::function<bool(const xcb_generic_event_t&)>;

    void EnsureWindow();
    void ReleaseWindow();
    xcb_generic_event_t* WaitFor(const EventTest& wanted);
    void Keep(xcb_generic_event_t* event);
    void HandleArrived();
    xcb_timestamp_t ServerTime();
    void Reply(const xcb_selection_request_event_t& request);
    bool Provide(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target);
    void Lost(const xcb_selection_clear_event_t& clear);
    std::optional<std::u16string> Fetch();
    std::optional<Answer> Request(xcb_atom_t target, xcb_timestamp_t time);
    std::optional<Answer> ReadTransfer();
    bool ReadIncrementally(Answer& answer);

    xcb_connection_t* m_conn;
    xcb_window_t m_root;
    xcb_window_t m_window = 0;  // the selection's owner and the requestor of others' text
    bool m_owned = false;
    xcb_timestamp_t m_ownedSince = 0;
    int m_waiting = 0;  // the window stays while a wait uses it
    std::deque<xcb_generic_event_t*> m_deferred;
    xcb_atom_t m_clipboard, m_targets, m_timestamp, m_utf8, m_text, m_incr, m_transfer, m_stamp;
};

}  // namespace winsys
