#pragma once
// Hands contacts to a projectile as the physics step would, for tests of its hit dispatch and damage
// gate without arranging bodies to meet.
#include "game/vehicles/Ammo.h"

namespace Game {

struct AmmoTestAccess {
    static void TriggerEnter(Ammo& ammo, Engine::Collider* other) { ammo.OnTriggerEnter(other); }
};

} // namespace Game
