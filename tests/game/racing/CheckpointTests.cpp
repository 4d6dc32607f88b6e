/*
 * Drives a car through gate volumes and fires stage checkpoints by hand, then checks what the race
 * is told about it. Gate tests collect the static OnPass and OnMiss events into two lists, while
 * stage tests read the limit, seconds shown and wins from the base fixture's record. Stage tests
 * that need a running race build their checkpoints, invoke OnGameStart and then call Trigger, so
 * the order of those calls matters. Passed counts, totals and the mode are reached through static
 * members rather than through one checkpoint.
 */
#include "game/racing/Checkpoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/racing/StageCheckpoint.h"
#include "game/vehicles/Enemy.h"
#include "game/track/RaceTestSupport.h"
#include "game/PlayerCarTestAccess.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

using Engine::Vector3;

class CheckpointTest : public RaceTest {
protected:
    void SetUp() override {
        // The base set-up comes first and the base tear-down last, so the handlers are attached
        // and detached inside the life of the base fixture.
        RaceTest::SetUp();
        car = MakePlayerCar({0.0f, 0.5f, -10.0f});
        // The += runs before the assignment, and the handler it returns is the one TearDown needs
        // for -=. The lambda captures this and the event is static, so a handler left attached
        // would outlive the fixture it writes to.
        passHandler = Checkpoint::OnPass += [this](Checkpoint* gate) { passes.push_back(gate); };
        missHandler = Checkpoint::OnMiss += [this](Checkpoint* gate) { misses.push_back(gate); };
    }
    void TearDown() override {
        Checkpoint::OnPass -= passHandler;
        Checkpoint::OnMiss -= missHandler;
        RaceTest::TearDown();
    }

    // A gate at z = 0 with its end volume at z = 6.
    Checkpoint* MakeGate(Checkpoint::CheckpointType type) {
        // The trigger and the plane are siblings under one holder, so the gate has to look beyond
        // its own object to reach the plane.
        Engine::GameObject* holder = Engine::GameObject::Create("Gate");
        Engine::GameObject* go = Engine::GameObject::Create("Trigger");
        go->transform()->SetParent(holder->transform(), false);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({10.0f, 4.0f, 1.0f});
        Engine::GameObject* plane = Engine::GameObject::Create("pPlane1");
        plane->transform()->SetParent(holder->transform(), false);
        plane->AddComponent<Engine::MeshRenderer>();
        // The type is set before the gate wakes, as a scene file would.
        go->SetActive(false);
        // Added while the object is inactive; the SetActive(true) below is what lets the gate wake
        // with its final type.
        Checkpoint* gate = go->AddComponent<Checkpoint>();
        gate->type = type;
        go->SetActive(true);
        Engine::GameObject* end = Engine::GameObject::Create("End");
        end->transform()->SetPosition({0.0f, 0.0f, 6.0f});
        auto* endBox = end->AddComponent<Engine::BoxCollider>();
        endBox->SetIsTrigger(true);
        endBox->SetSize({10.0f, 4.0f, 1.0f});
        // The end volume is a separate object with no common parent, so this pointer is its link
        // to the gate that may be missed.
        end->AddComponent<CheckpointEnd>()->checkpoint = gate;
        world->Step();
        return gate;
    }

    PlayerCar* car = nullptr;
    // Gates in the order their events arrived. The pointers are not owned, and a repeated event
    // would show up as a second entry.
    std::vector<Checkpoint*> passes;
    std::vector<Checkpoint*> misses;
    Engine::Event<Checkpoint*>::Handler passHandler;
    Engine::Event<Checkpoint*>::Handler missHandler;
};

// One row of the table: the gate's kind, the state of the car as it drives through, and whether
// that should count as a pass.
struct GateCase {
    const char* name;
    Checkpoint::CheckpointType type;
    bool drifting;
    float nitro;
    float booster;
    bool passes;
};

// Joins the gate fixture to the table, so each row gets a fresh car, gate and pair of event lists.
class GateKinds : public CheckpointTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateKinds, CountOnlyTheirKindOfPass) {
    const GateCase& c = GetParam();
    Checkpoint* gate = MakeGate(c.type);
    // The car's state is set before it moves, because the gate has to see it at the moment of
    // entry.
    PlayerCarTestAccess::SetDrifting(*car, c.drifting);
    PlayerCarTestAccess::SetBoosting(*car, c.nitro, c.booster);
    // From z = -10 to z = 3 the car crosses the gate at 0 but stops short of the end volume at 6,
    // so no miss can have been raised yet.
    DriveTo(car, {0.0f, 0.5f, 3.0f});
    EXPECT_EQ(gate->Passed(), c.passes) << c.name;
    EXPECT_EQ(passes.size(), c.passes ? 1u : 0u) << c.name;
    EXPECT_TRUE(misses.empty());
    DriveTo(car, {0.0f, 0.5f, 10.0f});
    EXPECT_EQ(misses.size(), c.passes ? 0u : 1u) << c.name << ": driving on into the end volume is a miss";
    EXPECT_EQ(gate->Passed(), c.passes) << "a miss does not change the gate";
}

// The first argument is empty, so the tests carry no prefix. The lambda uses the row's name as the
// test name, which therefore has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    , GateKinds,
    ::testing::Values(GateCase{"Normal", Checkpoint::CheckpointType::Normal, false, 0.0f, 0.0f, true},
                      GateCase{"DriftingWithoutDrift", Checkpoint::CheckpointType::Drifting, false, 0.0f, 0.0f, false},
                      GateCase{"DriftingWhileDrifting", Checkpoint::CheckpointType::Drifting, true, 0.0f, 0.0f, true},
                      GateCase{"NitroWithoutBoost", Checkpoint::CheckpointType::Nitro, false, 0.0f, 0.0f, false},
                      GateCase{"NitroOnNitro", Checkpoint::CheckpointType::Nitro, false, 0.5f, 0.0f, true},
                      GateCase{"NitroOnABoosterPad", Checkpoint::CheckpointType::Nitro, false, 0.0f, 0.3f, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CheckpointTest, APassRecoloursTheGateAndTheCountdownResetsIt) {
    Checkpoint* gate = MakeGate(Checkpoint::CheckpointType::Drifting);
    EXPECT_EQ(gate->CurrentColor(), Checkpoint::TypeColor(Checkpoint::CheckpointType::Drifting));
    // Passed directly, without a car, so the colour and the praise are tested apart from the
    // gate's own rules.
    gate->SetPassed(true);
    EXPECT_EQ(gate->CurrentColor(), Checkpoint::PassColor());
    EXPECT_EQ(record.wellDone, 1);
    gate->SetPassed(true);
    EXPECT_EQ(record.wellDone, 1) << "setting the current value does nothing";
    // The comparison below is exact, so 120 steps must be enough for the fade to reach zero and
    // not just come near it.
    world->Step(120);
    EXPECT_EQ(gate->CurrentColor().a, 0.0f) << "the pass colour fades out";
    GameManager::OnCountdownStart.Invoke();
    EXPECT_FALSE(gate->Passed());
    EXPECT_EQ(gate->CurrentColor(), Checkpoint::TypeColor(Checkpoint::CheckpointType::Drifting));
}

TEST_F(CheckpointTest, AGateOfWidthFourKeepsItsSidesInPlaceAndNarrowBarsVanish) {
    Checkpoint* gate = MakeGate(Checkpoint::CheckpointType::Normal);
    Engine::GameObject* l = Engine::GameObject::Create("L");
    Engine::GameObject* bar = Engine::GameObject::Create("polySurface10");
    bar->transform()->SetParent(l->transform(), false);
    l->transform()->SetLocalPosition({3.0f, 1.0f, 2.0f});
    // The same transform goes into both lists: Setup moves it sideways and also finds one bar, its
    // child. It starts at x = 3, so the 0 expected below proves that Setup writes x itself and
    // leaves y and z alone.
    gate->left.emplace_back(l->transform());
    gate->widthDependentL.emplace_back(l->transform());
    gate->width = 4.0f;
    gate->Setup();
    ExpectNear(l->transform()->localPosition(), {0.0f, 1.0f, 2.0f}, 1e-6f);
    ASSERT_EQ(gate->Bars().size(), 1u);
    // With width 4 this is (3.97 - 2.69) / 1.28 = 1, so the bar keeps its normal scale at that
    // width.
    EXPECT_NEAR(bar->transform()->localScale().x, (4.0f * 0.9925f - 2.69f) / 1.28f, 1e-5f);
    // About 2.71, the width at which the numerator becomes zero and the bar shrinks to nothing.
    gate->width = 2.69f / 0.9925f;
    gate->Setup();
    EXPECT_NEAR(bar->transform()->localScale().x, 0.0f, 1e-5f);
}

class StageCheckpointTest : public RaceTest {
protected:
    // The fields are set after the component is added to an active object. That works because the
    // tests which start a race do so later, when the values are in place.
    StageCheckpoint* MakeStage(float seconds, bool start = false) {
        Engine::GameObject* go = Engine::GameObject::Create("Stage");
        StageCheckpoint* stage = go->AddComponent<StageCheckpoint>();
        stage->time = seconds;
        stage->triggerOnStart = start;
        return stage;
    }
};

TEST_F(StageCheckpointTest, CumulativeModeAddsTheTimeAndShowsWholeSecondsGained) {
    MakeStage(30.0f, true);
    StageCheckpoint* stage = MakeStage(12.5f);
    record.time = 3.0f;
    GameManager::OnGameStart.Invoke();
    EXPECT_EQ(StageCheckpoint::PassedCount(), 1) << "the start checkpoint counts";
    // The start checkpoint counts from the current time: 3 + 30 = 33.
    EXPECT_FLOAT_EQ(record.limit, 33.0f);
    StageCheckpoint::SetMode(StageCheckpoint::Mode::Cumulative);
    stage->Trigger();
    // Cumulative mode adds to the old limit, 33 + 12.5 = 45.5, whatever the clock says.
    EXPECT_FLOAT_EQ(record.limit, 45.5f);
    EXPECT_EQ(record.offsetSeconds, (std::vector<int>{12}));
    // The start checkpoint set a limit too, yet it showed no seconds left.
    EXPECT_TRUE(record.restSeconds.empty());
    EXPECT_EQ(StageCheckpoint::PassedCount(), 2);
    stage->Trigger();
    EXPECT_EQ(StageCheckpoint::PassedCount(), 2) << "once per race";
}

TEST_F(StageCheckpointTest, StandardModeSetsTheLimitFromNowAndShowsSecondsLeft) {
    StageCheckpoint* a = MakeStage(12.5f);
    StageCheckpoint* b = MakeStage(13.5f);
    GameManager::OnGameStart.Invoke();
    record.time = 20.0f;
    a->Trigger();
    EXPECT_FLOAT_EQ(record.limit, 32.5f);
    b->Trigger();
    // The new limit replaces the old one: 20 + 13.5 = 33.5, not 32.5 + 13.5.
    EXPECT_FLOAT_EQ(record.limit, 33.5f);
    // Two halves are needed to tell the rounding apart: cutting off would give 12 and 13, rounding
    // up 13 and 14.
    EXPECT_EQ(record.restSeconds, (std::vector<int>{12, 14})) << "whole seconds, halves to even";
}

TEST_F(StageCheckpointTest, OutsideGameplayAPassIsIgnored) {
    StageCheckpoint* stage = MakeStage(10.0f);
    GameManager::OnGameStart.Invoke();
    // Switched off after the start, so the race has begun and gameplay alone decides.
    record.gameplay = false;
    stage->Trigger();
    EXPECT_FALSE(stage->Triggered());
}

TEST_F(StageCheckpointTest, DestroyingTheBossWinsTheRace) {
    Engine::GameObject* bossObject = Engine::GameObject::Create("Boss");
    Enemy* boss = bossObject->AddComponent<Enemy>();
    boss->hp = 100;
    boss->ResetStatus();
    Engine::GameObject* go = Engine::GameObject::Create("Stage");
    // Kept inactive until the boss is assigned, so the checkpoint wakes with its boss known.
    go->SetActive(false);
    StageCheckpoint* stage = go->AddComponent<StageCheckpoint>();
    stage->boss = boss;
    go->SetActive(true);
    GameManager::OnGameStart.Invoke();
    stage->Trigger();
    EXPECT_EQ(StageCheckpoint::CurrentGoal(), StageCheckpoint::Goal::DestroyBoss);
    // 40 of 100 points leaves the boss alive; the next hit of 100 takes more than the 60 left.
    boss->Damage(40.0f);
    EXPECT_EQ(record.wins, 0);
    boss->Damage(100.0f);
    EXPECT_EQ(record.wins, 1);
    boss->Damage(100.0f);
    EXPECT_EQ(record.wins, 1) << "the boss is destroyed once";
}

TEST_F(StageCheckpointTest, EnabledCheckpointsCountInTheTotal) {
    // The total is static, so the test compares against its value on entry instead of assuming
    // zero.
    const int before = StageCheckpoint::TotalCount();
    StageCheckpoint* a = MakeStage(1.0f);
    MakeStage(1.0f);
    EXPECT_EQ(StageCheckpoint::TotalCount(), before + 2);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(StageCheckpoint::TotalCount(), before + 1);
}

TEST_F(StageCheckpointTest, PitStopHitPointsRepairTheCar) {
    PlayerCar* car = MakePlayerCar();
    PlayerCarTestAccess::SetHp(*car, 40.0f, 100);
    StageCheckpoint* stage = MakeStage(5.0f);
    GameManager::OnGameStart.Invoke();
    // Added after the start and before the pass, which is when the repair reaches the car: 40 + 25
    // = 65, still below the 100 given to SetHp.
    StageCheckpoint::AddRepairHp(25);
    stage->Trigger();
    EXPECT_FLOAT_EQ(car->CurrentHp(), 65.0f);
}

} // namespace
} // namespace Game::Testing
