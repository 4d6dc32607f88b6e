#pragma once
// A short beam that stays on its emitter for `timeout`: every contact meanwhile is a hit, subject to
// the damage interval.
#include "game/vehicles/Ammo.h"

namespace Game {

class Laser final : public Ammo {
public:
    float timeout = 0.1f;

    using Ammo::Prepare;
    void Prepare() override;
    void Launch() override;
    void Destroy() override;

protected:
    void Update() override;
    bool ReceivesFrameCallbacks() const override { return true; }
};

} // namespace Game
