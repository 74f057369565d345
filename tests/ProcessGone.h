// Test helper: whether a process has stopped running. A killed process may linger for a moment
// on a busy machine before it is gone, so tests wait for it with a generous deadline.
#pragma once

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace testprocess {

// Gone, or a zombie nobody reaps: either way no longer running.
inline bool IsGone(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t paren = text.rfind(')');
    return text.empty() || (paren != std::string::npos && text.compare(paren, 4, ") Z ") == 0);
}

inline bool WaitUntilGone(int pid, std::chrono::seconds deadline = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!IsGone(pid)) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace testprocess
