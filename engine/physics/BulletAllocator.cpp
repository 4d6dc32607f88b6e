#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

namespace Engine {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 64; // recycled sizes: up to 1 KiB

// Sits in front of every block; 16 bytes keep the payload 16-byte aligned.
struct alignas(16) Header {
    std::uint32_t sizeClass; // 0: a large block, straight from the global allocator
};
static_assert(sizeof(Header) == 16);

struct FreeBlock {
    FreeBlock* next;
};

// A spin lock with no destructor, so blocks freed during program exit are still handled.
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;
FreeBlock* g_free[kClasses + 1] = {};

class Guard {
public:
    Guard() {
        while (g_lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Guard() { g_lock.clear(std::memory_order_release); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

} // namespace

void BulletAllocator::Install() {
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustom(&BulletAllocator::Allocate, &BulletAllocator::Free); });
}

void* BulletAllocator::Allocate(std::size_t size) {
    const std::size_t sizeClass = size == 0 ? 1 : (size + kGranule - 1) / kGranule;
    if (sizeClass > kClasses) {
        auto* header = static_cast<Header*>(::operator new(sizeof(Header) + size));
        header->sizeClass = 0;
        return header + 1;
    }
    {
        Guard guard;
        if (FreeBlock* block = g_free[sizeClass]) {
            g_free[sizeClass] = block->next;
            auto* header = reinterpret_cast<Header*>(block);
            header->sizeClass = static_cast<std::uint32_t>(sizeClass);
            return header + 1;
        }
    }
    auto* header = static_cast<Header*>(::operator new(sizeof(Header) + sizeClass * kGranule));
    header->sizeClass = static_cast<std::uint32_t>(sizeClass);
    return header + 1;
}

void BulletAllocator::Free(void* block) {
    if (!block) return;
    Header* header = static_cast<Header*>(block) - 1;
    const std::uint32_t sizeClass = header->sizeClass;
    if (sizeClass == 0) {
        ::operator delete(header);
        return;
    }
    Guard guard;
    auto* free = reinterpret_cast<FreeBlock*>(header);
    free->next = g_free[sizeClass];
    g_free[sizeClass] = free;
}

} // namespace Engine
