/*
 * Answers a model's questions from its catalogue record and carries out every change to the
 * player's collection. A model finds its record by id on each call and falls back to a fixed value
 * when there is none; its price getters hand over to CarSystem. The stored objects themselves are
 * given out, so changing a returned car changes the stored list, and SaveModels then writes the
 * whole list. Init completes that list from the catalogue, and the lookups and operations only see
 * cars it holds. Upgrades and first views change the car, save, and only then announce, so
 * listeners find the saved state.
 */
#include "game/garage/CarSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/math/Random.h"
#include "game/core/ConfigSection.h"
#include "game/core/storage/Storage.h"
#include "game/garage/PartSystem.h"
#include "game/garage/PerfSystem.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Game {

ENGINE_REFLECT_ENUM(CarType, "Game.CarType", VALUE(Any), VALUE(Road), VALUE(Sports), VALUE(Super), VALUE(Industry));
ENGINE_REFLECT_ENUM(CarRarity, "Game.CarRarity", VALUE(Common), VALUE(Rare), VALUE(Epic), VALUE(Limited));
ENGINE_REFLECT_ENUM(CarStatusSource, "Game.CarStatusSource", VALUE(Box), VALUE(Ranks), VALUE(BattlePass),
                    VALUE(Unlock), VALUE(Upgrade), VALUE(Use), VALUE(FirstView), VALUE(CdKey), VALUE(Debug));
ENGINE_REFLECT(CarConfig, "Game.CarConfig", FIELD(id), FIELD(type), FIELD(rarity), FIELD(stars), FIELD(engine),
               FIELD(gears), FIELD(basicPerf), FIELD(topPerf), FIELD(bpCosts), FIELD(coinCosts), FIELD(gemCosts));
ENGINE_REFLECT(CarModel, "Game.CarModel", FIELD(configId), FIELD(stars), FIELD(bpAmount), FIELD(unlocked),
               FIELD(newAvailable));
ENGINE_REFLECT(CarSystem, "Game.CarSystem", FIELD(defaultCar), FIELD(cars));

namespace {

using Tamsol::Storage::Storage;
using ModelList = std::vector<std::shared_ptr<CarModel>>;

auto ModelsProperty() {
    return Storage::GetProperty<ModelList>(CarSystem::CarModelsKey, {}, CarSystem::DataContainerKey);
}
auto CurrentIdProperty() {
    return Storage::GetProperty<int>(CarSystem::CurrentCarIdKey, 0, CarSystem::DataContainerKey);
}
auto VersionProperty() {
    return Storage::GetProperty<std::string>(CarSystem::CarsVersionKey, {}, CarSystem::DataContainerKey);
}

// The live stored list, every model in it (those without a record included).
ModelList& StoredModels() {
    // A reference into the property's value, not a copy: pushing to it or editing a model changes
    // what the next SaveModels writes.
    return ModelsProperty()->Value();
}
void SaveModels() {
    ModelsProperty()->Save();
}

// The entry at index `stars` is the price of the next star. With costs {10, 20}, 0 stars gives 10,
// 1 star gives 20, and 2 stars or a negative count gives NoCost.
int CostAt(const std::vector<int>& costs, int stars) {
    return stars >= 0 && stars < static_cast<int>(costs.size()) ? costs[static_cast<std::size_t>(stars)]
                                                                : CarSystem::NoCost;
}

// Any (-1) lies below Road and fails, so no record can carry the wildcard. The test relies on the
// classes being one unbroken run from Road to Industry; a class added after Industry needs the
// upper bound moved.
bool IsCarType(CarType type) {
    return static_cast<int>(type) >= static_cast<int>(CarType::Road) &&
           static_cast<int>(type) <= static_cast<int>(CarType::Industry);
}
bool IsCarRarity(CarRarity rarity) {
    return static_cast<int>(rarity) >= 0 && static_cast<int>(rarity) < static_cast<int>(CarRarity::Count);
}

// The potential an unlocked car counts with, 0 for a locked one.
int UnlockedPotential(const CarModel& car) {
    return car.unlocked ? car.Potential() : 0;
}

// The sign of the first key that differs, each key taken in the order given.
template <class... Keys> int FirstDifference(Keys... keys) {
    int result = 0;
    ((result = result != 0 ? result : keys), ...);
    return result;
}

} // namespace

// ---- the model ------------------------------------------------------------------------------------

const CarConfig* CarModel::Config() const {
    return CarSystem::GetCarConfig(configId);
}
CarType CarModel::Type() const {
    const CarConfig* config = Config();
    return config ? config->type : CarType::Any;
}
CarRarity CarModel::Rarity() const {
    const CarConfig* config = Config();
    return config ? config->rarity : CarRarity::Common;
}
int CarModel::Engine() const {
    const CarConfig* config = Config();
    return config ? config->engine : 0;
}
CarPerf CarModel::BasicPerf() const {
    const CarConfig* config = Config();
    return config ? config->basicPerf : CarPerf{};
}
CarPerf CarModel::TopPerf() const {
    const CarConfig* config = Config();
    return config ? config->topPerf : CarPerf{};
}
int CarModel::BasicStars() const {
    const CarConfig* config = Config();
    return config ? config->stars : 0;
}
// The blueprint price list sets the number of steps, so a record with five entries in bpCosts
// allows five stars whatever the lengths of its coin and gem lists.
int CarModel::MaxStars() const {
    const CarConfig* config = Config();
    return config ? static_cast<int>(config->bpCosts.size()) : 0;
}
CarPerf CarModel::NetPerf() const {
    const CarConfig* config = Config();
    if (!config) return {};
    const int max = MaxStars();
    // Without star steps there is no fraction: the car keeps its basic performance.
    if (max <= 0) return config->basicPerf;
    // Both operands are converted first, since an integer division would give 0 for every step
    // below the maximum. With 2 of 5 stars t is 0.4, and an hp range of 100 to 200 gives 140.
    // Stars above the maximum extrapolate past the top performance.
    const float t = static_cast<float>(stars) / static_cast<float>(max);
    return CarPerf::LerpUnclamped(config->basicPerf, config->topPerf, t);
}
CarPerf CarModel::Perf() const {
    if (!Config()) return {};
    // The installed parts are asked for without naming a car, so the same bonus is added to
    // whichever car is evaluated, locked ones included.
    return NetPerf() + PartSystem::GetInstalledPerf();
}
int CarModel::Potential() const {
    return Config() ? PerfSystem::GetPotential(Perf()) : 0;
}
int CarModel::Gears() const {
    const CarConfig* config = Config();
    return config ? config->gears : 8;
}
bool CarModel::Active() const {
    return configId == CarSystem::CurrentCarId();
}
int CarModel::BpCost() const {
    return CarSystem::GetBpCost(*this);
}
int CarModel::RestBpCost() const {
    return CarSystem::GetRestBpCost(*this);
}
int CarModel::CoinCost() const {
    return CarSystem::GetCoinCost(*this);
}
int CarModel::GemCost() const {
    return CarSystem::GetGemCost(*this);
}
// Null for a model without a record, because its type falls back to Any, which has no key. The
// rarity key in the same case is that of Common.
const char* CarModel::TypeLocaleKey() const {
    return CarSystem::GetLocaleString(Type());
}
const char* CarModel::RarityLocaleKey() const {
    return CarSystem::GetLocaleString(Rarity());
}

// ---- the catalogue --------------------------------------------------------------------------------

const CarSystem& CarSystem::Config() {
    return ConfigSection<CarSystem>::Active();
}

// Edits the list in place and keeps the order of the remaining records. The class is tested first,
// so a record with both values wrong is logged for its class only.
void CarSystem::LeaveOutInvalidRecords(std::vector<CarConfig>& cars) {
    std::erase_if(cars, [](const CarConfig& car) {
        std::string what;
        if (!IsCarType(car.type))
            what = "class " + std::to_string(static_cast<int>(car.type));
        else if (!IsCarRarity(car.rarity))
            what = "rarity " + std::to_string(static_cast<int>(car.rarity));
        // An empty text means neither test failed, and the record stays.
        if (what.empty()) return false;
        Engine::Debug::LogError("Car " + std::to_string(car.id) + " has the " + what +
                                ", which no car has; it is left out of the catalogue");
        return true;
    });
}

// The result points into the active section's own list, so look it up again rather than keeping
// it. With duplicate ids the later record is never reached.
const CarConfig* CarSystem::GetCarConfig(int id) {
    for (const CarConfig& car : Config().cars)
        if (car.id == id) return &car;
    return nullptr;
}

const char* CarSystem::GetLocaleString(CarType type) {
    switch (type) {
    case CarType::Road: return "TYPE_ROAD";
    case CarType::Sports: return "TYPE_SPORTS";
    case CarType::Super: return "TYPE_SUPER";
    case CarType::Industry: return "TYPE_INDUSTRY";
    default: return nullptr;
    }
}
const char* CarSystem::GetLocaleString(CarRarity rarity) {
    switch (rarity) {
    case CarRarity::Common: return "RARITY_COMMON";
    case CarRarity::Rare: return "RARITY_RARE";
    case CarRarity::Epic: return "RARITY_EPIC";
    case CarRarity::Limited: return "RARITY_LIMITED";
    default: return nullptr;
    }
}

// ---- the collection -------------------------------------------------------------------------------

void CarSystem::Init() {
    const CarSystem& config = Config();
    ModelList& models = StoredModels();
    const std::string version = CarsVersion();
    auto stored = VersionProperty();
    // The version catches a catalogue in which one car replaced another, where the sizes still
    // match. A stored model whose record is gone can keep the sizes unequal, so this block may run
    // on every start; it then adds nothing, because cars already present are skipped.
    if (models.size() != config.cars.size() || stored->Value() != version) {
        for (const CarConfig& car : config.cars) {
            const bool present = std::any_of(models.begin(), models.end(),
                                             [&](const auto& model) { return model && model->configId == car.id; });
            if (present) continue;
            auto model = std::make_shared<CarModel>();
            model->configId = car.id;
            // Only a newly added model gets this flag. A car that already has a model stays locked
            // if the configuration later makes it the default.
            model->unlocked = car.id == config.defaultCar;
            models.push_back(std::move(model));
        }
        stored->SetValue(version);
        stored->Save();
        SaveModels();
    }
    // A stored car in use that names no car of the collection would leave the player without a car.
    if (!CurrentCarModel() && GetCarModel(config.defaultCar)) SetCurrentCarId(config.defaultCar);
}

// Builds a new list on every call, so a loop over it is not disturbed when a listener changes the
// stored list; the cars in it are still the stored objects.
std::vector<std::shared_ptr<CarModel>> CarSystem::Cars() {
    ModelList listed;
    for (const auto& model : StoredModels())
        if (model && model->Config()) listed.push_back(model);
    return listed;
}

// The first id match settles the answer. Searching on after a missing record would be pointless,
// since the record depends on the id alone.
std::shared_ptr<CarModel> CarSystem::GetCarModel(int id) {
    for (const auto& model : StoredModels())
        if (model && model->configId == id) return model->Config() ? model : nullptr;
    return nullptr;
}

int CarSystem::CurrentCarId() {
    return CurrentIdProperty()->Value();
}
void CarSystem::SetCurrentCarId(int id) {
    auto property = CurrentIdProperty();
    property->SetValue(id);
    property->Save();
}
std::shared_ptr<CarModel> CarSystem::CurrentCarModel() {
    return GetCarModel(CurrentCarId());
}

int CarSystem::TopCarPotential() {
    int top = 0;
    for (const auto& car : Cars()) top = std::max(top, UnlockedPotential(*car));
    return top;
}

// Tracks two values in one pass: the best unlocked potential, and the smallest over the whole
// class, locked cars included. Locked cars of 300 and 450 give 300; unlocking the 450 one gives
// 450.
int CarSystem::GetTopPotential(CarType type) {
    bool any = false;
    int top = 0;
    int smallest = INT_MAX;
    for (const auto& car : Cars()) {
        if (type != CarType::Any && car->Type() != type) continue;
        any = true;
        top = std::max(top, UnlockedPotential(*car));
        smallest = std::min(smallest, car->Potential());
    }
    // Without this return a class with no cars would report the INT_MAX that `smallest` starts
    // from.
    if (!any) return 0;
    return top > 0 ? top : smallest;
}

int CarSystem::GetBpCost(const CarModel& car) {
    const CarConfig* config = car.Config();
    return config ? CostAt(config->bpCosts, car.stars) : NoCost;
}
int CarSystem::GetCoinCost(const CarModel& car) {
    const CarConfig* config = car.Config();
    return config ? CostAt(config->coinCosts, car.stars) : NoCost;
}
int CarSystem::GetGemCost(const CarModel& car) {
    const CarConfig* config = car.Config();
    return config ? CostAt(config->gemCosts, car.stars) : NoCost;
}
// Sums the steps from the current star onward and subtracts the blueprints held. With costs {10,
// 20, 40}, 1 star and 25 blueprints, 60 - 25 leaves 35. Negative stars count from the first step.
int CarSystem::GetRestBpCost(const CarModel& car) {
    const CarConfig* config = car.Config();
    int rest = 0;
    if (config)
        for (std::size_t i = static_cast<std::size_t>(std::max(car.stars, 0)); i < config->bpCosts.size(); ++i)
            rest += config->bpCosts[i];
    return rest - car.bpAmount;
}

std::shared_ptr<CarModel> CarSystem::GiveBlueprint(const std::shared_ptr<CarModel>& car, int amount,
                                                   CarStatusSource source) {
    if (!car || !car->Config()) return nullptr;
    // The amount is added before the unlock is announced, so listeners to Unlock already see the
    // new blueprint count, although the save comes after that event.
    car->bpAmount += amount;
    if (!car->unlocked) {
        car->unlocked = true;
        car->newAvailable = true;
        OnCarStatusChange.Invoke(*car, 0, CarStatusSource::Unlock);
    }
    SaveModels();
    // A locked car therefore raises two events: Unlock with amount 0, then this one with the real
    // amount and the caller's source.
    OnCarStatusChange.Invoke(*car, amount, source);
    return car;
}

std::shared_ptr<CarModel> CarSystem::GiveRandomBlueprint(CarType type, CarRarity rarity, CarStatusSource source) {
    ModelList candidates;
    for (const auto& car : Cars())
        if (car->Type() == type && car->Rarity() == rarity) candidates.push_back(car);
    // Must come before the draw, which needs at least one candidate to index.
    if (candidates.empty()) return nullptr;
    const int index = Engine::Random::Range(0, static_cast<int>(candidates.size()));
    return GiveBlueprint(candidates[static_cast<std::size_t>(index)], 1, source);
}

void CarSystem::UpgradeCar(const std::shared_ptr<CarModel>& car) {
    if (!car || !car->Config()) return;
    const int cost = GetBpCost(*car);
    // NoCost is the largest int, so the first test already stops nearly every car at its maximum;
    // the second stops one holding exactly that many blueprints.
    if (car->bpAmount < cost || cost == NoCost) return;
    car->bpAmount -= cost;
    car->stars += 1;
    SaveModels();
    OnCarStatusChange.Invoke(*car, -cost, CarStatusSource::Upgrade);
}

void CarSystem::UseCar(const std::shared_ptr<CarModel>& car) {
    if (!car || !car->Config() || car->configId == CurrentCarId()) return;
    // The id is stored before ShowCurrentCar runs, because that hook takes no argument and has to
    // find the new car through the current id.
    SetCurrentCarId(car->configId);
    car->newAvailable = false;
    ShowCurrentCar();
    SaveModels();
    OnCarStatusChange.Invoke(*car, 0, CarStatusSource::Use);
}

// The test for the mark makes repeated calls free of saves and events, so a screen can call this
// each time it shows a car.
void CarSystem::CheckFirstView(const std::shared_ptr<CarModel>& car) {
    if (!car || !car->Config() || !car->newAvailable) return;
    car->newAvailable = false;
    SaveModels();
    OnCarStatusChange.Invoke(*car, 0, CarStatusSource::FirstView);
}

void CarSystem::ResetData() {
    const int defaultCar = Config().defaultCar;
    for (const auto& car : Cars()) {
        car->bpAmount = 0;
        car->newAvailable = false;
        car->unlocked = car->configId == defaultCar;
        car->stars = car->BasicStars();
        OnCarStatusChange.Invoke(*car, 0, CarStatusSource::Debug);
    }
    // UseCar does nothing for the car already in use, so the id is first set to one that differs
    // from the default car's; otherwise a reset while driving the default car would neither show
    // it again nor announce it.
    SetCurrentCarId(-1);
    UseCar(GetCarModel(defaultCar));
    // UseCar saves the models only when it goes through. This save keeps the reset even when the
    // default car has no model or record.
    SaveModels();
}

// ---- comparisons ----------------------------------------------------------------------------------

int CarSystem::CompareByPotential(const CarModel* car1, const CarModel* car2) {
    if (!car1 || !car2) return 0;
    // Second minus first puts the higher value in front: potentials 300 and 500 give 200, which is
    // positive, so the second car sorts first. Ties go to the higher rarity, then class, then id.
    return FirstDifference(car2->Potential() - car1->Potential(),
                           static_cast<int>(car2->Rarity()) - static_cast<int>(car1->Rarity()),
                           static_cast<int>(car2->Type()) - static_cast<int>(car1->Type()),
                           car2->configId - car1->configId);
}

int CarSystem::CompareByStars(const CarModel* car1, const CarModel* car2) {
    if (!car1 || !car2) return 0;
    // Unlocked cars come before all locked ones, however many stars a locked car has.
    return FirstDifference(static_cast<int>(car2->unlocked) - static_cast<int>(car1->unlocked),
                           car2->stars - car1->stars, car2->Potential() - car1->Potential(),
                           static_cast<int>(car2->Rarity()) - static_cast<int>(car1->Rarity()),
                           static_cast<int>(car2->Type()) - static_cast<int>(car1->Type()),
                           car2->configId - car1->configId);
}

int CarSystem::CompareByRarity(const CarModel* car1, const CarModel* car2) {
    if (!car1 || !car2) return 0;
    return FirstDifference(static_cast<int>(car2->Rarity()) - static_cast<int>(car1->Rarity()),
                           static_cast<int>(car2->Type()) - static_cast<int>(car1->Type()),
                           car2->Potential() - car1->Potential(), car2->configId - car1->configId);
}

int CarSystem::CompareByType(const CarModel* car1, const CarModel* car2) {
    if (!car1 || !car2) return 0;
    // First minus second, the reverse of the other comparisons: classes run from Road upward, and
    // within a class the lower rarity, potential and id come first.
    return FirstDifference(static_cast<int>(car1->Type()) - static_cast<int>(car2->Type()),
                           static_cast<int>(car1->Rarity()) - static_cast<int>(car2->Rarity()),
                           car1->Potential() - car2->Potential(), car1->configId - car2->configId);
}

void CarSystem::SetCars(std::vector<std::shared_ptr<CarModel>> cars, int currentCarId) {
    ModelsProperty()->SetValue(std::move(cars));
    CurrentIdProperty()->SetValue(currentCarId);
}

} // namespace Game
