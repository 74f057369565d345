/*
 * Checks that a critical section lets its owner in again but keeps other threads out, and that the
 * version query answers only when the caller has set the right structure size.
 */
#include "base/WinSync.h"
#include "base/WinError.h"
#include "base/WinVersion.h"

#include <gtest/gtest.h>

#include <thread>

TEST(CriticalSection, OwnerMayEnterAgainAndOtherThreadsWait)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    // A lock that is not recursive would hang here; each entry needs its own leave.
    EnterCriticalSection(&section);
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);

    constexpr int rounds = 20000;
    int counter = 0;
    auto count = [&] {
        for (int i = 0; i < rounds; ++i) {
            EnterCriticalSection(&section);
            ++counter;
            LeaveCriticalSection(&section);
        }
    };
    // Both threads add 20000 to a plain int, so a lost update would leave less than 40000.
    std::thread other(count);
    count();
    other.join();
    EXPECT_EQ(counter, 2 * rounds);
    DeleteCriticalSection(&section);
}

TEST(SystemVersion, ReportsNtTenAndRefusesAWrongSize)
{
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    ASSERT_TRUE(GetVersionExW(&version));
    EXPECT_EQ(version.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    EXPECT_EQ(version.dwMajorVersion, 10u);
    EXPECT_EQ(version.dwMinorVersion, 0u);
    EXPECT_EQ(version.szCSDVersion[0], u'\0');

    OSVERSIONINFOW wrong{};
    wrong.dwOSVersionInfoSize = sizeof(wrong) - 1;
    EXPECT_FALSE(GetVersionExW(&wrong));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}
