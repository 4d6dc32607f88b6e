/*
 * Resolves the layer names to numbers together on the first call of an accessor, and serves later
 * calls from that one cached set. Contains is independent of the cache and works on plain
 * integers.
 */
#include "game/track/Layers.h"

#include "engine/physics/LayerMask.h"

namespace Game {

namespace {

struct Numbers {
    int Default = Engine::LayerMask::NameToLayer("Default");
    int Player = Engine::LayerMask::NameToLayer("Player");
    int Ghost = Engine::LayerMask::NameToLayer("Ghost");
    int Enemy = Engine::LayerMask::NameToLayer("Enemy");
    int Ground = Engine::LayerMask::NameToLayer("Ground");
    int DriftArea = Engine::LayerMask::NameToLayer("DriftArea");
    int TrackWall = Engine::LayerMask::NameToLayer("TrackWall");
    int Building = Engine::LayerMask::NameToLayer("Building");
    int Destroyable = Engine::LayerMask::NameToLayer("Destroyable");
    int Shard = Engine::LayerMask::NameToLayer("Shard");
    int PlayerAmmo = Engine::LayerMask::NameToLayer("PlayerAmmo");
    int EnemyAmmo = Engine::LayerMask::NameToLayer("EnemyAmmo");
    int Minimap = Engine::LayerMask::NameToLayer("Minimap");
};

const Numbers& Resolved() {
    // A function-local static puts the name lookups off until first use instead of program start,
    // and C++ runs its initialisation once even with several threads. The numbers then stay fixed
    // for the life of the process.
    static const Numbers numbers;
    return numbers;
}

} // namespace

int Layers::Default() { return Resolved().Default; }
int Layers::Player() { return Resolved().Player; }
int Layers::Ghost() { return Resolved().Ghost; }
int Layers::Enemy() { return Resolved().Enemy; }
int Layers::Ground() { return Resolved().Ground; }
int Layers::DriftArea() { return Resolved().DriftArea; }
int Layers::TrackWall() { return Resolved().TrackWall; }
int Layers::Building() { return Resolved().Building; }
int Layers::Destroyable() { return Resolved().Destroyable; }
int Layers::Shard() { return Resolved().Shard; }
int Layers::PlayerAmmo() { return Resolved().PlayerAmmo; }
int Layers::EnemyAmmo() { return Resolved().EnemyAmmo; }
int Layers::Minimap() { return Resolved().Minimap; }

bool Layers::Contains(int mask, int layer) {
    const unsigned bits = static_cast<unsigned>(mask);
    // Unsigned arithmetic keeps bit 31 well defined, and the & 31 keeps the shift in range, so -1
    // tests bit 31.
    const unsigned bit = 1u << (static_cast<unsigned>(layer) & 31u);
    // Adding a bit that is already set changes nothing: with mask 5, layer 2 gives 5 | 4 = 5,
    // true, while layer 1 gives 5 | 2 = 7, false.
    return (bits | bit) == bits;
}

} // namespace Game
