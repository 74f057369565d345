/*
 * Runs one headless browser as a child process and exchanges DevTools messages with it, as JSON
 * ended by a zero byte, over a socket pair. Call is the way in: it starts the browser if needed,
 * sends a command and reads until the answer with the same id arrives, handling events on the way.
 * A broken pipe, a timeout or an oversized message goes through Fail, which ends the browser and
 * removes its profile folder. Each launch raises the generation, by which pages notice that their
 * browser is gone.
 */
#include "html/BrowserProcess.h"

#include "base/PlatformSettings.h"
#include "base/Trace.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace html {

namespace {

// Used by CallDeadline when the setting holds no positive number.
constexpr int kCallTimeoutMs = 20000;
constexpr int kExitWaitMs = 3000;
// A message is a picture at most: 8192 x 8192 pixels, as PNG in base64, stays well below this.
constexpr std::size_t kMaxMessageBytes = std::size_t{1} << 30;

bool IsExecutable(const std::string& path)
{
    // access alone would also accept a folder, whose execute bit means that it may be entered.
    return !path.empty() && access(path.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(path);
}

std::string FindOnPath(const char* name)
{
    const char* path = std::getenv("PATH");
    // The fixed list serves only when PATH is not set at all.
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // An empty entry means the current folder: with ":/usr/bin" the first candidate is
        // "./chromium".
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
    std::vector<std::string> args = {binary, "--headless", "--remote-debugging-pipe", "--user-data-dir=" + profile,
                                     "--disable-gpu", "--disable-quic", "--no-first-run", "--no-default-browser-check",
                                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                     "--disable-extensions", "--hide-scrollbars", "--mute-audio",
                                     "--blink-settings=scriptEnabled=false",
                                     // Whatever the page blocking misses (speculative connections) goes to a
                                     // proxy that does not exist, loopback addresses included.
                                     "--proxy-server=http://127.0.0.1:1", "--proxy-bypass-list=<-loopback>"};
    // Chromium refuses to run as root with its sandbox on.
    if (geteuid() == 0)
        args.emplace_back("--no-sandbox");
    args.emplace_back("about:blank");
    return args;
}

// The browser's environment: the process's own, with TMPDIR in its profile folder, so that the
// browser's temporary files go when the profile goes.
std::vector<std::string> BrowserEnvironment(const std::string& temporaryFolder)
{
    std::vector<std::string> environment;
    // The inherited TMPDIR is left out, since a second entry of that name could be overlooked in
    // favour of the first.
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "TMPDIR=", 7) != 0)
            environment.emplace_back(*entry);
    environment.push_back("TMPDIR=" + temporaryFolder);
    return environment;
}

// The pointers lead into the given strings, which must stay alive and unchanged until execve.
std::vector<char*> NullTerminated(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child: a process group of its own, the pipe on descriptors 3 and 4, nothing else open,
// output silenced.
[[noreturn]] void ExecBrowser(int socket, const std::vector<char*>& argv, const std::vector<char*>& envp)
{
    setpgid(0, 0);
    // The kernel kills the browser if its parent dies without reaching End, as in a crash.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, 0);
    dup2(devNull, 1);
    dup2(devNull, 2);
    // A copy above the target numbers first: dup2 onto itself would keep close-on-exec.
    const int pipe = fcntl(socket, F_DUPFD, 10);
    // Chromium's debugging pipe reads commands from 3 and writes answers to 4. The socket works in
    // both directions, so one end serves as both.
    dup2(pipe, 3);
    dup2(pipe, 4);
    // Descriptors inherited from the parent would otherwise stay open in the browser for as long
    // as it runs.
    for (int fd = 5; fd < 1024; ++fd)
        close(fd);
    execve(argv[0], argv.data(), envp.data());
    // _exit skips the static destructors copied from the parent, ProcessEndGuard among them. The
    // parent learns of the failure when the socket closes.
    _exit(127);
}

constexpr const char* kProfilePrefix = "vbrowser-";

// The process id in "vbrowser-PID-XXXXXX", or 0 for other names.
pid_t ProfileOwner(const std::string& name)
{
    const std::size_t prefix = std::strlen(kProfilePrefix);
    // The suffix is a dash and six characters. "vbrowser-123-abcDEF" has 19 characters, so the
    // dash is at index 12 and the digits lie from 9 to 11.
    if (name.size() <= prefix + 7 || name.compare(0, prefix, kProfilePrefix) != 0 || name[name.size() - 7] != '-')
        return 0;
    pid_t pid = 0;
    const char* last = name.data() + name.size() - 7;
    const auto [stop, error] = std::from_chars(name.data() + prefix, last, pid);
    // The digits must fill the whole space between prefix and suffix; a number too large for pid_t
    // is an error as well.
    return error == std::errc() && stop == last && pid > 0 ? pid : 0;
}

// Removes the profile folders that browsers of processes that no longer exist left behind.
void RemoveDeadProfiles(const std::filesystem::path& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const pid_t owner = ProfileOwner(entry->path().filename().string());
        struct stat status {};
        // lstat does not follow links, so a symbolic link with a matching name is passed over, as
        // are folders of other users.
        if (owner == 0 || lstat(entry->path().c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
            status.st_uid != geteuid())
            continue;
        // Signal 0 only tests for existence. Only ESRCH proves that the process is gone; EPERM
        // would mean that it runs under another user.
        if (kill(owner, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            std::filesystem::remove_all(entry->path(), ignored);
        }
    }
}

std::chrono::milliseconds CallDeadline()
{
    const std::string setting = AfxGetSetting(PlatformSetting::BrowserDeadline);
    int milliseconds = 0;
    const auto [stop, error] = std::from_chars(setting.data(), setting.data() + setting.size(), milliseconds);
    // The whole setting must be a number: "500" gives 500 ms, while "500ms", "-1" and an empty
    // setting give the default.
    if (error != std::errc() || stop != setting.data() + setting.size() || milliseconds <= 0)
        milliseconds = kCallTimeoutMs;
    return std::chrono::milliseconds(milliseconds);
}

void Trace(const std::string& message)
{
    AfxTrace("html", message);
}

}  // namespace

namespace {

// The browser ends with the process; objects destroyed later find it stopped.
struct ProcessEndGuard {
    ~ProcessEndGuard() { BrowserProcess::Instance().EndForGood(); }
};
// Its destructor runs during static destruction, when the program exits normally.
const ProcessEndGuard g_processEndGuard;

}  // namespace

BrowserProcess& BrowserProcess::Instance()
{
    // Deliberately not deleted, so that objects destroyed after the guard can still ask whether
    // the browser runs.
    static BrowserProcess* instance = new BrowserProcess;
    return *instance;
}

void BrowserProcess::EndForGood()
{
    Stop();
    // From here on Start launches nothing, so a late Call cannot bring up a browser that nobody
    // would end.
    m_ended = true;
}

std::string BrowserProcess::FindBinary()
{
    // A setting is tried as a path first, then as a name on PATH. If neither is found there is no
    // fallback to chromium.
    if (const std::string setting = AfxGetSetting(PlatformSetting::Browser); !setting.empty())
        return IsExecutable(setting) ? setting : FindOnPath(setting.c_str());
    return FindOnPath("chromium");
}

std::string BrowserProcess::MissingBinaryReason()
{
    const std::string setting = AfxGetSetting(PlatformSetting::Browser);
    return "no browser found (" + (setting.empty() ? std::string("chromium on PATH") : setting) + ")";
}

bool BrowserProcess::Start()
{
    // WNOHANG makes this a quick check for a browser that has exited since the last call. A
    // successful waitpid also collects the child, which can be done only once.
    if (IsRunning() && waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
        m_reaped = true;  // it died: clean up, then start a new one
        End(false);
    }
    if (IsRunning())
        return true;
    if (m_ended)
        return false;
    // Set by Fail when a browser ended before its first answer. The stored reason is reported
    // again, without another launch and another wait for the deadline.
    if (m_unstartable) {
        m_failure = m_startFailure;
        return false;
    }
    const std::string binary = FindBinary();
    if (binary.empty()) {
        // Nothing is remembered here, so the next call searches again and finds a browser
        // installed meanwhile.
        m_failure = MissingBinaryReason();
        Trace(m_failure);
        return false;
    }
    return Launch(binary);
}

bool BrowserProcess::Launch(const std::string& binary)
{
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    RemoveDeadProfiles(temporary);
    // The name carries this process's id, not the browser's, so RemoveDeadProfiles in another
    // process can tell whether the owner still lives. mkdtemp replaces the six X in place.
    std::string folder = (temporary / (kProfilePrefix + std::to_string(getpid()) + "-XXXXXX")).string();
    if (!mkdtemp(folder.data())) {
        m_failure = "cannot create a profile folder in " + temporary.string() + ": " + std::strerror(errno);
        Trace(m_failure);
        return false;
    }
    const std::string temporaryFiles = folder + "/tmp";
    int sockets[2];
    // Close-on-exec keeps both ends out of other programs this process starts; ExecBrowser makes
    // copies without that flag.
    if (mkdir(temporaryFiles.c_str(), 0700) != 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        m_failure = std::string("cannot prepare the browser: ") + std::strerror(errno);
        Trace(m_failure);
        std::filesystem::remove_all(folder);
        return false;
    }
    // Built before the fork, so that the child needs no memory allocation, which could hang if
    // another thread held the heap's lock.
    std::vector<std::string> args = BrowserArguments(binary, folder);
    std::vector<std::string> environment = BrowserEnvironment(temporaryFiles);
    const std::vector<char*> argv = NullTerminated(args);
    const std::vector<char*> envp = NullTerminated(environment);

    const pid_t pid = fork();
    if (pid == 0)
        ExecBrowser(sockets[1], argv, envp);
    // While the parent held this end open, recv would not report the end of the stream after the
    // browser exits.
    close(sockets[1]);
    if (pid < 0) {
        m_failure = std::string("cannot start the browser: ") + std::strerror(errno);
        Trace(m_failure);
        close(sockets[0]);
        std::filesystem::remove_all(folder);
        return false;
    }
    setpgid(pid, pid);  // also here, so that the group exists whichever process runs first
    m_pid = pid;
    m_reaped = false;
    m_answered = false;
    m_binary = binary;
    m_socket = sockets[0];
    m_profile = folder;
    // Remains of an earlier browser's messages must not be read as this one's.
    m_received.clear();
    m_readOffset = 0;
    // Pages created under the previous number now count as dead.
    ++m_generation;
    ++m_starts;
    Trace("started the browser " + binary + " as process " + std::to_string(pid));
    return true;
}

void BrowserProcess::Stop()
{
    End(true);
}

// Closes the pipe, waits for the browser to exit, kills what is left of its group, and deletes the
// profile last, when the browser no longer writes to it. Without grace the deadline is already
// reached, so the loop checks just once before the kill.
void BrowserProcess::End(bool gracefully)
{
    // A negative socket means that nothing is running, which makes repeated calls harmless.
    if (m_socket < 0)
        return;
    close(m_socket);  // the browser ends when its pipe closes
    m_socket = -1;
    const auto deadline = Clock::now() + std::chrono::milliseconds(gracefully ? kExitWaitMs : 0);
    while (!m_reaped) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            m_reaped = true;
        else if (Clock::now() >= deadline)
            break;
        else
            usleep(5000);
    }
    // The whole group goes: helpers the browser started, and the browser itself if it hangs.
    kill(-m_pid, SIGKILL);
    // Collects the killed browser, which would otherwise remain as a zombie.
    if (!m_reaped)
        waitpid(m_pid, nullptr, 0);
    m_pid = -1;
    m_reaped = false;
    std::error_code ignored;
    std::filesystem::remove_all(m_profile, ignored);
    m_profile.clear();
}

// Decides whether another launch is worthwhile. A browser that has answered before is only ended,
// and the next Call starts a new one; one that has not answered is marked unstartable for the rest
// of the process.
void BrowserProcess::Fail(const std::string& reason)
{
    if (m_answered) {
        m_failure = "the browser failed: " + reason;
        Trace(m_failure);
    } else {
        m_unstartable = true;
        m_startFailure = "the browser " + m_binary + " could not be started: " + reason;
        m_failure = m_startFailure;
        Trace(m_failure + "; it is not started again");
    }
    End(false);
}

Json BrowserProcess::Command(const std::string& method, Json params, const std::string& session)
{
    // Each command takes a fresh id, by which Call recognises its answer.
    Json command = {{"id", m_nextId++}, {"method", method}, {"params", std::move(params)}};
    // Without a session the command goes to the browser itself, as with Target.createTarget.
    if (!session.empty())
        command["sessionId"] = session;
    return command;
}

bool BrowserProcess::Send(const Json& message)
{
    std::string bytes = JsonBytes(message);
    // The zero byte ends a message on the debugging pipe.
    bytes += '\0';
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed pipe
        // into an error return where SIGPIPE would end this process.
        const ssize_t n = send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Returns the next message from m_received, reading more from the socket when no complete one is
// there. m_readOffset marks where unread bytes begin. With "A", zero, "B", zero in the buffer, the
// first call returns A and sets the offset to 2, the second returns B and sets it to 4, and the
// third discards the four bytes and polls.
BrowserProcess::Reading BrowserProcess::ReadMessage(Json& message, Clock::time_point deadline)
{
    std::size_t searchFrom = m_readOffset;
    for (;;) {
        // A browser that keeps sending still has only until the deadline.
        if (Clock::now() >= deadline)
            return Reading::timeout;
        const std::size_t end = m_received.find('\0', searchFrom);
        if (end != std::string::npos) {
            // A message that does not parse is passed on as a discarded value and ignored.
            message = ParseJson(std::string_view(m_received).substr(m_readOffset, end - m_readOffset));
            m_readOffset = end + 1;
            return Reading::message;
        }
        // Consumed bytes are removed only when more must be read, which saves moving the rest
        // after each message.
        m_received.erase(0, m_readOffset);
        m_readOffset = 0;
        // What remains holds no zero byte, so the next search begins with the new bytes. A large
        // picture is thus not scanned again for each chunk.
        searchFrom = m_received.size();
        if (m_received.size() > kMaxMessageBytes)
            return Reading::tooLong;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wait = {m_socket, POLLIN, 0};
        // The cast rounds down, so 0.4 ms left would become 0 and the loop would spin; adding 1
        // avoids that. The maximum keeps the value from turning negative, which poll takes as
        // waiting without end.
        const int ready = poll(&wait, 1, static_cast<int>(std::max<long long>(left.count(), 0) + 1));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return Reading::closed;
        // The check at the top of the loop decides whether the time is up.
        if (ready == 0)
            continue;
        char chunk[65536];
        const ssize_t n = recv(m_socket, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Reading::closed;
        m_received.append(chunk, static_cast<std::size_t>(n));
    }
}

// Sends without waiting. The answer carries an id that no Call waits for and is skipped there, and
// a closed pipe shows up at the next read.
void BrowserProcess::Post(const std::string& method, Json params, const std::string& session)
{
    Send(Command(method, std::move(params), session));
}

// Runs only while a Call is reading, so paused requests and frames wait until then.
void BrowserProcess::HandleEvent(const Json& message)
{
    const std::string method = JsonText(message, "/method");
    const std::string session = JsonText(message, "/sessionId");
    if (method == "Fetch.requestPaused") {
        // Nothing leaves a page: every request it makes is refused.
        Post("Fetch.failRequest",
             {{"requestId", JsonText(message, "/params/requestId")}, {"errorReason", "BlockedByClient"}}, session);
    } else if (method == "Target.attachedToTarget") {
        // A frame running apart from its page (another site) blocks its requests too before it may start.
        const std::string child = JsonText(message, "/params/sessionId");
        Post("Fetch.enable", {{"patterns", Json::array({{{"urlPattern", "*"}}})}}, child);
        Post("Emulation.setScriptExecutionDisabled", {{"value", true}}, child);
        Post("Target.setAutoAttach", {{"autoAttach", true}, {"waitForDebuggerOnStart", true}, {"flatten", true}},
             child);
        // Must come last: it releases the paused frame, and the restrictions above have to reach
        // it first.
        Post("Runtime.runIfWaitingForDebugger", Json::object(), child);
    }
}

bool BrowserProcess::Call(const std::string& method, Json params, const std::string& session, Json* result)
{
    if (!Start())
        return false;
    const std::chrono::milliseconds allowed = CallDeadline();
    // One deadline covers the whole exchange; events and other answers arriving meanwhile do not
    // extend it.
    const Clock::time_point deadline = Clock::now() + allowed;
    const Json command = Command(method, std::move(params), session);
    const int id = command["id"].get<int>();
    if (!Send(command)) {
        Fail("its pipe closed before " + method + " was sent");
        return false;
    }
    for (;;) {
        Json message;
        switch (ReadMessage(message, deadline)) {
        case Reading::message: break;
        case Reading::timeout:
            Fail("no answer to " + method + " within " + std::to_string(allowed.count()) + " ms");
            return false;
        case Reading::closed: Fail("it ended before answering " + method); return false;
        case Reading::tooLong:
            Fail("a message longer than " + std::to_string(kMaxMessageBytes) + " bytes");
            return false;
        }
        // Text that did not parse arrives here as a value that is not an object.
        if (!message.is_object())
            continue;
        if (!message.contains("id")) {
            HandleEvent(message);
            continue;
        }
        // Answers to commands sent by Post end here.
        if (JsonInt(message, "/id") != id)
            continue;
        // Even an error answer proves that the browser works, so a later failure allows a new
        // start.
        m_answered = true;
        // A refused command fails this call alone; the browser keeps running and result stays
        // untouched.
        if (message.contains("error")) {
            m_failure = method + " failed: " + JsonText(message, "/error/message");
            Trace(m_failure);
            return false;
        }
        if (result)
            *result = JsonAt(message, "/result");
        return true;
    }
}

}  // namespace html
