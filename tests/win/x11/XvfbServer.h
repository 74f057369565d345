// An X server of the tests' own, started for a test and stopped after it: Xvfb on a display
// number it picks itself, with xdotool to act as the person at it.
#pragma once

#include <string>
#include <sys/types.h>

class XvfbServer {
public:
    // Starts Xvfb; Running() is false when it is not installed or did not start.
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Running() const { return m_pid > 0; }
    // The display name, as ":N".
    const std::string& Name() const { return m_name; }
    // Ends the server at once, as when it crashes.
    void Kill();
    // Runs xdotool with these arguments on this display; true when it succeeded.
    bool XdoTool(const std::string& arguments) const;
    // The number of windows on the screen (the root window's children).
    int WindowCount() const;

private:
    pid_t m_pid = -1;
    std::string m_name;
};

// Whether a program of this name is on the PATH.
bool ProgramInstalled(const std::string& program);
