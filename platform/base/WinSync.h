// Critical sections: recursive locks owned by one thread at a time.
#pragma once

#include "base/Types.h"

#include <mutex>

// Plain storage that InitializeCriticalSection turns into a lock and
// DeleteCriticalSection ends; the owning thread may enter it again.
struct CRITICAL_SECTION {
    alignas(std::recursive_mutex) unsigned char storage[sizeof(std::recursive_mutex)];
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// Waits until no other thread owns the section; each enter needs one leave.
void WINAPI EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// The section must be unowned; it may be initialised again afterwards.
void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
