// The one headless browser of the process, driven over its debugging pipe: started on demand in
// a process group of its own, restarted after it dies, ended with the process (its temporary
// profile, which also holds its temporary files, removed). A browser that does not answer its
// first command is not started again by the same process.
#pragma once

#include "html/ProtocolJson.h"

#include <chrono>
#include <string>
#include <sys/types.h>

namespace html {

class BrowserProcess {
public:
    static BrowserProcess& Instance();
    // The browser binary: the file the browser setting names if set, else "chromium" on PATH;
    // empty when there is none that can be run.
    static std::string FindBinary();
    // Why FindBinary found nothing, naming where it looked.
    static std::string MissingBinaryReason();

    BrowserProcess(const BrowserProcess&) = delete;
    BrowserProcess& operator=(const BrowserProcess&) = delete;

    // Starts the browser unless it runs; false when it cannot be started.
    bool Start();
    bool IsRunning() const { return m_pid > 0; }
    // Ends the browser, every process it started, and removes its profile folder.
    void Stop();
    // At the end of the process: stops the browser and never starts it again.
    void EndForGood();

    // Sends a command (to a page when session is given) and waits for its answer, all within one
    // deadline. False when the browser answered with an error, or failed (it is then ended).
    bool Call(const std::string& method, Json params, const std::string& session, Json* result = nullptr);

    // Why the last start or command failed, in a few words; empty when none has.
    const std::string& LastFailure() const { return m_failure; }
    void ForgetFailure() { m_failure.clear(); }
    // Changes with every start, so that pages of an earlier browser are known to be gone.
    unsigned Generation() const { return m_generation; }
    int StartCount() const { return m_starts; }
    pid_t ProcessId() const { return m_pid; }
    const std::string& ProfileFolder() const { return m_profile; }

private:
    using Clock = std::chrono::steady_clock;
    enum class Reading { message, timeout, closed, tooLong };

    BrowserProcess() = default;
    ~BrowserProcess() = default;

    bool Launch(const std::string& binary);
    // Ends the browser's process group; gracefully gives it time to end by itself first.
    void End(bool gracefully);
    // Records and traces why the browser failed, and ends it at once. A browser that never
    // answered is not started again.
    void Fail(const std::string& reason);
    // The one form of every command: a new id, the method, its parameters and the page's session.
    Json Command(const std::string& method, Json params, const std::string& session);
    bool Send(const Json& message);
    Reading ReadMessage(Json& message, Clock::time_point deadline);
    // Sends a command without waiting for its answer.
    void Post(const std::string& method, Json params, const std::string& session);
    void HandleEvent(const Json& message);

    int m_socket = -1;
    pid_t m_pid = -1;
    bool m_reaped = false;
    std::string m_binary;
    std::string m_profile;
    std::string m_received;
    std::size_t m_readOffset = 0;
    int m_nextId = 1;
    unsigned m_generation = 0;
    int m_starts = 0;
    bool m_answered = false;
    bool m_unstartable = false;
    bool m_ended = false;
    std::string m_failure;
    std::string m_startFailure;
};

}  // namespace html
