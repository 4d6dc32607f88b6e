/*
 * Turns the entry of the player car into a target stunt angle about one axis. The contact count
 * lets only the first collider of an entry start the stunt, exits lower it, and a car reset zeroes
 * it. The helpers for finding the car, filtering colliders and tiling the texture are protected,
 * for derived volumes to share.
 */
#include "game/racing/StuntTrigger.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/sound/SoundManager.h"
#include "game/track/Layers.h"
#include "game/vehicles/PlayerCar.h"

#include <cmath>

namespace Game {

using Engine::Mathf;

PlayerCar* StuntTrigger::Car() {
    return PlayerCar::Instance();
}

bool StuntTrigger::IsPlayer(const Engine::Collider* other) {
    return other && other->gameObject()->layer() == Layers::Player();
}

float StuntTrigger::TargetAngle(float current, float stunt, PlayerCar::StuntAxis axis, bool upright) {
    float angle = current + stunt;
    if (axis != PlayerCar::StuntAxis::Y && upright) {
        // The correction is 90° times (1 - cos), signed by the sine. At 90° it is 90, giving 0°;
        // at 270° it is -90, giving 360°; at 360° it is 0. In between the pull is partial: 45°
        // becomes about 18.6°.
        const float radians = angle * Mathf::Deg2Rad;
        const float side = std::sin(radians) >= 0.0f ? 1.0f : -1.0f;
        angle -= side * (1.0f - std::cos(radians)) * 90.0f;
    }
    return angle;
}

void StuntTrigger::Awake() {
    // Binds the non-virtual CarReset, which calls the virtual OnCarReset, so an override in a
    // derived volume runs without a subscription of its own.
    PlayerCar::OnReset.Add(Engine::Delegate<void()>(this, &StuntTrigger::CarReset));
}

void StuntTrigger::OnDestroy() {
    PlayerCar::OnReset.Remove(Engine::Delegate<void()>(this, &StuntTrigger::CarReset));
}

void StuntTrigger::OnTriggerEnter(Engine::Collider* other) {
    if (!IsPlayer(other)) return;
    // The increment comes first, so colliders are counted even when the angle is under 0.1° and no
    // stunt is given. That keeps the count in step with the decrements in OnTriggerExit.
    if (++contacts != 1 || std::fabs(stuntAngle) < 0.1f) return;
    PlayerCar* player = Car();
    if (!player) return;
    const Engine::Vector3 euler = player->transform()->eulerAngles();
    const float current = stuntAxis == PlayerCar::StuntAxis::X ? euler.x : (stuntAxis == PlayerCar::StuntAxis::Y ? euler.y : euler.z);
    player->SetStuntAngle(TargetAngle(current, stuntAngle, stuntAxis, upright), stuntAxis);
    if (hittingSfx)
        if (SoundManager* sound = SoundManager::Instance())
            sound->Play(SoundManager::Sound::Crash, 1.0f, SoundManager::RandomPitch(0.5f, 1.2f), player->transform());
}

void StuntTrigger::OnTriggerExit(Engine::Collider* other) {
    if (IsPlayer(other)) --contacts;
}

void StuntTrigger::OnCarReset() {
    contacts = 0;
}

void StuntTrigger::TileTexture() {
    Engine::MeshRenderer* renderer = GetComponentInChildren<Engine::MeshRenderer>();
    if (!renderer) return;
    const Engine::Vector3 scale = transform()->localScale();
    // Near-square volumes keep their texture scale, and a zero width is refused because it divides
    // below. A volume with x 4 and z 12 gets a scale of (1, 3).
    if (std::fabs(scale.z - scale.x) <= 0.1f || scale.x == 0.0f) return;
    if (auto material = renderer->material()) material->SetMainTextureScale({1.0f, scale.z / scale.x});
}

ENGINE_REFLECT_ENUM(PlayerCar::StuntAxis, "Game.PlayerCar+StuntAxis", VALUE(X), VALUE(Y), VALUE(Z));
ENGINE_REFLECT_BASES(StuntTrigger, "Game.StuntTrigger", BASES(Engine::Component), FIELD(stuntAngle),
                     FIELD(stuntAxis), FIELD(upright), FIELD(hittingSfx));

} // namespace Game
