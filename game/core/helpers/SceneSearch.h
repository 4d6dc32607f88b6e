#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <cstdint>

namespace Game {

// What a search that found nothing saw: the world it looked in and the engine's counts of added
// components and activated objects at the time. While they stand, searching again would find nothing
// again.
struct SceneSearchMiss {
    const Engine::World* world = nullptr;
    std::uint64_t added = 0;
    std::uint64_t activated = 0;
};

// Finds the scene's one `T` for a cached singleton accessor. A search walks every object of the scene
// and such accessors are asked several times a frame, so the one found is kept (the `Ref` reads null
// once it is destroyed), and a search that found nothing is not repeated until a component has been
// added somewhere (or, for a search of active objects only, an object has become active) or another
// world is current.
template <class T> T* FindSceneSingleton(Engine::Ref<T>& cached, SceneSearchMiss& miss, bool includeInactive) {
    if (cached) return cached.get();
    if (!Engine::World::HasCurrent()) return nullptr;
    const Engine::World* world = &Engine::World::Current();
    const std::uint64_t added = Engine::World::ComponentsAddedCount();
    const std::uint64_t activated = includeInactive ? 0 : Engine::World::ObjectsActivatedCount();
    if (miss.world == world && miss.added == added && miss.activated == activated) return nullptr;
    cached = Engine::FindObjectOfType<T>(includeInactive);
    miss = cached ? SceneSearchMiss{} : SceneSearchMiss{world, added, activated};
    return cached.get();
}

} // namespace Game
