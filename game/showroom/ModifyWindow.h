#pragma once
// The modify window, as far as the car lists need it until the window is built: the upgrade and modify
// buttons open it on a car, which does nothing yet.
#include <memory>

namespace Game {

struct CarModel;

class ModifyWindow {
public:
    static void ShowCar(const std::shared_ptr<CarModel>& /*car*/) {}
};

} // namespace Game
