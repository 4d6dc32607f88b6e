#include "engine/core/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t threadAllocations = 0;
thread_local std::size_t threadBytes = 0;
std::atomic<std::size_t> totalAllocations{0};
std::atomic<std::size_t> totalBytes{0};

void Count(std::size_t size) noexcept {
    ++threadAllocations;
    threadBytes += size;
    totalAllocations.fetch_add(1, std::memory_order_relaxed);
    totalBytes.fetch_add(size, std::memory_order_relaxed);
}

void* Allocate(std::size_t size) noexcept {
    Count(size);
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    Count(size);
    auto align = static_cast<std::size_t>(alignment);
    if (align < sizeof(void*)) align = sizeof(void*);
    std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

} // namespace

void* operator new(std::size_t size) {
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

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace Engine::Testing {

AllocationCounter::AllocationCounter(Threads threads) noexcept : _threads(threads) {
    Reset();
}

std::size_t AllocationCounter::Allocations() const noexcept {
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
std::size_t AllocationCounter::TotalAllocations() noexcept {
    return totalAllocations.load(std::memory_order_relaxed);
}
std::size_t AllocationCounter::TotalBytes() noexcept {
    return totalBytes.load(std::memory_order_relaxed);
}

} // namespace Engine::Testing
