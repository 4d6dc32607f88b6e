// Enemies in a small world: the closest target inside the camera's cone, the active targets and the
// damage on its way, bloodthirst, the events of a destruction, AI cars waking, pacing and ramming,
// the helicopter's cycle, and the mounted launcher and saw.
#include "game/PlayerCarTestAccess.h"

#include "engine/core/Component.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"
#include "game/core/RaceEventManager.h"
#include "game/race/camera/CameraController.h"
#include "game/track/Layers.h"
#include "game/track/SplineTrack.h"
#include "game/track/TrackNode.h"
#include "game/track/VisibilityWatcher.h"
#include "game/vehicles/AiCar.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/AmmoLauncher.h"
#include "game/vehicles/CarWheel.h"
#include "game/vehicles/CircularSaw.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/Hammer.h"
#include "game/vehicles/Helicopter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace Game::Testing {
namespace {

using Engine::Vector3;

// Seconds per frame. Loop limits in the tests are counted in these: 50 frames are one second.
constexpr float kStep = 0.02f;

// Gives each test a fresh world with a player car that moves only when the test moves it. The
// closest target, bloodthirst, race event status and game state are static and outlive the world,
// so SetUp and TearDown must put them back or one test would leak into the next.
class EnemyWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneFile::RegisterLoaders();
        // The world comes before the first GameObject, as the objects are created into it, and the
        // loaders are registered before any test loads a prefab.
        world = std::make_unique<Engine::Testing::TestWorld>();
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        go->SetLayer(Layers::Player());
        go->transform()->SetRotation(Engine::Quaternion::AngleAxis(180.0f, Vector3::up())); // nose along +z
        carBody = go->AddComponent<Engine::Rigidbody>();
        carBody->SetIsKinematic(true);
        carBody->SetUseGravity(false);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize({2.0f, 1.4f, 4.2f});
        car = go->AddComponent<PlayerCar>();
        car->rigid = carBody;
        // Disabled, so the car does not drive itself, and the speed, health and direction a test
        // sets stay as they were set.
        car->SetEnabled(false);
        PerfParams perf;
        // Expected numbers further down rest on these values: melee 15 gives the saw its 1.5 a
        // tick, and a top speed of 200 gives AI cars ahead of the player 1.2 x 200 = 240 km/h.
        // Change them together.
        perf.melee = 15;
        perf.ranged = 5;
        perf.straight.topSpeed = 200.0f;
        perf.straight.accel = 1.0f;
        PlayerCarTestAccess::SetPerf(*car, perf);
        PlayerCarTestAccess::SetHp(*car, 100.0f, 100);

        Engine::GameObject* rig = Engine::GameObject::Create("RaceCamera");
        camera = rig->AddComponent<CameraController>();
        camera->SetEnabled(false); // the test places the view itself
        rig->transform()->SetPosition({0.0f, 0.0f, 0.0f});
        GameManager::ChangeGameState(GameState::Gameplay);
        RaceEventManager::ResetStatus();
    }
    void TearDown() override {
        GameManager::ChangeGameState(GameState::Menu);
        // Cleared while the enemies still exist: the registry holds a plain pointer, which would
        // dangle once the world is gone.
        Enemy::SetClosestTarget(nullptr, 0.0f);
        Enemy::ResetBloodthirsting();
        RaceEventManager::ResetStatus();
        world.reset();
    }

    // A bare enemy with a body, a collider on the enemy layer and a model whose visibility the test sets.
    // `fit` adds parts (weapons) before the enemy's first reset collects them.
    template <class T = Enemy>
    T* MakeEnemy(const Vector3& at, bool visible, int hp = 10, const std::function<void(T*)>& fit = {}) {
        Engine::GameObject* go = Engine::GameObject::Create("Enemy");
        go->SetLayer(Layers::Enemy());
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<Engine::Rigidbody>();
        // Kinematic, so neither gravity nor contacts shift the enemy from where a test puts it.
        // Tests that need it pushed turn this off themselves.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        go->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 1.4f, 4.2f});
        Engine::GameObject* model = Engine::GameObject::Create("Model");
        model->transform()->SetParent(go->transform(), false);
        auto* watcher = model->AddComponent<VisibilityWatcher>();
        // The object is inactive while the component is added and its fields are filled, so that
        // whatever runs on activation finds the body, the model and the health in place.
        go->SetActive(false);
        T* enemy = go->AddComponent<T>();
        enemy->hp = hp;
        enemy->rigid = body;
        enemy->model = watcher;
        go->SetActive(true);
        // Runs after activation but before the reset, so it is the place to set a type, a path or
        // child weapons that ResetStatus has to take into account.
        if (fit) fit(enemy);
        enemy->ResetStatus();
        if (visible) SetVisible(enemy, true);
        return enemy;
    }
    // Calls the visibility callbacks directly, as no frame is drawn here. The effect is immediate,
    // and tests rely on it to check the registry without a step in between.
    static void SetVisible(Enemy* enemy, bool visible) {
        if (visible)
            Engine::ComponentCallbacks::BecameVisible(*enemy->model);
        else
            Engine::ComponentCallbacks::BecameInvisible(*enemy->model);
    }
    void Look(const Vector3& from, const Vector3& forward) {
        camera->transform()->SetPositionAndRotation(from, Engine::Quaternion::LookRotation(forward, Vector3::up()));
    }
    // A point on the ground plane, with 0 degrees along +z and positive angles towards +x: 60
    // degrees at 20 m is about (17.3, 0, 10).
    static Vector3 AtAngle(float degrees, float distance) {
        const float rad = degrees * 3.14159265358979f / 180.0f;
        return {std::sin(rad) * distance, 0.0f, std::cos(rad) * distance};
    }

    // Owns all objects of the test; the three pointers below are borrowed from it and end with it.
    std::unique_ptr<Engine::Testing::TestWorld> world;
    PlayerCar* car = nullptr;
    Engine::Rigidbody* carBody = nullptr;
    CameraController* camera = nullptr;
};

// ---- the target registry ---------------------------------------------------------------------------

TEST_F(EnemyWorld, AnEnemy59DegreesOffTheViewCanBeTheClosestTargetOneAt60Cannot) {
    Look({0.0f, 0.0f, 0.0f}, Vector3::forward());
    // Placed at 20 m, nearer than the 40 m of the later enemy, so a search that ignored the angle
    // would pick this one in both checks.
    Enemy* at60 = MakeEnemy(AtAngle(60.0f, 20.0f), true);
    world->Step(1, kStep);
    EXPECT_EQ(Enemy::ClosestTarget(), nullptr) << "60 degrees is outside the cone";
    // With no target the distance is a huge value, not 0, so a weapon that compares it with its
    // range finds nothing in reach.
    EXPECT_GT(Enemy::ClosestDist(), 1e18f);
    Enemy* at59 = MakeEnemy(AtAngle(59.0f, 40.0f), true);
    world->Step(1, kStep);
    EXPECT_EQ(Enemy::ClosestTarget(), at59);
    EXPECT_NEAR(Enemy::ClosestDist(), 40.0f, 1e-3f);
    (void)at60;
}

TEST_F(EnemyWorld, TheNearestEnemyInTheConeWinsAndOnEqualDistancesTheFirstStays) {
    Look({0.0f, 0.0f, 0.0f}, Vector3::forward());
    Enemy* first = MakeEnemy({-5.0f, 0.0f, 30.0f}, true);
    // The mirror image of the first, with the same distance of about 30.4 m. Only a strictly
    // nearer enemy may take over, otherwise the target would flip between the two.
    Enemy* second = MakeEnemy({5.0f, 0.0f, 30.0f}, true);
    world->Step(1, kStep);
    EXPECT_EQ(Enemy::ClosestTarget(), first);
    Enemy* nearer = MakeEnemy({0.0f, 0.0f, 10.0f}, true);
    world->Step(1, kStep);
    EXPECT_EQ(Enemy::ClosestTarget(), nearer);
    SetVisible(nearer, false);
    EXPECT_EQ(Enemy::ClosestTarget(), nullptr) << "leaving the screen clears it at once";
    // Hiding the target only empties the slot; choosing among the enemies that remain takes the
    // next step.
    world->Step(1, kStep);
    EXPECT_EQ(Enemy::ClosestTarget(), first);
    (void)second;
}

TEST_F(EnemyWorld, DamageOnItsWayTakesAnEnemyOutOfTheTargetsAndTheReleasedBlowDestroysIt) {
    Enemy* enemy = MakeEnemy({0.0f, 0.0f, 20.0f}, true, 10);
    ASSERT_EQ(Enemy::ActiveTargets().size(), 1u);
    // Ten points on their way cover all ten of its health, so further weapons should not waste
    // shots on it although it is still undamaged.
    enemy->AddFutureDamage(10.0f);
    EXPECT_TRUE(Enemy::ActiveTargets().empty());
    // A negative amount takes the announced damage back before the real blow lands. Left in place,
    // it would be counted on top of the blow.
    enemy->AddFutureDamage(-10.0f);
    enemy->Damage({}, {}, 10.0f, true, false);
    EXPECT_TRUE(enemy->Damaged());
    EXPECT_TRUE(Enemy::ActiveTargets().empty());
}

TEST_F(EnemyWorld, WithNoEnemyOnScreenNoPlayerWeaponAttacks) {
    Look({0.0f, 0.0f, 0.0f}, Vector3::forward());
    Enemy* enemy = MakeEnemy({0.0f, 0.0f, 20.0f}, true);
    // Proves the enemy was a valid target first, so the lack of shots later comes from its leaving
    // the screen and not from a bad setup.
    world->Step(1, kStep);
    ASSERT_EQ(Enemy::ClosestTarget(), enemy);
    SetVisible(enemy, false);
    Engine::GameObject* go = Engine::GameObject::Create("Gun");
    go->transform()->SetParent(car->transform(), false);
    auto* gun = go->AddComponent<AmmoLauncher>();
    gun->owner = WeaponOwner::Player;
    gun->ammo = Engine::Resources::Load<Engine::Prefab>("Prefabs/Ammo/Bullet");
    gun->SetActivated(true);
    // One second, many times the 0.12 s between two shots of a launcher, so a gun that wrongly had
    // a target would have used up ammunition.
    world->Step(50, kStep);
    EXPECT_EQ(Enemy::ClosestTarget(), nullptr);
    EXPECT_GT(Enemy::ClosestDist(), 1e18f);
    EXPECT_EQ(gun->RestCount(), gun->capacity) << "no shot without a target";
}

struct HealCase {
    // The enemy's health just before the melee blow, and next to it the health the player should
    // gain from that blow.
    float left;
    float heal;
};

class Bloodthirst : public EnemyWorld, public ::testing::WithParamInterface<HealCase> {};

TEST_P(Bloodthirst, AMeleeBlowHealsTheCarByItsShareButNeverMoreThanTheEnemyHadLeft) {
    Enemy* enemy = MakeEnemy({0.0f, 0.0f, 20.0f}, true, 100);
    // Takes the enemy from 100 down to the case's rest, before bloodthirst is added, so this blow
    // cannot heal the car.
    enemy->Damage({}, {}, 100.0f - GetParam().left, false, false);
    // Half health leaves room to heal; a full car could hide the gain at its maximum.
    PlayerCarTestAccess::SetHp(*car, 50.0f, 100);
    Enemy::AddBloodthirsting(0.25f);
    // A quarter of 20 is 5. With 8 left the car gains the whole 5; with 4 left it gains only 4, as
    // the enemy had no more to give.
    enemy->Damage({}, {}, 20.0f, true, true);
    EXPECT_FLOAT_EQ(car->CurrentHp(), 50.0f + GetParam().heal);
    EXPECT_TRUE(enemy->Damaged());
}

INSTANTIATE_TEST_SUITE_P(Shares, Bloodthirst, ::testing::Values(HealCase{8.0f, 5.0f}, HealCase{4.0f, 4.0f}));

TEST_F(EnemyWorld, TwoBloodthirstBuffsAddUpAndACountdownStartClearsThem) {
    MakeEnemy({0.0f, 0.0f, 20.0f}, true);
    Enemy::AddBloodthirsting(0.1f);
    Enemy::AddBloodthirsting(0.1f);
    // The sum of both buffs, 0.1 + 0.1, and not the larger of them.
    EXPECT_FLOAT_EQ(Enemy::Bloodthirsting(), 0.2f);
    GameManager::OnCountdownStart.Invoke();
    EXPECT_FLOAT_EQ(Enemy::Bloodthirsting(), 0.0f);
}

TEST_F(EnemyWorld, DestroyingAnEliteRaisesEachEventOnceAndLaterBlowsNothing) {
    Enemy* enemy = MakeEnemy({0.0f, 0.0f, 20.0f}, true, 10);
    enemy->elite = true;
    int damaged = 0;
    auto count = [&damaged] { ++damaged; };
    enemy->OnDamaged.Add(Engine::Delegate<void()>(count));
    // Leaves 4 of 10, so no event yet. The second blow kills, and the third hits a wreck and must
    // not count again.
    enemy->Damage({}, {}, 6.0f, true, false);
    EXPECT_EQ(damaged, 0);
    enemy->Damage({}, {}, 6.0f, true, false);
    enemy->Damage({}, {}, 6.0f, true, false);
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(RaceEventManager::GetStatus(RaceEvent::Type::DestroyEnemy).times, 1);
    EXPECT_EQ(RaceEventManager::GetStatus(RaceEvent::Type::DestroyElite).times, 1);
    EXPECT_EQ(Enemy::DestroyedByPlayer(), 1);
    EXPECT_FLOAT_EQ(enemy->rigid->mass(), 1.0f) << "the wreck weighs nothing";
    SetVisible(enemy, false);
    EXPECT_FALSE(enemy->gameObject()->activeSelf()) << "a wreck leaving the screen disappears";
    // The wreck's object is inactive by now, so its handler for the countdown must work without
    // the object being active; otherwise enemies would stay gone after a restart.
    GameManager::OnCountdownStart.Invoke();
    EXPECT_TRUE(enemy->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(enemy->CurrentHp(), 10.0f);
    EXPECT_EQ(Enemy::DestroyedByPlayer(), 0);
}

// ---- AI cars ---------------------------------------------------------------------------------------

// A destroyed car's body drops to a mass of 1; the four ray wheels it stands on are tuned for the car's own
// mass and must not throw the wreck off the road before it explodes.
TEST_F(EnemyWorld, ADestroyedAiCarStaysOnItsWheelsUntilItExplodes) {
    // A slab one metre thick centred at -0.5, so the road's surface is at height 0 and heights
    // below can be read as heights over the road.
    Engine::GameObject* ground = Engine::GameObject::Create("Road");
    ground->SetLayer(Layers::Ground());
    ground->transform()->SetPosition({0.0f, -0.5f, 20.0f});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});

    // The body's height over the road at rest: mounts 0.3 below its centre, each ray starting 0.4 above its
    // mount and touching at rest length plus radius below that.
    constexpr float rest = 0.3f - 0.4f + 0.5f + 0.38f;
    Engine::GameObject* go = Engine::GameObject::Create("Enemy");
    go->SetLayer(Layers::Enemy());
    // rest comes to 0.78: the mounts are then at 0.48 and the rays start at 0.88, which is just
    // their length of 0.5 + 0.38. Starting there keeps a drop onto the wheels from being mistaken
    // for a throw.
    go->transform()->SetPosition({0.0f, rest, 20.0f});
    // Built by hand and not with MakeEnemy, because this body must be dynamic, under gravity and
    // heavy, with its wheels attached before the reset.
    auto* body = go->AddComponent<Engine::Rigidbody>();
    body->SetMass(1000.0f);
    go->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 1.4f, 4.2f});
    Engine::GameObject* model = Engine::GameObject::Create("Model");
    model->transform()->SetParent(go->transform(), false);
    auto* watcher = model->AddComponent<VisibilityWatcher>();
    go->SetActive(false);
    auto* ai = go->AddComponent<AiCar>();
    ai->hp = 10;
    ai->rigid = body;
    ai->model = watcher;
    for (const Vector3& at : {Vector3{-0.8f, -0.3f, 1.5f}, Vector3{0.8f, -0.3f, 1.5f}, Vector3{-0.8f, -0.3f, -1.5f},
                              Vector3{0.8f, -0.3f, -1.5f}}) {
        Engine::GameObject* mount = Engine::GameObject::Create("Wheel");
        mount->transform()->SetParent(go->transform(), false);
        mount->transform()->SetLocalPosition(at);
        AiCar::Wheel wheel;
        wheel.collider = mount->AddComponent<CarWheel>();
        ai->wheels.push_back(wheel);
    }
    go->SetActive(true);
    ai->ResetStatus();
    SetVisible(ai, true);
    world->Step(2, kStep);
    // Without contact the wheels would exert no force and the test would pass while showing
    // nothing.
    for (const AiCar::Wheel& wheel : ai->wheels) ASSERT_TRUE(wheel.collider->Grounded());

    ai->Damage(go->transform()->position(), Vector3::zero(), 10.0f, false, false);
    ASSERT_TRUE(ai->Damaged());
    ASSERT_FLOAT_EQ(body->mass(), 1.0f);
    float highest = go->transform()->position().y;
    for (int i = 0; i < 4; ++i) { // 0.08 s: the explosion is 0.1 s away
        world->Step(1, kStep);
        // Keeps the peak of the four frames, since the wreck could jump and be on its way down
        // again by the last one.
        highest = std::max(highest, go->transform()->position().y);
    }
    EXPECT_LT(highest, rest + 0.3f) << "the wheels threw the wreck up";
    // Catches a throw that has only just begun: the speed would show it before the height does.
    EXPECT_LT(body->velocity().y, 3.0f);
}

TEST_F(EnemyWorld, AnAiCarWakesWithin50MetresSleepsAt300AndWakesAgain) {
    AiCar* ai = MakeEnemy<AiCar>({0.0f, 0.0f, 51.0f}, true);
    world->Step(2, kStep);
    EXPECT_FALSE(ai->Triggered());
    ai->transform()->SetPosition({0.0f, 0.0f, 49.0f});
    world->Step(1, kStep);
    EXPECT_TRUE(ai->Triggered());
    carBody->transform()->SetPosition({0.0f, 0.0f, -260.0f});
    // The AI car is at about z = 49, so this puts some 309 m between them, past the distance at
    // which it goes to sleep.
    car->transform()->SetPosition({0.0f, 0.0f, -260.0f});
    world->Step(1, kStep);
    EXPECT_FALSE(ai->Triggered()) << "300 m away it sleeps";
    const Vector3 kept = ai->transform()->position();
    world->Step(5, kStep);
    EXPECT_NEAR((ai->transform()->position() - kept).magnitude(), 0.0f, 1e-3f) << "asleep it keeps its place";
    // 45 m away, inside the waking distance again, measured from where the sleeping car has
    // stayed.
    car->transform()->SetPosition(kept - Vector3{0.0f, 0.0f, 45.0f});
    world->Step(1, kStep);
    EXPECT_TRUE(ai->Triggered());
}

// Calls GetAcceleration directly with placed cars, without stepping the world. The result is the
// wanted speed minus the current one, limited by the car's straight acceleration: 80 - 80.5 gives
// -0.5, while 80 - 50 is cut to the limit.
TEST_F(EnemyWorld, AnAiCarMoreThan30MetresBehindThePlayerAimsAtEightTenthsOfItsSpeed) {
    AiCar* ai = MakeEnemy<AiCar>({0.0f, 0.0f, -40.0f}, true);
    car->SetSpeed(100.0f);
    ai->SetCurrentSpeed(50.0f);
    EXPECT_FLOAT_EQ(ai->GetAcceleration(), car->StraightAccel()) << "30 km/h short: full acceleration";
    ai->SetCurrentSpeed(80.5f);
    EXPECT_NEAR(ai->GetAcceleration(), -0.5f, 1e-4f) << "0.8 x 100 km/h";
    ai->transform()->SetPosition({0.0f, 0.0f, -20.0f});
    // Still at 80.5 km/h, so the change from slowing to full acceleration comes from the position
    // alone.
    EXPECT_FLOAT_EQ(ai->GetAcceleration(), car->StraightAccel()) << "within 30 m it races at the top speed";
    ai->transform()->SetPosition({0.0f, 0.0f, 40.0f});
    ai->SetCurrentSpeed(239.0f);
    EXPECT_NEAR(ai->GetAcceleration(), 1.0f, 1e-4f) << "ahead: 1.2 x the straight top speed";
    ai->transform()->SetPosition({0.0f, 0.0f, 250.0f});
    EXPECT_FLOAT_EQ(ai->GetAcceleration(), -car->brakeDecel) << "beyond the stop range it brakes";
}

struct RamCase {
    // Nitro boost of the player car, then the health each side should lose in one collision: with
    // boost the AI car loses 20 and the player 5, without it both lose 10.
    float nitro;
    float aiLoss;
    float playerLoss;
};

class Ramming : public EnemyWorld, public ::testing::WithParamInterface<RamCase> {};

TEST_P(Ramming, RammingThePlayerCarCostsBothByTheBoost) {
    AiCar* ai = MakeEnemy<AiCar>({0.0f, 0.0f, 12.0f}, true, 50);
    PlayerCarTestAccess::SetBoosting(*car, GetParam().nitro, 0.0f);
    // At 12 m the AI car wakes without touching. Only then is it made dynamic and set close, so
    // that the ram is the first contact.
    world->Step(1, kStep);
    ASSERT_TRUE(ai->Triggered());
    Engine::Rigidbody* aiBody = ai->rigid.get();
    aiBody->SetIsKinematic(false);
    aiBody->SetUseGravity(false);
    ai->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    // Transform and body are set to the same pose, so the physics step starts from the new place
    // and not from the old one.
    aiBody->SetPosition({0.0f, 0.0f, 5.0f});
    ai->transform()->SetRotation(Engine::Quaternion::AngleAxis(180.0f, Vector3::up()));
    aiBody->SetRotation(ai->transform()->rotation());
    // 36 km/h are 10 m/s, or 0.2 m a frame. The 4.2 m long boxes start with a gap of 0.8 m, so
    // they meet after about four frames. The loop ends at the first loss of health, which keeps a
    // second hit out of the sums.
    for (int i = 0; i < 30 && ai->CurrentHp() == 50.0f; ++i) {
        ai->SetCurrentSpeed(36.0f);
        // Written anew each frame, so steering, braking or a contact cannot change the closing
        // speed.
        aiBody->SetVelocity({0.0f, 0.0f, -10.0f});
        world->Step(1, kStep);
    }
    EXPECT_FLOAT_EQ(ai->CurrentHp(), 50.0f - GetParam().aiLoss);
    EXPECT_FLOAT_EQ(car->CurrentHp(), 100.0f - GetParam().playerLoss);
}

INSTANTIATE_TEST_SUITE_P(Boost, Ramming, ::testing::Values(RamCase{0.5f, 20.0f, 5.0f}, RamCase{0.0f, 10.0f, 10.0f}));

// ---- helicopters -----------------------------------------------------------------------------------

// ---- how each kind steers -----------------------------------------------------------------------------

// The player car at the origin drives along +z at 100 km/h: in 0.2 s it is 5.56 m on. Its body is w wide.
struct LeadCase {
    Vector3 smasher;
    float across; // the target's x in steps of (2 + w / 2): ahead of the player car
    float beside; // and in steps of w / 2: behind it
};

class SmasherLead : public EnemyWorld, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(SmasherLead, ASmasherAimsBesideWhereThePlayerCarWillBeInAFifthOfASecond) {
    PlayerCarTestAccess::SetVelocityDir(*car, Vector3::forward());
    car->SetSpeed(100.0f);
    ASSERT_NE(car->CurrentBody(), nullptr);
    // Read from the car's body and not fixed, so the expected points follow if the body's size
    // changes.
    const float w = car->CurrentBody()->size.x;
    ASSERT_GT(w, 1.0f);
    AiCar* ai = MakeEnemy<AiCar>(GetParam().smasher, true, 10, [](AiCar* a) { a->type = AiCar::Type::Smasher; });
    const Vector3 target = ai->GetTargetPosition();
    // For a body 2 m wide, a smasher ahead at x = 3 aims at -1 x (2 + 1) = -3, across the player's
    // way, and one behind at x = 3 aims at 1 x 1 = 1, on its own side.
    EXPECT_NEAR(target.x, GetParam().across * (2.0f + w * 0.5f) + GetParam().beside * w * 0.5f, 1e-3f);
    EXPECT_NEAR(target.y, 0.0f, 1e-3f);
    EXPECT_NEAR(target.z, 100.0f / 3.6f * 0.2f, 1e-3f);
}

// Ahead of the player car it cuts 2 m plus half the car's width across the point, to the side its own
// heading passes the player car on; behind it aims half the car's width beside it.
INSTANTIATE_TEST_SUITE_P(EnemyWorld, SmasherLead,
                         ::testing::Values(LeadCase{{3.0f, 0.0f, 20.0f}, -1.0f, 0.0f},
                                           LeadCase{{-3.0f, 0.0f, 20.0f}, 1.0f, 0.0f},
                                           LeadCase{{3.0f, 0.0f, -20.0f}, 0.0f, 1.0f},
                                           LeadCase{{-3.0f, 0.0f, -20.0f}, 0.0f, -1.0f}));

struct CutInCase {
    AiCar::Type type;
    Vector3 at;
    float torque;
};

class CutIn : public EnemyWorld, public ::testing::WithParamInterface<CutInCase> {};

// Asks for the torque without stepping, so the result depends only on the placed cars. The sign
// gives the side: a blocker at x = 5 turns with a negative value, one at x = -5 with a positive
// one. Racers and track movers ignore the point ahead, hence their 0.
TEST_P(CutIn, OnAnOpenRoadABlockerTurnsAtMostHalfARadianTowardsThePointAheadAndARacerKeepsItsHeading) {
    PlayerCarTestAccess::SetVelocityDir(*car, Vector3::forward());
    car->SetSpeed(100.0f);
    const AiCar::Type type = GetParam().type;
    AiCar* ai = MakeEnemy<AiCar>(GetParam().at, true, 10, [type](AiCar* a) { a->type = type; });
    ai->SetCurrentSpeed(car->slowSpeedThreshold); // full steering
    EXPECT_NEAR(ai->GetTorque(), GetParam().torque, 1e-3f);
}

// The point ahead is 30 m along the player's way, (0, 0, 30).
INSTANTIATE_TEST_SUITE_P(
    EnemyWorld, CutIn,
    ::testing::Values(CutInCase{AiCar::Type::Blocker, {5.0f, 0.0f, 40.0f}, -0.5f},
                      CutInCase{AiCar::Type::Blocker, {-5.0f, 0.0f, 40.0f}, 0.5f},
                      // 0.05 m off over 10 m: a turn of 0.286 degrees, inside the limit.
                      CutInCase{AiCar::Type::Blocker, {0.05f, 0.0f, 20.0f}, -0.2865f},
                      CutInCase{AiCar::Type::Racer, {5.0f, 0.0f, 40.0f}, 0.0f},
                      CutInCase{AiCar::Type::TrackMover, {5.0f, 0.0f, 40.0f}, 0.0f}));

struct ProbeCase {
    float wallYaw; // degrees; 0: no wall
    float torque;  // times the car's largest yaw rate
};

class RacerProbe : public EnemyWorld, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(RacerProbe, ARacerTurnsAlongAWallInItsBoxProbeAndKeepsItsHeadingWithout) {
    // The AI car's probe goes by the player car's mask. Limited to the default layer, it finds the
    // wall, a plain new object, and not the cars, which have layers of their own.
    car->slipRayMask = 1 << Layers::Default();
    // 30 m to the side of the player car, which keeps that car out of the probe's way.
    AiCar* ai = MakeEnemy<AiCar>({30.0f, 0.0f, 0.0f}, true, 10, [](AiCar* a) { a->type = AiCar::Type::Racer; });
    if (GetParam().wallYaw != 0.0f) {
        // A wall 12 m ahead, inside the probe of 20 m (72 km/h) + 10 m, turned across the way.
        Engine::GameObject* wall = Engine::GameObject::Create("Wall");
        wall->transform()->SetPosition({30.0f, 1.0f, 12.0f});
        wall->transform()->SetRotation(Engine::Quaternion::Euler(0.0f, GetParam().wallYaw, 0.0f));
        wall->AddComponent<Engine::BoxCollider>()->SetSize({30.0f, 4.0f, 1.0f});
    }
    // Lets the physics world take in the new wall before it is probed. The speed is set after this
    // step, as the step may change it.
    world->Step(1, kStep);
    ai->SetCurrentSpeed(72.0f);
    EXPECT_NEAR(ai->GetTorque(), GetParam().torque * ai->maxTorque, 1e-3f);
}

// The face it meets has its normal 135 degrees from the car's heading: the 45 degrees left over after
// whole quarter turns, clamped to the yaw-rate limit, turn it along the wall.
INSTANTIATE_TEST_SUITE_P(EnemyWorld, RacerProbe,
                         ::testing::Values(ProbeCase{0.0f, 0.0f}, ProbeCase{45.0f, -1.0f}, ProbeCase{-45.0f, 1.0f}));

struct WrapCase {
    float circularDistance;
    float after; // where it is once past the path's end: -1 for the path's end, held
};

class TrackMoverWrap : public EnemyWorld, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TrackMoverWrap, ATrackMoverPastItsPathsEndGoesOnFromItsCircularDistanceOrHoldsTheEnd) {
    // A straight path of 1000 m along +z.
    Engine::GameObject* go = Engine::GameObject::Create("Path");
    SplineTrack* path = go->AddComponent<SplineTrack>();
    // Leaves no shapes to be built along the track; the test needs only the path's points and its
    // length.
    path->trackShapes.clear();
    for (const Vector3& at : {Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 0.0f, 1000.0f}}) {
        Engine::GameObject* node = Engine::GameObject::Create("Node");
        node->transform()->SetParent(path->Spline(), false);
        node->transform()->SetPosition(at);
        node->AddComponent<TrackNode>();
    }
    // The path's length is worked out here from the nodes, so it must come after them and before
    // anything asks for a distance along the path.
    path->UpdateMeshes(true, false);
    ASSERT_NEAR(path->length, 1000.0f, 0.5f);
    // Near the path's end and 5 m beside it, so the mover is within waking distance when it starts
    // at 995.
    car->transform()->SetPosition({5.0f, 0.0f, 990.0f});
    const float circular = GetParam().circularDistance;
    // The path values are set before the reset, because the reset puts the mover on its path: it
    // is created at the origin and must be found at 995.
    AiCar* ai = MakeEnemy<AiCar>({0.0f, 0.0f, 0.0f}, true, 10, [path, circular](AiCar* a) {
        a->type = AiCar::Type::TrackMover;
        a->track = path;
        a->trackDistance = 995.0f;
        a->circularDistance = circular;
    });
    const auto pathPoint = [path](float distance) { return path->GetPointAtDistance(distance)->position; };
    EXPECT_NEAR((ai->transform()->position() - pathPoint(995.0f)).magnitude(), 0.0f, 1e-3f) << "reset onto its path";
    float before = ai->TrackPosition();
    bool passed = false;
    // At 2 m a frame the last 5 m take about three frames; twenty are a generous limit.
    for (int i = 0; i < 20 && !passed; ++i) {
        ai->SetCurrentSpeed(360.0f); // 2 m a frame
        before = ai->TrackPosition();
        world->Step(1, kStep);
        // Detects both outcomes in the frame of the crossing: an open path gives a position beyond
        // the length, a circular one gives a position smaller than the one before.
        passed = before <= path->length && (ai->TrackPosition() > path->length || ai->TrackPosition() < before);
    }
    ASSERT_TRUE(passed);
    if (GetParam().after < 0.0f) {
        // The distance runs on past the length while the car itself is held at the last point, so
        // the two are checked separately.
        EXPECT_GT(ai->TrackPosition(), path->length);
        EXPECT_NEAR((ai->transform()->position() - pathPoint(path->length)).magnitude(), 0.0f, 1e-3f)
            << "an open path holds its end";
    } else {
        EXPECT_GE(ai->TrackPosition(), GetParam().after);
        // The overshoot is carried over and not dropped: passing 1000 by 1 m with a circular
        // distance of 50 continues at 51. The 3 m of room covers one frame's 2 m.
        EXPECT_LT(ai->TrackPosition(), GetParam().after + 3.0f) << "past the end by what it drove over it";
        EXPECT_NEAR((ai->transform()->position() - pathPoint(ai->TrackPosition())).magnitude(), 0.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(EnemyWorld, TrackMoverWrap, ::testing::Values(WrapCase{50.0f, 50.0f}, WrapCase{-1.0f, -1.0f}));

TEST_F(EnemyWorld, AWreckIsThrownUpFromBehindItsCentreAndTipsOntoItsNose) {
    AiCar* ai = MakeEnemy<AiCar>({0.0f, 10.0f, 30.0f}, true);
    Engine::Rigidbody* body = ai->rigid.get();
    // High up and without gravity, so neither the ground nor a fall takes part and the movement
    // measured is the explosion's.
    body->SetUseGravity(false);
    ai->Damage(ai->transform()->position(), Vector3::zero(), 10.0f, true, false);
    ASSERT_TRUE(ai->Damaged());
    ASSERT_FALSE(body->isKinematic());
    // Clears whatever motion the wreck took over when it turned dynamic, to leave the explosion as
    // the only push.
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    // 0.08 s, just short of the explosion. The ten further frames below reach 0.28 s, well past
    // it.
    world->Step(4, kStep);
    EXPECT_NEAR(ai->transform()->forward().y, 0.0f, 1e-3f) << "not before the explosion, 0.1 s on";
    world->Step(10, kStep);
    EXPECT_GT(body->velocity().y, 1.0f) << "pushed up";
    // The forward direction dips below the horizon, which means nose down; a push in front of the
    // centre would give the opposite sign.
    EXPECT_LT(ai->transform()->forward().y, -0.05f) << "its tail rises: the wreck flips over its nose";
}

TEST_F(EnemyWorld, AHelicopterFliesReachesFiresFiveSecondsAndFliesOn) {
    AmmoLauncher* gun = nullptr;
    Helicopter* heli = MakeEnemy<Helicopter>({0.0f, 6.0f, 90.0f}, true, 10, [&gun](Helicopter* h) {
        // The gun becomes a child before the helicopter's reset, which collects the weapons; added
        // later, it would not be switched on at the stop.
        Engine::GameObject* gunObject = Engine::GameObject::Create("Gun");
        gunObject->transform()->SetParent(h->transform(), false);
        gun = gunObject->AddComponent<AmmoLauncher>();
        gun->ammo = Engine::Resources::Load<Engine::Prefab>("Prefabs/Ammo/Bullet");
    });
    // Relative to the player car, which stands at the origin, so the stop is at (0, 6, 20), 70 m
    // from the start.
    heli->targetOffsets = {Vector3{0.0f, 6.0f, 20.0f}};
    world->Step(1, kStep);
    ASSERT_TRUE(heli->Triggered());
    EXPECT_EQ(heli->CurrentState(), Helicopter::State::Flying);
    EXPECT_FALSE(gun->Activated()) << "it fires only at its stop";
    std::vector<Helicopter::State> states{heli->CurrentState()};
    float firingStart = -1.0f, firingEnd = -1.0f;
    // Notes a state only when it changes, so the list is the order of the phases. The loop ends
    // with the return to Flying and gives up after 1500 frames, or 30 s.
    for (int i = 0; i < 1500 && firingEnd < 0.0f; ++i) {
        world->Step(1, kStep);
        if (heli->CurrentState() != states.back()) {
            states.push_back(heli->CurrentState());
            if (states.back() == Helicopter::State::Firing) {
                firingStart = Engine::Time::time();
                EXPECT_TRUE(gun->Activated());
                EXPECT_LT((heli->transform()->position() - Vector3{0.0f, 6.0f, 20.0f}).magnitude(), 1.5f);
            }
            if (states.back() == Helicopter::State::Flying) firingEnd = Engine::Time::time();
        }
    }
    const std::vector<Helicopter::State> expected{Helicopter::State::Flying, Helicopter::State::Reaching,
                                                  Helicopter::State::Firing, Helicopter::State::Flying};
    EXPECT_EQ(states, expected);
    // The tolerance of 0.1 s is five frames, as both changes are only noticed at the end of a
    // frame.
    EXPECT_NEAR(firingEnd - firingStart, 5.0f, 0.1f);
    EXPECT_FALSE(gun->Activated());
}

TEST_F(EnemyWorld, AHelicopterReachesByThePlayersMetresNotItsKilometresPerHour) {
    Helicopter* heli = MakeEnemy<Helicopter>({0.0f, 6.0f, 90.0f}, true);
    heli->targetOffsets = {Vector3{0.0f, 6.0f, 20.0f}};
    // Only the speed the car reports: being disabled, it stays at the origin, so the helicopter's
    // stop does not move away.
    car->SetSpeed(100.0f); // 27.8 m in a second
    world->Step(1, kStep);
    ASSERT_TRUE(heli->Triggered());
    float reachedAt = -1.0f;
    for (int i = 0; i < 500 && reachedAt < 0.0f; ++i) {
        world->Step(1, kStep);
        if (heli->CurrentState() == Helicopter::State::Reaching)
            reachedAt = (heli->transform()->position() - heli->TargetPosition()).magnitude();
    }
    ASSERT_GT(reachedAt, 0.0f);
    // The switch is due at 27.8 + 20 = 47.8 m from the stop. Taking the speed in km/h would give
    // 120 m, more than the 70 m at the start, so it would reach at once.
    EXPECT_LT(reachedAt, 100.0f / 3.6f + 20.0f) << "not at 100 + 20 m";
    EXPECT_GT(reachedAt, 100.0f / 3.6f + 20.0f - 5.0f);
}

TEST_F(EnemyWorld, TheKillingBlowExplodesTheHelicopterAndLetsItFall) {
    Helicopter* heli = MakeEnemy<Helicopter>({0.0f, 6.0f, 60.0f}, true);
    world->Step(5, kStep);
    ASSERT_TRUE(heli->Triggered());
    heli->Damage({0.0f, 6.0f, 60.0f}, {}, 10.0f, true, false);
    // A helicopter that still ran its own flight would hold its height against gravity, so the
    // component has to be off for it to fall.
    EXPECT_FALSE(heli->enabled());
    EXPECT_TRUE(heli->rigid->useGravity());
    const float y = heli->transform()->position().y;
    // Half a second of free fall is about 1.2 m, so the 0.5 m asked for below leaves room for a
    // push from the blast.
    world->Step(25, kStep);
    EXPECT_LT(heli->transform()->position().y, y - 0.5f);
}

// ---- mounted weapons -------------------------------------------------------------------------------

TEST_F(EnemyWorld, ALauncherFiresItsMagazineFinishesItWithoutATargetAndReloadsInTwoSeconds) {
    Engine::GameObject* go = Engine::GameObject::Create("Gun");
    go->transform()->SetPosition({0.0f, 0.0f, 20.0f});
    auto* gun = go->AddComponent<AmmoLauncher>();
    // Gun and player car are 20 m apart, so the car is in range at first. Moved to z = 200 it is
    // 180 m away, and back at the origin it is in range again.
    gun->range = 40.0f;
    gun->ammo = Engine::Resources::Load<Engine::Prefab>("Prefabs/Ammo/Bullet");
    ASSERT_TRUE(gun->ammo);
    gun->SetActivated(true);
    std::vector<float> shots;
    float refill = -1.0f;
    int rest = gun->RestCount();
    bool moved = false;
    // Six seconds: ten shots take about 1.1 s and the reload 2 s, which leaves nearly three
    // seconds in which a wrong eleventh shot would be seen.
    for (int i = 0; i < 300; ++i) {
        world->Step(1, kStep);
        // Shots and refill are read from the magazine's count: a drop is a shot, the first rise is
        // the refill. This counts one shot a frame at most, which holds as shots are six frames
        // apart.
        if (gun->RestCount() < rest) shots.push_back(Engine::Time::time());
        if (gun->RestCount() > rest && refill < 0.0f) refill = Engine::Time::time();
        rest = gun->RestCount();
        // Four shots are out and six remain. The gun must still fire those six with the target
        // gone.
        if (shots.size() == 4 && !moved) {
            car->transform()->SetPosition({0.0f, 0.0f, 200.0f}); // the target vanishes mid-magazine
            moved = true;
        }
    }
    ASSERT_EQ(shots.size(), 10u) << "the magazine, and no new one without a target";
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.12f, 0.021f);
    ASSERT_GT(refill, 0.0f) << "the magazine refills without a target";
    EXPECT_GE(refill - shots.back(), 2.0f);
    // The reload may end between frames and be noticed a frame later, hence two frames of room
    // above the two seconds.
    EXPECT_LE(refill - shots.back(), 2.0f + 2 * kStep + 1e-3f);
    EXPECT_EQ(gun->RestCount(), gun->capacity);
    car->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 20 && gun->RestCount() == gun->capacity; ++i) world->Step(1, kStep);
    EXPECT_EQ(gun->RestCount(), gun->capacity - 1) << "a target back in range starts the next magazine";
}

TEST_F(EnemyWorld, APlayersSawTakesOneAndAHalfFromATouchingEnemyEveryTenthOfASecond) {
    Enemy* enemy = MakeEnemy({0.0f, 0.0f, 3.0f}, true, 100);
    Engine::GameObject* go = Engine::GameObject::Create("Saw");
    go->transform()->SetParent(car->transform(), false);
    auto* blade = go->AddComponent<Engine::BoxCollider>();
    // A trigger reports the touch without pushing, so the saw cuts without shoving the enemy away.
    blade->SetIsTrigger(true);
    blade->SetSize({8.0f, 1.0f, 8.0f}); // a disc-like blade that keeps touching while it spins
    auto* saw = go->AddComponent<CircularSaw>();
    saw->owner = WeaponOwner::Player;
    saw->SetActivated(true);
    // Waits until the contact is registered, so the ticks are timed from a saw that already
    // touches. The blade reaches 4 m ahead and the enemy stands at 3 m.
    for (int i = 0; i < 10 && saw->EnemyContacts(enemy) == 0; ++i) world->Step(1, kStep);
    ASSERT_EQ(saw->EnemyContacts(enemy), 1);
    std::vector<float> ticks;
    float hp = enemy->CurrentHp();
    for (int i = 0; i < 60; ++i) {
        world->Step(1, kStep);
        if (enemy->CurrentHp() < hp) {
            EXPECT_NEAR(hp - enemy->CurrentHp(), 1.5f, 1e-4f) << "0.1 s of 15 per second";
            ticks.push_back(Engine::Time::time());
        }
        hp = enemy->CurrentHp();
    }
    // 1.2 s with a tick every 0.1 to 0.12 s gives ten or more; eight is a loose lower limit.
    ASSERT_GE(ticks.size(), 8u);
    for (size_t i = 1; i < ticks.size(); ++i) {
        // A tick may come up to a frame late but not early, so the damage per second cannot exceed
        // the saw's rating.
        EXPECT_GE(ticks[i] - ticks[i - 1], 0.1f - 1e-4f);
        EXPECT_LE(ticks[i] - ticks[i - 1], 0.1f + kStep + 1e-4f);
    }
}

TEST_F(EnemyWorld, HammerSwingsAlternateSidesUntilItRestsThenTheSideFollowsTheTarget) {
    Engine::GameObject* carrier = Engine::GameObject::Create("Carrier");
    carrier->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    auto* body = carrier->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    Engine::GameObject* go = Engine::GameObject::Create("Hammer");
    go->transform()->SetParent(carrier->transform(), false);
    go->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
    auto* hammer = go->AddComponent<Hammer>();
    hammer->range = 10.0f;
    car->transform()->SetPosition({3.0f, 0.0f, 0.0f}); // on the carrier's +x side
    hammer->SetActivated(true);
    std::vector<int> sides;
    int last = 0;
    for (int i = 0; i < 60; ++i) { // 1.2 s: three swings back to back
        world->Step(1, kStep);
        // A sign of 0 means at rest, so only the start of a swing to a side is noted. Two swings
        // to the same side with a rest between would appear twice and fail the check below.
        if (hammer->SmashSign() != last && hammer->SmashSign() != 0) sides.push_back(hammer->SmashSign());
        last = hammer->SmashSign();
    }
    ASSERT_GE(sides.size(), 2u);
    EXPECT_EQ(sides[0], 1) << "the first swing goes to the target's side";
    for (size_t i = 1; i < sides.size(); ++i) EXPECT_EQ(sides[i], -sides[i - 1]) << "then they alternate";

    // Far outside the range of 10, so no new swing starts. Up to 3 s are allowed for the current
    // one to finish.
    car->transform()->SetPosition({-3.0f, 0.0f, 100.0f}); // out of reach: the hammer comes back to rest
    for (int i = 0; i < 150 && hammer->SmashSign() != 0; ++i) world->Step(1, kStep);
    ASSERT_EQ(hammer->SmashSign(), 0);
    // At rest the hammer must forget its last side: the car is now on the carrier's -x side, and
    // the next swing has to go there whichever way the last one went.
    car->transform()->SetPosition({-3.0f, 0.0f, 0.0f});
    world->Step(1, kStep);
    EXPECT_EQ(hammer->SmashSign(), -1) << "at rest, the side is the target's again";
}

} // namespace
} // namespace Game::Testing
