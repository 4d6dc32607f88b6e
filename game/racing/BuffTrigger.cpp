/*
 * A pickup that hides itself when the player takes it and returns, usually with a new buff, at
 * each countdown and new lap. Its event subscriptions last from Awake to OnDestroy, so they still
 * reach it while it is inactive. Pickups of the same type follow the player's progress by raising
 * their stage when that buff is triggered.
 */
#include "game/racing/BuffTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/RaceFlow.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/race/sound/SoundManager.h"
#include "game/track/Layers.h"
#include "game/track/RaceHooks.h"
#include "game/vehicles/BuffSystem.h"

namespace Game {

namespace {
constexpr float kTintBoost = 1.5f;
}

void BuffTrigger::Awake() {
    _gameObj = gameObject();
    RaceFlow::OnCountdownStarted.Add(Engine::Delegate<void()>(this, &BuffTrigger::ResetStatus));
    RaceEventManager::OnRaceEvent.Add(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(this, &BuffTrigger::OnRaceEvent));
    BuffSystem::OnTrigger.Add(Engine::Delegate<void(BuffType)>(this, &BuffTrigger::OnBuffTriggered));
}

void BuffTrigger::OnDestroy() {
    RaceFlow::OnCountdownStarted.Remove(Engine::Delegate<void()>(this, &BuffTrigger::ResetStatus));
    RaceEventManager::OnRaceEvent.Remove(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(this, &BuffTrigger::OnRaceEvent));
    BuffSystem::OnTrigger.Remove(Engine::Delegate<void(BuffType)>(this, &BuffTrigger::OnBuffTriggered));
}

void BuffTrigger::OnRaceEvent(const std::shared_ptr<RaceEvent>& event) {
    if (event && event->type == RaceEvent::Type::NewLap) ResetStatus();
}

void BuffTrigger::ResetStatus() {
    if (!_gameObj) return;
    _gameObj->SetActive(true);
    // During playback the type, stage and picture are kept as they are, and only the stars and
    // tint are refreshed.
    if (!RaceHooks::Playback()) {
        _type = BuffSystem::GerRandomType(types);
        // A negative stage asks for a random one; zero or more fixes it.
        _stage = stage >= 0 ? stage : BuffSystem::GetRandomStage(_type);
        const auto picture = GraphicManager::GetBuffImage(_type);
        for (const auto& renderer : renderers)
            if (renderer) renderer->SetSprite(picture);
    }
    UpdateStage();
}

void BuffTrigger::UpdateStage() {
    const bool upgradable = BuffSystem::IsUpgradable(_type);
    for (size_t i = 0; i < stars.size(); ++i) {
        const int index = static_cast<int>(i);
        // Stages count from 0: at stage 1 of three stars, the first two are lit and the third is
        // gray. A buff that cannot be upgraded shows neither kind.
        if (i < grayStars.size() && grayStars[i]) grayStars[i]->SetEnabled(upgradable && index > _stage);
        if (stars[i]) stars[i]->SetEnabled(upgradable && index <= _stage);
    }
    const Engine::Color tint = GraphicManager::GetRarityColor(_stage) * kTintBoost;
    for (const auto& renderer : renderers)
        if (renderer) renderer->SetColor(tint);
}

void BuffTrigger::OnBuffTriggered(BuffType type) {
    if (!_gameObj || !_gameObj->activeSelf() || type != _type) return;
    // With 3 stages the last index is 2, so a pickup already at 2 stays there, and the new stage
    // below cannot be asked for beyond a full pickup.
    if (_stage >= BuffSystem::Config().stages - 1 || !BuffSystem::IsUpgradable(type)) return;
    _stage = BuffSystem::BuffStages[static_cast<size_t>(type)] + 1;
    UpdateStage();
}

void BuffTrigger::OnTriggerEnter(Engine::Collider* other) {
    if (!other || other->gameObject()->layer() != Layers::Player() || !RaceHooks::InGameplay()) return;
    // Deactivated before the buff is triggered, so OnBuffTriggered skips this pickup and does not
    // raise its stage for its own collection.
    gameObject()->SetActive(false);
    RaceHooks::PlayWellDone();
    BuffSystem::Trigger(Buff{_type, _stage});
    for (const auto& star : stars)
        if (star) star->SetEnabled(false);
}

ENGINE_REFLECT_BASES(BuffTrigger, "Game.BuffTrigger", BASES(Engine::Component), FIELD(types), FIELD(stage),
                     FIELD(renderers), FIELD(grayStars), FIELD(stars));

} // namespace Game
