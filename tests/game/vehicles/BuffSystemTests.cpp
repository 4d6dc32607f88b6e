// The buffs: the draw of offers and stages, the effects of taking one and the per-race reset.
#include "engine/core/EngineTestWorld.h"
#include "engine/math/Random.h"
#include "game/core/RaceEventManager.h"
#include "game/racing/RaceTimeManager.h"
#include "game/race/hud/HUD.h"
#include "game/racing/StageCheckpoint.h"
#include "game/vehicles/BuffSystem.h"
#include "game/vehicles/Enemy.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace Game {
namespace {

// Checks the random draw of buff offers and stages, what a triggered buff changes in other
// systems, and how the countdown start clears it all. The buff system and the classes it acts on
// keep their state in statics that outlive a test. The fixture therefore copies the config and the
// random state, seeds the generator and clears the collected buffs, then puts things back
// afterwards. Tests can overwrite Config() freely, but a change that TearDown does not undo must
// be undone by the test itself.
class Buffs : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        _config = BuffSystem::Config();
        _random = Engine::Random::state();
        // A fixed seed makes the draws the same on every run, so a failure can be repeated.
        Engine::Random::InitState(37);
        BuffSystem::OnCountdownStart();
    }
    void TearDown() override {
        BuffSystem::OnCountdownStart();
        BuffSystem::Config() = _config;
        Engine::Random::SetState(_random);
        RaceEventManager::ResetStatus();
        RaceTimeManager::ResetClock();
        RaceTimeManager::SetBulletTimeScale(1.0f);
        StageCheckpoint::SetMode(StageCheckpoint::Mode::Standard);
        Enemy::ResetBloodthirsting();
        HUD::Reset();
        world.reset();
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;

private:
    // Held by value: Config() hands out the live settings, so a reference would follow a test's
    // changes and leave nothing to restore.
    BuffSystemConfig _config;
    Engine::Random::State _random{};
};

TEST_F(Buffs, NoPoolGivesDistinctTypesOfAllEighteen) {
    // Three independent picks from 18 types would differ about 84% of the time (17/18 * 16/18), so
    // a single draw proves little; fifty make a repeat almost sure to show.
    for (int draw = 0; draw < 50; ++draw) {
        const std::vector<Buff> offers = BuffSystem::GerRandomBuffs({}, 3);
        ASSERT_EQ(offers.size(), 3u);
        std::set<BuffType> types;
        for (const Buff& buff : offers)
            types.insert(buff.type);
        EXPECT_EQ(types.size(), 3u);
    }
}

TEST_F(Buffs, APoolOfOneTypeOffersItThreeTimes) {
    // The pool is smaller than the number of offers asked for, so the draw must repeat a type
    // instead of returning fewer offers.
    const std::vector<Buff> offers = BuffSystem::GerRandomBuffs({BuffType::Jump}, 3);
    ASSERT_EQ(offers.size(), 3u);
    for (const Buff& buff : offers)
        EXPECT_EQ(buff.type, BuffType::Jump);
}

TEST_F(Buffs, TheTimeBankIsAlwaysStageTwo) {
    // The whole chance lies on stage 0, so a result of 2 can come only from the rule for this
    // type.
    BuffSystem::Config().stageChances = {1.0f};
    for (int draw = 0; draw < 10; ++draw)
        EXPECT_EQ(BuffSystem::GetRandomStage(BuffType::TimeBank), 2);
}

TEST_F(Buffs, AnUpgradableBuffIsOfferedAboveTheStageHeld) {
    BuffSystem::Config().stageChances = {1.0f}; // every draw gives stage 0
    // With stage 1 held, the drawn stage 0 is lifted to 1 + 1 = 2.
    BuffSystem::Trigger(Buff{BuffType::Speed, 1});
    EXPECT_EQ(BuffSystem::GetRandomStage(BuffType::Speed), 2);
    // Stage 3 is held here, yet the drawn 0 stands, because the lift applies to upgradable types
    // alone.
    BuffSystem::Trigger(Buff{BuffType::Repair, 3});
    EXPECT_EQ(BuffSystem::GetRandomStage(BuffType::Repair), 0) << "a type that cannot be upgraded";
}

TEST_F(Buffs, ChancesSummingBelowTheDrawGiveStageZero) {
    // The chances add up to 0, so the draw runs past the end of the list and must fall back to
    // stage 0.
    BuffSystem::Config().stageChances = {0.0f, 0.0f};
    EXPECT_EQ(BuffSystem::GetRandomStage(BuffType::Nitro), 0);
}

TEST_F(Buffs, TheSpeedBonusNeverPassesOne) {
    BuffSystem::Config().speedValue = 0.3f;
    // Stages count from 0, so stage 1 gives 0.3 * (1 + 1) = 0.6. Stage 9 would give at least 0.3 *
    // 10 = 3.0 and is cut to 1.
    BuffSystem::Trigger(Buff{BuffType::Speed, 1});
    EXPECT_FLOAT_EQ(BuffSystem::EnhancedPerf().speed, 0.6f);
    BuffSystem::Trigger(Buff{BuffType::Speed, 9});
    EXPECT_FLOAT_EQ(BuffSystem::EnhancedPerf().speed, 1.0f);
}

TEST_F(Buffs, TakingABuffRecordsItAndRaisesItsEvents) {
    std::vector<BuffType> triggered;
    // The listener has a name so that the same delegate can be removed again. It writes to a local
    // vector, so it must not stay registered once the test returns.
    const Engine::Delegate<void(BuffType)> listen([&](BuffType type) { triggered.push_back(type); });
    BuffSystem::OnTrigger.Add(listen);
    BuffSystem::Trigger(Buff{BuffType::BulletTime, 1});
    // An empty buff and a type outside the enum are both ignored: neither raises the event, counts
    // as collected or replaces the last buff.
    BuffSystem::Trigger(std::nullopt);
    BuffSystem::Trigger(Buff{static_cast<BuffType>(40), 0});
    BuffSystem::OnTrigger.Remove(listen);
    EXPECT_EQ(triggered, (std::vector<BuffType>{BuffType::BulletTime}));
    ASSERT_TRUE(BuffSystem::LastBuff());
    EXPECT_EQ(BuffSystem::LastBuff()->stage, 1);
    EXPECT_EQ(RaceEventManager::GetStatus(RaceEvent::Type::CollectBuff).times, 1);
    // Stage 1 applies the value twice, so the time scale is its square: a value of 0.8 would give
    // 0.64.
    EXPECT_FLOAT_EQ(RaceTimeManager::BulletTimeScale(), BuffSystem::Config().bulletTimeValue *
                                                            BuffSystem::Config().bulletTimeValue);
}

TEST_F(Buffs, TimeBankPitStopTimeAndBloodthirstActOnTheirSystems) {
    BuffSystem::Config().timeValues = {5.0f, 12.5f};
    BuffSystem::Config().pitStopValue = 10;
    // Read first and compared as a difference, since the repair amount is shared state. Pit stop
    // at stage 1 adds 10 * (1 + 1) = 20.
    const int repair = StageCheckpoint::RepairHp();
    BuffSystem::Trigger(Buff{BuffType::TimeBank, 2});
    BuffSystem::Trigger(Buff{BuffType::PitStop, 1});
    BuffSystem::Trigger(Buff{BuffType::Time, 1});
    BuffSystem::Trigger(Buff{BuffType::BloodThirst, 4});
    EXPECT_EQ(StageCheckpoint::CurrentMode(), StageCheckpoint::Mode::Cumulative);
    EXPECT_EQ(StageCheckpoint::RepairHp(), repair + 20);
    EXPECT_EQ(HUD::LastOffsetSeconds(), 12) << "12.5 s shows as 12, halves to even";
    EXPECT_FLOAT_EQ(Enemy::Bloodthirsting(), BuffSystem::Config().bloodThirstValue) << "not scaled by the stage";
    // Adds the negative difference to take the 20 back, as TearDown has no step for the repair
    // amount.
    StageCheckpoint::AddRepairHp(repair - StageCheckpoint::RepairHp());
}

TEST_F(Buffs, TheCountdownStartForgetsTheRace) {
    BuffSystem::Trigger(Buff{BuffType::Speed, 2});
    BuffSystem::OnCountdownStart();
    EXPECT_TRUE(BuffSystem::CollectedBuffs.empty());
    // A type not held is marked -1, because 0 is already a real stage.
    EXPECT_EQ(BuffSystem::BuffStages[static_cast<size_t>(BuffType::Speed)], -1);
    EXPECT_FLOAT_EQ(BuffSystem::EnhancedPerf().speed, 0.0f);
}

TEST_F(Buffs, LocaleKeysCarryTheNumbers) {
    // The number in the key is the enum value, so reordering BuffType would attach the wrong
    // texts.
    EXPECT_EQ(BuffSystem::GetLocaleString(BuffType::BloodThirst), "BUFF_17");
    EXPECT_EQ(BuffSystem::GetDescLocaleString(BuffType::Speed), "BUFF_DESC_0");
    EXPECT_EQ(BuffSystem::GetRarityLocaleString(3), "BUFF_RARITY_3");
}

} // namespace
} // namespace Game
