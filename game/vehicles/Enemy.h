#pragma once
// The base of destructible opponents. For now what the track uses: hit points and the event raised
// once, at the hit that takes them from above 0 to 0.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Game {

class Enemy : public Engine::Component {
public:
    float maxHp = 100.0f;

    Engine::Event<> OnDamaged;

    float Hp() const { return _hp; }
    // Takes hit points off, never below 0; raises OnDamaged at the hit that reaches 0.
    void Damage(float damage);
    // Back to the start state: full hit points.
    virtual void ResetStatus() { _hp = maxHp; }

protected:
    void Awake() override { _hp = maxHp; }

private:
    float _hp = 0.0f;
};

} // namespace Game
