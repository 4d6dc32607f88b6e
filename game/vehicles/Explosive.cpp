/*
 * Plays the blast after Ammo has dealt with a hit on the player car or an enemy, and recycles the
 * mine once the effect's duration is over.
 */
#include "game/vehicles/Explosive.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/CombatFeedback.h"

namespace Game {

void Explosive::Prepare() {
    Ammo::Prepare();
    // A recycle still pending from an earlier blast would take away the mine just prepared.
    CancelInvoke("Recycle");
}

void Explosive::OnHitPlayer(const Hit& hit) {
    Ammo::OnHitPlayer(hit);
    Destroy();
}

void Explosive::OnHitEnemy(const Hit& hit, Enemy* enemy) {
    Ammo::OnHitEnemy(hit, enemy);
    Destroy();
}

void Explosive::OnHitOthers(const Hit& hit) {
    OnHit(hit);
    // A kinematic body no longer answers to forces or gravity.
    if (rigid) rigid->SetIsKinematic(true);
}

void Explosive::Destroy() {
    Ammo::Destroy();
    if (explosion) explosion->Play();
    CombatFeedback::PlayAt(CombatFeedback::Sound::Explosion, transform()->position());
    // A second blast restarts the wait, so only one recycle is ever pending.
    CancelInvoke("Recycle");
    Invoke("Recycle", [this] { Recycle(); }, explosion ? explosion->main().duration : 0.0f);
}

ENGINE_REFLECT_BASES(Explosive, "Game.Explosive", BASES(Ammo), FIELD(explosion));

} // namespace Game
