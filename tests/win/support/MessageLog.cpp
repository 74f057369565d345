/*
 * Supplies a window class that logs what its windows receive, and the matcher that compares such a
 * log with an expected sequence. LogProc adds each message to the one log behind TheLog, a test
 * filters it with Only, and MatchesSequence reports both sequences when they differ. The log lives
 * as long as the process, so entries stay until Clear is called.
 */
#include "MessageLog.h"

#include "win/core/WindowObject.h"

#include <algorithm>
#include <map>
#include <ostream>

std::string MessageName(UINT message)
{
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_SIZE, "WM_SIZE"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
    };
    auto it = names.find(message);
    return it != names.end() ? it->second : "0x" + std::to_string(message);
}

std::vector<LoggedMessage> MessageLog::Only(const std::vector<UINT>& interesting) const
{
    std::vector<LoggedMessage> out;
    std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(out), [&](const LoggedMessage& m) {
        return std::find(interesting.begin(), interesting.end(), m.message) != interesting.end();
    });
    return out;
}

namespace {

// The expected entries from index on match the actual ones from index on.
bool Matches(const std::vector<LoggedMessage>& actual, size_t a, const std::vector<LoggedMessage>& expected, size_t e)
{
    if (e == expected.size()) {
        // Actual messages left over after the last expected entry make the match fail.
        return a == actual.size();
    }
    if (a < actual.size() && actual[a] == expected[e] && Matches(actual, a + 1, expected, e + 1)) {
        return true;
    }
    // Reached when taking the entry did not lead to a full match, so an optional one is skipped
    // instead. With expected A?, A and actual A, the optional entry first takes the message and
    // the second finds none; skipping the optional entry then lets the second match.
    return expected[e].optional && Matches(actual, a, expected, e + 1);
}

}  // namespace

::testing::AssertionResult MatchesSequence(const std::vector<LoggedMessage>& actual,
                                           const std::vector<LoggedMessage>& expected)
{
    if (Matches(actual, 0, expected, 0)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the messages were " << ::testing::PrintToString(actual)
                                         << "\n             expected " << ::testing::PrintToString(expected);
}

void PrintTo(const LoggedMessage& m, std::ostream* os)
{
    // Indexed by the value of Delivery, so the order must stay Any, Sent, Posted.
    static const char* const kDelivery[] = {"", " sent", " posted"};
    *os << reinterpret_cast<UINT_PTR>(m.hwnd) << ":" << MessageName(m.message) << "(" << m.wParam << ")"
        << kDelivery[static_cast<int>(m.delivery)] << (m.optional ? "?" : "");
}

MessageLog& TheLog()
{
    static MessageLog log;
    return log;
}

static LRESULT LogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logged before the default handling, which can send further messages to the same window;
    // those then follow the one that caused them.
    TheLog().Add(hwnd, message, wParam, winsys::InPostedMessage() ? Delivery::Posted : Delivery::Sent);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LPCWSTR LogWindowClass()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = LogProc;
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = u"LogWindow";
        RegisterClassW(&wc);
        registered = true;
    }
    return u"LogWindow";
}
