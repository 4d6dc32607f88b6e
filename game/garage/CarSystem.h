#pragma once

#include "engine/core/Event.h"
#include "game/garage/CarModel.h"

#include <memory>
#include <vector>

namespace Game {

enum class CarStatusSource {
    Box = 0,
    Ranks = 1,
    BattlePass = 2,
    Unlock = 3,
    Upgrade = 4,
    Use = 5,
    FirstView = 6,
    CdKey = 7,
    Debug = 8,
};

// The car catalogue and the player's cars. For now only its set-up, the status event the analytics
// listen to and the garage they read, which is whatever was last set (no cars at start).
class CarSystem {
public:
    static void Init() {}

    // A car gained blueprints (the amount of this change), was unlocked, upgraded, used or first viewed.
    static inline Engine::Event<const CarModel&, int, CarStatusSource> OnCarStatusChange;

    static const std::vector<std::shared_ptr<CarModel>>& Cars();
    // The configuration id of the selected car.
    static int CurrentCarId();
    // The selected car; null when no car has that id.
    static std::shared_ptr<CarModel> CurrentCarModel();
    static void SetCars(std::vector<std::shared_ptr<CarModel>> cars, int currentCarId);
};

} // namespace Game
