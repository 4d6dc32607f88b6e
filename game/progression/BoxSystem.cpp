/*
 * Turns a configured box into coins, gems, car blueprints and parts, and keeps boxes that must
 * wait. Every opening ends in the GiveBox overload that takes a configuration: it records
 * blueprint counts, draws and gives the contents, pays the currencies, then shows the popup and
 * raises the event. Saved boxes use one waiting slot plus a queue in storage, and GiveSavedBox
 * moves the queue forward before it opens the box it took out. Init checks the configuration
 * against the car and part catalogues, which only logs warnings, and then opens the waiting box.
 */
#include "game/progression/BoxSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/math/Random.h"
#include "game/core/ConfigSection.h"
#include "game/core/UIRequests.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PartSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/RewardPopup.h"
#include "game/progression/ShopSystem.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <algorithm>
#include <utility>

namespace Game {

ENGINE_REFLECT_ENUM(BoxSource, "Game.BoxSource", VALUE(LevelUp), VALUE(Ranks), VALUE(BattlePass), VALUE(Shop),
                    VALUE(CdKey), VALUE(Debug));
ENGINE_REFLECT(BoxConfig, "Game.BoxConfig", FIELD(type), FIELD(price), FIELD(coins), FIELD(gems), FIELD(cars),
               FIELD(parts), FIELD(newCarChance), FIELD(carChances), FIELD(guaranteedCars));
ENGINE_REFLECT(SavedBox, "Game.SavedBox", FIELD(type), FIELD(source));

namespace {

using Tamsol::Storage::Storage;
using ModelList = std::vector<std::shared_ptr<CarModel>>;

auto SavedType() {
    return Storage::GetProperty<BoxType>(BoxSystem::SavedBoxTypeKey, BoxType::None, BoxSystem::DataContainerKey);
}
auto SavedSource() {
    return Storage::GetProperty<std::string>(BoxSystem::SavedBoxSourceKey, {}, BoxSystem::DataContainerKey);
}
auto SavedQueue() {
    return Storage::GetProperty<std::vector<SavedBox>>(BoxSystem::SavedBoxQueueKey, {}, BoxSystem::DataContainerKey);
}

// The first index whose running sum reaches a fresh draw, over at most `count` chances; 0 when none does.
int BoxChanceDraw(const std::vector<float>& chances, std::size_t count) {
    // With chances {0.6, 0.3, 0.1} and a draw of 0.75, the running sums are 0.6 and 0.9, so index
    // 1 is returned. Chances that add up to less than 1 leave a gap at the top, and a draw in that
    // gap falls to index 0, the lowest rarity for both callers.
    const float draw = Engine::Random::value();
    float sum = 0.0f;
    const std::size_t n = std::min(count, chances.size());
    for (std::size_t i = 0; i < n; ++i) {
        sum += chances[i];
        if (draw <= sum) return static_cast<int>(i);
    }
    return 0;
}

std::shared_ptr<CarModel> PickCar(const ModelList& list) {
    // Null tells GetRandomCarModel that a pass found nothing, so that it can try the next one.
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

std::string BoxTypeName(const BoxConfig& box) {
    return std::string(Engine::EnumName(box.type));
}

} // namespace

std::string BoxConfig::NameLocaleKey() const {
    return "BOX_" + std::to_string(static_cast<int>(type));
}

const std::vector<BoxConfig>& BoxSystem::Boxes() {
    return ConfigSection<std::vector<BoxConfig>>::Active();
}

const BoxConfig* BoxSystem::GetBoxConfig(BoxType type) {
    for (const BoxConfig& box : Boxes())
        if (box.type == type) return &box;
    return nullptr;
}

void BoxSystem::GiveBox(BoxType type, BoxSource source) {
    GiveBox(GetBoxConfig(type), std::string(Engine::EnumName(source)));
}

void BoxSystem::GiveBox(BoxType type, GameMode source) {
    // A box without a game mode behind it gives nothing, even when its type is configured.
    if (source == GameMode::None) return;
    GiveBox(GetBoxConfig(type), std::string(Engine::EnumName(source)));
}

void BoxSystem::GiveBox(const BoxConfig* boxConfig, const std::string& source) {
    if (boxConfig == nullptr) return;
    // The record may live in a configuration that a listener replaces: the opening works on its copy.
    const BoxConfig box = *boxConfig;
    const int coins = box.coins;
    const int gems = box.gems;
    BlueprintCache snapshot;
    // The counts must be taken before the first blueprint is given, or the popup would receive the
    // new amounts as the old ones. The snapshot's keys are raw pointers; this list keeps the
    // models alive until the popup has been called.
    const ModelList owned = CarSystem::Cars();
    for (const auto& car : owned) snapshot[car.get()] = car->bpAmount;

    ModelList cars;
    std::vector<std::shared_ptr<CarPart>> parts;

    // The first box carries the parts the part tutorial installs.
    if (!TutorialSystem::CheckFinished(TutorialStep::FirstBox)) {
        // These parts use up part slots, because the random parts below start counting at
        // parts.size(). A first box with 3 parts gives these two and one random part; with 1 part
        // it still gives both.
        for (PartType type : {PartType::Armor, PartType::Melee}) {
            if (auto part = PartSystem::GivePart(type, PartRarity::Common, PartStatusSource::Box))
                parts.push_back(std::move(part));
            else
                Engine::Debug::LogWarning("Box " + BoxTypeName(box) + ": no Common " +
                                          std::string(Engine::EnumName(type)) + " part for the first box");
        }
        // The step is finished even when a part was missing, so this branch runs for one box only.
        TutorialSystem::FinishTutorial(TutorialStep::FirstBox);
        TutorialSystem::SetTutorialStatus(TutorialStep::FirstBox, "pass");
    }

    // Every guaranteed blueprint is given, each taking a car slot; the slots left are random ones.
    int carSlots = box.cars;
    // Entry 0 stands for Rare, since Common is never guaranteed, and the second condition keeps k
    // + 1 a valid rarity however long the configured list is. With cars = 5 and guaranteedCars =
    // {2, 1}, two Rare and one Epic blueprint are given and two slots stay random.
    for (std::size_t k = 0; k < box.guaranteedCars.size() && k + 1 < static_cast<std::size_t>(CarRarity::Count); ++k) {
        const auto rarity = static_cast<CarRarity>(k + 1);
        for (int i = 0; i < box.guaranteedCars[k]; ++i) {
            // The slot is used before the blueprint is drawn, so a failed one is not replaced by a
            // random one. When more are guaranteed than `cars` allows, the count goes below 0 and
            // the random loop does not run.
            --carSlots;
            const auto type = static_cast<CarType>(ExpSystem::GetRandomType());
            if (auto car = CarSystem::GiveRandomBlueprint(type, rarity, CarStatusSource::Box))
                cars.push_back(std::move(car));
            else
                Engine::Debug::LogWarning("Box " + BoxTypeName(box) + ": no " + std::string(Engine::EnumName(type)) +
                                          " car of rarity " + std::string(Engine::EnumName(rarity)) +
                                          "; the blueprint is lost");
        }
    }
    // Each random slot makes its own draw of type, rarity and ownership, so one car can come up
    // several times in a box.
    for (; carSlots > 0; --carSlots) {
        if (auto car = GetRandomCarModel(box))
            cars.push_back(CarSystem::GiveBlueprint(car, 1, CarStatusSource::Box));
        else
            Engine::Debug::LogWarning("Box " + BoxTypeName(box) + ": no car to draw a blueprint for; it is lost");
    }
    // A blueprint that could not be given leaves no card.
    std::erase(cars, nullptr);

    for (int slot = static_cast<int>(parts.size()); slot < box.parts; ++slot) {
        const PartRarity rarity = GetRandomPartRarity();
        if (auto part = PartSystem::GiveRandomPart(rarity, PartStatusSource::Box))
            parts.push_back(std::move(part));
        else
            Engine::Debug::LogWarning("Box " + BoxTypeName(box) + ": no part of rarity " +
                                      std::string(Engine::EnumName(rarity)) + "; the part is lost");
    }

    // The currencies are paid before the top bar is refreshed, and both before the popup, which
    // therefore only reveals what the player already has.
    ShopSystem::GiveCurrency(CurrencyType::Coin, coins, CurrencySource::Box);
    ShopSystem::GiveCurrency(CurrencyType::Gem, gems, CurrencySource::Box);
    UIRequests::RefreshCoins();
    UIRequests::RefreshGems();

    // Without a popup instance only the reveal is skipped; the contents are paid and the event is
    // raised all the same.
    if (RewardPopup* popup = RewardPopup::Instance()) popup->Show(box, coins, gems, snapshot, cars, parts);
    OnBoxOpen.Invoke(box.type, source);
}

// Draws a car type, a rarity and whether the car should be owned already, then loosens these
// wishes pass by pass until a car fits. With newCarChance 0.3, a draw of 0.5 asks for an owned car
// and a draw of 0.1 for a new one.
std::shared_ptr<CarModel> BoxSystem::GetRandomCarModel(const BoxConfig& box) {
    const auto type = static_cast<CarType>(ExpSystem::GetRandomType());
    const CarRarity rarity = GetRandomCarRarity(box);
    const bool wantOwned = Engine::Random::value() >= box.newCarChance;

    const ModelList all = CarSystem::Cars();
    ModelList candidates;
    // Cars with no blueprint cost left are kept out, so the filtered passes do not spend a
    // blueprint on a finished car.
    for (const auto& car : all)
        if (car->Type() == type && car->RestBpCost() >= 1) candidates.push_back(car);

    auto pick = [&](auto&& keep) {
        ModelList chosen;
        for (const auto& car : candidates)
            if (keep(*car)) chosen.push_back(car);
        return PickCar(chosen);
    };
    // The passes run from strict to loose, and their order decides what is given up first: the
    // exact rarity, before ownership. For an Epic draw they try Epic, then Common and Rare
    // together, then anything above Epic, all with the wanted ownership, and only then Epic cars
    // of either ownership.
    if (auto car = pick([&](const CarModel& c) { return c.unlocked == wantOwned && c.Rarity() == rarity; })) return car;
    if (auto car = pick([&](const CarModel& c) { return c.unlocked == wantOwned && c.Rarity() < rarity; })) return car;
    if (auto car = pick([&](const CarModel& c) { return c.unlocked == wantOwned && c.Rarity() > rarity; })) return car;
    if (auto car = pick([&](const CarModel& c) { return c.Rarity() == rarity; })) return car;
    // The last resort ignores type, rarity, ownership and remaining cost, so the result is null
    // only when there are no cars at all.
    return PickCar(all);
}

CarRarity BoxSystem::GetRandomCarRarity(const BoxConfig& box) {
    // The limit of 4 matches the rarities Common to Limited; further entries in the configuration
    // are ignored.
    return static_cast<CarRarity>(BoxChanceDraw(box.carChances, 4));
}

PartRarity BoxSystem::GetRandomPartRarity() {
    // Part rarity depends on the player's experience level, not on the box, so the same box can
    // give better or worse parts at another level. Without a level every part is Common.
    const ExpLevel* level = ExpSystem::CurrentLevel();
    if (level == nullptr) return PartRarity::Common;
    return static_cast<PartRarity>(BoxChanceDraw(level->partChances, 3));
}

// ---- saved boxes ----------------------------------------------------------------------------------

void BoxSystem::SaveBoxType(BoxType boxType, BoxSource source) {
    SaveBoxType(boxType, std::string(Engine::EnumName(source)));
}

void BoxSystem::SaveBoxType(BoxType boxType, GameMode source) {
    SaveBoxType(boxType, std::string(Engine::EnumName(source)));
}

void BoxSystem::SaveBoxType(BoxType boxType, const std::string& source) {
    // None marks the waiting slot as empty, so it can't be saved as a box.
    if (boxType == BoxType::None) return;
    if (SavedType()->Value() != BoxType::None) {
        // The box waiting stays the head, so that a save from an older build still opens it.
        SavedQueue()->Value().push_back({boxType, source});
    } else {
        SavedType()->SetValue(boxType);
        SavedSource()->SetValue(source);
    }
    // One save covers both branches, since the slot and the queue live in the same container.
    Storage::Save(DataContainerKey);
}

SavedBox BoxSystem::WaitingBox() {
    return {SavedType()->Value(), SavedSource()->Value()};
}

std::vector<SavedBox> BoxSystem::QueuedBoxes() {
    return SavedQueue()->Value();
}

void BoxSystem::GiveSavedBox() {
    const BoxType type = SavedType()->Value();
    if (type == BoxType::None) return;
    const std::string source = SavedSource()->Value();
    // The next box moves up before this one opens: a box saved while it opens queues behind it.
    std::vector<SavedBox>& queue = SavedQueue()->Value();
    // With an empty queue this stays at its defaults, and storing it below clears the waiting
    // slot. With A waiting and B, C queued, B moves into the slot, C stays queued and A is opened.
    SavedBox next;
    if (!queue.empty()) {
        next = queue.front();
        queue.erase(queue.begin());
    }
    SavedType()->SetValue(next.type);
    SavedSource()->SetValue(next.source);
    // The queue is changed in place through a reference, so this save is what writes the new
    // order. It comes before the opening, so a stop in between can't open the same box again at
    // the next start.
    Storage::Save(DataContainerKey);
    GiveBox(GetBoxConfig(type), source);
}

void BoxSystem::Init() {
    CheckContent();
    GiveSavedBox();
}

int BoxSystem::CheckContent() {
    int warnings = 0;
    const std::vector<CarConfig>& catalogue = CarSystem::Config().cars;
    const std::vector<PartConfig>& partCatalogue = PartSystem::Config().parts;
    auto hasCar = [&](CarRarity rarity) {
        return std::any_of(catalogue.begin(), catalogue.end(), [&](const CarConfig& car) { return car.rarity == rarity; });
    };
    auto hasPart = [&](PartRarity rarity) {
        return std::any_of(partCatalogue.begin(), partCatalogue.end(),
                           [&](const PartConfig& part) { return part.rarity == rarity; });
    };
    // The part rarities that some experience level can draw.
    std::vector<bool> partDrawn(static_cast<std::size_t>(PartRarity::Count), false);
    // All levels are joined, because a player of any level may open any box. The limit of 3 is the
    // same as in GetRandomPartRarity.
    for (const ExpLevel& level : ExpSystem::ExpLevels())
        for (std::size_t i = 0; i < std::min<std::size_t>(3, level.partChances.size()); ++i)
            if (level.partChances[i] > 0.0f) partDrawn[i] = true;

    for (const BoxConfig& box : Boxes()) {
        std::vector<bool> asked(static_cast<std::size_t>(CarRarity::Count), false);
        if (box.cars > 0) {
            for (std::size_t i = 0; i < std::min<std::size_t>(4, box.carChances.size()); ++i)
                if (box.carChances[i] > 0.0f) asked[i] = true;
            // The shift by one is the same as in GiveBox: entry 0 asks for Rare cars. Both loops
            // mark the same list, so a rarity that is both drawn and guaranteed gives one warning
            // per box.
            for (std::size_t k = 0; k < std::min<std::size_t>(3, box.guaranteedCars.size()); ++k)
                if (box.guaranteedCars[k] > 0) asked[k + 1] = true;
        }
        for (std::size_t i = 0; i < asked.size(); ++i) {
            const auto rarity = static_cast<CarRarity>(i);
            if (!asked[i] || hasCar(rarity)) continue;
            Engine::Debug::LogWarning("Box " + BoxTypeName(box) + " asks for " + std::string(Engine::EnumName(rarity)) +
                                      " cars; the catalogue has none");
            ++warnings;
        }
        // A box without part slots can't miss a part rarity, so it is left out of the part check.
        if (box.parts <= 0) continue;
        for (std::size_t i = 0; i < partDrawn.size(); ++i) {
            const auto rarity = static_cast<PartRarity>(i);
            if (!partDrawn[i] || hasPart(rarity)) continue;
            Engine::Debug::LogWarning("Box " + BoxTypeName(box) + " asks for " + std::string(Engine::EnumName(rarity)) +
                                      " parts; the catalogue has none");
            ++warnings;
        }
    }
    return warnings;
}

} // namespace Game
