#pragma once
// A car that replays a recorded run. For now only what the track reads of it: the registry of the
// ghost cars racing in the current race and the car's velocity.
#include "engine/math/Vector3.h"
#include "game/vehicles/RaceCar.h"

#include <vector>

namespace Game {

class GhostCar final : public RaceCar {
public:
    // The ghost cars racing in the current race, in the order they joined.
    static std::vector<GhostCar*>& ActiveCars();
    // The first active ghost car whose transform is `trans` or one of its parents; null when none.
    static GhostCar* GetInstance(const Engine::Transform* trans);

    Engine::Vector3 Velocity() const { return velocity; }

    Engine::Vector3 velocity = Engine::Vector3::zero();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameCallbacks() const override { return true; }
};

} // namespace Game
