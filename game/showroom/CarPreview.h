#pragma once
// The car on the menu's stand: shows the body of the car in use, and the new one when another car is
// used.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game {

class Body;
struct CarModel;
enum class CarStatusSource;

class CarPreview final : public Engine::Component {
public:
    Body* CurrentBody() const { return _body.get(); }
    // Shows the body of the car in use (again).
    void ShowCurrentCar();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCarStatusChange(const CarModel& car, int amount, CarStatusSource source);
    Engine::Ref<Body> _body;
    int _shownId = -1;
    bool _subscribed = false;
};

} // namespace Game
