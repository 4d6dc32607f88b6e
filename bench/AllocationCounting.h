#pragma once
// Allocations per frame for benchmarks: every benchmark program links the shared allocation counter,
// which replaces the program's global allocation functions.
#include "engine/core/AllocationCounter.h"

namespace Bench {

// Allocations made so far on the calling thread.
inline long long AllocationsOnThisThread() {
    return static_cast<long long>(Engine::Testing::AllocationCounter::ThreadAllocations());
}

// Allocations made so far by every thread of the program.
inline long long AllocationsOnAllThreads() {
    return static_cast<long long>(Engine::Testing::AllocationCounter::TotalAllocations());
}

} // namespace Bench
