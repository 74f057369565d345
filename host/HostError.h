// A failure the host reports as one line on standard error with its exit status.
#pragma once

#include <stdexcept>
#include <string>

class HostError : public std::runtime_error {
public:
    enum Status { usage = 1, input = 2, output = 3 };
    HostError(Status status, const std::string& message) : std::runtime_error(message), m_status(status) {}
    Status GetStatus() const { return m_status; }

private:
    Status m_status;
};
