// Projectiles from the packaged templates in a small world: a bullet that hits nothing goes back to
// its template's pool after 1 s, pools are per template, a laser's contacts with the player car
// damage it by its damage interval and slow it, a rocket dives from 50 m above its mark and lies where it
// strikes the road until a car meets it, game over puts every pooled projectile away, and launchers fill
// the pools with their magazines, all those that can be out at once.
#include "game/AmmoTestAccess.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/physics/Rigidbody.h"
#include "game/PlayerCarTestAccess.h"
#include "game/flow/GameManager.h"
#include "game/track/Layers.h"
#include "game/vehicles/AmmoLauncher.h"
#include "game/vehicles/Bullet.h"
#include "game/vehicles/CombatFeedback.h"
#include "game/vehicles/Laser.h"
#include "game/vehicles/Rocket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Engine::Vector3;
using Game::Ammo;

constexpr float kStep = 0.02f;

class Projectiles : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneFile::RegisterLoaders();
        world = std::make_unique<Engine::Testing::TestWorld>();
        Engine::Time::SetFixedDeltaTime(kStep);
        owner = Engine::GameObject::Create("Launcher")->transform();
        Game::CombatFeedback::Reset();
    }
    void TearDown() override {
        world.reset();
        Game::CombatFeedback::Reset();
    }
    static std::shared_ptr<Engine::Prefab> Template(const char* path) {
        return Engine::Resources::Load<Engine::Prefab>(path);
    }
    static bool Pooled(const std::shared_ptr<Engine::Prefab>& templ, Ammo* ammo) {
        const auto& pool = Ammo::GetPool(templ);
        return std::any_of(pool.begin(), pool.end(), [ammo](const auto& queued) { return queued.get() == ammo; });
    }
    // A player car held in the air at `at`, with two colliders one behind the other.
    Game::PlayerCar* PlayerCar(const Vector3& at) {
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        go->SetLayer(Game::Layers::Player());
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        for (float z : {-1.0f, 1.0f}) {
            auto* box = go->AddComponent<Engine::BoxCollider>();
            box->SetSize({1.8f, 1.0f, 1.8f});
            box->SetCenter({0.0f, 0.0f, z});
        }
        auto* car = go->AddComponent<Game::PlayerCar>();
        car->SetEnabled(false);
        Game::PlayerCarTestAccess::SetHp(*car, 100.0f, 100);
        return car;
    }
    void Run(float seconds) { world->Step(static_cast<int>(seconds / kStep + 0.5f), kStep); }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Engine::Transform* owner = nullptr;
};

TEST_F(Projectiles, ABulletThatHitsNothingIsBackInItsTemplatesPoolOneSecondAfterLaunch) {
    const auto templ = Template("Prefabs/Ammo/Bullet");
    ASSERT_TRUE(templ);
    owner->SetPositionAndRotation({0.0f, 50.0f, 0.0f}, Engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f)); // upward
    Game::Bullet* bullet = Ammo::Get<Game::Bullet>(templ);
    ASSERT_NE(bullet, nullptr);
    bullet->Prepare(owner, nullptr);
    EXPECT_EQ(bullet->CurrentState(), Ammo::State::Launched) << "a bullet flies at once";
    EXPECT_EQ(bullet->rigid->collisionDetectionMode(), Engine::CollisionDetectionMode::Continuous);
    EXPECT_EQ(Game::CombatFeedback::Plays(Game::CombatFeedback::Sound::Shoot), 1);
    Run(0.9f);
    EXPECT_GT(bullet->transform()->position().y, 250.0f);
    EXPECT_FALSE(Pooled(templ, bullet));
    Run(0.2f);
    EXPECT_TRUE(Pooled(templ, bullet));
    EXPECT_FALSE(bullet->gameObject()->activeSelf());

    // Another template of the same kind keeps its own pool.
    const auto other = std::make_shared<Engine::Prefab>("Tests/OtherBullet", templ->root());
    Game::Bullet* fresh = Ammo::Get<Game::Bullet>(other);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, bullet);
    EXPECT_EQ(Ammo::Get<Game::Bullet>(templ), bullet) << "the first template's pool gives its bullet back";
    Ammo::Recycle(bullet);
    Ammo::Recycle(bullet);
    const auto& pool = Ammo::GetPool(templ);
    EXPECT_EQ(std::count_if(pool.begin(), pool.end(), [bullet](const auto& queued) { return queued.get() == bullet; }), 1)
        << "never queued twice";
}

// A bullet covers 6 m in a physics step, more than a car's length: it still meets the player car's
// body wherever the body lies between two of its steps.
class BulletAtThePlayer : public Projectiles, public ::testing::WithParamInterface<float> {};

TEST_P(BulletAtThePlayer, HitsItsBodyOnce) {
    // The shot flies along +z from the origin, at 6, 12, 18 ... m after each step; the car's body
    // reaches 1.9 m to either side of its centre.
    Game::PlayerCar* car = PlayerCar({0.0f, 0.0f, GetParam()});
    const auto templ = Template("Prefabs/Ammo/Bullet");
    ASSERT_TRUE(templ);
    Game::Bullet* bullet = Ammo::Get<Game::Bullet>(templ);
    ASSERT_NE(bullet, nullptr);
    bullet->SetLayer(Game::Layers::EnemyAmmo());
    bullet->damage = 2.0f;
    bullet->Prepare(owner, nullptr);
    Run(0.3f);
    EXPECT_FLOAT_EQ(car->CurrentHp(), 98.0f) << "the car at " << GetParam() << " m";
    EXPECT_EQ(bullet->CurrentState(), Ammo::State::Destroyed);
    EXPECT_EQ(Game::CombatFeedback::Impacts(), 1);
}

INSTANTIATE_TEST_SUITE_P(, BulletAtThePlayer, ::testing::Values(30.0f, 32.5f, 33.0f, 34.0f, 60.0f));

struct GateCase {
    const char* what;
    float damageInterval;
    float secondContactAfter; // more seconds before another contact (the first came 0.02 s before)
    float expectedHp;
};

class LaserOnThePlayer : public Projectiles, public ::testing::WithParamInterface<GateCase> {};

TEST_P(LaserOnThePlayer, ContactsDamageByTheInterval) {
    const GateCase c = GetParam();
    Game::PlayerCar* car = PlayerCar({0.0f, 0.0f, 6.0f});
    car->SetSpeed(100.0f);
    std::vector<Engine::BoxCollider*> boxes;
    car->gameObject()->GetComponents(boxes);
    ASSERT_EQ(boxes.size(), 2u);
    owner->SetPosition({0.0f, 0.0f, -100.0f}); // the copy waits far from the car
    const auto templ = Template("Prefabs/Ammo/Laser");
    ASSERT_TRUE(templ);
    Game::Laser* laser = Ammo::Get<Game::Laser>(templ);
    ASSERT_NE(laser, nullptr);
    laser->transform()->SetPosition(owner->position());
    laser->damage = 7.0f;
    laser->decel = 0.3f;
    laser->damageInterval = c.damageInterval;
    laser->timeout = 1.0f;
    Run(0.1f);
    ASSERT_FLOAT_EQ(car->CurrentHp(), 100.0f);
    owner->SetPosition(Vector3::zero());
    laser->Prepare(owner, nullptr); // the beam reaches through both of the car's colliders
    Run(0.04f);
    EXPECT_FLOAT_EQ(car->CurrentHp(), 93.0f) << c.what;
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), 70.0f) << "a hit with decel 0.3 at 100 leaves 70";
    EXPECT_EQ(Game::CombatFeedback::Impacts(), 1);
    Run(c.secondContactAfter);
    Game::AmmoTestAccess::TriggerEnter(*laser, boxes[0]); // a later contact

    EXPECT_FLOAT_EQ(car->CurrentHp(), c.expectedHp) << c.what;
}

INSTANTIATE_TEST_SUITE_P(, LaserOnThePlayer,
                         ::testing::Values(GateCase{"interval 0: once per launch", 0.0f, 0.5f, 93.0f},
                                           GateCase{"within the interval", 0.05f, 0.0f, 93.0f},
                                           GateCase{"after the interval", 0.05f, 0.04f, 86.0f}));

TEST_F(Projectiles, ALaserEndsAfterItsTimeoutAndGoesBackToItsPool) {
    const auto templ = Template("Prefabs/Ammo/Laser");
    Game::Laser* laser = Ammo::Get<Game::Laser>(templ);
    ASSERT_NE(laser, nullptr);
    laser->Prepare(owner, nullptr);
    EXPECT_EQ(laser->CurrentState(), Ammo::State::Launched);
    owner->SetPosition({3.0f, 0.0f, 0.0f});
    Run(0.04f);
    EXPECT_EQ(laser->transform()->position(), owner->position()) << "the beam stays on its emitter";
    Run(0.1f);
    EXPECT_EQ(laser->CurrentState(), Ammo::State::Destroyed);
    EXPECT_TRUE(Pooled(templ, laser));
}

TEST_F(Projectiles, ARocketDivesFromFiftyMetresAboveItsMarkAndReachesItHalfASecondLater) {
    const auto templ = Template("Prefabs/Ammo/Rocket");
    ASSERT_TRUE(templ);
    Game::Rocket* rocket = Ammo::Get<Game::Rocket>(templ);
    ASSERT_NE(rocket, nullptr);
    const Vector3 mark{10.0f, 0.0f, 40.0f};
    rocket->Prepare(owner, mark, Engine::Quaternion::identity());
    EXPECT_EQ(rocket->CurrentState(), Ammo::State::Preparing);
    EXPECT_FALSE(rocket->model->activeSelf()) << "only the smoke shows while it climbs";
    EXPECT_TRUE(rocket->indicator->gameObject()->activeInHierarchy());
    EXPECT_LT(Vector3::Distance(rocket->indicator->position(), mark), 1e-4f);
    float launchedAt = -1.0f;
    float reachedAt = -1.0f;
    for (int i = 0; i < 75 && reachedAt < 0.0f; ++i) {
        world->Step(1, kStep);
        const float t = static_cast<float>(i + 1) * kStep;
        if (launchedAt < 0.0f && rocket->CurrentState() == Ammo::State::Launched) {
            launchedAt = t;
            EXPECT_NEAR(rocket->transform()->position().x, mark.x, 0.01f);
            EXPECT_NEAR(rocket->transform()->position().z, mark.z, 0.01f);
            EXPECT_NEAR(rocket->transform()->position().y, 50.0f - 100.0f * kStep, 2.5f);
        }
        if (launchedAt >= 0.0f && rocket->transform()->position().y <= mark.y) reachedAt = t;
    }
    ASSERT_GT(launchedAt, 0.0f);
    EXPECT_NEAR(launchedAt, 0.5f, 0.03f);
    ASSERT_GT(reachedAt, 0.0f);
    EXPECT_NEAR(reachedAt - launchedAt, 0.5f, 0.05f);
}

// A rocket's mark lies ahead of where the player car is when it fires: one that reaches the road first
// strikes it and lies there, so the car driving on meets it, until it explodes 3 s after its dive.
TEST_F(Projectiles, ARocketThatStrikesTheRoadLiesThereAndHitsTheCarThatDrivesIntoIt) {
    // The road as the tracks make it: a thin surface of triangles.
    auto mesh = std::make_shared<Engine::Mesh>();
    const std::vector<Vector3> vertices = {{-20, 0, 0}, {20, 0, 0}, {-20, 0, 200}, {20, 0, 200}};
    const std::vector<int> triangles = {0, 2, 1, 1, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
    Engine::GameObject::Create("Road")->AddComponent<Engine::MeshCollider>()->SetSharedMesh(mesh);
    const auto templ = Template("Prefabs/Ammo/Rocket");
    ASSERT_TRUE(templ);
    Game::Rocket* rocket = Ammo::Get<Game::Rocket>(templ);
    ASSERT_NE(rocket, nullptr);
    rocket->SetLayer(Game::Layers::EnemyAmmo());
    rocket->damage = 8.0f;
    const Vector3 mark{0.0f, 0.0f, 40.0f};
    rocket->Prepare(owner, mark, Engine::Quaternion::identity());
    Run(1.2f);
    ASSERT_EQ(rocket->CurrentState(), Ammo::State::Launched) << "struck, not yet exploded";
    EXPECT_LT(Vector3::Distance(rocket->transform()->position(), mark), 0.6f) << "it lies on its mark";
    EXPECT_TRUE(rocket->rigid->isKinematic());
    Run(0.3f);
    EXPECT_LT(Vector3::Distance(rocket->transform()->position(), mark), 0.6f) << "and stays there";

    // The car comes along the road and drives into it.
    Game::PlayerCar* car = PlayerCar({0.0f, 0.6f, 30.0f});
    auto* body = car->gameObject()->GetComponent<Engine::Rigidbody>();
    body->SetConstraints(Engine::RigidbodyConstraints::None); // a car held at the start line is frozen
    for (int i = 0; i < 50 && rocket->CurrentState() == Ammo::State::Launched; ++i) {
        body->SetVelocity({0.0f, 0.0f, 20.0f});
        world->Step(1, kStep);
    }
    EXPECT_EQ(rocket->CurrentState(), Ammo::State::Destroyed);
    EXPECT_FLOAT_EQ(car->CurrentHp(), 92.0f);
}

TEST_F(Projectiles, GameOverPutsEveryPooledProjectileAway) {
    const auto templ = Template("Prefabs/Ammo/Bullet");
    Game::Bullet* bullet = Ammo::Get<Game::Bullet>(templ);
    ASSERT_NE(bullet, nullptr);
    bullet->Prepare(owner, nullptr);
    Run(0.1f);
    Game::GameManager::OnGameOver.Invoke();
    EXPECT_TRUE(Pooled(templ, bullet));
    EXPECT_FALSE(bullet->gameObject()->activeSelf());
}

// Launchers fill their template's pool with their magazines when they wake, so that firing makes
// nothing; the pool grows only while more launchers are alive at once, not with every scene load.
TEST_F(Projectiles, LaunchersFillTheirTemplatesPoolWithTheirMagazinesOnce) {
    const auto templ = Template("Prefabs/Ammo/Bullet");
    ASSERT_TRUE(templ);
    auto launcher = [&](int capacity) {
        Engine::GameObject* go = Engine::GameObject::Create("Gun");
        go->SetActive(false);
        auto* gun = go->AddComponent<Game::AmmoLauncher>();
        gun->ammo = templ;
        gun->capacity = capacity;
        go->SetActive(true);
        return go;
    };
    launcher(4);
    Engine::GameObject* second = launcher(6);
    EXPECT_EQ(Ammo::GetPool(templ).size(), 10u);

    Game::Bullet* bullet = Ammo::Get<Game::Bullet>(templ);
    bullet->Prepare(owner, nullptr);
    EXPECT_EQ(Ammo::GetPool(templ).size(), 9u) << "a shot comes from the pool";

    Engine::Object::DestroyImmediate(second);
    launcher(6); // the next scene's launcher, while one shot is in flight
    EXPECT_EQ(Ammo::GetPool(templ).size(), 9u) << "the magazines alive are already made";
    launcher(1);
    EXPECT_EQ(Ammo::GetPool(templ).size(), 10u);
}


// A launcher whose shots are still out when its reload ends starts its next magazine with them in
// flight: it fills the pool for every magazine that can be out at once. A bullet is out 1.5 s at most
// (its flight and its impact), a rocket 4.4 s (its climb, its timeout and its explosion).
struct MagazineCase {
    const char* templ;
    int capacity;
    float interval;
    float reloadTime;
    size_t pooled;
};

class MagazinesInFlight : public Projectiles, public ::testing::WithParamInterface<MagazineCase> {};

TEST_P(MagazinesInFlight, FillThePoolSoThatBackToBackMagazinesInstantiateNothing) {
    const MagazineCase& c = GetParam();
    const auto templ = Template(c.templ);
    ASSERT_TRUE(templ);
    Engine::GameObject* go = Engine::GameObject::Create("Gun");
    go->SetActive(false);
    auto* gun = go->AddComponent<Game::AmmoLauncher>();
    gun->ammo = templ;
    gun->capacity = c.capacity;
    gun->interval = c.interval;
    gun->reloadTime = c.reloadTime;
    go->SetActive(true);
    EXPECT_EQ(Ammo::GetPool(templ).size(), c.pooled);

    // Every shot of those magazines comes from the pool: none is made in the race.
    std::vector<Ammo*> fired;
    for (size_t i = 0; i < c.pooled; ++i) {
        Ammo* shot = Ammo::GetFrom(templ);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(std::count(fired.begin(), fired.end(), shot), 0) << "a waiting projectile, not one in flight";
        fired.push_back(shot);
    }
    EXPECT_TRUE(Ammo::GetPool(templ).empty());
}

INSTANTIATE_TEST_SUITE_P(, MagazinesInFlight,
                         ::testing::Values(MagazineCase{"Prefabs/Ammo/Bullet", 10, 0.1f, 2.0f, 10},
                                           MagazineCase{"Prefabs/Ammo/Bullet", 10, 0.1f, 0.5f, 20},
                                           MagazineCase{"Prefabs/Ammo/Rocket", 6, 0.2f, 2.0f, 12},
                                           MagazineCase{"Prefabs/Ammo/Rocket", 6, 0.2f, 5.0f, 6}));

} // namespace
