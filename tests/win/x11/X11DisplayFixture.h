// What the X11 display tests share: a server of their own with the X11 display on it, and a
// connection of the test's own to see what the display made of the windows.
#pragma once

#include "WindowTestSupport.h"
#include "XvfbServer.h"

#include "base/CException.h"
#include "base/ScopeExit.h"
#include "win/afx/CDialog.h"
#include "win/core/WindowSurface.h"
#include "win/core/X11Display.h"

#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

inline xcb_atom_t AtomOf(xcb_connection_t* conn, const std::string& name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    xcb_atom_t atom = reply != nullptr ? reply->atom : 0;
    std::free(reply);
    return atom;
}

// A window on the screen, as the server has it.
struct ScreenWindow {
    xcb_window_t id = 0;
    RECT rect{};
    bool overrideRedirect = false;
    xcb_window_t transientFor = 0;
};

// A connection of the test's own to the server, to see what the display made of the windows.
class ServerView {
public:
    explicit ServerView(const std::string& display) : m_conn(xcb_connect(display.c_str(), nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
    }
    ~ServerView() { xcb_disconnect(m_conn); }
    ServerView(const ServerView&) = delete;
    ServerView& operator=(const ServerView&) = delete;

    xcb_connection_t* Connection() const { return m_conn; }

    // A window of this connection's own, as another program would show it; it goes with the
    // connection.
    xcb_window_t MakeWindow() const
    {
        xcb_window_t window = xcb_generate_id(m_conn);
        xcb_create_window(m_conn, XCB_COPY_FROM_PARENT, window, m_root, 700, 600, 100, 80, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(m_conn, window);
        RoundTrip();
        return window;
    }
    void Focus(xcb_window_t window) const
    {
        xcb_set_input_focus(m_conn, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
        RoundTrip();
    }
    // The window with this title anywhere on the screen, in a frame of a window manager or not;
    // 0 when there is none.
    xcb_window_t Named(const std::string& title) const { return Named(title, m_root); }
    // Where the window is on the screen, in a frame or not.
    RECT ScreenRect(xcb_window_t window) const
    {
        auto* geometry = xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, window), nullptr);
        auto* origin = xcb_translate_coordinates_reply(m_conn, xcb_translate_coordinates(m_conn, window, m_root, 0, 0),
                                                       nullptr);
        ScopeExit freeReplies([=] {
            std::free(geometry);
            std::free(origin);
        });
        if (geometry == nullptr || origin == nullptr) {
            return RECT{};
        }
        return RECT{origin->dst_x, origin->dst_y, origin->dst_x + geometry->width, origin->dst_y + geometry->height};
    }
    // Whether a window manager has put the window in a frame of its own.
    bool Framed(xcb_window_t window) const
    {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, window), nullptr);
        bool framed = tree != nullptr && tree->parent != m_root;
        std::free(tree);
        return framed;
    }
    xcb_window_t InputFocus() const
    {
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr);
        xcb_window_t focus = reply != nullptr ? reply->focus : 0;
        std::free(reply);
        return focus;
    }

    // The mapped windows on the screen, once there are as many as expected (the server may
    // still be mapping them) or after a few seconds.
    std::vector<ScreenWindow> Windows(size_t expected) const
    {
        std::vector<ScreenWindow> windows = Windows();
        for (int tries = 0; windows.size() != expected && tries < 100; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            windows = Windows();
        }
        return windows;
    }

    // The mapped windows on the screen.
    std::vector<ScreenWindow> Windows() const
    {
        std::vector<ScreenWindow> windows;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, m_root), nullptr);
        ScopeExit freeTree([tree] { std::free(tree); });
        if (tree == nullptr) {
            return windows;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            ScreenWindow w;
            w.id = children[i];
            auto* attributes = xcb_get_window_attributes_reply(m_conn, xcb_get_window_attributes(m_conn, w.id),
                                                               nullptr);
            auto* geometry = xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, w.id), nullptr);
            auto* transient = xcb_get_property_reply(
                m_conn, xcb_get_property(m_conn, 0, w.id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
            ScopeExit freeReplies([=] {
                std::free(attributes);
                std::free(geometry);
                std::free(transient);
            });
            if (attributes == nullptr || geometry == nullptr || attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
                continue;
            }
            w.overrideRedirect = attributes->override_redirect != 0;
            w.rect = RECT{geometry->x, geometry->y, geometry->x + geometry->width, geometry->y + geometry->height};
            if (transient != nullptr && xcb_get_property_value_length(transient) == 4) {
                w.transientFor = *static_cast<const xcb_window_t*>(xcb_get_property_value(transient));
            }
            windows.push_back(w);
        }
        return windows;
    }

    // How many pixels of the window on the screen differ from the window system's picture of top;
    // -1 when they cannot be compared.
    int DifferentPixels(const ScreenWindow& window, HWND top) const
    {
        int width = window.rect.right - window.rect.left;
        int height = window.rect.bottom - window.rect.top;
        xcb_get_image_reply_t* image = xcb_get_image_reply(m_conn,
                                                           xcb_get_image(m_conn, XCB_IMAGE_FORMAT_Z_PIXMAP, window.id,
                                                                         0, 0, static_cast<uint16_t>(width),
                                                                         static_cast<uint16_t>(height), ~0U),
                                                           nullptr);
        ScopeExit freeImage([image] { std::free(image); });
        cairo_surface_t* picture = winsys::TopLevelSurface(top);
        cairo_surface_flush(picture);
        if (image == nullptr || cairo_image_surface_get_width(picture) != width) {
            return -1;
        }
        const uint8_t* shownPixels = xcb_get_image_data(image);
        const uint8_t* ownPixels = cairo_image_surface_get_data(picture);
        int stride = cairo_image_surface_get_stride(picture);
        int different = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint32_t own = *reinterpret_cast<const uint32_t*>(ownPixels + y * stride + x * 4) & 0xFFFFFF;
                uint32_t shown = *reinterpret_cast<const uint32_t*>(shownPixels + (y * width + x) * 4) & 0xFFFFFF;
                different += own != shown ? 1 : 0;
            }
        }
        return different;
    }

    // Asks the window to close, as a window manager does for its close button.
    void RequestClose(xcb_window_t window) const
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = AtomOf(m_conn, "WM_PROTOCOLS");
        message.data.data32[0] = AtomOf(m_conn, "WM_DELETE_WINDOW");
        xcb_send_event(m_conn, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        // The server has sent the message on before this connection may close.
        RoundTrip();
    }

private:
    xcb_window_t Named(const std::string& title, xcb_window_t under) const
    {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, under), nullptr);
        ScopeExit freeTree([tree] { std::free(tree); });
        if (tree == nullptr) {
            return 0;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            auto* name = xcb_get_property_reply(
                m_conn, xcb_get_property(m_conn, 0, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 64), nullptr);
            ScopeExit freeName([name] { std::free(name); });
            if (name != nullptr && std::string(static_cast<const char*>(xcb_get_property_value(name)),
                                               static_cast<size_t>(xcb_get_property_value_length(name))) == title) {
                return children[i];
            }
            if (xcb_window_t inside = Named(title, children[i]); inside != 0) {
                return inside;
            }
        }
        return 0;
    }
    void RoundTrip() const { std::free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr)); }

    xcb_connection_t* m_conn;
    xcb_window_t m_root = 0;
};

class X11DisplayTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (!ProgramInstalled("Xvfb") || !ProgramInstalled("xdotool")) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup.sh installs both): the X11 display "
                            "is not tested";
        }
        m_server = std::make_unique<XvfbServer>();
        ASSERT_TRUE(m_server->Running()) << "Xvfb is installed but did not start";
        m_display = std::make_unique<winsys::X11Display>(m_server->Name());
        m_before = winsys::SetDisplay(m_display.get());
        m_person = std::make_unique<Person>(*m_server);
    }
    void TearDown() override
    {
        if (m_person != nullptr) {
            m_person->Finish();
        }
        WindowTest::TearDown();
        if (m_display != nullptr) {
            winsys::SetDisplay(m_before);
        }
    }

    // Handles the server's input and dispatches what it made until done says so, for a few
    // seconds at most; whether it did.
    bool PumpUntil(const std::function<bool()>& done)
    {
        for (int round = 0; round < 100 && !done(); ++round) {
            Pump(50);
        }
        return done();
    }
    // Runs the dialog whose script kills the server; the text of the exception that ended it.
    static CString ReportOfDyingModal(CDialog& dlg)
    {
        try {
            dlg.DoModal();
        } catch (CException* exception) {
            const CString message = exception->ReportText();
            exception->Delete();
            return message;
        }
        return CString();
    }
    void Pump(DWORD milliseconds)
    {
        m_display->WaitForInput(milliseconds);
        MSG msg{};
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    std::unique_ptr<XvfbServer> m_server;
    std::unique_ptr<winsys::X11Display> m_display;
    winsys::DisplayBackend* m_before = nullptr;
    std::unique_ptr<Person> m_person;
};
