// Records the messages that windows receive, for comparison with an expected sequence.
#pragma once

#include "TestPrinters.h"

#include "base/CString.h"
#include "win/core/WinUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// How a message reached its window: sent (SendMessage) or posted and dispatched from the queue.
// Expected entries may leave it open.
enum class Delivery { Any, Sent, Posted };

struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    Delivery delivery = Delivery::Any;
    bool optional = false;  // an expected entry that may be missing
    // Same window, message and wParam, and the same delivery unless one side leaves it open.
    friend bool operator==(const LoggedMessage& a, const LoggedMessage& b)
    {
        bool deliveryOk = a.delivery == Delivery::Any || b.delivery == Delivery::Any || a.delivery == b.delivery;
        return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && deliveryOk;
    }
};

// An expected entry that the sequence may lack.
inline LoggedMessage Optional(LoggedMessage m)
{
    m.optional = true;
    return m;
}

// A readable name for the messages that tests compare.
std::string MessageName(UINT message);

class MessageLog {
public:
    void Add(HWND hwnd, UINT message, WPARAM wParam, Delivery delivery)
    {
        m_entries.push_back({hwnd, message, wParam, delivery});
    }
    void Clear() { m_entries.clear(); }
    // The messages among those of interest, in order.
    std::vector<LoggedMessage> Only(const std::vector<UINT>& interesting) const;
    const std::vector<LoggedMessage>& Entries() const { return m_entries; }

private:
    std::vector<LoggedMessage> m_entries;
};

// Whether actual is expected in order, with the optional entries of expected present or not;
// a mismatch prints both sequences.
::testing::AssertionResult MatchesSequence(const std::vector<LoggedMessage>& actual,
                                           const std::vector<LoggedMessage>& expected);

// Prints a sequence as "hwnd:NAME(wParam)" items, so that a mismatch shows both sequences readably.
void PrintTo(const LoggedMessage& m, std::ostream* os);

// The global log and a window class whose procedure logs into it ("LogWindow").
MessageLog& TheLog();
LPCWSTR LogWindowClass();
