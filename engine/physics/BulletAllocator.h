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
    // Tops every size class in use (and every small one) up to one spare block for each `share` blocks
    // in use, plus `least`:
    // called once a scene is loaded, so that what its first seconds add (bodies enabled, new contact
    // pairs, projectiles' shapes) comes from blocks made during the load.
    static void KeepSpares(std::size_t share, std::size_t least);

private:
    static void* Allocate(std::size_t size);
    static void Free(void* block);
};

} // namespace Engine
