#pragma once
// Counts every heap allocation made on each thread, and the bytes still held, for benchmarks that
// report allocations per frame or memory kept.
// It replaces the program's global allocation functions: include it in exactly one source file of a
// benchmark program.
#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <new>

// (The compiler cannot tell that these forms pair up, since they replace the library's.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
thread_local long long t_allocations = 0;
thread_local long long t_liveBytes = 0; // usable bytes of the blocks this thread allocated and freed
void* Counted(void* p) noexcept {
    if (p) t_liveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}
void Free(void* p) noexcept {
    if (p) t_liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void* Allocate(std::size_t size) noexcept {
    ++t_allocations;
    return Counted(std::malloc(size == 0 ? 1 : size));
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    ++t_allocations;
    std::size_t align = static_cast<std::size_t>(alignment);
    if (align < sizeof(void*)) align = sizeof(void*);
    const std::size_t rounded = (size + align - 1) / align * align;
    return Counted(std::aligned_alloc(align, rounded == 0 ? align : rounded));
}
void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace
void* operator new(std::size_t n) {
    return OrThrow(Allocate(n));
}
void* operator new[](std::size_t n) {
    return OrThrow(Allocate(n));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return OrThrow(AllocateAligned(n, a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return OrThrow(AllocateAligned(n, a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a);
}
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
#pragma GCC diagnostic pop

namespace Bench {

// Allocations made so far on the calling thread.
inline long long AllocationsOnThisThread() {
    return t_allocations;
}

// Heap bytes (as the allocator hands them out) that the calling thread allocated and has not freed;
// a difference of two readings is the memory a piece of work kept.
inline long long LiveBytesOnThisThread() {
    return t_liveBytes;
}

} // namespace Bench
