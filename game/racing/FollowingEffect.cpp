/*
 * Copies the player car's pose to the effect each frame and sets the emission rate from the car's
 * brightness. Until a car exists, nothing is moved or emitted from here.
 */
#include "game/racing/FollowingEffect.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

void FollowingEffect::Awake() {
    _trans = transform();
    _car = PlayerCar::Instance();
}

void FollowingEffect::Update() {
    // The car may come after the effect (the map scene loads beside the game's scene).
    if (!_car) _car = PlayerCar::Instance();
    PlayerCar* car = _car.get();
    if (!car) return;
    // The clamp keeps the rate between 0 and maxEmission.
    if (particle) particle->emission().rateOverTime = maxEmission * Engine::Mathf::Clamp01(car->Brightness());
    const Engine::Transform* carTrans = car->Trans();
    // At 50 units per second and a step of 0.02 s the effect sits 1 unit ahead.
    _trans->SetPositionAndRotation(carTrans->position() + car->Velocity() * Engine::Time::fixedDeltaTime(),
                                   carTrans->rotation());
}

ENGINE_REFLECT_BASES(FollowingEffect, "Game.FollowingEffect", BASES(Engine::Component), FIELD(particle),
                     FIELD(maxEmission));

} // namespace Game
