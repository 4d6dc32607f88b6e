#pragma once

#include <cstddef>

namespace Engine::Testing {

// Counts heap allocations made through operator new while it is alive. Every test and benchmark program
// links AllocationCounter.cpp, which replaces the global operator new/delete with counting forms (malloc
// underneath).
//
//   AllocationCounter counter;            // counts on this thread only
//   queue.Drain();
//   EXPECT_EQ(counter.Allocations(), 0u);
//
// Threads::All counts every thread's allocations instead (for code that hands work to other threads).
class AllocationCounter {
public:
    enum class Threads { Current, All };

    explicit AllocationCounter(Threads threads = Threads::Current) noexcept;

    // Allocations (calls of operator new) and bytes requested since construction or the last Reset.
    std::size_t Allocations() const noexcept;
    std::size_t Bytes() const noexcept;
    void Reset() noexcept;

    // Running totals since the program started.
    static std::size_t ThreadAllocations() noexcept;
    static std::size_t ThreadBytes() noexcept;
    // Heap bytes (as the allocator hands them out) that this thread allocated and has not freed; a
    // difference of two readings is the memory a piece of work kept.
    static long long ThreadLiveBytes() noexcept;
    // The most ThreadLiveBytes reached since ResetThreadPeak (which starts it at the current reading):
    // a difference from the reading at the reset is the most memory a piece of work held at once.
    static long long ThreadPeakLiveBytes() noexcept;
    static void ResetThreadPeak() noexcept;
    static std::size_t TotalAllocations() noexcept;
    // While on, every allocation of every thread writes its call stack to stderr, headed by the
    // thread's id, as lines of "object +offset" (for addr2line -f -C -i -e object offset): the way to
    // find what allocates.
    static void TraceAllThreads(bool on) noexcept;
    static std::size_t TotalBytes() noexcept;

private:
    std::size_t CurrentAllocations() const noexcept;
    std::size_t CurrentBytes() const noexcept;

    Threads _threads;
    std::size_t _startAllocations = 0;
    std::size_t _startBytes = 0;
};

} // namespace Engine::Testing
