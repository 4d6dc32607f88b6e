// The player car's health and shield: damage taken by the shield first, health that never leaves
// [0, capacity] through AddHp, capacity changes, the shield's drain and a car without health.
#include "game/PlayerCarTestAccess.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::GameManager;
using Game::GameState;
using Game::PlayerCar;
using Access = Game::PlayerCarTestAccess;

// Each test builds a fresh world with one car, sets its health and shield through Access, calls
// the car's own methods and compares the getters with the amounts collected from
// PlayerCar::OnHpChange. Two tables drive the parameterised tests, one for damage and one for
// added health, while the plain tests cover the capacity and the shield's drain. An expected NaN
// means that the list of changes has to stay empty, which is not the same as a reported 0.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PlayerCarHealth : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        go->AddComponent<Engine::Rigidbody>();
        car = go->AddComponent<PlayerCar>();
        // The event is static and the lambda holds this fixture's pointer, so TearDown has to take
        // the handler off again before the fixture is destroyed.
        handler = PlayerCar::OnHpChange += [this](float change) { changes.push_back(change); };
    }
    void TearDown() override {
        PlayerCar::OnHpChange -= handler;
        // The game state is shared by all tests in the process; the drain test switches it to
        // Gameplay, so it goes back to Menu here.
        GameManager::ChangeGameState(GameState::Menu);
        world.reset();
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    PlayerCar* car = nullptr;
    std::vector<float> changes;
    Engine::Event<float>::Handler handler;
};

struct DamageCase {
    const char* name;
    float hp;
    float shield;
    float damage;
    float hpAfter;
    float shieldAfter;
    float reported; // NaN: nothing is reported
};

class DamageTaken : public PlayerCarHealth, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTaken, TheShieldTakesItFirstAndHealthStopsAtZero) {
    const DamageCase c = GetParam();
    // Setting up must not raise the event: the check below accepts exactly one entry, the one from
    // Damage, or none for a NaN row.
    Access::SetHp(*car, c.hp, 100);
    car->AddShield(c.shield);
    car->Damage(c.damage);
    EXPECT_FLOAT_EQ(car->CurrentHp(), c.hpAfter);
    EXPECT_FLOAT_EQ(car->CurrentShield(), c.shieldAfter);
    // NaN is unequal even to itself, so such a row can only be recognised with isnan.
    if (std::isnan(c.reported)) {
        EXPECT_TRUE(changes.empty());
    } else {
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_FLOAT_EQ(changes[0], c.reported);
    }
}

constexpr float kNothing = std::numeric_limits<float>::quiet_NaN();
// With 20 shield, 30 damage leaves 10 for the health, which falls from 80 to 70 and reports -10.
// The report is the health really lost: 30 damage on 8 health gives -8. A shield that absorbs the
// whole hit still reports, with 0. The lambda makes the name field part of the test's name, so
// names have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    , DamageTaken,
    ::testing::Values(DamageCase{"ShieldOverflowsIntoHealth", 80.0f, 20.0f, 30.0f, 70.0f, 0.0f, -10.0f},
                      DamageCase{"ShieldHoldsItAll", 80.0f, 20.0f, 15.0f, 80.0f, 5.0f, 0.0f},
                      DamageCase{"ShieldExactlyUsedUp", 80.0f, 20.0f, 20.0f, 80.0f, 0.0f, 0.0f},
                      DamageCase{"NoShield", 80.0f, 0.0f, 30.0f, 50.0f, 0.0f, -30.0f},
                      DamageCase{"HealthStopsAtZero", 8.0f, 0.0f, 30.0f, 0.0f, 0.0f, -8.0f},
                      DamageCase{"ThroughTheShieldToZero", 5.0f, 10.0f, 50.0f, 0.0f, 0.0f, -5.0f},
                      DamageCase{"ZeroDamage", 80.0f, 20.0f, 0.0f, 80.0f, 20.0f, kNothing},
                      DamageCase{"NegativeDamage", 80.0f, 0.0f, -5.0f, 80.0f, 0.0f, kNothing}),
    [](const auto& param) { return std::string(param.param.name); });

struct AddHpCase {
    const char* name;
    float hp;
    float added;
    float hpAfter;
    float reported;
};

class HealthAdded : public PlayerCarHealth, public ::testing::WithParamInterface<AddHpCase> {};

TEST_P(HealthAdded, RisesToAtMostTheCapacity) {
    const AddHpCase c = GetParam();
    Access::SetHp(*car, c.hp, 100);
    car->AddHp(c.added);
    EXPECT_EQ(car->CurrentHp(), c.hpAfter) << "exactly, also for an infinite amount";
    if (std::isnan(c.reported)) {
        EXPECT_TRUE(changes.empty());
    } else {
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_FLOAT_EQ(changes[0], c.reported);
    }
}

// The report is the rise left after the cap: 90 + 25 stops at 100 and gives 10. Infinity on a full
// car still reports, with 0, while zero, negative and NaN amounts neither change the health nor
// report.
INSTANTIATE_TEST_SUITE_P(, HealthAdded,
                         ::testing::Values(AddHpCase{"Some", 40.0f, 25.0f, 65.0f, 25.0f},
                                           AddHpCase{"CappedAtTheCapacity", 90.0f, 25.0f, 100.0f, 10.0f},
                                           AddHpCase{"InfinityRefills", 0.0f, kInfinity, 100.0f, 100.0f},
                                           AddHpCase{"InfinityWhenFull", 100.0f, kInfinity, 100.0f, 0.0f},
                                           AddHpCase{"Zero", 40.0f, 0.0f, 40.0f, kNothing},
                                           AddHpCase{"Negative", 40.0f, -10.0f, 40.0f, kNothing},
                                           AddHpCase{"NotANumber", 40.0f, kNothing, 40.0f, kNothing}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlayerCarHealth, MoreCapacityAlsoHealsByTheSameAmount) {
    Access::SetHp(*car, 50.0f, 100);
    car->AddMaxHp(20);
    EXPECT_EQ(car->MaxHp(), 120);
    EXPECT_FLOAT_EQ(car->CurrentHp(), 70.0f);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0], 20.0f);
}

TEST_F(PlayerCarHealth, LessCapacityLeavesTheHealthAsItIs) {
    Access::SetHp(*car, 90.0f, 100);
    // A cut may leave the health above the new capacity, here 90 with a capacity of 70, and raises
    // no event.
    car->AddMaxHp(-30);
    EXPECT_EQ(car->MaxHp(), 70);
    EXPECT_FLOAT_EQ(car->CurrentHp(), 90.0f);
    EXPECT_TRUE(changes.empty());
    car->AddMaxHp(-500);
    EXPECT_EQ(car->MaxHp(), 0) << "the capacity does not go below 0";
}

TEST_F(PlayerCarHealth, ACarWithoutHealthIgnoresShieldAndCapacity) {
    Access::SetHp(*car, 0.0f, 0);
    car->AddShield(50.0f);
    car->AddMaxHp(40);
    EXPECT_EQ(car->CurrentShield(), 0.0f);
    EXPECT_EQ(car->MaxHp(), 0);
    EXPECT_EQ(car->CurrentHp(), 0.0f);
    EXPECT_TRUE(changes.empty());
}

TEST_F(PlayerCarHealth, TheShieldHasNoUpperLimitAndDrainsAFifthOfTheCapacityPerSecond) {
    GameManager::ChangeGameState(GameState::Gameplay);
    GameManager::OnGameStart.Invoke(); // drives: the per-frame update runs
    Access::SetHp(*car, 100.0f, 100);
    car->AddShield(150.0f);
    car->AddShield(50.0f);
    EXPECT_FLOAT_EQ(car->CurrentShield(), 200.0f);
    world->Step(10, 0.1f);
    // Ten frames of 0.1 s drain 100 × 0.2 × 1 s = 20 and leave 180; the tolerance covers the
    // rounding of ten subtractions.
    EXPECT_NEAR(car->CurrentShield(), 200.0f - 10 * 0.1f * 100.0f * 0.2f, 1e-3f);
    // Ten more seconds would drain 200, more than the 180 left, so this run reaches the floor at
    // 0.
    world->Step(100, 0.1f);
    EXPECT_EQ(car->CurrentShield(), 0.0f) << "not below 0";
    EXPECT_FLOAT_EQ(car->CurrentHp(), 100.0f);
}

} // namespace
