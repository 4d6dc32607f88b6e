/*
 * Hides its object on Awake and decides once per game-loaded event whether to show it, from the
 * current map and the quality level.
 */
#include "game/track/MapEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/core/RaceFlow.h"
#include "game/track/RaceHooks.h"

#include <algorithm>

namespace Game {

void MapEffect::Awake() {
    gameObject()->SetActive(false);
    RaceFlow::OnGameLoaded.Add(Engine::Delegate<void()>(this, &MapEffect::OnGameLoaded));
}

void MapEffect::OnDestroy() {
    RaceFlow::OnGameLoaded.Remove(Engine::Delegate<void()>(this, &MapEffect::OnGameLoaded));
}

void MapEffect::OnGameLoaded() {
    const int map = RaceHooks::CurrentMap();
    // An empty list matches no map, so such an effect stays hidden.
    const bool listed = std::find(enableOnLevels.begin(), enableOnLevels.end(), map) != enableOnLevels.end();
    gameObject()->SetActive(RaceHooks::QualityLevel() >= 1 && listed);
}

ENGINE_REFLECT_BASES(MapEffect, "Game.MapEffect", BASES(Engine::Component), FIELD(enableOnLevels));

} // namespace Game
