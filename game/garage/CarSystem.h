#pragma once
// The car catalogue (the configuration section `carSystem`) and the player's cars, stored in the
// game-storage container "Cars": the models, the car in use and the catalogue version they were last
// completed with. Every change is saved at once and announced through OnCarStatusChange.
#include "engine/core/Event.h"
#include "game/core/Hook.h"
#include "game/garage/CarConfig.h"
#include "game/garage/CarModel.h"

#include <memory>
#include <string>
#include <string_view>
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
    static constexpr std::string_view DataContainerKey = "Cars";
    static constexpr std::string_view CarModelsKey = "CarModels";
    static constexpr std::string_view CurrentCarIdKey = "CurrentCarId";
    static constexpr std::string_view CarsVersionKey = "CarsVersion";
    // The price of a star that does not exist.
    static constexpr int NoCost = 2147483647;

    // Id of the car unlocked from the start, and the car in use after a reset.
    int defaultCar = 0;
    // The catalogue, in configuration order.
    std::vector<CarConfig> cars;

    // The section of the active configuration asset.
    static const CarSystem& Config();
    // The configuration asset's `carsVersion`; the asset fills it.
    static inline constinit Hook<std::string()> CarsVersion;
    // Puts the body of the car in use on the player car; the player car fills it.
    static inline constinit Hook<void()> ShowCurrentCar;

    // Left out of a catalogue as it loads, each with a logged error: records whose class or rarity is
    // none of the cars' (screens and tables index by them).
    static void LeaveOutInvalidRecords(std::vector<CarConfig>& cars);

    // Appends a locked model with 0 stars for every catalogued car without one (the default car
    // unlocked) when the stored models are fewer than the records or the stored version differs from
    // the asset's, then stores the version and the models. When the stored car in use has no model, the
    // default car becomes the car in use, saved. Existing models are never changed or removed.
    static void Init();

    // A car gained blueprints (the amount of this change), was unlocked, upgraded, used or first viewed.
    static inline Engine::Event<const CarModel&, int, CarStatusSource> OnCarStatusChange;

    // The stored models that have a catalogue record, in stored order (the objects are the stored ones).
    static std::vector<std::shared_ptr<CarModel>> Cars();
    // The first stored model with that id; null when none, or when its record is gone.
    static std::shared_ptr<CarModel> GetCarModel(int id);
    // The first catalogue record with that id; null when none.
    static const CarConfig* GetCarConfig(int id);
    // The configuration id of the car in use; setting it stores and saves it.
    static int CurrentCarId();
    static void SetCurrentCarId(int id);
    // The car in use; null when no car has that id.
    static std::shared_ptr<CarModel> CurrentCarModel();
    // The highest potential of the unlocked cars; 0 when none is unlocked.
    static int TopCarPotential();
    // The highest potential among the unlocked cars of a class (Any: every class); when none of them
    // is unlocked, the smallest potential of the class; 0 for a class without cars.
    static int GetTopPotential(CarType type);

    // "TYPE_ROAD" … "TYPE_INDUSTRY" and "RARITY_COMMON" … "RARITY_LIMITED"; null for other values.
    static const char* GetLocaleString(CarType type);
    static const char* GetLocaleString(CarRarity rarity);

    // The price of the next star; NoCost when there is none.
    static int GetBpCost(const CarModel& car);
    static int GetCoinCost(const CarModel& car);
    static int GetGemCost(const CarModel& car);
    // The blueprints still missing to the maximum stars; negative with surplus blueprints.
    static int GetRestBpCost(const CarModel& car);

    // Adds blueprints (a locked car is unlocked and marked new, announced with the source Unlock before
    // the save); returns the car, null for null.
    static std::shared_ptr<CarModel> GiveBlueprint(const std::shared_ptr<CarModel>& car, int amount,
                                                   CarStatusSource source);
    // One blueprint to a car drawn uniformly among the cars of that class and rarity; null when there
    // is none (Any matches no car).
    static std::shared_ptr<CarModel> GiveRandomBlueprint(CarType type, CarRarity rarity, CarStatusSource source);
    // One star for the blueprints of the step; nothing when they are too few or at the maximum stars.
    static void UpgradeCar(const std::shared_ptr<CarModel>& car);
    // Makes the car the one in use and puts its body on the player car; nothing for the car in use.
    static void UseCar(const std::shared_ptr<CarModel>& car);
    // Clears the "new" mark of a car that has one.
    static void CheckFirstView(const std::shared_ptr<CarModel>& car);
    // Every car back to its basic stars, locked but the default car, which becomes the car in use.
    static void ResetData();

    // List sort comparisons (negative: the first sorts first; 0 when either is null).
    static int CompareByPotential(const CarModel* car1, const CarModel* car2);
    static int CompareByStars(const CarModel* car1, const CarModel* car2);
    static int CompareByRarity(const CarModel* car1, const CarModel* car2);
    static int CompareByType(const CarModel* car1, const CarModel* car2);

    // Replaces the stored models and the car in use in memory (tests and tools); nothing is saved.
    static void SetCars(std::vector<std::shared_ptr<CarModel>> cars, int currentCarId);
};

} // namespace Game
