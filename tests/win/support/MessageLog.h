// Records the messages that windows receive, for comparison with an expected sequence.
#pragma once

#include "TestPrinters.h"

#include "base/CString.h"
#include "win/core/WinUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    friend bool operator==(const LoggedMessage& a, const LoggedMessage& b)
    {
        return a.hwnd == b.hwnd && a.message == b.message;
    }
};

// A readable name for the messages that tests compare.
std::string MessageName(UINT message);

class MessageLog {
public:
    void Add(HWND hwnd, UINT message, WPARAM wParam) { m_entries.push_back({hwnd, message, wParam}); }
    void Clear() { m_entries.clear(); }
    // The messages among those of interest, in order.
    std::vector<LoggedMessage> Only(const std::vector<UINT>& interesting) const;
    const std::vector<LoggedMessage>& Entries() const { return m_entries; }

private:
    std::vector<LoggedMessage> m_entries;
};

// Prints a sequence as "hwnd:NAME" items, so that a mismatch shows both sequences readably.
void PrintTo(const LoggedMessage& m, std::ostream* os);

// The global log and a window class whose procedure logs into it ("LogWindow").
MessageLog& TheLog();
LPCWSTR LogWindowClass();
