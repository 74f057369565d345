// The one headless browser of the process, driven over its debugging pipe: started on demand,
// restarted after it dies, ended with the process (its temporary profile removed).
#pragma once

#include "html/JsonValue.h"

#include <string>
#include <sys/types.h>

namespace html {

class BrowserProcess {
public:
    static BrowserProcess& Instance();
    // The browser binary: the file the browser setting names if set, else "chromium" on PATH;
    // empty when there is none that can be run.
    static std::string FindBinary();

    BrowserProcess(const BrowserProcess&) = delete;
    BrowserProcess& operator=(const BrowserProcess&) = delete;

    // Starts the browser unless it runs; false when it cannot be started.
    bool Start();
    bool IsRunning() const { return m_pid > 0; }
    // Ends the browser and removes its profile folder.
    void Stop();
    // At the end of the process: stops the browser and never starts it again.
    void EndForGood();

    // Sends a command (to a page when session is given) and waits for its answer. False when
    // the browser answered with an error, or failed (it is then stopped).
    bool Call(const std::string& method, JsonValue params, const std::string& session, JsonValue* result = nullptr);

    // Changes with every start, so that pages of an earlier browser are known to be gone.
    unsigned Generation() const { return m_generation; }
    int StartCount() const { return m_starts; }
    pid_t ProcessId() const { return m_pid; }
    const std::string& ProfileFolder() const { return m_profile; }

private:
    BrowserProcess() = default;
    ~BrowserProcess() = default;

    bool Launch(const std::string& binary);
    bool Send(const JsonValue& message);
    bool ReadMessage(JsonValue& message, int timeoutMs);
    // Sends a command without waiting for its answer.
    void Post(const std::string& method, JsonValue params, const std::string& session);
    void HandleEvent(const JsonValue& message);

    int m_socket = -1;
    pid_t m_pid = -1;
    std::string m_profile;
    std::string m_received;
    int m_nextId = 1;
    unsigned m_generation = 0;
    int m_starts = 0;
    bool m_ended = false;
};

}  // namespace html
