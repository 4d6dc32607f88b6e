// The player's parts against a real storage file: giving with combos, feeding parts into others,
// installing one per type, what installed parts add to the cars, sorting, and parts whose record left
// the catalogue.
#include "GarageTestSupport.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Game::CarPart;
using Game::CarPerf;
using Game::CarStatusSource;
using Game::CarSystem;
using Game::PartRarity;
using Game::PartStatusSource;
using Game::PartSystem;
using Game::PartType;
using GarageTesting::Garage;

class Parts : public Garage {
protected:
    // Both systems start after Garage::SetUp, so they find the small catalogue active and the
    // fixture's handlers already listening.
    void SetUp() override {
        Garage::SetUp();
        CarSystem::Init();
        PartSystem::Init();
    }
    void TearDown() override {
        PartSystem::RandomCarType = savedRandomCarType;
        Garage::TearDown();
    }

    // A new part of the record with that experience and no combo.
    std::shared_ptr<CarPart> Give(int configId, int exp) {
        // The id must be in the active catalogue, since the record is dereferenced below.
        const Game::PartConfig* record = PartSystem::GetPartConfig(configId);
        EXPECT_TRUE(record);
        auto part = PartSystem::GivePart(*record, PartStatusSource::Box);
        // GivePart may have drawn a combo, so experience and combo are overwritten to make the
        // part predictable. These writes touch only the object in memory: the file keeps the
        // values from GivePart until a later call saves the parts.
        part->exp = exp;
        part->comboCar = -1;
        part->comboRate = 0.0f;
        return part;
    }

    // Saved at construction, so a test may replace the hook freely and TearDown puts it back.
    Game::Hook<int()> savedRandomCarType = PartSystem::RandomCarType;
};

TEST_F(Parts, ANewPartStartsAtTheFirstStageAndIsStoredWithItsSixFields) {
    // The fixed car type and the seed make the combo draw repeatable.
    PartSystem::RandomCarType = [] { return 0; };
    Engine::Random::InitState(3);
    const auto part = PartSystem::GivePart(PartType::Armor, PartRarity::Common, PartStatusSource::Ranks);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->configId, 20);
    EXPECT_EQ(part->exp, 0);
    EXPECT_EQ(part->Stage(), 0);
    EXPECT_TRUE(part->newAvailable);
    EXPECT_FALSE(part->installed);
    EXPECT_EQ(partEvents, (std::vector<PartEvent>{{20, 0, PartStatusSource::Ranks}}));
    const nlohmann::json stored = StoredParts();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].size(), 6u) << stored.dump();
    EXPECT_EQ(stored[0]["configId"], 20);
    // Compared with the live part rather than a number, because the draw decides whether there is
    // a combo car.
    EXPECT_EQ(stored[0]["comboCar"], part->comboCar);
    EXPECT_EQ(PartSystem::PartCountsByType().at(PartType::Armor), 1);
    // The only armor in the catalogue is common, so no record matches and the result is null. The
    // request for a random part of rarity Count fails in the same way.
    EXPECT_FALSE(PartSystem::GivePart(PartType::Armor, PartRarity::Epic, PartStatusSource::Box));
    EXPECT_FALSE(PartSystem::GiveRandomPart(PartRarity::Count, PartStatusSource::Box));
}

// A fed part gives its experience times a factor for its own stage: a stage 0 part counts in full,
// 100 + 25 = 125, and a stage 1 part counts 0.9. GetUpgradedExp only computes the result, while
// UpgradePart applies it and consumes the fed parts.
TEST_F(Parts, FeedingScalesEachFedPartsExperienceByItsStage) {
    const auto part = Give(10, 100);
    const auto stageOne = Give(11, 55);
    const auto stageZero = Give(20, 25);
    EXPECT_EQ(stageOne->Stage(), 1);
    EXPECT_EQ(PartSystem::GetUpgradedExp(*part, {stageOne}), 150) << "round(100 + 0.9 x 55) = round(149.5)";
    EXPECT_EQ(PartSystem::GetUpgradedExp(*part, {stageZero}), 125);
    EXPECT_EQ(part->exp, 100) << "nothing changed";

    std::vector<int> storedExpAtEvent;
    // Reads the file from inside the event to pin the order of event and save. It finds 100
    // because the later Give calls saved the first part's experience. The handler captures a local
    // vector by reference, so it is removed right after the upgrade.
    const auto handler = PartSystem::OnPartStatusChange += [&](const CarPart&, PartStatusSource) {
        storedExpAtEvent.push_back(StoredParts()[0]["exp"].get<int>());
    };
    partEvents.clear();
    PartSystem::UpgradePart(part, {stageOne});
    PartSystem::OnPartStatusChange -= handler;
    EXPECT_EQ(part->exp, 150);
    EXPECT_EQ(part->Stage(), 2);
    EXPECT_EQ(partEvents, (std::vector<PartEvent>{{10, 150, PartStatusSource::Upgrade}}));
    EXPECT_EQ(storedExpAtEvent, (std::vector<int>{100})) << "raised before the save";
    EXPECT_EQ(StoredParts()[0]["exp"], 150);
    // Three parts were given and the fed one is gone, so two remain.
    EXPECT_EQ(PartSystem::Parts().size(), 2u);

    PartSystem::UpgradePart(part, {stageZero});
    EXPECT_EQ(part->exp, 175);
}

// The first fed part is at stage 1 and adds 100 x 0.9 = 90, which takes 950 to 1040, and the
// result is cut to the last threshold, 1000. Feeding ends there, so the second part is not
// consumed.
TEST_F(Parts, FeedingStopsAtTheLastThresholdAndTheLaterPartsStayOwned) {
    const auto part = Give(10, 950);
    const auto first = Give(10, 100);
    const auto second = Give(20, 40);
    PartSystem::UpgradePart(part, {first, second});
    EXPECT_EQ(part->exp, 1000);
    EXPECT_EQ(part->Stage(), 5);
    const auto owned = PartSystem::Parts();
    // The vectors hold shared pointers, so this checks that the very same objects are still owned,
    // in the order they were given.
    EXPECT_EQ(owned, (std::vector<std::shared_ptr<CarPart>>{part, second}));
    EXPECT_EQ(StoredParts().size(), 2u);
    // The counts must follow consumption: of two engines one was eaten, and the armor is still
    // there.
    EXPECT_EQ(PartSystem::PartCountsByType().at(PartType::Engine), 1);
    EXPECT_EQ(PartSystem::PartCountsByType().at(PartType::Armor), 1);

    partEvents.clear();
    PartSystem::UpgradePart(part, {second});
    EXPECT_TRUE(partEvents.empty()) << "already at the maximum";
    EXPECT_EQ(PartSystem::GetUpgradedExp(*part, {second}), 1000);
    // An empty list of parts to feed is accepted and raises no event, even though this part is
    // below the maximum.
    PartSystem::UpgradePart(second, {});
    EXPECT_TRUE(partEvents.empty());
}

// Each type has one slot. Installing first uninstalls whatever occupies it, even when that is the
// same part, so the second install of the engine yields an uninstall and an install. The armor
// sits in another slot and is left alone.
TEST_F(Parts, InstallingReplacesThePartOfTheTypeAndAnInstalledPartIsReinstalled) {
    const auto engine = Give(10, 0);
    const auto other = Give(11, 0);
    const auto armor = Give(20, 0);
    partEvents.clear();
    PartSystem::InstallPart(engine);
    PartSystem::InstallPart(armor);
    PartSystem::InstallPart(engine);
    PartSystem::InstallPart(other);
    EXPECT_EQ(partEvents, (std::vector<PartEvent>{{10, 0, PartStatusSource::Install},
                                                  {20, 0, PartStatusSource::Install},
                                                  {10, 0, PartStatusSource::Uninstall},
                                                  {10, 0, PartStatusSource::Install},
                                                  {10, 0, PartStatusSource::Uninstall},
                                                  {11, 0, PartStatusSource::Install}}));
    EXPECT_EQ(PartSystem::GetInstalledPart(PartType::Engine), other.get());
    EXPECT_EQ(PartSystem::GetInstalledPart(PartType::Armor), armor.get());
    EXPECT_EQ(PartSystem::GetInstalledPart(PartType::Melee), nullptr);
    const nlohmann::json stored = StoredParts();
    // Stored parts keep the order of giving: entry 0 is the first engine, now replaced, and entry
    // 1 is the engine that took its place.
    EXPECT_EQ(stored[0]["installed"], false);
    EXPECT_EQ(stored[1]["installed"], true);
}

TEST_F(Parts, InstalledPartsAddToEveryCarAndAComboCountsWhileItsCarIsInUse) {
    const auto car0 = CarSystem::GetCarModel(0);
    const auto car1 = CarSystem::GiveBlueprint(CarSystem::GetCarModel(1), 1, CarStatusSource::Box);
    // Taken before anything is installed, so it is the baseline for the sums below.
    const CarPerf bare0 = car0->Perf();
    const auto engine = Give(10, 150); // stage 2 of 5: hp 10 + 50 x 0.4 = 30, speed 0.04
    // The combo belongs to car 1 while car 0 is in use, so at first its rate must not count.
    engine->comboCar = 1;
    engine->comboRate = 0.25f;
    PartSystem::InstallPart(engine);
    const auto armor = Give(20, 0); // stage 0: hp 10
    // A stage 5 armor with hp 60 goes on and comes off again. Parts().back() is that armor because
    // new parts are appended. If its share lingered after the uninstall, the totals below would be
    // 60 too high.
    PartSystem::InstallPart(Give(20, 1000));
    PartSystem::UninstallPart(PartSystem::Parts().back());
    PartSystem::InstallPart(armor);

    EXPECT_EQ(engine->NetPerf().hp, 30);
    EXPECT_EQ(engine->Perf(), engine->NetPerf()) << "car 0 is in use";
    // 30 from the engine and 10 from the armor.
    EXPECT_EQ(car0->Perf().hp, bare0.hp + 40);
    EXPECT_EQ(car1->Perf().hp, car1->NetPerf().hp + 40);
    EXPECT_EQ(car0->Potential(), Game::PerfSystem::GetPotential(car0->Perf()));

    // Switching to the combo's car is what turns the bonus on. The engine rises to 38 and the
    // armor keeps its 10, which makes 48.
    CarSystem::UseCar(car1);
    EXPECT_EQ(engine->Perf().hp, 38) << "30 x 1.25 = 37.5";
    EXPECT_EQ(car1->Perf().hp, car1->NetPerf().hp + 48);
    EXPECT_EQ(car0->Perf().hp, bare0.hp + 48) << "the bonus counts for whichever car is evaluated";
    EXPECT_EQ(PartSystem::GetInstalledPerf().hp, 48);
}

TEST_F(Parts, CombosWhoseChancesAddUpToLessThanOneLeaveSomePartsWithout) {
    // Fixing the type limits the combo cars to ids 0 and 1, the only Road and Sports cars in the
    // catalogue.
    PartSystem::RandomCarType = [] { return 1; }; // Sports: Road and Sports cars qualify
    Engine::Random::InitState(20);
    int without = 0;
    int with = 0;
    // With a total chance of 0.2, about 12 of 60 parts should carry a combo. The seed fixes the
    // draw, so the comparisons after the loop do not vary between runs.
    for (int i = 0; i < 60; ++i) {
        const auto part = PartSystem::GivePart(PartType::Engine, PartRarity::Common, PartStatusSource::Box);
        if (part->comboCar == -1) {
            EXPECT_EQ(part->comboRate, 0.0f);
            ++without;
        } else {
            // Exact float comparison works here because the rate is taken from the level
            // unchanged.
            EXPECT_TRUE(part->comboRate == 0.1f || part->comboRate == 0.2f) << part->comboRate;
            EXPECT_TRUE(part->comboCar == 0 || part->comboCar == 1) << part->comboCar;
            ++with;
        }
    }
    EXPECT_GT(without, 0);
    EXPECT_GT(with, 0);
    EXPECT_GT(without, with) << "chances of 0.2 in all";
}

TEST_F(Parts, PartsSortByTypeRarityStageComboRateThenId) {
    // A lower id than the other common engine, so the last tie-breaker has something to decide.
    config->partSystem.parts.push_back(GarageTesting::Part(5, PartType::Engine, PartRarity::Common));
    Activate();
    const auto armor = Give(20, 0);
    const auto rareEngine = Give(11, 0);
    const auto staged = Give(10, 50);
    const auto combo = Give(10, 0);
    // Set directly on the object, since Give clears any combo it drew.
    combo->comboRate = 0.2f;
    const auto plain = Give(10, 0);
    const auto nearlyPlain = Give(5, 0);
    nearlyPlain->comboRate = 0.0005f; // within 0.001 of none: the id decides
    std::vector<std::shared_ptr<CarPart>> parts = PartSystem::Parts();
    // CompareParts is a three-way comparison, so a negative result means that a comes first.
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
        return PartSystem::CompareParts(a.get(), b.get()) < 0;
    });
    // Every key ascends. The staged engine has no combo yet follows the one with a combo, because
    // stage is compared before combo rate; the rare engine follows all common ones, and armor
    // follows engines.
    EXPECT_EQ(parts, (std::vector<std::shared_ptr<CarPart>>{nearlyPlain, plain, combo, staged, rareEngine, armor}));
    // A null part compares as equal instead of being dereferenced.
    EXPECT_EQ(PartSystem::CompareParts(nullptr, armor.get()), 0);
}

TEST_F(Parts, APartWhoseRecordLeftTheCatalogueStaysStoredAndIsSkipped) {
    const auto melee = Give(30, 300);
    PartSystem::InstallPart(melee);
    // This part keeps its record, so after the restart it is the only one the system still lists.
    Give(10, 0);
    // Entry 0 is the melee part, with the experience and installed flag written by the saves
    // above.
    const nlohmann::json gone = StoredParts()[0];

    Restart();
    // Drops part 30, the last record. The systems are initialised again only after the changed
    // catalogue is active, so loading meets a stored part it has no record for.
    config->partSystem.parts.pop_back();
    Activate();
    CarSystem::Init();
    PartSystem::Init();
    EXPECT_EQ(PartSystem::Parts().size(), 1u);
    EXPECT_EQ(PartSystem::PartCountsByType().at(PartType::Melee), 0);
    EXPECT_EQ(PartSystem::GetInstalledPart(PartType::Melee), nullptr);
    EXPECT_EQ(PartSystem::GetInstalledPerf(), CarPerf{});
    // Index 0 now means part 10, because the skipped part takes no place in the list. Installing
    // it forces a save, and that save has to write the unknown entry back too.
    PartSystem::InstallPart(PartSystem::GetPart(0));
    const nlohmann::json stored = StoredParts();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0], gone) << "kept as it was through a start and a save";
    EXPECT_EQ(PartSystem::GetPart(1), nullptr);
}

// The reset does not report each part: a single event with id 0 and experience 0 covers them all.
TEST_F(Parts, AResetDropsEveryPartWithOneDebugEvent) {
    Give(10, 0);
    Give(20, 0);
    partEvents.clear();
    PartSystem::ResetData();
    EXPECT_EQ(partEvents, (std::vector<PartEvent>{{0, 0, PartStatusSource::Debug}}));
    EXPECT_TRUE(PartSystem::Parts().empty());
    EXPECT_EQ(PartSystem::PartCountsByType().at(PartType::Engine), 0);
    // The file holds an empty array afterwards, not a missing key.
    EXPECT_EQ(StoredParts(), nlohmann::json::array());
}

// For melee and ranged parts the sub type selects the key. Melee 1 is the circular saw and 0 the
// hammer; ranged 1 is the laser gun, and ranged 2 has no key, so null comes back.
TEST_F(Parts, TheNameKeysFollowTheTypeAndWeaponKind) {
    config->partSystem.parts.push_back(GarageTesting::Part(31, PartType::Melee, PartRarity::Epic, 0));
    config->partSystem.parts.push_back(GarageTesting::Part(40, PartType::Ranged, PartRarity::Rare, 1));
    config->partSystem.parts.push_back(GarageTesting::Part(41, PartType::Ranged, PartRarity::Rare, 2));
    Activate();
    EXPECT_STREQ(Give(30, 0)->TypeLocaleKey(), "PART_CIRCULAR_SAW");
    EXPECT_STREQ(Give(31, 0)->TypeLocaleKey(), "PART_HAMMER");
    EXPECT_STREQ(Give(40, 0)->TypeLocaleKey(), "PART_LASER_GUN");
    EXPECT_EQ(Give(41, 0)->TypeLocaleKey(), nullptr);
    EXPECT_STREQ(Give(40, 0)->RarityLocaleKey(), "RARITY_RARE");
    EXPECT_STREQ(PartSystem::GetLocaleString(PartType::Ranged), "PART_RANGED");
    EXPECT_EQ(PartSystem::GetLocaleString(PartRarity::Count), nullptr);
}

} // namespace
