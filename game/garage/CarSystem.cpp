#include "game/garage/CarSystem.h"

#include "engine/core/Reflect.h"
#include "game/core/ConfigSection.h"
#include "game/garage/PerfSystem.h"

namespace Game {

ENGINE_REFLECT_ENUM(CarType, "Game.CarType", VALUE(Any), VALUE(Road), VALUE(Sports), VALUE(Super), VALUE(Industry));
ENGINE_REFLECT_ENUM(CarRarity, "Game.CarRarity", VALUE(Common), VALUE(Rare), VALUE(Epic), VALUE(Limited));
ENGINE_REFLECT_ENUM(CarStatusSource, "Game.CarStatusSource", VALUE(Box), VALUE(Ranks), VALUE(BattlePass),
                    VALUE(Unlock), VALUE(Upgrade), VALUE(Use), VALUE(FirstView), VALUE(CdKey), VALUE(Debug));
ENGINE_REFLECT(CarConfig, "Game.CarConfig", FIELD(id), FIELD(type), FIELD(rarity), FIELD(stars), FIELD(engine),
               FIELD(gears), FIELD(basicPerf), FIELD(topPerf), FIELD(bpCosts), FIELD(coinCosts), FIELD(gemCosts));
ENGINE_REFLECT(CarSystem, "Game.CarSystem", FIELD(defaultCar), FIELD(cars));

namespace {
std::vector<std::shared_ptr<CarModel>> s_cars;
int s_currentCarId = 0;
} // namespace

const CarConfig* CarModel::Config() const {
    return CarSystem::GetCarConfig(configId);
}
CarType CarModel::Type() const {
    const CarConfig* config = Config();
    return config ? config->type : type;
}
CarRarity CarModel::Rarity() const {
    const CarConfig* config = Config();
    return config ? config->rarity : rarity;
}
int CarModel::MaxStars() const {
    const CarConfig* config = Config();
    return config ? static_cast<int>(config->bpCosts.size()) : 0;
}
CarPerf CarModel::NetPerf() const {
    const CarConfig* config = Config();
    if (!config) return {};
    const int max = MaxStars();
    const float t = max > 0 ? static_cast<float>(stars) / static_cast<float>(max) : 0.0f;
    return CarPerf::LerpUnclamped(config->basicPerf, config->topPerf, t);
}
int CarModel::Potential() const {
    return Config() ? PerfSystem::GetPotential(Perf()) : potential;
}
int CarModel::Gears() const {
    const CarConfig* config = Config();
    return config ? config->gears : 8;
}
int CarModel::Engine() const {
    const CarConfig* config = Config();
    return config ? config->engine : 0;
}

const CarSystem& CarSystem::Config() {
    return ConfigSection<CarSystem>::Active();
}

void CarSystem::Init() {
    const CarSystem& config = Config();
    for (const CarConfig& car : config.cars) {
        if (GetCarModel(car.id)) continue;
        auto model = std::make_shared<CarModel>();
        model->configId = car.id;
        model->unlocked = car.id == config.defaultCar;
        s_cars.push_back(std::move(model));
    }
    if (!CurrentCarModel() && GetCarModel(config.defaultCar)) s_currentCarId = config.defaultCar;
}

const std::vector<std::shared_ptr<CarModel>>& CarSystem::Cars() {
    return s_cars;
}
std::shared_ptr<CarModel> CarSystem::GetCarModel(int id) {
    for (const auto& car : s_cars)
        if (car && car->configId == id) return car;
    return nullptr;
}
const CarConfig* CarSystem::GetCarConfig(int id) {
    for (const CarConfig& car : Config().cars)
        if (car.id == id) return &car;
    return nullptr;
}
int CarSystem::CurrentCarId() {
    return s_currentCarId;
}
std::shared_ptr<CarModel> CarSystem::CurrentCarModel() {
    return GetCarModel(s_currentCarId);
}
void CarSystem::UseCar(const std::shared_ptr<CarModel>& car) {
    if (!car) return;
    s_currentCarId = car->configId;
    OnCarStatusChange.Invoke(*car, 0, CarStatusSource::Use);
}
void CarSystem::SetCars(std::vector<std::shared_ptr<CarModel>> cars, int currentCarId) {
    s_cars = std::move(cars);
    s_currentCarId = currentCarId;
}

} // namespace Game
