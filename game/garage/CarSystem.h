#pragma once
// The car catalogue (the configuration section `carSystem`) and the player's cars. For now the cars
// live in memory: Init gives every catalogued car a model, the default car unlocked and in use.
#include "engine/core/Event.h"
#include "game/garage/CarConfig.h"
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

class CarSystem {
public:
    // Id of the car unlocked from the start.
    int defaultCar = 0;
    // The catalogue, in configuration order.
    std::vector<CarConfig> cars;

    // The section of the active configuration asset.
    static const CarSystem& Config();

    // Appends a model for every catalogued car that has none (the default car unlocked); when the car in
    // use has no model, the default car becomes the car in use. Existing models are kept as they are.
    static void Init();

    // A car gained blueprints (the amount of this change), was unlocked, upgraded, used or first viewed.
    static inline Engine::Event<const CarModel&, int, CarStatusSource> OnCarStatusChange;

    static const std::vector<std::shared_ptr<CarModel>>& Cars();
    // The first model with that id; null when none.
    static std::shared_ptr<CarModel> GetCarModel(int id);
    // The first catalogue record with that id; null when none.
    static const CarConfig* GetCarConfig(int id);
    // The configuration id of the selected car.
    static int CurrentCarId();
    // The selected car; null when no car has that id.
    static std::shared_ptr<CarModel> CurrentCarModel();
    // Makes the car the one in use and reports it with the source Use; nothing for null.
    static void UseCar(const std::shared_ptr<CarModel>& car);
    static void SetCars(std::vector<std::shared_ptr<CarModel>> cars, int currentCarId);
};

} // namespace Game
