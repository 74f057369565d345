// Test helper: makes one chosen allocation of the calling thread fail with std::bad_alloc, so
// that a test can run code with each of its allocations failing in turn. The program's
// operator new is replaced for this (AllocationFailure.cpp); unarmed, it only passes the call on.
#pragma once

#include "base/CException.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>

namespace testalloc {

class FailingAllocation {
public:
    // The allocation after `skipped` successful ones fails.
    explicit FailingAllocation(std::size_t skipped);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // Whether the chosen allocation was reached (and failed).
    bool Failed() const;
};

// Lets allocations succeed for one scope, as code that must not fail needs (a test double's
// Release, which runs in destructors).
class AllocationsAllowed {
public:
    AllocationsAllowed();
    ~AllocationsAllowed();
    AllocationsAllowed(const AllocationsAllowed&) = delete;
    AllocationsAllowed& operator=(const AllocationsAllowed&) = delete;

private:
    bool m_wasArmed;
};

// Runs work with its first, second, ... allocation failing, until a run never reaches the
// failing one, and expects each failure to come out as the class library's memory exception
// (or to be handled inside), never as std::bad_alloc. Returns the allocations of a whole run.
template <class Work>
std::size_t ExpectMemoryExceptionAtEachAllocation(const Work& work)
{
    for (std::size_t skipped = 0;; ++skipped) {
        FailingAllocation failing(skipped);
        try {
            work();
        } catch (CException* exception) {
            exception->Delete();
        } catch (const std::bad_alloc&) {
            ADD_FAILURE() << "std::bad_alloc escaped when allocation " << skipped << " failed";
            return skipped;
        }
        if (!failing.Failed()) {
            return skipped;
        }
    }
}

}  // namespace testalloc
