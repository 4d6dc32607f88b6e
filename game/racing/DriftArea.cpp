/*
 * Turns the place of one front wheel on a strip into the two shader values that bound the painted
 * band. While the player car slips, Update asks GetPercentage for the wheel's v coordinate and
 * moves the band through SetBand. The first sample of a drift fixes the start and later ones move
 * the end. A new lap, a reset or the countdown wipes the band, while the end of a drift leaves it
 * painted.
 */
#include "game/racing/DriftArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/core/RaceFlow.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/CarWheel.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

namespace {
using RaceEventListener = Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>;
// Half of Offset, 0.05, widens the band on both sides of the wheel's point.
constexpr float kHalfOffset = DriftArea::Offset * 0.5f;
} // namespace

int DriftArea::DriftStart() {
    static const int id = Engine::Shader::PropertyToID("_DriftStart");
    return id;
}

int DriftArea::DriftEnd() {
    static const int id = Engine::Shader::PropertyToID("_DriftEnd");
    return id;
}

void DriftArea::Awake() {
    _trans = transform();
    // Without a renderer the material stays null; SetBand then does nothing and both band getters
    // return 0.
    if (auto* renderer = GetComponent<Engine::Renderer>()) _material = renderer->material();
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &DriftArea::ResetState));
    RaceEventManager::OnRaceEvent.Add(RaceEventListener(this, &DriftArea::OnRaceEvent));
}

void DriftArea::OnDestroy() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &DriftArea::ResetState));
    RaceEventManager::OnRaceEvent.Remove(RaceEventListener(this, &DriftArea::OnRaceEvent));
}

// The end of a drift clears just the started flag: the paint stays until the next drift on this
// strip writes a new start.
void DriftArea::OnRaceEvent(const std::shared_ptr<RaceEvent>& event) {
    if (!event) return;
    if (event->type == RaceEvent::Type::NewLap || event->type == RaceEvent::Type::Reset)
        ResetState();
    else if (event->type == RaceEvent::Type::Drift && event->state == RaceEvent::State::End)
        _started = false;
}

void DriftArea::ResetState() {
    _lastTime = 0.0f;
    _lastPercentage = 0.0f;
    _started = false;
    _speed = 0.0f;
    SetBand(0.0f, 0.0f);
}

// A negative start means "leave the start as it is", which lets Update move the end alone.
void DriftArea::SetBand(float start, float end) {
    if (!_material) return;
    if (start >= 0.0f) _material->SetFloat(DriftStart(), start);
    _material->SetFloat(DriftEnd(), end);
}

float DriftArea::BandStart() const {
    return _material ? _material->GetFloat(DriftStart()) : 0.0f;
}

float DriftArea::BandEnd() const {
    return _material ? _material->GetFloat(DriftEnd()) : 0.0f;
}

float DriftArea::GetPercentage() const {
    PlayerCar* car = PlayerCar::Instance();
    Body* body = car ? car->CurrentBody() : nullptr;
    if (!body) return -1.0f;
    // Front left while slipping to the left, else front right.
    const size_t index = car->SlipSign() >= 1 ? 0 : 1;
    const CarWheel* wheel = index < body->wheels.size() ? body->wheels[index].collider.get() : nullptr;
    if (!wheel) return -1.0f;
    const auto ours = [this](const Engine::Collider* collider) {
        return collider && collider->gameObject() == gameObject();
    };
    // A ray hit kept by the wheel settles the matter: on another object the answer is -1, with no
    // second ray.
    if (const auto& hit = wheel->RaycastHit()) return ours(hit->collider()) ? hit->textureCoord().y : -1.0f;
    if (wheel->mode != CarWheel::Mode::PhysicsWheel) return -1.0f;
    // A wheel driven by the physics engine keeps no ray hit: the point under it is found with the ray its
    // own kind skips, from where it hangs, as far as its suspension reaches.
    const Engine::Transform* trans = wheel->transform();
    const float reach = (wheel->MaxLength() + wheel->wheelRadius + wheel->originDistance) * wheel->Scale();
    const int layer = gameObject()->layer();
    // The ray tests just this strip's layer, for example 1 << 9 for layer 9; a layer number
    // outside 0 to 31 falls back to all layers.
    const int mask = layer >= 0 && layer < 32 ? 1 << layer : ~0;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(wheel->Origin(), -trans->up(), hit, reach + 0.5f, mask,
                                  Engine::QueryTriggerInteraction::Ignore) ||
        !ours(hit.collider()))
        return -1.0f;
    return hit.textureCoord().y;
}

void DriftArea::Update() {
    PlayerCar* car = PlayerCar::Instance();
    if (!car || !car->EffectiveSlipping()) return;
    // A negative value means the wheel is not on this strip, and the band then stays untouched for
    // the frame.
    const float p = GetPercentage();
    if (p < 0.0f) return;
    const float now = Engine::Time::time();
    if (!_started) {
        _started = true;
        _lastPercentage = _startPercentage = p;
        _lastTime = now;
        // A drift that begins at 0.30 sets the start to 0.25; the end stays 0 until a later sample
        // lies past 0.30.
        SetBand(Engine::Mathf::Clamp01(p - kHalfOffset), 0.0f);
    } else if (p <= _startPercentage) {
        // The band fills forwards only.
    } else if (p > _lastPercentage) {
        // Two samples at one game time (a paused frame) keep the last speed.
        if (now > _lastTime) _speed = (p - _lastPercentage) / (now - _lastTime);
        _lastTime = now;
        _lastPercentage = p;
        SetBand(-1.0f, Engine::Mathf::Clamp01(p + kHalfOffset));
    } else {
        // The wheel has not passed its furthest point, so the end runs on from p at the last
        // speed. With p 0.48, speed 0.2 and 0.5 s since the last advance it is 0.48 + 0.05 + 0.1 =
        // 0.63.
        SetBand(-1.0f, Engine::Mathf::Clamp01(p + kHalfOffset + (now - _lastTime) * _speed));
    }
}

ENGINE_REFLECT_BASES(DriftArea, "Game.DriftArea", BASES(Engine::Component));

} // namespace Game
