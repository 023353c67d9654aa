#pragma once

#include <cstddef>

namespace training::testing {

// Counts the allocations the calling thread makes through the global operator new between
// start and stop (other threads' are not counted: a step's are the game thread's). This
// test program replaces the global operator new (CountingAllocator.cpp), so every container
// and every std::string allocation passes through the count; nothing else is changed.
class AllocationCount {
  public:
    AllocationCount();   // starts counting from 0
    ~AllocationCount();  // stops
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    std::size_t count() const;
};

}  // namespace training::testing
