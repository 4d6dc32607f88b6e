#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Game {

// Finds the scene's one `T` for a cached singleton accessor. A search walks every object of the scene
// and such accessors are asked several times a frame, so a scene that has none is searched again only
// every `kSearchAgainFrames` frames; a new world (the frame count starting over) searches at once. An
// instance that wakes should take the cache itself.
template <class T> T* FindSceneSingleton(Engine::Ref<T>& cached, int& missedFrame, bool includeInactive) {
    constexpr int kSearchAgainFrames = 30;
    if (cached) return cached.get();
    const int frame = Engine::Time::frameCount();
    if (missedFrame >= 0 && frame >= missedFrame && frame - missedFrame < kSearchAgainFrames) return nullptr;
    cached = Engine::FindObjectOfType<T>(includeInactive);
    missedFrame = cached ? -1 : frame;
    return cached.get();
}

} // namespace Game
