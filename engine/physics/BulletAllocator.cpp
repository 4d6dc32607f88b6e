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
constexpr std::size_t kSmallClasses = 16; // up to 256 bytes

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
std::size_t g_made[kClasses + 1] = {};  // blocks made, per size class
std::size_t g_spare[kClasses + 1] = {}; // of them, those waiting in the free list

Header* NewBlock(std::size_t sizeClass) {
    auto* header = static_cast<Header*>(::operator new(sizeof(Header) + sizeClass * kGranule));
    header->sizeClass = static_cast<std::uint32_t>(sizeClass);
    return header;
}

void PushFree(Header* header, std::size_t sizeClass) {
    auto* free = reinterpret_cast<FreeBlock*>(header);
    free->next = g_free[sizeClass];
    g_free[sizeClass] = free;
    ++g_spare[sizeClass];
}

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
            --g_spare[sizeClass];
            auto* header = reinterpret_cast<Header*>(block);
            header->sizeClass = static_cast<std::uint32_t>(sizeClass);
            return header + 1;
        }
        ++g_made[sizeClass];
    }
    return NewBlock(sizeClass) + 1;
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
    PushFree(header, sizeClass);
}

void BulletAllocator::KeepSpares(std::size_t share, std::size_t least) {
    for (std::size_t sizeClass = 1; sizeClass <= kClasses; ++sizeClass) {
        std::size_t missing = 0;
        {
            Guard guard;
            // Small classes not in use yet get their few too: a step's scratch arrays start there.
            if (g_made[sizeClass] == 0 && sizeClass > kSmallClasses) continue;
            const std::size_t live = g_made[sizeClass] - g_spare[sizeClass];
            const std::size_t want = (share > 0 ? live / share : 0) + least;
            if (g_spare[sizeClass] >= want) continue;
            missing = want - g_spare[sizeClass];
            g_made[sizeClass] += missing;
        }
        // Made outside the lock: the global allocator may take locks of its own.
        for (std::size_t i = 0; i < missing; ++i) {
            Header* header = NewBlock(sizeClass);
            Guard guard;
            PushFree(header, sizeClass);
        }
    }
}

} // namespace Engine
