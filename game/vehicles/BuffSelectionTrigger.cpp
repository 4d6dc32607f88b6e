/*
 * Offers the player a shuffled set of buffs when the car enters the gate during gameplay, then
 * plays a sound and switches the gate off. The object stays subscribed to the countdown while it
 * is inactive, which is how it comes back for the next race.
 */
#include "game/vehicles/BuffSelectionTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/core/RaceFlow.h"
#include "game/core/GameState.h"
#include "game/core/ReplayState.h"
#include "game/track/Layers.h"
#include "game/track/RaceHooks.h"
#include "game/vehicles/BuffSystem.h"
#include "game/vehicles/RaceView.h"

#include <algorithm>
#include <utility>

namespace Game {

void BuffSelectionTrigger::Awake() {
    // Paired with OnDestroy rather than with enabling and disabling, since a passed gate is
    // inactive and must still hear the countdown.
    RaceFlow::OnCountdownStarted.Add(Engine::Delegate<void()>(this, &BuffSelectionTrigger::OnCountdownStarted));
}

void BuffSelectionTrigger::OnDestroy() {
    RaceFlow::OnCountdownStarted.Remove(
        Engine::Delegate<void()>(this, &BuffSelectionTrigger::OnCountdownStarted));
}

void BuffSelectionTrigger::OnTriggerEnter(Engine::Collider* other) {
    if (!other || other->gameObject()->layer() != Layers::Player() ||
        RaceFlow::CurrentState() != GameState::Gameplay)
        return;
    if (!ReplayState::Playback()) {
        // One constant type leaves two random offers. With more than three constant types the
        // count is 0 and all of them are offered.
        const int randomCount = std::max(0, OfferCount - static_cast<int>(constantTypes.size()));
        std::vector<Buff> offers = BuffSystem::GerRandomBuffs(randomTypes, randomCount);
        // Constant offers go in last, so without the shuffle below they would always sit at the
        // end of the picker.
        for (const BuffType type : constantTypes)
            offers.push_back(Buff{type, BuffSystem::GetRandomStage(type)});
        // The offers in a random order.
        for (size_t i = offers.size(); i > 1; --i)
            std::swap(offers[i - 1], offers[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(i)))]);
        RaceView::ShowBuffs(std::move(offers));
    }
    RaceHooks::PlayWellDone();
    gameObject()->SetActive(false);
}

ENGINE_REFLECT_BASES(BuffSelectionTrigger, "Game.BuffSelectionTrigger", BASES(Engine::Component),
                     FIELD(constantTypes), FIELD(randomTypes));

} // namespace Game
