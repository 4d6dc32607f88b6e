/*
 * Gives nitro the first time a collider on the player layer enters the trigger, then fades the
 * material's alpha away. The collected flag blocks further pickups until a countdown clears it.
 * The fade runs as a named routine, so the countdown can stop it before restoring the colour read
 * in Start.
 */
#include "game/racing/NitroBottle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/RaceFlow.h"
#include "game/track/Layers.h"
#include "game/vehicles/NitroManager.h"

namespace Game {

namespace {
constexpr const char* kFadeOut = "FadeOut";
constexpr float kFadeRate = 20.0f;
} // namespace

void NitroBottle::Awake() {
    if (auto* renderer = GetComponent<Engine::Renderer>()) _material = renderer->material();
}

void NitroBottle::Start() {
    if (_material) _originalColor = _material->color();
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &NitroBottle::OnCountdownStart));
    _subscribed = true;
}

void NitroBottle::OnDestroy() {
    if (_subscribed)
        RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &NitroBottle::OnCountdownStart));
}

Engine::Color NitroBottle::CurrentColor() const {
    return _material ? _material->color() : _originalColor;
}

void NitroBottle::OnCountdownStart() {
    // The fade must stop first: its next step would write its own lowered alpha over the restored
    // colour.
    StopRoutine(kFadeOut);
    _collected = false;
    if (_material) _material->SetColor(_originalColor);
}

void NitroBottle::OnTriggerEnter(Engine::Collider* other) {
    if (!other || other->gameObject()->layer() != Layers::Player() || _collected) return;
    // Set before the reward, so a second collider on the player layer gives no second refill.
    _collected = true;
    StopRoutine(kFadeOut);
    if (gameObject()->activeInHierarchy()) StartRoutine(kFadeOut, FadeOut());
    NitroManager::AddByPercentage(kNitroAmount);
}

Engine::Routine NitroBottle::FadeOut() {
    if (!_material) co_return;
    Engine::Color color = _material->color();
    co_yield Engine::Wait::NextFrame();
    while (true) {
        // At 60 frames a second each step removes a third: 1, 0.67, 0.44, and below 0.01 after
        // twelve steps. The clamp keeps frames longer than 0.05 s from pushing alpha below zero.
        color.a += (0.0f - color.a) * Engine::Mathf::Clamp01(kFadeRate * Engine::Time::deltaTime());
        if (!(color.a > 0.01f)) {
            color.a = 0.0f;
            _material->SetColor(color);
            co_return;
        }
        _material->SetColor(color);
        co_yield Engine::Wait::NextFrame();
    }
}

ENGINE_REFLECT_BASES(NitroBottle, "Game.NitroBottle", BASES(Engine::Component));

} // namespace Game
