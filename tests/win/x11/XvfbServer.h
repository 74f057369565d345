// An X server of the tests' own, started for a test and stopped after it: Xvfb on a display
// number it picks itself, with xdotool to act as the person at it and xwd to take screenshots.
#pragma once

#include "XwdPicture.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

class XvfbServer {
public:
    // Starts Xvfb at the density the headless window system assumes (96 dots per inch), so that
    // a program on it draws as it does headless; Running() is false when it is not installed or
    // did not start.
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
    // Runs a program on this display (its name, then its arguments); true when it succeeded.
    bool Run(const std::string& command) const;
    // Runs xdotool as XdoTool does; what it printed, or nothing when it failed.
    std::optional<std::string> XdoToolOutput(const std::string& arguments) const;
    // The whole screen as xwd takes it; false with error set when it cannot be taken or read.
    bool Screenshot(XwdPicture& picture, std::string& error) const;
    // The number of windows on the screen (the root window's children).
    int WindowCount() const;

private:
    // Runs the command line with DISPLAY set to this server, ended after a minute at the latest;
    // what it printed, or nothing when it failed.
    std::optional<std::string> RunOnDisplay(const std::string& command) const;

    pid_t m_pid = -1;
    std::string m_name;
};

// A window manager on the tests' server, for as long as the object lives; Running() is false when
// it is not installed or did not take charge of the screen within a few seconds.
class WindowManager {
public:
    explicit WindowManager(const XvfbServer& server);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool Running() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};

// The person at the screen: runs xdotool steps on a thread of its own while the program under
// test waits for input. When the program has not finished soon after, it stops the server, so
// that a program that ignores the input fails its test instead of hanging it.
class Person {
public:
    explicit Person(XvfbServer& server) : m_server(server) {}
    ~Person() { Finish(); }
    Person(const Person&) = delete;
    Person& operator=(const Person&) = delete;

    void Start(std::vector<std::string> steps);
    // Runs the walk, which returns the step that failed ("" when every step succeeded).
    void StartWalk(std::function<std::string()> walk);
    // Waits for the steps to end; the first step that failed, if any.
    std::string Finish();

private:
    XvfbServer& m_server;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_finished = false;
    std::string m_failedStep;
};

// Whether a program of this name is on the PATH.
bool ProgramInstalled(const std::string& program);
