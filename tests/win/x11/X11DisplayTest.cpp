// Dialogs on a real X server through the X11 display: the tests start Xvfb themselves and act as
// the person at it with xdotool, then check what the dialog returned and that its X window is gone.
#include "SampleDialogs.h"
#include "XvfbServer.h"

#include "base/ScopeExit.h"
#include "win/core/CDisplayException.h"
#include "win/core/WindowSurface.h"
#include "win/core/X11Display.h"

#include <xcb/xcb.h>

#include <memory>
#include <vector>

namespace {

std::string CentreOf(HWND hwnd)
{
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
}

// The one window on the screen: its rectangle, and how many of its pixels differ from the
// window system's picture of top.
struct ScreenWindow {
    RECT rect{};
    int differentPixels = -1;
};

ScreenWindow ReadScreenWindow(const std::string& display, HWND top)
{
    ScreenWindow seen;
    xcb_connection_t* conn = xcb_connect(display.c_str(), nullptr);
    ScopeExit disconnect([conn] { xcb_disconnect(conn); });
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(conn, xcb_query_tree(conn, screen->root), nullptr);
    ScopeExit freeTree([tree] { std::free(tree); });
    if (tree == nullptr || xcb_query_tree_children_length(tree) != 1) {
        return seen;
    }
    xcb_window_t window = xcb_query_tree_children(tree)[0];
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(conn, xcb_get_geometry(conn, window), nullptr);
    ScopeExit freeGeometry([geometry] { std::free(geometry); });
    if (geometry == nullptr) {
        return seen;
    }
    seen.rect = RECT{geometry->x, geometry->y, geometry->x + geometry->width, geometry->y + geometry->height};
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        conn, xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0U),
        nullptr);
    ScopeExit freeImage([image] { std::free(image); });
    cairo_surface_t* picture = winsys::TopLevelSurface(top);
    cairo_surface_flush(picture);
    if (image == nullptr || cairo_image_surface_get_width(picture) != geometry->width) {
        return seen;
    }
    const uint8_t* screenPixels = xcb_get_image_data(image);
    const uint8_t* ownPixels = cairo_image_surface_get_data(picture);
    int stride = cairo_image_surface_get_stride(picture);
    seen.differentPixels = 0;
    for (int y = 0; y < geometry->height; ++y) {
        for (int x = 0; x < geometry->width; ++x) {
            uint32_t own = *reinterpret_cast<const uint32_t*>(ownPixels + y * stride + x * 4) & 0xFFFFFF;
            uint32_t shown = *reinterpret_cast<const uint32_t*>(screenPixels + (y * geometry->width + x) * 4) & 0xFFFFFF;
            seen.differentPixels += own != shown ? 1 : 0;
        }
    }
    return seen;
}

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

    std::unique_ptr<XvfbServer> m_server;
    std::unique_ptr<winsys::X11Display> m_display;
    winsys::DisplayBackend* m_before = nullptr;
    std::unique_ptr<Person> m_person;
};

TEST_F(X11DisplayTest, APersonTypesClicksAndPressesOkOnTheScreen)
{
    CNestedDlg dlg;
    ScreenWindow seen;
    RECT placed{};
    AfxAttachModalScript([&](CWnd* window) {
        ::GetWindowRect(window->m_hWnd, &placed);
        seen = ReadScreenWindow(m_server->Name(), window->m_hWnd);
        // Shift+1 types "!" in the server's layout; BackSpace takes the "o" back.
        m_person->Start({"mousemove " + CentreOf(::GetDlgItem(window->m_hWnd, IDC_TITLE)), "click 1",
                         "type Hello", "key BackSpace", "type p!",
                         "mousemove " + CentreOf(::GetDlgItem(window->m_hWnd, IDOK)), "click 1"});
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(m_person->Finish(), "");
    EXPECT_EQ(dlg.m_Title, CString(u"Hellp!"));
    EXPECT_EQ(seen.rect.left, placed.left);
    EXPECT_EQ(seen.rect.top, placed.top);
    EXPECT_EQ(seen.rect.right, placed.right);
    EXPECT_EQ(seen.rect.bottom, placed.bottom);
    EXPECT_EQ(seen.differentPixels, 0) << "the dialog's picture did not reach the screen";
    EXPECT_EQ(m_server->WindowCount(), 0) << "an X window was left behind";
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
