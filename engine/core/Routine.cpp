#include "engine/core/Routine.h"

#include <array>
#include <mutex>
#include <new>

namespace Engine {

namespace {

// Blocks in steps of 64 bytes up to 4 KiB, recycled through free lists: a routine started in a race
// takes its frame and its scheduler state from those of routines that ended before.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex lock;
    std::array<FreeBlock*, kClasses + 1> free{};
};

// Never destroyed: frames may be freed while the program exits.
Lists& Pool() {
    static Lists* lists = new Lists();
    return *lists;
}

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 1 : (size + kStep - 1) / kStep;
}

} // namespace

void* RoutineMemory::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass > kClasses) return ::operator new(size);
    Lists& pool = Pool();
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (FreeBlock* block = pool.free[sizeClass]) {
            pool.free[sizeClass] = block->next;
            return block;
        }
    }
    return ::operator new(sizeClass * kStep);
}

void RoutineMemory::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass > kClasses) {
        ::operator delete(block);
        return;
    }
    Lists& pool = Pool();
    std::lock_guard<std::mutex> guard(pool.lock);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = pool.free[sizeClass];
    pool.free[sizeClass] = free;
}

} // namespace Engine
