/*
 * Gives the player car a new velocity when its first collider enters, and keeps a shared flag
 * while the car is inside. The base class counts the contacts that both steps depend on.
 */
#include "game/racing/Bouncer.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/race/sound/SoundManager.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

void Bouncer::Awake() {
    StuntTrigger::Awake();
    TileTexture();
}

void Bouncer::OnTriggerEnter(Engine::Collider* other) {
    if (!IsPlayer(other)) return;
    StuntTrigger::OnTriggerEnter(other);
    if (contacts > 1) return;
    const Engine::Vector3 up = axis == Axis::Local ? transform()->up() : Engine::Vector3::up();
    PlayerCar* player = Car();
    if (player && strength > 0.0f) {
        if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Bounce, 1.0f, 1.0f);
        const Engine::Vector3 v = player->Velocity();
        // A nonzero forward replaces the old direction and keeps only the speed: with strength 20,
        // a unit forward and a car at 30, the result is 20 along up plus 30 along forward. A zero
        // forward adds the 20 to the unchanged velocity.
        const Engine::Vector3 velocity = forward != Engine::Vector3::zero()
                                             ? up * strength + transform()->TransformDirection(forward) * v.magnitude()
                                             : v + up * strength;
        player->SetVelocity(velocity);
    }
    _bouncing = true;
    RaceEventManager::Trigger(RaceEvent::Type::UseBouncer, RaceEvent::State::Complete);
}

void Bouncer::OnTriggerExit(Engine::Collider* other) {
    if (!IsPlayer(other)) return;
    StuntTrigger::OnTriggerExit(other);
    // The flag holds until the last of the car's colliders has left.
    _bouncing = contacts > 0;
}

void Bouncer::OnCarReset() {
    StuntTrigger::OnCarReset();
    _bouncing = false;
}

ENGINE_REFLECT_ENUM(Bouncer::Axis, "Game.Bouncer+Axis", VALUE(Local), VALUE(World));
ENGINE_REFLECT_BASES(Bouncer, "Game.Bouncer", BASES(StuntTrigger), FIELD(axis), FIELD(strength), FIELD(forward));

} // namespace Game
