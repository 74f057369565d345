#include "AllocationFailure.h"

#include <dlfcn.h>

#include <new>

namespace {

thread_local bool t_armed = false;
thread_local std::size_t t_left = 0;
thread_local bool t_failed = false;

using NewFunction = void* (*)(std::size_t);

// The operator new this program would have without ours (the C++ or sanitizer run-time's),
// so that its operator delete still matches.
NewFunction Next(const char* name)
{
    return reinterpret_cast<NewFunction>(dlsym(RTLD_NEXT, name));
}

void FailWhenChosen()
{
    if (!t_armed) {
        return;
    }
    if (t_left == 0) {
        t_armed = false;
        t_failed = true;
        throw std::bad_alloc();
    }
    --t_left;
}

}  // namespace

namespace testalloc {

FailingAllocation::FailingAllocation(std::size_t skipped)
{
    t_left = skipped;
    t_failed = false;
    t_armed = true;
}

FailingAllocation::~FailingAllocation()
{
    t_armed = false;
}

bool FailingAllocation::Failed() const
{
    return t_failed;
}

AllocationsAllowed::AllocationsAllowed() : m_wasArmed(t_armed)
{
    t_armed = false;
}

AllocationsAllowed::~AllocationsAllowed()
{
    t_armed = m_wasArmed;
}

}  // namespace testalloc

void* operator new(std::size_t size)
{
    FailWhenChosen();
    static const NewFunction next = Next("_Znwm");
    return next(size);
}

void* operator new[](std::size_t size)
{
    FailWhenChosen();
    static const NewFunction next = Next("_Znam");
    return next(size);
}
