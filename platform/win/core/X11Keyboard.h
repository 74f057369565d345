// Internal: the keyboard of the X11 display, read with xkbcommon. The server's keymap decides the
// virtual keys and the typed text, and is read again whenever the server changes it (another
// layout chosen); dead keys and Multi_key sequences compose their text through the compose table
// of the user's locale.
#pragma once

#include "win/core/WinUser.h"

#include <xcb/xcb.h>

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace winsys {

class X11Keyboard {
public:
    // What a key did: its virtual-key code (0 for keys without one) and, pressed, the text it
    // typed; empty while a compose sequence goes on, at its end when cancelled, and on release.
    struct Stroke {
        UINT virtualKey = 0;
        std::u16string text;
    };

    // Reads the keymap of the server's core keyboard and asks to hear of its changes; throws
    // CDisplayException when the server has no keyboard extension or its keymap cannot be read.
    explicit X11Keyboard(xcb_connection_t* conn);
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // Whether the event comes from the keyboard extension; such an event is handled here: a
    // changed keymap is read again.
    bool Handle(const xcb_generic_event_t& event);
    Stroke Key(xcb_keycode_t code, bool down);
    // The keys pressed here that are up on the server now: released while another program had
    // the focus (Alt of a switch between programs), so that their releases never came.
    std::vector<xcb_keycode_t> KeysReleasedElsewhere() const;
    // Forgets a compose sequence that has begun, as when the focus leaves the program.
    void CancelCompose();

private:
    void ReadKeymap();
    std::u16string Typed(xcb_keycode_t code);

    xcb_connection_t* m_conn;
    int32_t m_device = -1;
    uint8_t m_eventBase = 0;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
    xkb_compose_table* m_composeTable = nullptr;
    xkb_compose_state* m_compose = nullptr;  // null when the locale has no compose table
    std::bitset<256> m_down;                 // the keys pressed here, by keycode
};

}  // namespace winsys
