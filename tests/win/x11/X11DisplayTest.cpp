// Dialogs on a real X server through the X11 display: the tests start Xvfb themselves and act as
// the person at it with xdotool, then check what the dialog returned and that its X window is gone.
#include "SampleDialogs.h"
#include "XvfbServer.h"

#include "base/ScopeExit.h"
#include "win/core/CDisplayException.h"
#include "win/core/WindowSurface.h"
#include "win/core/X11Display.h"
#include "win/core/X11Keys.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

RECT WindowRectOf(HWND hwnd)
{
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return r;
}

std::string CentreOf(HWND hwnd)
{
    RECT r = WindowRectOf(hwnd);
    return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
}

constexpr int IDC_COLOURS = 100;
const LPCWSTR kColours[] = {u"Red", u"Green", u"Blue"};
const DLGITEMDATA kListItems[] = {
    {u"ComboBox", nullptr, IDC_COLOURS, 7, 7, 80, 60,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0, kColours, 3},
    {WC_BUTTON, u"OK", IDOK, 7, 30, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, nullptr, 0},
};
// "List": a dropped-list combo box and OK.
const DLGTEMPLATEDATA kListTemplate = {DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                       0,
                                       20,
                                       20,
                                       120,
                                       60,
                                       u"List",
                                       8,
                                       u"Arial",
                                       kListItems,
                                       static_cast<int>(std::size(kListItems))};

xcb_atom_t AtomOf(xcb_connection_t* conn, const std::string& name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    xcb_atom_t atom = reply != nullptr ? reply->atom : 0;
    std::free(reply);
    return atom;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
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

TEST_F(X11DisplayTest, APersonTypesClicksAndPressesOkOnTheScreen)
{
    CNestedDlg dlg;
    std::vector<ScreenWindow> seen;
    int differentPixels = -1;
    RECT placed{};
    AfxAttachModalScript([&](CWnd* window) {
        ::GetWindowRect(window->m_hWnd, &placed);
        ServerView view(m_server->Name());
        seen = view.Windows(1);
        differentPixels = seen.size() == 1 ? view.DifferentPixels(seen[0], window->m_hWnd) : -1;
        // Shift+1 types "!" in the server's layout; BackSpace takes the "o" back.
        m_person->Start({"mousemove " + CentreOf(::GetDlgItem(window->m_hWnd, IDC_TITLE)), "click 1", "type Hello",
                         "key BackSpace", "type p!", "mousemove " + CentreOf(::GetDlgItem(window->m_hWnd, IDOK)),
                         "click 1"});
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(m_person->Finish(), "");
    EXPECT_EQ(dlg.m_Title, CString(u"Hellp!"));
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].rect.left, placed.left);
    EXPECT_EQ(seen[0].rect.top, placed.top);
    EXPECT_EQ(seen[0].rect.right, placed.right);
    EXPECT_EQ(seen[0].rect.bottom, placed.bottom);
    EXPECT_FALSE(seen[0].overrideRedirect);
    EXPECT_EQ(differentPixels, 0) << "the dialog's picture did not reach the screen";
    EXPECT_EQ(m_server->WindowCount(), 0) << "an X window was left behind";
}

TEST_F(X11DisplayTest, ClosingFromTheWindowManagerIsCancel)
{
    CNestedDlg dlg;
    AfxAttachModalScript([&](CWnd*) {
        ServerView view(m_server->Name());
        std::vector<ScreenWindow> windows = view.Windows(1);
        ASSERT_EQ(windows.size(), 1U);
        view.RequestClose(windows[0].id);
        m_person->Start({});  // stops the server if the dialog stays open
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(X11DisplayTest, PopupsAreLeftAloneByTheWindowManagerAndOwnedWindowsAreTransient)
{
    HWND owner = MakeOwnerWindow();
    HWND owned = ::CreateWindowExW(0, WC_DIALOG, u"Owned", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 200, 150,
                                   owner, nullptr, nullptr, nullptr);
    HWND popup = ::CreateWindowExW(WS_EX_TOOLWINDOW, WC_DIALOG, u"", WS_POPUP | WS_BORDER | WS_VISIBLE, 300, 320, 90,
                                   60, owner, nullptr, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    ServerView view(m_server->Name());
    const std::vector<ScreenWindow> windows = view.Windows(3);
    auto at = [&](HWND hwnd) {
        RECT r{};
        ::GetWindowRect(hwnd, &r);
        for (const ScreenWindow& w : windows) {
            if (w.rect.left == r.left && w.rect.top == r.top && w.rect.right == r.right && w.rect.bottom == r.bottom) {
                return w;
            }
        }
        return ScreenWindow{};
    };
    ScreenWindow ownerWindow = at(owner);
    ASSERT_NE(ownerWindow.id, 0U) << "the owner is not on the screen at its place";
    EXPECT_FALSE(ownerWindow.overrideRedirect);
    EXPECT_EQ(at(owned).transientFor, ownerWindow.id);
    EXPECT_FALSE(at(owned).overrideRedirect);
    EXPECT_TRUE(at(popup).overrideRedirect);
    ::DestroyWindow(owner);
    EXPECT_EQ(m_server->WindowCount(), 0) << "owned windows were left behind with their owner";
}

TEST_F(X11DisplayTest, KeysEndTheDialog)
{
    struct Case {
        const char* key;
        INT_PTR result;
        const char16_t* title;
    };
    const Case cases[] = {{"Return", IDOK, u"abc"}, {"Escape", IDCANCEL, u""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CNestedDlg dlg;
        AfxAttachModalScript([&](CWnd*) { m_person->Start({"type abc", std::string("key ") + c.key}); });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(m_person->Finish(), "");
        EXPECT_EQ(dlg.m_Title, CString(c.title));
        m_person = std::make_unique<Person>(*m_server);
    }
    EXPECT_EQ(m_server->WindowCount(), 0);
}

TEST_F(X11DisplayTest, DeadKeysAndComposeSequencesTypeTheirCharacter)
{
    if (!ProgramInstalled("setxkbmap")) {
        GTEST_SKIP() << "setxkbmap is not installed (scripts/setup.sh installs it): compose is not tested";
    }
    // A layout with dead keys, and Right Alt as the compose key; the display follows the change.
    ASSERT_TRUE(m_server->Run("setxkbmap -layout us -variant intl -option compose:ralt"));
    CNestedDlg dlg;
    AfxAttachModalScript([&](CWnd*) {
        // A cancelled sequence types nothing, not even the key that cancelled it.
        m_person->Start({"key dead_acute e", "key Multi_key o c", "key dead_acute q", "type x",
                         "key Multi_key shift+a shift+e", "key Return"});
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(m_person->Finish(), "");
    EXPECT_EQ(dlg.m_Title, CString(u"\u00E9\u00A9x\u00C6"));
}

TEST_F(X11DisplayTest, LosingTheFocusToAnotherProgramDeactivatesAndItsReturnRestoresTheFocusedControl)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&kNestedTemplate));
    dlg.ShowWindow(SW_SHOW);
    ServerView view(m_server->Name());
    const std::vector<ScreenWindow> windows = view.Windows(1);
    ASSERT_EQ(windows.size(), 1U);
    EXPECT_TRUE(PumpUntil([&] { return view.InputFocus() == windows[0].id; })) << "the dialog did not take the focus";
    // Not the first control, so that the one restored is seen to be the one left.
    HWND ok = ::GetDlgItem(dlg, IDOK);
    ::SetFocus(ok);
    xcb_window_t other = view.MakeWindow();
    view.Focus(other);
    EXPECT_TRUE(PumpUntil([] { return ::GetActiveWindow() == nullptr; }));
    EXPECT_EQ(::GetFocus(), nullptr);
    Pump(200);
    EXPECT_EQ(view.InputFocus(), other) << "the focus was taken back from the other program";
    view.Focus(windows[0].id);
    EXPECT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == dlg.m_hWnd; }));
    EXPECT_EQ(::GetFocus(), ok);
    dlg.DestroyWindow();
}

TEST_F(X11DisplayTest, MovesAndSizesOnTheServerAreFollowedAndListsDropAtTheNewPlace)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&kListTemplate));
    ServerView view(m_server->Name());
    std::vector<ScreenWindow> windows = view.Windows(1);
    ASSERT_EQ(windows.size(), 1U);
    const std::string id = std::to_string(windows[0].id);
    ASSERT_TRUE(m_server->XdoTool("windowmove " + id + " 400 300"));
    EXPECT_TRUE(PumpUntil([&] { return WindowRectOf(dlg).left == 400 && WindowRectOf(dlg).top == 300; }));
    ASSERT_TRUE(m_server->XdoTool("windowsize " + id + " 420 260"));
    EXPECT_TRUE(PumpUntil([&] { return WindowRectOf(dlg).right == 820 && WindowRectOf(dlg).bottom == 560; }));
    RECT client{};
    ::GetClientRect(dlg, &client);
    EXPECT_GT(client.right, 400) << "the dialog did not hear of its new size";
    Pump(200);
    windows = view.Windows(1);
    ASSERT_EQ(windows.size(), 1U);
    EXPECT_TRUE(SameRect(windows[0].rect, RECT{400, 300, 820, 560})) << "the window was placed again on the server";
    // The list drops under the field where the field now is on the screen.
    HWND combo = ::GetDlgItem(dlg, IDC_COLOURS);
    const RECT field = WindowRectOf(combo);
    EXPECT_GE(field.left, 400);
    ASSERT_TRUE(m_server->XdoTool("mousemove " + CentreOf(combo) + " click 1"));
    EXPECT_TRUE(PumpUntil([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }))
        << "the click did not reach the field at its new place";
    windows = view.Windows(2);
    auto list = std::find_if(windows.begin(), windows.end(), [](const ScreenWindow& w) { return w.overrideRedirect; });
    ASSERT_NE(list, windows.end()) << "the dropped list is not on the screen";
    EXPECT_EQ(list->rect.left, field.left);
    EXPECT_EQ(list->rect.top, field.bottom);
    dlg.DestroyWindow();
}

TEST_F(X11DisplayTest, AServerThatDiesEndsTheDialogWithAMessage)
{
    CNestedDlg dlg;
    AfxAttachModalScript([&](CWnd*) { m_server->Kill(); });
    CString message;
    try {
        dlg.DoModal();
    } catch (CException* exception) {
        message = exception->ReportText();
        exception->Delete();
    }
    EXPECT_EQ(message, CString(u"The connection to the display was lost."));
    EXPECT_EQ(::IsWindow(dlg.m_hWnd), FALSE);
}

}  // namespace

namespace {

TEST(X11Keys, KeysymsBecomeVirtualKeys)
{
    const std::pair<uint32_t, UINT> cases[] = {
        {'a', 'A'},
        {'z', 'Z'},
        {'Q', 'Q'},
        {'7', '7'},
        {0xFFBE /* F1 */, VK_F1},
        {0xFFC1 /* F4 */, VK_F4},
        {0xFF0D /* Return */, VK_RETURN},
        {0xFE20 /* ISO_Left_Tab */, VK_TAB},
        {0xFFE1 /* Shift_L */, VK_SHIFT},
        {0xFFE4 /* Control_R */, VK_CONTROL},
        {0xFF51 /* Left */, VK_LEFT},
        {0xFFFF /* Delete */, VK_DELETE},
        {'!', 0},
        {0x00E9 /* eacute */, 0},
    };
    for (const auto& [keysym, virtualKey] : cases) {
        EXPECT_EQ(winsys::VirtualKeyOfKeysym(keysym), virtualKey) << std::hex << keysym;
    }
}

TEST(X11Keys, DensityComesFromXftDpiElseFromTheScreenSize)
{
    struct Case {
        const char* resources;
        int pixels;
        int millimetres;
        int dpi;
    };
    const Case cases[] = {
        {"Xft.dpi:\t144\n", 1280, 338, 144},    {"Xcursor.size: 24\nXft.dpi: 120.4\nXft.hinting: 1\n", 1280, 338, 120},
        {"MyXft.dpi: 200\n", 1280, 338, 96},                     // another resource's name ending the same way
        {"Xft.dpi: nonsense\n", 1920, 508, 96},                  // unreadable: the screen's size tells
        {"Xft.dpi: 0\n", 2560, 338, 192},       {"", 0, 0, 96},  // nothing tells: the usual density
    };
    for (const Case& c : cases) {
        EXPECT_EQ(winsys::DpiOfResources(c.resources, c.pixels, c.millimetres), c.dpi) << c.resources;
    }
}

}  // namespace
