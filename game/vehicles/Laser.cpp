/*
 * Keeps a beam on its owner's pose from Prepare, which launches it at once, until a timer destroys
 * and recycles it.
 */
#include "game/vehicles/Laser.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/vehicles/CombatFeedback.h"

namespace Game {

void Laser::Prepare() {
    Ammo::Prepare();
    // A timer left from an earlier use would otherwise cut the new beam short.
    CancelInvoke("Destroy");
    Launch();
}

void Laser::Launch() {
    Ammo::Launch();
    Invoke("Destroy", [this] { Destroy(); }, timeout);
    CombatFeedback::PlayAttached(CombatFeedback::Sound::Laser, transform());
}

void Laser::Update() {
    if (CurrentState() == State::Destroyed) return;
    if (Engine::Transform* owner = Owner()) transform()->SetPositionAndRotation(owner->position(), owner->rotation());
}

void Laser::Destroy() {
    Ammo::Destroy();
    Recycle();
    // Covers a Destroy that comes before the timeout.
    CancelInvoke("Destroy");
}

ENGINE_REFLECT_BASES(Laser, "Game.Laser", BASES(Ammo), FIELD(timeout));

} // namespace Game
