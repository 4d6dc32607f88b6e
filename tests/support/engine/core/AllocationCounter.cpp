/*
 * Replaces the program's global new and delete so that each C++ allocation is counted for its
 * thread and for the whole process. The operators go through Allocate or AllocateAligned, which
 * record the request and take the block from malloc or aligned_alloc, and every delete ends in
 * Free. An AllocationCounter holds only a starting snapshot and reports the difference from it.
 * Direct calls to malloc are not counted.
 */
#include "engine/core/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Plain integers with constant initial values need no set-up code, so operator new can use them at
// any point in a thread's life.
thread_local std::size_t threadAllocations = 0;
thread_local std::size_t threadBytes = 0;
// Signed because a block may be freed on another thread: 64 usable bytes allocated on one and
// freed on the other leave +64 and -64.
thread_local long long threadLiveBytes = 0; // usable bytes of the blocks this thread allocated and freed
thread_local long long threadPeakLiveBytes = 0; // the most threadLiveBytes reached since the last reset
// Relaxed order is enough for the totals, since no other data is published through them.
std::atomic<std::size_t> totalAllocations{0};
std::atomic<std::size_t> totalBytes{0};
std::atomic<bool> tracing{false};
thread_local bool inTrace = false; // the trace's own allocations (the unwinder's first load) go untraced

// Writes the calling stack to stderr, one "object +offset" line a frame (for addr2line), without
// allocating.
void TraceAllocation(std::size_t size) noexcept {
    // Must come before backtrace: its first call may allocate, which would enter Count again and
    // trace without end.
    inTrace = true;
    void* frames[32];
    const int count = backtrace(frames, 32);
    char line[512];
    int n = std::snprintf(line, sizeof line, "allocation of %zu bytes on thread %ld\n", size,
                          static_cast<long>(gettid()));
    if (n > 0) (void)!::write(2, line, static_cast<std::size_t>(n));
    // Skips the two innermost frames, which without inlining are this function and Count.
    for (int i = 2; i < count; ++i) {
        Dl_info info{};
        const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
        // Subtracting the load base gives an offset that stays the same wherever the object is
        // loaded. The further 1 moves the return address back into the call instruction: base +
        // 0x1205 prints as 0x1204.
        if (dladdr(frames[i], &info) && info.dli_fname)
            n = std::snprintf(
                line, sizeof line, "  %s +0x%jx\n", info.dli_fname,
                static_cast<std::uintmax_t>(address - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1));
        else
            n = std::snprintf(line, sizeof line, "  ? 0x%jx\n", static_cast<std::uintmax_t>(address));
        // snprintf returns the length it wanted, so a long path is limited to the 511 characters
        // that are in the buffer.
        if (n > 0) (void)!::write(2, line, static_cast<std::size_t>(std::min<int>(n, sizeof line - 1)));
    }
    inTrace = false;
}

// Runs before the memory is requested, so failed allocations count too. `size` is what the caller
// asked for, not what the allocator reserved.
void Count(std::size_t size) noexcept {
    if (tracing.load(std::memory_order_relaxed) && !inTrace) TraceAllocation(size);
    ++threadAllocations;
    threadBytes += size;
    totalAllocations.fetch_add(1, std::memory_order_relaxed);
    totalBytes.fetch_add(size, std::memory_order_relaxed);
}

void* Held(void* p) noexcept {
    if (p) {
        // Uses the usable size because Free can ask for the same figure later, when the requested
        // size is no longer known.
        threadLiveBytes += static_cast<long long>(malloc_usable_size(p));
        if (threadLiveBytes > threadPeakLiveBytes) threadPeakLiveBytes = threadLiveBytes;
    }
    return p;
}

void Free(void* p) noexcept {
    // The size has to be read while the block still exists.
    if (p) threadLiveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

void* Allocate(std::size_t size) noexcept {
    Count(size);
    // A request for zero bytes still needs a non-null pointer, so one byte is allocated while
    // Count adds one allocation and zero bytes.
    return Held(std::malloc(size == 0 ? 1 : size));
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    Count(size);
    auto align = static_cast<std::size_t>(alignment);
    if (align < sizeof(void*)) align = sizeof(void*);
    // Rounds up to a multiple of the alignment, as C11 required for aligned_alloc: 20 bytes at 16
    // become 32. A size of zero takes one full alignment unit.
    std::size_t rounded = (size + align - 1) / align * align;
    return Held(std::aligned_alloc(align, rounded == 0 ? align : rounded));
}

} // namespace

void* operator new(std::size_t size) {
    // The throwing forms turn a null result into bad_alloc, while the nothrow forms pass it on.
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

// All forms of delete can share Free, because free accepts blocks from both malloc and
// aligned_alloc. The size and alignment arguments are not needed.
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(p);
}

namespace Engine::Testing {

// Counting starts at construction, through the same Reset that restarts it later.
AllocationCounter::AllocationCounter(Threads threads) noexcept : _threads(threads) {
    Reset();
}

std::size_t AllocationCounter::Allocations() const noexcept {
    // With Threads::Current, read the counter on the thread that made or last reset it. Elsewhere
    // the snapshot of one thread would be subtracted from the count of another.
    return CurrentAllocations() - _startAllocations;
}
std::size_t AllocationCounter::Bytes() const noexcept {
    return CurrentBytes() - _startBytes;
}

void AllocationCounter::Reset() noexcept {
    _startAllocations = CurrentAllocations();
    _startBytes = CurrentBytes();
}

std::size_t AllocationCounter::CurrentAllocations() const noexcept {
    return _threads == Threads::Current ? ThreadAllocations() : TotalAllocations();
}
std::size_t AllocationCounter::CurrentBytes() const noexcept {
    return _threads == Threads::Current ? ThreadBytes() : TotalBytes();
}

std::size_t AllocationCounter::ThreadAllocations() noexcept {
    return threadAllocations;
}
std::size_t AllocationCounter::ThreadBytes() noexcept {
    return threadBytes;
}
void AllocationCounter::TraceAllThreads(bool on) noexcept {
    // One flag for the whole process: it stays on until it is switched off, and does not depend on
    // any counter object.
    tracing.store(on, std::memory_order_relaxed);
}
long long AllocationCounter::ThreadPeakLiveBytes() noexcept {
    return threadPeakLiveBytes;
}

void AllocationCounter::ResetThreadPeak() noexcept {
    // Restarts from the bytes now live, not from zero. With 100 live, a block of 50 allocated and
    // freed afterwards gives a peak of 150.
    threadPeakLiveBytes = threadLiveBytes;
}

long long AllocationCounter::ThreadLiveBytes() noexcept {
    return threadLiveBytes;
}
std::size_t AllocationCounter::TotalAllocations() noexcept {
    // Other threads may be allocating meanwhile, so two reads can differ without any work on this
    // thread.
    return totalAllocations.load(std::memory_order_relaxed);
}
std::size_t AllocationCounter::TotalBytes() noexcept {
    return totalBytes.load(std::memory_order_relaxed);
}

} // namespace Engine::Testing
