#include "win/core/X11Clipboard.h"

#include "base/ScopeExit.h"
#include "base/Utf8Codec.h"
#include "base/WinMemory.h"
#include "win/core/X11Events.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace winsys {

namespace {

// How long an owner has to answer, and to hand over each part of a large text.
constexpr std::chrono::milliseconds kAnswerTime{1000};
// The most bytes taken from another program; a larger text is not pasted at all.
constexpr size_t kMostBytesTaken = 64U << 20;
// The most bytes a property read asks for at once, in 32-bit units.
constexpr uint32_t kReadLength = 0x1FFFFFFF;

std::u16string WithLineFeeds(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::u16string WithCrLf(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) {
            out.push_back(u'\r');
        }
        out.push_back(text[i]);
    }
    return out;
}

bool IsLatin1(std::u16string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t ch) { return ch <= 0xFF; });
}

// ISO Latin-1, as STRING holds text; a character beyond it becomes "?".
std::string EncodeLatin1(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        const bool pair = ch >= 0xD800 && ch <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                          text[i + 1] <= 0xDFFF;
        i += pair ? 1 : 0;
        out.push_back(ch <= 0xFF ? static_cast<char>(ch) : '?');
    }
    return out;
}

std::u16string DecodeLatin1(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (char byte : bytes) {
        out.push_back(static_cast<unsigned char>(byte));
    }
    return out;
}

// The text of a zero-terminated UTF-16 block, up to its first zero or its end.
std::u16string TextOfBlock(HANDLE block)
{
    std::u16string text;
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(block)); units != nullptr) {
        const size_t count = GlobalSize(block) / sizeof(char16_t);
        text.assign(units, std::find(units, units + count, u'\0'));
        GlobalUnlock(block);
    }
    return text;
}

HANDLE BlockOfText(const std::u16string& text)
{
    const size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block != nullptr) {
        std::memcpy(GlobalLock(block), text.c_str(), bytes);
        GlobalUnlock(block);
    }
    return block;
}

}  // namespace

xcb_atom_t InternAtom(xcb_connection_t* conn, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

X11Clipboard::X11Clipboard(xcb_connection_t* conn, xcb_window_t root)
    : m_conn(conn),
      m_root(root),
      m_clipboard(InternAtom(conn, "CLIPBOARD")),
      m_targets(InternAtom(conn, "TARGETS")),
      m_timestamp(InternAtom(conn, "TIMESTAMP")),
      m_utf8(InternAtom(conn, "UTF8_STRING")),
      m_text(InternAtom(conn, "TEXT")),
      m_incr(InternAtom(conn, "INCR")),
      m_transfer(InternAtom(conn, "_CLIPBOARD_TRANSFER")),
      m_stamp(InternAtom(conn, "_CLIPBOARD_STAMP"))
{}

X11Clipboard::~X11Clipboard()
{
    for (xcb_generic_event_t* event : m_deferred) {
        std::free(event);
    }
    m_owned = false;
    ReleaseWindow();
}

void X11Clipboard::EnsureWindow()
{
    if (m_window != 0) {
        return;
    }
    m_window = xcb_generate_id(m_conn);
    const std::array<uint32_t, 2> values{1, XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(m_conn, 0, m_window, m_root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values.data());
}

// The window goes once the process neither owns the selection nor waits for an answer, so that
// a process that never copied leaves no window of its own on the screen.
void X11Clipboard::ReleaseWindow()
{
    if (m_window != 0 && !m_owned && m_waiting == 0) {
        xcb_destroy_window(m_conn, m_window);
        xcb_flush(m_conn);
        m_window = 0;
    }
}

// Waits a short while for the event that wanted accepts and returns it (the caller frees it);
// null when it did not come in time or the connection broke.
xcb_generic_event_t* X11Clipboard::WaitFor(const EventTest& wanted)
{
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    ++m_waiting;
    ScopeExit endWait([this] { --m_waiting; });
    xcb_flush(m_conn);
    while (true) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_conn)) {
            if (wanted(*event)) {
                return event;
            }
            Keep(event);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (xcb_connection_has_error(m_conn) != 0 || left.count() <= 0) {
            return nullptr;
        }
        pollfd fd{xcb_get_file_descriptor(m_conn), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()) + 1);
    }
}

void X11Clipboard::Keep(xcb_generic_event_t* event)
{
    if (Handle(*event)) {
        std::free(event);
    } else {
        m_deferred.push_back(event);
    }
}

// Takes in the events that have arrived, so that a selection another program took since is
// known to be lost.
void X11Clipboard::HandleArrived()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_conn)) {
        Keep(event);
    }
}

// The server's time now, from a change to a property of the clipboard's window: selections are
// taken and asked for with real timestamps, so that late answers and old requests are told apart.
xcb_timestamp_t X11Clipboard::ServerTime()
{
    xcb_change_property(m_conn, XCB_PROP_MODE_APPEND, m_window, m_stamp, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_generic_event_t* event = WaitFor([this](const xcb_generic_event_t& e) {
        return KindOf(e) == XCB_PROPERTY_NOTIFY && As<xcb_property_notify_event_t>(e).window == m_window &&
               As<xcb_property_notify_event_t>(e).atom == m_stamp;
    });
    xcb_timestamp_t time = event != nullptr ? As<xcb_property_notify_event_t>(*event).time : XCB_CURRENT_TIME;
    std::free(event);
    return time;
}

xcb_generic_event_t* X11Clipboard::NextEvent()
{
    if (m_deferred.empty()) {
        return xcb_poll_for_event(m_conn);
    }
    xcb_generic_event_t* event = m_deferred.front();
    m_deferred.pop_front();
    return event;
}

bool X11Clipboard::Handle(const xcb_generic_event_t& event)
{
    switch (KindOf(event)) {
    case XCB_SELECTION_REQUEST: Reply(As<xcb_selection_request_event_t>(event)); return true;
    case XCB_SELECTION_CLEAR: Lost(As<xcb_selection_clear_event_t>(event)); return true;
    default: return false;
    }
}

void X11Clipboard::Empty(HWND owner)
{
    EnsureWindow();
    const xcb_timestamp_t time = ServerTime();
    xcb_set_selection_owner(m_conn, m_window, m_clipboard, time);
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        m_conn, xcb_get_selection_owner(m_conn, m_clipboard), nullptr);
    m_owned = reply != nullptr && reply->owner == m_window;
    m_ownedSince = time;
    std::free(reply);
    ClipboardStore::Empty(owner);
    ReleaseWindow();
}

HANDLE X11Clipboard::Get(UINT format)
{
    HandleArrived();
    if (m_owned) {
        return ClipboardStore::Get(format);
    }
    if (format != CF_UNICODETEXT) {
        return nullptr;
    }
    std::optional<std::u16string> text = Fetch();
    ReleaseWindow();
    HANDLE block = text.has_value() ? BlockOfText(*text) : nullptr;
    if (block != nullptr) {
        ClipboardStore::Set(CF_UNICODETEXT, block);
    }
    return block;
}

bool X11Clipboard::Has(UINT format)
{
    HandleArrived();
    if (m_owned) {
        return ClipboardStore::Has(format);
    }
    if (format != CF_UNICODETEXT) {
        return false;
    }
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        m_conn, xcb_get_selection_owner(m_conn, m_clipboard), nullptr);
    const bool owned = reply != nullptr && reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}

HWND X11Clipboard::Owner() const
{
    return m_owned ? ClipboardStore::Owner() : nullptr;
}

// Answers a request for the selection with the text in the target asked for, or refuses it (no
// property) for a target it does not know, a selection it does not own, or a time before it did.
void X11Clipboard::Reply(const xcb_selection_request_event_t& request)
{
    // Requestors of old ask for no property: the target names the one to use.
    const xcb_atom_t property = request.property != XCB_NONE ? request.property : request.target;
    const bool current = request.time == XCB_CURRENT_TIME || request.time >= m_ownedSince;
    const bool given = m_owned && current && request.selection == m_clipboard &&
                       Provide(request.requestor, property, request.target);
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = given ? property : static_cast<xcb_atom_t>(XCB_NONE);
    xcb_send_event(m_conn, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(m_conn);
}

bool X11Clipboard::Provide(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target)
{
    if (target == m_targets) {
        // The text targets only while there is text to give.
        const std::array<xcb_atom_t, 5> targets{m_targets, m_timestamp, m_utf8, XCB_ATOM_STRING, m_text};
        const uint32_t count = ClipboardStore::Has(CF_UNICODETEXT) ? 5 : 2;
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32, count,
                            targets.data());
        return true;
    }
    if (target == m_timestamp) {
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32, 1, &m_ownedSince);
        return true;
    }
    HANDLE block = ClipboardStore::Get(CF_UNICODETEXT);
    if (block == nullptr || (target != m_utf8 && target != XCB_ATOM_STRING && target != m_text)) {
        return false;
    }
    const std::u16string text = WithLineFeeds(TextOfBlock(block));
    // TEXT leaves the encoding to the owner: STRING where it holds the text, else UTF-8.
    const bool utf8 = target == m_utf8 || (target == m_text && !IsLatin1(text));
    const std::string bytes = utf8 ? EncodeUtf8(text) : EncodeLatin1(text);
    // A text larger than one request can carry is refused rather than handed over in parts: it
    // is far beyond what a person copies from a dialog.
    const size_t mostBytes = static_cast<size_t>(xcb_get_maximum_request_length(m_conn)) * 4 - 64;
    if (bytes.size() > mostBytes) {
        return false;
    }
    const xcb_atom_t type = utf8 ? m_utf8 : static_cast<xcb_atom_t>(XCB_ATOM_STRING);
    xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, requestor, property, type, 8,
                        static_cast<uint32_t>(bytes.size()), bytes.data());
    return true;
}

void X11Clipboard::Lost(const xcb_selection_clear_event_t& clear)
{
    if (m_owned && clear.selection == m_clipboard && clear.owner == m_window && clear.time >= m_ownedSince) {
        m_owned = false;
        Drop();
        ReleaseWindow();
    }
}

// The text of the program that owns the selection, in UTF-8 or else Latin-1; none when nobody
// owns it, the owner has no text, or it did not answer in time.
std::optional<std::u16string> X11Clipboard::Fetch()
{
    EnsureWindow();
    const xcb_timestamp_t time = ServerTime();
    std::optional<Answer> answer = Request(m_utf8, time);
    if (answer.has_value() && answer->refused) {
        answer = Request(XCB_ATOM_STRING, time);
    }
    if (!answer.has_value() || answer->refused) {
        return std::nullopt;
    }
    if (answer->type == m_utf8) {
        return WithCrLf(DecodeUtf8(answer->bytes));
    }
    if (answer->type == XCB_ATOM_STRING) {
        return WithCrLf(DecodeLatin1(answer->bytes));
    }
    return std::nullopt;
}

// Asks the owner for the selection in the target; no answer when the owner did not give one in
// time (or the text it gave was too large).
std::optional<X11Clipboard::Answer> X11Clipboard::Request(xcb_atom_t target, xcb_timestamp_t time)
{
    xcb_convert_selection(m_conn, m_window, m_clipboard, target, m_transfer, time);
    xcb_generic_event_t* event = WaitFor([this, time](const xcb_generic_event_t& e) {
        if (KindOf(e) != XCB_SELECTION_NOTIFY) {
            return false;
        }
        const auto& notify = As<xcb_selection_notify_event_t>(e);
        return notify.requestor == m_window && notify.selection == m_clipboard && notify.time == time;
    });
    if (event == nullptr) {
        return std::nullopt;
    }
    const bool refused = As<xcb_selection_notify_event_t>(*event).property == XCB_NONE;
    std::free(event);
    if (refused) {
        Answer refusal;
        refusal.refused = true;
        return refusal;
    }
    return ReadTransfer();
}

// Reads and deletes the property the owner put its answer in; a large text comes in parts.
std::optional<X11Clipboard::Answer> X11Clipboard::ReadTransfer()
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_conn, xcb_get_property(m_conn, 1, m_window, m_transfer, XCB_GET_PROPERTY_TYPE_ANY, 0, kReadLength), nullptr);
    if (reply == nullptr) {
        return std::nullopt;
    }
    Answer answer;
    answer.type = reply->type;
    answer.bytes.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        static_cast<size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    if (answer.type == m_incr && !ReadIncrementally(answer)) {
        return std::nullopt;
    }
    return answer;
}

// A text handed over in parts: each part is put in the property after the last one was deleted,
// and an empty part ends it.
bool X11Clipboard::ReadIncrementally(Answer& answer)
{
    answer = Answer{};
    while (true) {
        xcb_generic_event_t* event = WaitFor([this](const xcb_generic_event_t& e) {
            if (KindOf(e) != XCB_PROPERTY_NOTIFY) {
                return false;
            }
            const auto& change = As<xcb_property_notify_event_t>(e);
            return change.window == m_window && change.atom == m_transfer && change.state == XCB_PROPERTY_NEW_VALUE;
        });
        if (event == nullptr) {
            return false;
        }
        std::free(event);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_conn, xcb_get_property(m_conn, 1, m_window, m_transfer, XCB_GET_PROPERTY_TYPE_ANY, 0, kReadLength),
            nullptr);
        if (reply == nullptr) {
            return false;
        }
        const auto length = static_cast<size_t>(xcb_get_property_value_length(reply));
        answer.type = reply->type;
        answer.bytes.append(static_cast<const char*>(xcb_get_property_value(reply)), length);
        std::free(reply);
        if (length == 0) {
            return true;
        }
        if (answer.bytes.size() > kMostBytesTaken) {
            return false;
        }
    }
}

}  // namespace winsys
