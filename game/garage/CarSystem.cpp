#include "game/garage/CarSystem.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_ENUM(CarType, "Game.CarType", VALUE(Any), VALUE(Road), VALUE(Sports), VALUE(Super), VALUE(Industry));
ENGINE_REFLECT_ENUM(CarRarity, "Game.CarRarity", VALUE(Common), VALUE(Rare), VALUE(Epic), VALUE(Limited));
ENGINE_REFLECT_ENUM(CarStatusSource, "Game.CarStatusSource", VALUE(Box), VALUE(Ranks), VALUE(BattlePass),
                    VALUE(Unlock), VALUE(Upgrade), VALUE(Use), VALUE(FirstView), VALUE(CdKey), VALUE(Debug));

namespace {
std::vector<std::shared_ptr<CarModel>> s_cars;
int s_currentCarId = 0;
} // namespace

const std::vector<std::shared_ptr<CarModel>>& CarSystem::Cars() {
    return s_cars;
}
int CarSystem::CurrentCarId() {
    return s_currentCarId;
}
std::shared_ptr<CarModel> CarSystem::CurrentCarModel() {
    for (const auto& car : s_cars)
        if (car && car->configId == s_currentCarId) return car;
    return nullptr;
}
void CarSystem::SetCars(std::vector<std::shared_ptr<CarModel>> cars, int currentCarId) {
    s_cars = std::move(cars);
    s_currentCarId = currentCarId;
}

} // namespace Game
