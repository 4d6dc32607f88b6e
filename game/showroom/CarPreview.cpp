#include "game/showroom/CarPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/garage/CarSystem.h"
#include "game/vehicles/Body.h"

namespace Game {

void CarPreview::Start() {
    CarSystem::OnCarStatusChange.Add(
        Engine::Delegate<void(const CarModel&, int, CarStatusSource)>(this, &CarPreview::OnCarStatusChange));
    _subscribed = true;
    ShowCurrentCar();
}

void CarPreview::OnDestroy() {
    if (_subscribed)
        CarSystem::OnCarStatusChange.Remove(
            Engine::Delegate<void(const CarModel&, int, CarStatusSource)>(this, &CarPreview::OnCarStatusChange));
    _subscribed = false;
}

void CarPreview::OnCarStatusChange(const CarModel& /*car*/, int /*amount*/, CarStatusSource source) {
    if (source == CarStatusSource::Use) ShowCurrentCar();
}

void CarPreview::ShowCurrentCar() {
    const int id = CarSystem::CurrentCarId();
    if (_body && id == _shownId) return;
    if (_body) Engine::Object::Destroy(_body->gameObject());
    _shownId = id;
    _body = Body::Load(id, gameObject()->layer(), transform());
}

ENGINE_REFLECT_BASES(CarPreview, "Game.CarPreview", BASES(Engine::Component));

} // namespace Game
