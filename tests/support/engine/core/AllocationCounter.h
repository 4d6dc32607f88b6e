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
    static std::size_t TotalAllocations() noexcept;
    static std::size_t TotalBytes() noexcept;

private:
    std::size_t CurrentAllocations() const noexcept;
    std::size_t CurrentBytes() const noexcept;

    Threads _threads;
    std::size_t _startAllocations = 0;
    std::size_t _startBytes = 0;
};

} // namespace Engine::Testing
