#include "html/BrowserProcess.h"

#include "base/PlatformSettings.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace html {

namespace {

constexpr int kCallTimeoutMs = 20000;
constexpr int kExitWaitMs = 3000;

bool IsExecutable(const std::string& path)
{
    return !path.empty() && access(path.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(path);
}

std::string FindOnPath(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        const std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + name;
        if (IsExecutable(candidate))
            return candidate;
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    return {};
}

std::vector<std::string> BrowserArguments(const std::string& binary, const std::string& profile)
{
    std::vector<std::string> args = {binary,
                                     "--headless",
                                     "--remote-debugging-pipe",
                                     "--user-data-dir=" + profile,
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--no-default-browser-check",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--disable-extensions",
                                     "--hide-scrollbars",
                                     "--mute-audio",
                                     "--blink-settings=scriptEnabled=false",
                                     // Whatever the page blocking misses (speculative connections) goes to a
                                     // proxy that does not exist, loopback addresses included.
                                     "--proxy-server=http://127.0.0.1:1",
                                     "--proxy-bypass-list=<-loopback>"};
    if (geteuid() == 0)
        args.emplace_back("--no-sandbox");
    args.emplace_back("about:blank");
    return args;
}

// In the child: the pipe on descriptors 3 and 4, nothing else open, output silenced.
[[noreturn]] void ExecBrowser(int socket, const std::vector<char*>& argv)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, 0);
    dup2(devNull, 1);
    dup2(devNull, 2);
    // A copy above the target numbers first: dup2 onto itself would keep close-on-exec.
    const int pipe = fcntl(socket, F_DUPFD, 10);
    dup2(pipe, 3);
    dup2(pipe, 4);
    for (int fd = 5; fd < 1024; ++fd)
        close(fd);
    execv(argv[0], argv.data());
    _exit(127);
}

}  // namespace

namespace {

// The browser ends with the process; objects destroyed later find it stopped.
struct ProcessEndGuard {
    ~ProcessEndGuard() { BrowserProcess::Instance().EndForGood(); }
};
const ProcessEndGuard g_processEndGuard;

}  // namespace

BrowserProcess& BrowserProcess::Instance()
{
    static BrowserProcess* instance = new BrowserProcess;
    return *instance;
}

void BrowserProcess::EndForGood()
{
    Stop();
    m_ended = true;
}

std::string BrowserProcess::FindBinary()
{
    if (const std::string setting = AfxGetSetting(PlatformSetting::Browser); !setting.empty())
        return IsExecutable(setting) ? setting : FindOnPath(setting.c_str());
    return FindOnPath("chromium");
}

bool BrowserProcess::Start()
{
    if (IsRunning() && waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
        m_pid = 0;  // it died and is reaped: clean up, then start a new one
        Stop();
    }
    if (IsRunning())
        return true;
    if (m_ended)
        return false;
    const std::string binary = FindBinary();
    return !binary.empty() && Launch(binary);
}

bool BrowserProcess::Launch(const std::string& binary)
{
    std::string folder = (std::filesystem::temp_directory_path() / "vbrowser-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return false;
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        std::filesystem::remove_all(folder);
        return false;
    }
    std::vector<std::string> args = BrowserArguments(binary, folder);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0)
        ExecBrowser(sockets[1], argv);
    close(sockets[1]);
    if (pid < 0) {
        close(sockets[0]);
        std::filesystem::remove_all(folder);
        return false;
    }
    m_pid = pid;
    m_socket = sockets[0];
    m_profile = folder;
    m_received.clear();
    ++m_generation;
    ++m_starts;
    return true;
}

void BrowserProcess::Stop()
{
    if (m_socket < 0)
        return;
    close(m_socket);  // the browser ends when its pipe closes
    m_socket = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kExitWaitMs);
    while (m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            break;
        }
        usleep(5000);
    }
    m_pid = -1;
    std::error_code ignored;
    std::filesystem::remove_all(m_profile, ignored);
    m_profile.clear();
}

bool BrowserProcess::Send(const JsonValue& message)
{
    std::string bytes = message.Serialize();
    bytes += '\0';
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool BrowserProcess::ReadMessage(JsonValue& message, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const std::size_t end = m_received.find('\0');
        if (end != std::string::npos) {
            // A message that does not parse is passed on as null and ignored.
            JsonValue::Parse(std::string_view(m_received).substr(0, end), message);
            m_received.erase(0, end + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd wait = {m_socket, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char chunk[65536];
        const ssize_t n = recv(m_socket, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        m_received.append(chunk, static_cast<std::size_t>(n));
    }
}

void BrowserProcess::Post(const std::string& method, JsonValue params, const std::string& session)
{
    JsonValue command = JsonValue::MakeObject();
    command.Set("id", m_nextId++).Set("method", method).Set("params", std::move(params)).Set("sessionId", session);
    Send(command);
}

void BrowserProcess::HandleEvent(const JsonValue& message)
{
    const std::string& method = message["method"].AsString();
    const JsonValue& params = message["params"];
    if (method == "Fetch.requestPaused") {
        // Nothing leaves a page: every request it makes is refused.
        Post("Fetch.failRequest",
             JsonValue::MakeObject().Set("requestId", params["requestId"].AsString()).Set("errorReason", "BlockedByClient"),
             message["sessionId"].AsString());
    } else if (method == "Target.attachedToTarget") {
        // A frame running apart from its page (another site) blocks its requests too before it may start.
        const std::string& child = params["sessionId"].AsString();
        JsonValue everything = JsonValue::MakeArray().Append(JsonValue::MakeObject().Set("urlPattern", "*"));
        Post("Fetch.enable", JsonValue::MakeObject().Set("patterns", std::move(everything)), child);
        Post("Emulation.setScriptExecutionDisabled", JsonValue::MakeObject().Set("value", true), child);
        Post("Target.setAutoAttach",
             JsonValue::MakeObject().Set("autoAttach", true).Set("waitForDebuggerOnStart", true).Set("flatten", true), child);
        Post("Runtime.runIfWaitingForDebugger", JsonValue::MakeObject(), child);
    }
}

bool BrowserProcess::Call(const std::string& method, JsonValue params, const std::string& session, JsonValue* result)
{
    if (!Start())
        return false;
    const int id = m_nextId++;
    JsonValue command = JsonValue::MakeObject();
    command.Set("id", id).Set("method", method).Set("params", std::move(params));
    if (!session.empty())
        command.Set("sessionId", session);
    if (!Send(command)) {
        Stop();
        return false;
    }
    for (;;) {
        JsonValue message;
        if (!ReadMessage(message, kCallTimeoutMs)) {
            Stop();
            return false;
        }
        if (!message.Has("id")) {
            HandleEvent(message);
            continue;
        }
        if (message["id"].AsInt() != id)
            continue;
        if (message.Has("error"))
            return false;
        if (result)
            *result = message["result"];
        return true;
    }
}

}  // namespace html
