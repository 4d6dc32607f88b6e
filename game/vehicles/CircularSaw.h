#pragma once
// A spinning blade that damages what touches it at a fixed tick: an enemy's saw the player car, the
// player's saw every touching enemy (melee, so bloodthirst heals the player car).
#include "game/vehicles/Weapon.h"

#include <unordered_map>

namespace Game {

class Enemy;

class CircularSaw : public Weapon {
public:
    float angleDelta = 180.0f; // spin, degrees per second
    float interval = 0.1f;     // damage tick, seconds

    void ResetStatus() override;
    int PlayerContacts() const { return _playerContacts; }
    int EnemyContacts(Enemy* enemy) const;

protected:
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

private:
    float _damageTime = 0.0f;
    int _playerContacts = 0;
    std::unordered_map<Enemy*, int> _enemyContacts;
};

} // namespace Game
