// The edit controls' clipboard on an X server is the desktop's CLIPBOARD selection: text copied in
// a dialog is what xclip reads, and text xclip holds is what the dialog pastes, in any script and
// with the line ends of each side. An owner that never answers or a server that dies costs a
// paste, never the program.
#include "SampleDialogs.h"
#include "TestPrinters.h"
#include "X11DisplayFixture.h"

#include "base/WinMemory.h"
#include "win/core/CDisplayException.h"
#include "win/testing/UiDriver.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a program wrote to its standard output, and whether it succeeded.
struct ProgramOutput {
    // Stays false when the shell could not be started at all.
    bool succeeded = false;
    std::string text;
};

// The shell sets DISPLAY for this one command, and timeout ends it after 20 seconds, which also
// counts as failure because its exit status is then not 0. The call blocks until the command ends,
// so a command that needs an answer from this process has to go through RunPumping.
ProgramOutput RunOnDisplay(const XvfbServer& server, const std::string& command)
{
    const std::string line = "DISPLAY=" + server.Name() + " timeout 20 " + command + " 2>/dev/null";
    ProgramOutput output;
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 4096> buffer{};
    // Reads to the end of the output before pclose. The length is passed along, so a zero byte
    // would not cut the text short.
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        output.text.append(buffer.data(), n);
    }
    // pclose waits for the command and gives its wait status, which is 0 just for a normal exit
    // with code 0.
    output.succeeded = pclose(pipe) == 0;
    return output;
}

// The window that owns CLIPBOARD on the server; none when nobody does.
xcb_window_t ClipboardOwner(xcb_connection_t* conn)
{
    // The reply call sends the request and waits for the answer. A missing reply gives 0, the same
    // value as a clipboard without an owner.
    auto* reply = xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, AtomOf(conn, "CLIPBOARD")),
                                                nullptr);
    xcb_window_t owner = reply != nullptr ? reply->owner : 0;
    std::free(reply);
    return owner;
}

// Makes a window of the connection the clipboard's owner; the test never reads what it is asked.
xcb_window_t OwnClipboardMutely(xcb_connection_t* conn)
{
    // The window is input-only and never mapped, so it can own a selection without being counted
    // among the windows on the screen.
    const xcb_window_t mute = xcb_generate_id(conn);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
    xcb_create_window(conn, XCB_COPY_FROM_PARENT, mute, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    // Nothing here waits for the server. The callers ask for the owner next, which sends this
    // request off and shows that it took effect.
    xcb_set_selection_owner(conn, mute, AtomOf(conn, "CLIPBOARD"), XCB_CURRENT_TIME);
    return mute;
}

// xclip holding a text on the clipboard as another program, until the test ends it.
class ClipboardHolder {
public:
    ClipboardHolder(const XvfbServer& server, const std::string& text, const char* target)
    {
        std::array<int, 2> input{};
        // Close-on-exec keeps the pipe's write end out of xclip, which otherwise would hold it
        // open itself and never see the end of its input. The copy that dup2 makes as standard
        // input does not carry the flag.
        if (pipe2(input.data(), O_CLOEXEC) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            dup2(input[0], 0);
            int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, 1);
            dup2(devNull, 2);
            setenv("DISPLAY", server.Name().c_str(), 1);
            // With -quiet xclip stays in the foreground, so the process that was forked is the one
            // that owns the clipboard and the one the destructor ends.
            execlp("xclip", "xclip", "-quiet", "-selection", "clipboard", "-t", target, "-i",
                   static_cast<char*>(nullptr));
            // Reached when xclip could not be started. _exit leaves without running the test
            // program's exit handlers or flushing its copied buffers.
            _exit(127);
        }
        close(input[0]);
        // A pipe holds far less than the largest text used here (3 MB), so this blocks until xclip
        // has read most of it.
        if (write(input[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            m_pid = -1;
        }
        // The end of the input: xclip reads up to it before it offers the text.
        close(input[1]);
    }
    ~ClipboardHolder()
    {
        // Ending xclip closes its connection, and the server then takes the clipboard from it.
        // waitpid collects the process so that none is left as a zombie.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // Two holders with the same process id would both end it and wait for it.
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    // Waits until xcb reports an owner other than before; false when none came.
    static bool Took(xcb_connection_t* conn, xcb_window_t before)
    {
        // 200 tries of 25 ms, about 5 seconds. The owner before may be nobody or an earlier
        // window, so both have to be ruled out.
        for (int tries = 0; tries < 200; ++tries) {
            if (xcb_window_t owner = ClipboardOwner(conn); owner != XCB_NONE && owner != before) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }

private:
    pid_t m_pid = -1;
};

class X11ClipboardTest : public X11DisplayTest {
protected:
    void SetUp() override
    {
        X11DisplayTest::SetUp();
        // A skip or return in the base SetUp leaves just that function, so the rest here has to be
        // held back separately.
        if (IsSkipped()) {
            return;
        }
        if (!ProgramInstalled("xclip")) {
            GTEST_SKIP() << "xclip is not installed (scripts/setup.sh installs it): the X clipboard is not tested";
        }
        ASSERT_TRUE(m_dlg.CreateIndirect(&kSamplePanelTemplate));
        m_dlg.ShowWindow(SW_SHOW);
        UiDriver::Pump();
        m_view = std::make_unique<ServerView>(m_server->Name());
    }
    void TearDown() override
    {
        // The test's own connection closes first, and a mute owner's window goes with it. After a
        // skipped SetUp the pointer is null and this does nothing.
        m_view.reset();
        X11DisplayTest::TearDown();
    }

    HWND Item(int id) const { return ::GetDlgItem(m_dlg, id); }
    CString Text(int id) const { return UiDriver::GetText(Item(id)); }
    // Fills the field, selects all of it (0 to -1) and presses the shortcut, so the edit control's
    // own copying is what is tested.
    void Copy(int id, const char16_t* text)
    {
        ::SetWindowTextW(Item(id), text);
        ::SetFocus(Item(id));
        ::SendMessageW(Item(id), EM_SETSEL, 0, -1);
        UiDriver::PressKey('C', false, true);
    }
    // Emptied first, so whatever the field holds afterwards came from the paste, and an empty
    // field means that nothing did.
    void Paste(int id)
    {
        ::SetWindowTextW(Item(id), u"");
        ::SetFocus(Item(id));
        UiDriver::PressKey('V', false, true);
    }
    // Runs the program while the window system keeps answering the server.
    ProgramOutput RunPumping(const std::string& command)
    {
        // xclip waits for this process to hand over the text, so running it on this thread would
        // leave the two waiting for each other until the timeout. The async policy matters: a
        // deferred task would never be reported ready and the loop below would not end.
        std::future<ProgramOutput> output = std::async(std::launch::async,
                                                       [this, command] { return RunOnDisplay(*m_server, command); });
        while (output.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
            Pump(20);
        }
        return output.get();
    }

    CDialog m_dlg;
    std::unique_ptr<ServerView> m_view;
};

TEST_F(X11ClipboardTest, CopiedTextIsWhatOtherProgramsRead)
{
    // Holds letters that Latin-1 has, a dash and a Chinese character that it lacks, and a Windows
    // line end, which the other side is to read as a single \n.
    Copy(IDC_DESCRIPTION, u"Gr\u00F6\u00DFe \u2013 \u8868\r\nzweite Zeile");
    EXPECT_EQ(::GetClipboardOwner(), Item(IDC_DESCRIPTION));
    struct Case {
        const char* target;
        bool given;
        std::string text;
    };
    // The literal is split because "e" is a hex digit: unsplit, \x9Fe would be read as one escape.
    const std::string utf8 = "Gr\xC3\xB6\xC3\x9F"
                             "e \xE2\x80\x93 \xE8\xA1\xA8\nzweite Zeile";
    // In Latin-1 the two special letters are one byte each, while the dash and the Chinese
    // character become one "?" each. A target that is not offered makes xclip fail with no output.
    const Case cases[] = {
        {"UTF8_STRING", true, utf8},
        {"STRING", true,
         "Gr\xF6\xDF"
         "e ? ?\nzweite Zeile"},  // Latin-1, what it cannot hold as "?"
        {"TEXT", true, utf8},     // the owner's choice: not Latin-1, so UTF-8
        {"TARGETS", true, "TARGETS\nTIMESTAMP\nUTF8_STRING\nSTRING\nTEXT\n"},
        {"image/png", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ProgramOutput read = RunPumping(std::string("xclip -selection clipboard -o -t ") + c.target);
        EXPECT_EQ(read.succeeded, c.given);
        EXPECT_EQ(read.text, c.text);
    }
}

TEST_F(X11ClipboardTest, AnEmptiedClipboardIsOursButOffersNoText)
{
    // EmptyClipboard gives the clipboard to the window it was opened with, here the dialog itself
    // and not a field.
    ASSERT_TRUE(::OpenClipboard(m_dlg));
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_EQ(::GetClipboardOwner(), m_dlg.m_hWnd);
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    // Compared with the list after a copy, the three text targets are gone, and a plain read fails
    // for that reason.
    EXPECT_EQ(RunPumping("xclip -selection clipboard -o -t TARGETS").text, "TARGETS\nTIMESTAMP\n");
    EXPECT_FALSE(RunPumping("xclip -selection clipboard -o").succeeded);
}

TEST_F(X11ClipboardTest, TextOfAnotherProgramIsPastedWithTheEditsLineEnds)
{
    struct Case {
        const char* target;
        std::string text;
        int id;
        const char16_t* pasted;
    };
    // The description has several lines and the title one. A bare \n becomes \r\n in the
    // description, while a \r\n that is already there stays as it is and does not turn into
    // \r\r\n.
    const Case cases[] = {
        {"UTF8_STRING",
         "Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x80\x93 \xE8\xA1\xA8",
         IDC_TITLE, u"Gr\u00F6\u00DFe \u2013 \u8868"},
        {"UTF8_STRING", "eins\nzwei", IDC_DESCRIPTION, u"eins\r\nzwei"},
        {"UTF8_STRING", "eins\r\nzwei\n", IDC_DESCRIPTION, u"eins\r\nzwei\r\n"},
        {"UTF8_STRING", "eins\nzwei", IDC_TITLE, u"eins"},  // one line: the first
        {"STRING",
         "Gr\xF6\xDF"
         "e",
         IDC_TITLE, u"Gr\u00F6\u00DFe"},  // an owner without UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Read before the new holder starts, so that an earlier owner is not taken for it.
        const xcb_window_t before = ClipboardOwner(m_view->Connection());
        ClipboardHolder holder(*m_server, c.text, c.target);
        ASSERT_TRUE(ClipboardHolder::Took(m_view->Connection(), before)) << "xclip did not take the clipboard";
        EXPECT_TRUE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
        Paste(c.id);
        EXPECT_EQ(Text(c.id), CString(c.pasted));
        // An owner in another program has no window handle here, so the answer is null although
        // the clipboard is owned.
        EXPECT_EQ(::GetClipboardOwner(), nullptr);
    }
}

TEST_F(X11ClipboardTest, ALargeTextOfAnotherProgramComesInParts)
{
    // xclip hands over a text of more than about a megabyte in parts (INCR).
    const size_t size = 3U << 20;
    const xcb_window_t before = ClipboardOwner(m_view->Connection());
    ClipboardHolder holder(*m_server,
                           std::string(size, 'x') + "\nGr\xC3\xB6\xC3\x9F"
                                                    "e",
                           "UTF8_STRING");
    ASSERT_TRUE(ClipboardHolder::Took(m_view->Connection(), before)) << "xclip did not take the clipboard";
    // Read through the clipboard functions and not an edit field, so that no limit of a field
    // plays a part.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    const auto* units = static_cast<const char16_t*>(GlobalLock(::GetClipboardData(CF_UNICODETEXT)));
    // Copied before CloseClipboard, since the memory belongs to the clipboard. A null pointer
    // becomes an empty text and fails the size check below.
    const std::u16string text = units != nullptr ? units : u"";
    ::CloseClipboard();
    // The 7 units are \r, \n and the five letters of the last word. In UTF-8 the same ending is 8
    // bytes, with a bare \n and two letters of two bytes each.
    EXPECT_EQ(text.size(), size + 7);
    // The smaller of the two sizes is used because substr throws when the start lies beyond the
    // end of a text that came too short.
    EXPECT_EQ(text.substr(std::min(text.size(), size)), u"\r\nGr\u00F6\u00DFe");
}

TEST_F(X11ClipboardTest, OwnTextIsPastedUntilAnotherProgramTakesTheClipboard)
{
    Copy(IDC_TITLE, u"eigener Text");
    Paste(IDC_DESCRIPTION);
    EXPECT_EQ(Text(IDC_DESCRIPTION), CString(u"eigener Text"));

    {
        // The owner is this program's own by now, so the wait below has to look for a different
        // window and not for any owner.
        const xcb_window_t ours = ClipboardOwner(m_view->Connection());
        ClipboardHolder holder(*m_server, "fremd", "UTF8_STRING");
        ASSERT_TRUE(ClipboardHolder::Took(m_view->Connection(), ours));
        Paste(IDC_DESCRIPTION);
        EXPECT_EQ(Text(IDC_DESCRIPTION), CString(u"fremd"));
        EXPECT_EQ(::GetClipboardOwner(), nullptr);
    }
    // The one window left is the dialog.
    EXPECT_EQ(m_server->WindowCount(), 1) << "the clipboard's own window stayed after the clipboard was lost";
}

TEST_F(X11ClipboardTest, NothingIsPastedWhenNobodyOrAMuteProgramOwnsTheClipboard)
{
    xcb_connection_t* conn = m_view->Connection();
    EXPECT_EQ(ClipboardOwner(conn), 0U);
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    Paste(IDC_TITLE);
    EXPECT_EQ(Text(IDC_TITLE), CString(u""));

    const xcb_window_t mute = OwnClipboardMutely(conn);
    ASSERT_EQ(ClipboardOwner(conn), mute);
    // The mute owner has said nothing about its formats, and text still counts as available: that
    // none comes shows in the paste.
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    // Input that arrives during the wait for the answer is kept for afterwards.
    const std::vector<ScreenWindow> windows = m_view->Windows(1);
    ASSERT_EQ(windows.size(), 1U);
    // Sent before the paste and confirmed by a round trip, so the request is there while the paste
    // waits for its answer.
    m_view->RequestClose(windows[0].id);
    Paste(IDC_TITLE);
    EXPECT_EQ(Text(IDC_TITLE), CString(u""));
    // A wait of 0 ms takes in what has been kept. The message is then looked for by its number, so
    // others in the queue do not matter.
    m_display->WaitForInput(0);
    MSG closing{};
    EXPECT_TRUE(::PeekMessageW(&closing, m_dlg, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE) && closing.wParam == SC_CLOSE)
        << "the request to close, which came during the paste, was lost";
}

TEST_F(X11ClipboardTest, AServerThatDiesDuringAPasteEndsTheDialogWithAMessage)
{
    xcb_connection_t* conn = m_view->Connection();
    const xcb_window_t mute = OwnClipboardMutely(conn);
    ASSERT_EQ(ClipboardOwner(conn), mute);

    CNestedDlg dlg;
    std::thread killer;
    // The script starts the killer first, because the key press after it blocks in the paste. The
    // 200 ms let the paste reach its wait for the mute owner, so the connection breaks in the
    // middle of it.
    AfxAttachModalScript([&](CWnd* window) {
        killer = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            m_server->Kill();
        });
        ::SetFocus(::GetDlgItem(window->m_hWnd, IDC_TITLE));
        UiDriver::PressKey('V', false, true);
    });
    const CString message = ReportOfDyingModal(dlg);
    // Not joinable if the script never ran. A thread that is still joinable when it is destroyed
    // ends the program, and this one uses the fixture's server.
    if (killer.joinable()) {
        killer.join();
    }
    EXPECT_EQ(message, CString(u"The connection to the display was lost."));
    EXPECT_EQ(::IsWindow(dlg.m_hWnd), FALSE);
}

}  // namespace
