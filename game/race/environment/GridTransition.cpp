/*
 * Plays a timed reveal of the map, using the component's enabled flag as its on/off switch. The
 * countdown handler enables it and zeroes the animated values, Update raises them, and
 * FinalizeMaterials disables it and writes the end values. Game over, destruction and replay
 * playback all go through FinalizeMaterials, so the shared materials are not left half revealed.
 */
#include "game/race/environment/GridTransition.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderResourceTraits.h"
#include "engine/render/RenderSettings.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"

namespace Game {

void GridTransition::Awake() {
    // Only the root objects of the map's own scene are searched.
    for (Engine::GameObject* root : gameObject()->scene().GetRootGameObjects()) {
        // The first root with a light wins. If there is none, `_light` stays empty and the shadow
        // fade is skipped.
        if (Engine::Light* light = root->GetComponent<Engine::Light>()) {
            _light = light;
            break;
        }
    }
    // Update has no start time until a countdown begins. The race events are subscribed separately
    // and can enable the component again.
    SetEnabled(false);
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &GridTransition::OnCountdownStart));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &GridTransition::OnGameOver));
    _subscribed = true;
}

void GridTransition::OnDestroy() {
    if (_subscribed) {
        RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &GridTransition::OnCountdownStart));
        RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &GridTransition::OnGameOver));
        _subscribed = false;
    }
    FinalizeMaterials();
}

void GridTransition::OnCountdownStart() {
    // A replay skips the reveal and shows the full map at once.
    if (ReplayState::Playback()) {
        FinalizeMaterials();
        return;
    }
    SetEnabled(true);
    // Update reads the same real-time clock, so the reveal does not depend on game time.
    _startTime = Engine::Time::realtimeSinceStartup();
    if (_light) _light->SetShadowStrength(0.0f);
    _skyBox = Engine::RenderSettings::skybox();
    if (_skyBox) _skyBox->SetFloat(Exposure, 0.0f);
    for (const auto& material : materials)
        if (material) material->SetFloat(CullDistance, 0.0f);
}

void GridTransition::OnGameOver() {
    FinalizeMaterials();
}

void GridTransition::Update() {
    const float elapsed = Engine::Time::realtimeSinceStartup() - _startTime;
    // The 0.2 holds the fade back at first. With a duration of 3, `k` is 0 until 0.6 seconds, 0.5
    // at 2.1 and 1 at 3.6.
    const float k = Engine::Mathf::Clamp01(elapsed / duration - 0.2f);
    if (_light) _light->SetShadowStrength(k);
    if (_skyBox) _skyBox->SetFloat(Exposure, k);
    // The distance is not clamped here; it keeps growing until FinalizeMaterials sets the full
    // value.
    for (const auto& material : materials)
        if (material) material->SetFloat(CullDistance, elapsed * GrowthPerSecond);
}

void GridTransition::FinalizeMaterials() {
    SetEnabled(false);
    if (_skyBox) _skyBox->SetFloat(Exposure, 1.0f);
    for (const auto& material : materials)
        if (material) material->SetFloat(CullDistance, FullCullDistance);
}

ENGINE_REFLECT_BASES(GridTransition, "Game.GridTransition", BASES(Engine::Component), FIELD(materials),
                     FIELD(duration));

} // namespace Game
