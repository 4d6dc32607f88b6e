#pragma once
// Memory for Bullet. Blocks up to 1 MiB are recycled through per-size free lists (in steps of 16
// bytes up to 1 KiB, doubling above), so the short-lived objects of a step (collision algorithms of
// new pairs, scratch arrays of queries, arrays that grow) stop reaching the heap once a scene has
// warmed up; larger blocks go to the global allocator. Fresh blocks come from
// the global operator new, so allocation counters and sanitizers see them. Installed once, before
// the first Bullet object is made; safe to use from any thread.
#include <cstddef>

namespace Engine {

class BulletAllocator {
public:
    static void Install();
    // Tops every size class up to 1 KiB in use (and every small one) up to one spare block for each
    // `share` blocks in use, plus `least`, and keeps a block of twice the size for the larger blocks in
    // use (one for each up to 64 KiB, one in all above):
    // called once a scene is loaded, so that what its first seconds add (bodies enabled, new contact
    // pairs, projectiles' shapes) comes from blocks made during the load.
    static void KeepSpares(std::size_t share, std::size_t least);

private:
    static void* Allocate(std::size_t size);
    static void Free(void* block);
};

} // namespace Engine
