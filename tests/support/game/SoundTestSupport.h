#pragma once
// Test support: the packaged sound manager (Prefabs/SoundManager, with the voice-line player) in the
// current world; it goes with the world.
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "game/race/sound/SoundManager.h"

namespace Game::Testing {

inline SoundManager* MakeSoundManager() {
    const auto prefab = Engine::Resources::Load<Engine::Prefab>("Prefabs/SoundManager");
    Engine::GameObject* go = prefab ? Engine::Instantiate(prefab) : nullptr;
    return go ? go->GetComponent<SoundManager>() : nullptr;
}

} // namespace Game::Testing
