/*
 * Turns X keycodes into virtual keys and UTF-16 text with a local copy of the server's keymap and
 * modifier state. Construction loads that copy and selects change events; Handle replaces the copy
 * when such an event arrives. Key is what advances the state, and it must see releases as well as
 * presses, or modifiers stay held here. A press also goes through Typed, which feeds the compose
 * state, so its text can depend on earlier presses.
 */
#include "win/core/X11Keyboard.h"

#include "win/core/CDisplayException.h"
#include "win/core/X11Events.h"
#include "win/core/X11Keys.h"

#include "base/Utf8Codec.h"

// xcb's keyboard extension header names a field "explicit", which C++ keeps for itself.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <cstdlib>

namespace winsys {

namespace {

// The locale whose compose table applies, as the C library would choose it for characters.
const char* ComposeLocale()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset: an empty LC_ALL with only LANG=de_DE.UTF-8 set gives
        // the latter.
        if (value != nullptr && *value != 0) {
            return value;
        }
    }
    return "C";
}

xkb_compose_table* ComposeTable(xkb_context* context)
{
    xkb_compose_table* table = xkb_compose_table_new_from_locale(context, ComposeLocale(),
                                                                 XKB_COMPOSE_COMPILE_NO_FLAGS);
    // Still null when the fallback fails too; the constructor then leaves composing off.
    return table != nullptr ? table : xkb_compose_table_new_from_locale(context, "C", XKB_COMPOSE_COMPILE_NO_FLAGS);
}

// Asks the server to tell of a new keyboard or a changed keymap.
void SelectKeymapChanges(xcb_connection_t* conn, int32_t device)
{
    constexpr uint16_t kEvents = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    constexpr uint16_t kNewKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES | XCB_XKB_NKN_DETAIL_GEOMETRY |
                                             XCB_XKB_NKN_DETAIL_DEVICE_ID;
    constexpr uint16_t kMapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                                   XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                                   XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                                   XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    xcb_xkb_select_events_details_t details{};
    // The first mask says which details to change and the second gives their new values, so equal
    // masks switch all of these on.
    details.affectNewKeyboard = kNewKeyboardDetails;
    details.newKeyboardDetails = kNewKeyboardDetails;
    xcb_xkb_select_events_aux(conn, static_cast<xcb_xkb_device_spec_t>(device), kEvents, 0, 0, kMapParts, kMapParts,
                              &details);
}

// Asks the server to repeat a held key as presses alone, without a release before each, as the
// window system's own repeat does: a held Space then clicks its button once, at the release.
void RepeatAsPresses(xcb_connection_t* conn, int32_t device)
{
    constexpr uint32_t kDetectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    xcb_discard_reply(conn, xcb_xkb_per_client_flags(conn, static_cast<xcb_xkb_device_spec_t>(device), kDetectable,
                                                     kDetectable, 0, 0, 0)
                                .sequence);
}

}  // namespace

X11Keyboard::X11Keyboard(xcb_connection_t* conn) : m_conn(conn)
{
    m_context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (m_context == nullptr ||
        xkb_x11_setup_xkb_extension(conn, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &m_eventBase,
                                    nullptr) == 0) {
        // The destructor does not run when the constructor throws, so the context is released by
        // hand; a null one is accepted.
        xkb_context_unref(m_context);
        AfxThrowDisplayException(u"The display has no keyboard extension.");
    }
    m_device = xkb_x11_get_core_keyboard_device_id(conn);
    ReadKeymap();
    if (m_state == nullptr) {
        xkb_context_unref(m_context);
        AfxThrowDisplayException(u"The display's keyboard or screen cannot be used.");
    }
    SelectKeymapChanges(conn, m_device);
    RepeatAsPresses(conn, m_device);
    m_composeTable = ComposeTable(m_context);
    m_compose = m_composeTable != nullptr ? xkb_compose_state_new(m_composeTable, XKB_COMPOSE_STATE_NO_FLAGS) : nullptr;
}

X11Keyboard::~X11Keyboard()
{
    xkb_compose_state_unref(m_compose);
    xkb_compose_table_unref(m_composeTable);
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

// Reads the server's keymap and the keyboard's state; the old ones stay when that fails.
void X11Keyboard::ReadKeymap()
{
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(m_context, m_conn, m_device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_state* state = keymap != nullptr ? xkb_x11_state_new_from_device(keymap, m_conn, m_device) : nullptr;
    // Both new objects must exist before the old pair goes, so that keymap and state belong
    // together. The keymap may have loaded without a state, hence its release here.
    if (state == nullptr) {
        xkb_keymap_unref(keymap);
        return;
    }
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    m_state = state;
}

bool X11Keyboard::Handle(const xcb_generic_event_t& event)
{
    if (KindOf(event) != m_eventBase) {
        return false;
    }
    // The extension's events share one event code and differ in xkbType. That field and deviceID
    // lie at the same place in both kinds tested here, so one record type reads either.
    const auto& notify = As<xcb_xkb_new_keyboard_notify_event_t>(event);
    if (notify.deviceID == m_device &&
        (notify.xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || notify.xkbType == XCB_XKB_MAP_NOTIFY)) {
        ReadKeymap();
    }
    return true;
}

X11Keyboard::Stroke X11Keyboard::Key(xcb_keycode_t code, bool down)
{
    xkb_layout_index_t layout = xkb_state_key_get_layout(m_state, code);
    const xkb_keysym_t* syms = nullptr;
    // Level 0 is the key without Shift, in the layout now active: Shift with the A key still gives
    // keysym a and code 0x41, while the text is "A".
    int count = xkb_keymap_key_get_syms_by_level(m_keymap, code, layout, 0, &syms);
    Stroke stroke{count > 0 ? VirtualKeyOfKeysym(syms[0]) : 0, std::u16string()};
    if (down) {
        // Text is read before the state changes, so a key is interpreted by the modifiers in force
        // before it.
        stroke.text = Typed(code);
    }
    // A repeat leaves the state as its first press made it.
    if (!(down && m_down[code])) {
        // xkbcommon counts the presses of a modifier: for Shift arriving as down, down, up,
        // passing on the second down would leave it held after the single up.
        xkb_state_update_key(m_state, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    }
    m_down[code] = down;
    return stroke;
}

// Only reports: m_down and the state change when Key is called with down false for each code. With
// no key down, the round trip to the server is spared.
std::vector<xcb_keycode_t> X11Keyboard::KeysReleasedElsewhere() const
{
    std::vector<xcb_keycode_t> released;
    if (m_down.none()) {
        return released;
    }
    xcb_query_keymap_reply_t* keys = xcb_query_keymap_reply(m_conn, xcb_query_keymap(m_conn), nullptr);
    if (keys == nullptr) {
        return released;
    }
    for (size_t code = 0; code < m_down.size(); ++code) {
        // The reply holds one bit per keycode: code 50 is byte 6, bit 2, mask 4.
        if (m_down[code] && (keys->keys[code / 8] & (1U << (code % 8))) == 0) {
            released.push_back(static_cast<xcb_keycode_t>(code));
        }
    }
    std::free(keys);
    return released;
}

// The text of a pressed key: its own, or what it makes of the compose sequence it continues.
std::u16string X11Keyboard::Typed(xcb_keycode_t code)
{
    std::array<char, 64> utf8{};
    // The compose state ignores modifier keys, so Shift may be pressed amid a sequence without
    // ending it.
    if (m_compose != nullptr &&
        xkb_compose_state_feed(m_compose, xkb_state_key_get_one_sym(m_state, code)) == XKB_COMPOSE_FEED_ACCEPTED) {
        switch (xkb_compose_state_get_status(m_compose)) {
        // A dead acute gives empty text here; a following e then gives é as one piece below.
        case XKB_COMPOSE_COMPOSING: return std::u16string();
        case XKB_COMPOSE_COMPOSED:
            xkb_compose_state_get_utf8(m_compose, utf8.data(), utf8.size());
            xkb_compose_state_reset(m_compose);
            return DecodeUtf8(utf8.data());
        // The key that breaks a sequence is swallowed with it.
        case XKB_COMPOSE_CANCELLED: xkb_compose_state_reset(m_compose); return std::u16string();
        case XKB_COMPOSE_NOTHING: break;
        }
    }
    // Held Control is applied here, so Ctrl+A yields U+0001 rather than a letter.
    xkb_state_key_get_utf8(m_state, code, utf8.data(), utf8.size());
    return DecodeUtf8(utf8.data());
}

void X11Keyboard::CancelCompose()
{
    if (m_compose != nullptr) {
        xkb_compose_state_reset(m_compose);
    }
}

}  // namespace winsys
