#include "game/vehicles/GhostCar.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Game {

std::vector<GhostCar*>& GhostCar::ActiveCars() {
    static std::vector<GhostCar*> cars;
    return cars;
}

GhostCar* GhostCar::GetInstance(const Engine::Transform* trans) {
    for (GhostCar* car : ActiveCars())
        for (const Engine::Transform* t = trans; t; t = t->parent())
            if (t == car->transform()) return car;
    return nullptr;
}

void GhostCar::OnEnable() {
    auto& cars = ActiveCars();
    if (std::find(cars.begin(), cars.end(), this) == cars.end()) cars.push_back(this);
}

void GhostCar::OnDisable() {
    auto& cars = ActiveCars();
    cars.erase(std::remove(cars.begin(), cars.end(), this), cars.end());
}

ENGINE_REFLECT_BASES(GhostCar, "Game.GhostCar", BASES(RaceCar));

} // namespace Game
