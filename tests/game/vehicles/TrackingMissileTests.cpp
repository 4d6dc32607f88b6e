// The player's homing missiles from the packaged template in a small world: the hovering row and how
// it closes up, the spacing of launches, the range, the damage on arrival, and the return of every
// missile to the pool at countdown start.
#include "game/PlayerCarTestAccess.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"
#include "game/track/VisibilityWatcher.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/TrackingMissile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::Vector3;
using Game::Enemy;
using Game::TrackingMissile;

// Drives homing missiles frame by frame against a car that stands still and an enemy that does not
// move by itself. AddMissiles fills the hovering row, a launch moves a missile out of it, and
// arrival or countdown start puts it in the pool, where the next AddMissiles finds it. Row, pool
// and closest target are reached through static calls and not through the world, so the fixture
// empties them after each test. Launches happen either by hand through Launch or by themselves
// once a closest target is set and the world steps.
constexpr float kFrame = 0.05f;

class HomingMissiles : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneFile::RegisterLoaders();
        world = std::make_unique<Engine::Testing::TestWorld>();
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        go->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        car = go->AddComponent<Game::PlayerCar>();
        // Disabled and kinematic, the car serves as a fixed reference at the origin for the row's
        // positions and as the source of the ranged value.
        car->SetEnabled(false);
        Game::PerfParams perf;
        perf.ranged = 5;
        Game::PlayerCarTestAccess::SetPerf(*car, perf);
        // Five frames of 0.05 s make 0.25 s, more than the 0.2 s the launch test demands between
        // two launches.
        world->Step(5, kFrame); // game time past the first launch interval
    }
    // The order matters: the target goes first, so that nothing is left to aim at, and the
    // missiles are pooled while the world they live in still exists.
    void TearDown() override {
        Enemy::SetClosestTarget(nullptr, 0.0f);
        Game::GameManager::OnCountdownStart.Invoke(); // every missile back in the pool, the row empty
        world.reset();
    }
    Enemy* MakeEnemy(const Vector3& at) {
        Engine::GameObject* go = Engine::GameObject::Create("Enemy");
        go->transform()->SetPosition(at);
        go->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        // On screen, so the damage the missiles reserve keeps it a target.
        Engine::GameObject* model = Engine::GameObject::Create("Model");
        model->transform()->SetParent(go->transform(), false);
        auto* watcher = model->AddComponent<Game::VisibilityWatcher>();
        Enemy* enemy = go->AddComponent<Enemy>();
        enemy->model = watcher;
        // The most any test reserves is four missiles at 10 each, so 40 of the 100.
        enemy->hp = 100; // more than the missiles on their way reserve
        enemy->ResetStatus();
        // Visibility is reported by hand, after the watcher has become the enemy's model.
        Engine::ComponentCallbacks::BecameVisible(*watcher);
        return enemy;
    }
    // Projects the offset from the car onto its right axis, so left is negative and the height or
    // distance ahead does not count.
    float Sideways(const TrackingMissile* missile) const {
        return Vector3::Dot(missile->transform()->position() - car->transform()->position(),
                            car->transform()->right());
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Game::PlayerCar* car = nullptr;
};

TEST_F(HomingMissiles, ThreeHoveringMissilesCloseUpAfterTheMiddleOneLeaves) {
    TrackingMissile::AddMissiles(3);
    ASSERT_EQ(TrackingMissile::IdleMissiles().size(), 3u);
    world->Step(1, kFrame);
    // Plain pointers keep each missile's first place in the row: once the middle one leaves, the
    // list itself is shorter, but row[2] still means the same missile.
    std::vector<TrackingMissile*> row;
    for (const auto& missile : TrackingMissile::IdleMissiles()) row.push_back(missile.get());
    EXPECT_NEAR(Sideways(row[0]), -0.5f, 1e-4f);
    EXPECT_NEAR(Sideways(row[1]), 0.0f, 1e-4f);
    EXPECT_NEAR(Sideways(row[2]), 0.5f, 1e-4f);
    const float height = Vector3::Dot(row[0]->transform()->position(), Vector3::up());
    EXPECT_GE(height, 0.8f);
    EXPECT_LE(height, 1.2f);

    // The row is centred on the car at 0.5 m spacing. Three missiles sit at -0.5, 0 and 0.5; the
    // two that remain take indices 0 and 1 and move in to -0.25 and 0.25.
    row[1]->Launch(MakeEnemy({0.0f, 0.0f, 300.0f}));
    world->Step(1, kFrame);
    EXPECT_EQ(row[0]->Index(), 0);
    EXPECT_EQ(row[2]->Index(), 1);
    EXPECT_NEAR(Sideways(row[0]), -0.25f, 1e-4f);
    EXPECT_NEAR(Sideways(row[2]), 0.25f, 1e-4f);
}

TEST_F(HomingMissiles, LaunchesComeAtMostEveryIntervalAndOnlyAtATargetInRange) {
    Enemy* enemy = MakeEnemy({0.0f, 0.0f, 300.0f});
    TrackingMissile::AddMissiles(4);
    Enemy::SetClosestTarget(enemy, 100.0f);
    // Ten frames are 0.5 s, longer than two launch intervals, so only the range can be holding the
    // missiles back.
    world->Step(10, kFrame);
    EXPECT_EQ(TrackingMissile::IdleMissiles().size(), 4u) << "100 m is out of range";

    Enemy::SetClosestTarget(enemy, 99.0f);
    std::vector<float> launches;
    size_t idle = TrackingMissile::IdleMissiles().size();
    // Four launches 0.2 s apart need at least 0.6 s; the 30 frames allow 1.5 s, and the loop stops
    // as soon as the row is empty.
    for (int i = 0; i < 30 && idle > 0; ++i) {
        world->Step(1, kFrame);
        const size_t now = TrackingMissile::IdleMissiles().size();
        ASSERT_GE(idle - now, 0u);
        // The difference is unsigned, so a row that grew would wrap to a huge number and fail here
        // as well.
        ASSERT_LE(idle - now, 1u) << "one launch per frame at most";
        if (now < idle) launches.push_back(Engine::Time::time());
        idle = now;
    }
    ASSERT_EQ(launches.size(), 4u);
    for (size_t i = 1; i < launches.size(); ++i) EXPECT_GE(launches[i] - launches[i - 1], 0.2f - 1e-4f);
    // With the target 300 m off, all four are still under way and none has released its share.
    EXPECT_FLOAT_EQ(enemy->FutureDamage(), 4.0f * 10.0f) << "each reserves its damage on the target";
}

TEST_F(HomingMissiles, AMissileReachingItsTargetDealsTheRangedDamageRoundedHalvesToEven) {
    Enemy* enemy = MakeEnemy({0.0f, 1.0f, 40.0f});
    TrackingMissile::AddMissiles(1);
    TrackingMissile* missile = TrackingMissile::IdleMissiles()[0].get();
    // The ranged value of 5 times 2.5 gives 12.5, a tie that rounding half up would turn into 13.
    missile->damageFactor = 2.5f;
    EXPECT_EQ(missile->GetDamage(), 12) << "12.5 halves to even";
    const float hp = enemy->Hp();
    world->Step(1, kFrame);
    missile->Launch(enemy);
    EXPECT_FLOAT_EQ(enemy->FutureDamage(), 12.0f);
    // Up to 6 s of flight in steps finer than kFrame; the missile disabling itself ends the loop
    // early.
    for (int i = 0; i < 300 && missile->enabled(); ++i) world->Step(1, 0.02);
    EXPECT_FALSE(missile->enabled()) << "it exploded";
    EXPECT_FLOAT_EQ(enemy->Hp(), hp - 12.0f);
    EXPECT_FLOAT_EQ(enemy->FutureDamage(), 0.0f) << "the reservation is released";
    ASSERT_EQ(TrackingMissile::Pool().size(), 1u);
    EXPECT_EQ(TrackingMissile::Pool()[0].get(), missile);
}

TEST_F(HomingMissiles, CountdownStartSendsEveryMissileToThePoolForTheNextBuffToReuse) {
    TrackingMissile::AddMissiles(2);
    std::vector<TrackingMissile*> made;
    for (const auto& missile : TrackingMissile::IdleMissiles()) made.push_back(missile.get());
    // One missile is in flight and one still hovers, so the countdown has to collect both kinds.
    made[0]->Launch(MakeEnemy({0.0f, 0.0f, 300.0f}));
    Game::GameManager::OnCountdownStart.Invoke();
    EXPECT_TRUE(TrackingMissile::IdleMissiles().empty());
    ASSERT_EQ(TrackingMissile::Pool().size(), 2u);
    for (TrackingMissile* missile : made) EXPECT_FALSE(missile->gameObject()->activeSelf());
    TrackingMissile::AddMissiles(2);
    ASSERT_EQ(TrackingMissile::IdleMissiles().size(), 2u);
    // An empty pool shows that both were taken from it; the loop below accepts them in either
    // order.
    EXPECT_TRUE(TrackingMissile::Pool().empty());
    for (const auto& missile : TrackingMissile::IdleMissiles())
        EXPECT_TRUE(missile.get() == made[0] || missile.get() == made[1]) << "reused, not made anew";
}

} // namespace
