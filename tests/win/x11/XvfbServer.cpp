/*
 * Starts Xvfb and openbox as child processes, runs shell commands against that display and queries
 * its window tree through xcb. The server's constructor has to learn the display number first,
 * because later calls reach the server by that name. Each child belongs to the object holding its
 * process id, which is -1 when there is nothing to end. Input steps run on a second thread, which
 * hands its result over when joined and kills the server if the end is not reported in time.
 */
#include "XvfbServer.h"

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

bool ProgramInstalled(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty PATH entry is skipped, so it does not stand for the current directory here.
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

XvfbServer::XvfbServer()
{
    if (!ProgramInstalled("Xvfb")) {
        return;
    }
    std::array<int, 2> pipe{};
    if (pipe2(pipe.data(), O_CLOEXEC) != 0) {
        return;
    }
    pid_t pid = fork();
    if (pid == 0) {
        // Duplicating onto another number drops the close-on-exec flag, so descriptor 3 survives
        // exec while the pipe's own ends close.
        dup2(pipe[1], 3);
        int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-dpi", "96", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must give up its write end: if Xvfb exits early or fork failed, read then returns
    // 0 instead of poll waiting out its time.
    close(pipe[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd ready{pipe[0], POLLIN, 0};
    std::array<char, 16> buffer{};
    // The ten seconds apply to each wait, not to the whole start. The number may come in pieces,
    // so reading goes on until the newline that completes it.
    while (poll(&ready, 1, 10000) > 0) {
        ssize_t n = read(pipe[0], buffer.data(), buffer.size());
        if (n <= 0) {
            break;
        }
        number.append(buffer.data(), static_cast<size_t>(n));
        if (number.find('\n') != std::string::npos) {
            break;
        }
    }
    close(pipe[0]);
    // "99\n" becomes ":99", while digits without a newline count as a failed start.
    if (pid > 0 && !number.empty() && number.find('\n') != std::string::npos) {
        m_pid = pid;
        m_name = ":" + number.substr(0, number.find('\n'));
    } else if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

XvfbServer::~XvfbServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

void XvfbServer::Kill()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        // With -1, Running() turns false and the destructor cannot signal an id that the system
        // has since reused.
        m_pid = -1;
    }
}

bool XvfbServer::XdoTool(const std::string& arguments) const
{
    return Run("xdotool " + arguments);
}

bool XvfbServer::Run(const std::string& command) const
{
    return RunOnDisplay(command).has_value();
}

std::optional<std::string> XvfbServer::XdoToolOutput(const std::string& arguments) const
{
    return RunOnDisplay("xdotool " + arguments);
}

bool XvfbServer::Screenshot(XwdPicture& picture, std::string& error) const
{
    std::optional<std::string> bytes = RunOnDisplay("xwd -root -silent");
    if (!bytes) {
        error = "xwd failed";
        return false;
    }
    return DecodeXwd(*bytes, picture, error);
}

std::optional<std::string> XvfbServer::RunOnDisplay(const std::string& command) const
{
    // A shell parses this line, so callers must quote special characters, and in a compound
    // command only the first part would get the display and the time limit. An expired timeout
    // exits non-zero, which counts as failure below.
    const std::string line = "DISPLAY=" + m_name + " timeout 60 " + command + " 2>/dev/null";
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string output;
    std::array<char, 65536> buffer{};
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        output.append(buffer.data(), n);
    }
    if (pclose(pipe) != 0) {
        return std::nullopt;
    }
    return output;
}

int XvfbServer::WindowCount() const
{
    xcb_connection_t* conn = xcb_connect(m_name.c_str(), nullptr);
    // -1 tells a failed query from a screen without windows, which gives 0.
    int count = -1;
    if (xcb_connection_has_error(conn) == 0) {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(conn, xcb_query_tree(conn, screen->root), nullptr);
        if (tree != nullptr) {
            count = xcb_query_tree_children_length(tree);
            std::free(tree);
        }
    }
    xcb_disconnect(conn);
    return count;
}

namespace {

// Whether a window manager puts new windows in frames of its own within a few seconds: only then
// is it ready (it may announce itself well before it handles the windows that are mapped).
bool WindowManagerFrames(const std::string& display)
{
    xcb_connection_t* conn = xcb_connect(display.c_str(), nullptr);
    bool framed = false;
    if (xcb_connection_has_error(conn) == 0) {
        xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
        xcb_window_t probe = xcb_generate_id(conn);
        xcb_create_window(conn, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(conn, probe);
        // 100 tries with pauses of 50 ms give the window manager about five seconds.
        for (int tries = 0; tries < 100 && !framed; ++tries) {
            // Waiting for the reply also flushes the create and map requests. The probe starts as
            // a child of the root, so another parent means it was framed.
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(conn, xcb_query_tree(conn, probe), nullptr);
            framed = tree != nullptr && tree->parent != root;
            std::free(tree);
            if (!framed) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }
    // Closing the connection also makes the server destroy the probe window.
    xcb_disconnect(conn);
    return framed;
}

}  // namespace

WindowManager::WindowManager(const XvfbServer& server)
{
    if (!server.Running() || !ProgramInstalled("openbox")) {
        return;
    }
    pid_t pid = fork();
    if (pid == 0) {
        int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        setenv("DISPLAY", server.Name().c_str(), 1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) {
        return;
    }
    m_pid = pid;
    if (!WindowManagerFrames(server.Name())) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
}

WindowManager::~WindowManager()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

void Person::Start(std::vector<std::string> steps)
{
    StartWalk([this, steps = std::move(steps)] {
        std::string failed;
        for (const std::string& step : steps) {
            // A failed step does not stop the later ones; only the first failure is kept.
            if (!m_server.XdoTool(step) && failed.empty()) {
                failed = step;
            }
        }
        return failed;
    });
}

void Person::StartWalk(std::function<std::string()> walk)
{
    m_thread = std::thread([this, walk = std::move(walk)] {
        m_failedStep = walk();
        std::unique_lock lock(m_mutex);
        // The 30 seconds begin once the walk has ended. The predicate is checked before sleeping,
        // so a Finish() that came earlier ends the wait at once.
        if (!m_wake.wait_for(lock, std::chrono::seconds(30), [this] { return m_finished; })) {
            m_server.Kill();
        }
    });
}

std::string Person::Finish()
{
    {
        // Setting the flag under the mutex keeps the notification from falling between the
        // thread's check and its sleep.
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_wake.notify_all();
    // The join makes m_failedStep readable without the lock, and the check lets the destructor
    // call Finish() again.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    return m_failedStep;
}
