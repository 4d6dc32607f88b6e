#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

namespace Engine {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 64; // recycled sizes in steps of 16 bytes: up to 1 KiB
constexpr std::size_t kSmallClasses = 16; // up to 256 bytes
// Above 1 KiB, recycled sizes double: 2 KiB up to 1 MiB (Bullet's arrays grow by doubling).
constexpr std::size_t kLargeClasses = 10;
constexpr std::size_t kAllClasses = kClasses + kLargeClasses;
// Up to this size, a spare of twice its size is kept for each large block in use; above it, one.
constexpr std::size_t kSpareEachUpTo = 64 * 1024;

std::size_t ClassBytes(std::size_t sizeClass) {
    return sizeClass <= kClasses ? sizeClass * kGranule : (kClasses * kGranule) << (sizeClass - kClasses);
}

// 0 for a block too large to recycle.
std::size_t ClassOf(std::size_t size) {
    if (size <= kClasses * kGranule) return size == 0 ? 1 : (size + kGranule - 1) / kGranule;
    for (std::size_t sizeClass = kClasses + 1; sizeClass <= kAllClasses; ++sizeClass)
        if (size <= ClassBytes(sizeClass)) return sizeClass;
    return 0;
}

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
FreeBlock* g_free[kAllClasses + 1] = {};
std::size_t g_made[kAllClasses + 1] = {};  // blocks made, per size class
std::size_t g_spare[kAllClasses + 1] = {}; // of them, those waiting in the free list

Header* NewBlock(std::size_t sizeClass) {
    auto* header = static_cast<Header*>(::operator new(sizeof(Header) + ClassBytes(sizeClass)));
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
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass == 0) {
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
    for (std::size_t sizeClass = 1; sizeClass <= kAllClasses; ++sizeClass) {
        std::size_t missing = 0;
        {
            Guard guard;
            std::size_t want = 0;
            if (sizeClass <= kClasses) {
                // Small classes not in use yet get their few too: a step's scratch arrays start there.
                if (g_made[sizeClass] == 0 && sizeClass > kSmallClasses) continue;
                const std::size_t live = g_made[sizeClass] - g_spare[sizeClass];
                want = (share > 0 ? live / share : 0) + least;
            } else {
                // An array that outgrows its block asks for one twice its size: each block in use one
                // size down gets a spare here.
                const std::size_t below = sizeClass - 1;
                const std::size_t liveBelow = g_made[below] - g_spare[below];
                if (liveBelow == 0) continue;
                want = ClassBytes(sizeClass) <= kSpareEachUpTo ? liveBelow : 1;
            }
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
