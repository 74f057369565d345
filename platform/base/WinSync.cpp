/*
 * Builds a std::recursive_mutex inside the caller's plain storage and works on it there. Nothing
 * records whether a section is initialised, so initialise, balanced enter and leave, then delete
 * is an order the caller must keep.
 */
#include "base/WinSync.h"

#include <memory>
#include <new>

namespace {

std::recursive_mutex& LockOf(LPCRITICAL_SECTION section)
{
    // The storage is declared as bytes; launder yields a usable pointer to the mutex that
    // placement new created in it.
    return *std::launder(reinterpret_cast<std::recursive_mutex*>(section->storage));
}

}  // namespace

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    ::new (static_cast<void*>(lpCriticalSection->storage)) std::recursive_mutex;
}

void WINAPI EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    LockOf(lpCriticalSection).lock();
}

void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    LockOf(lpCriticalSection).unlock();
}

void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    std::destroy_at(&LockOf(lpCriticalSection));
}
