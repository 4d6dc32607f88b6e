#pragma once
// Memory for Bullet. Small blocks are recycled through per-size free lists, so the short-lived
// objects of a step (collision algorithms of new pairs, scratch arrays of queries) stop reaching the
// heap once a scene has warmed up; larger blocks go to the global allocator. Fresh blocks come from
// the global operator new, so allocation counters and sanitizers see them. Installed once, before
// the first Bullet object is made; safe to use from any thread.
#include <cstddef>

namespace Engine {

class BulletAllocator {
public:
    static void Install();

private:
    static void* Allocate(std::size_t size);
    static void Free(void* block);
};

} // namespace Engine
