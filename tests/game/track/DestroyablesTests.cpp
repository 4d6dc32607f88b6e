/*
 * Knocks obstacles over by player car, ghost, enemy, shard and direct Destroy() calls, and raises
 * and lowers roadside walls, to check who is hurt, what is counted and what a countdown restores.
 * An intact Destroyable is a kinematic trigger; a hit makes it a flying solid body, detached from
 * its parent and reported through OnDestroyed, and the countdown puts it back. A DynamicWall
 * follows its zone and the car's velocity, or is raised by a DynamicWallGround. Results come from
 * static counters and from the hp changes the fixture records.
 */
#include "game/racing/Destroyable.h"

#include "ElementTestSupport.h"
#include "engine/physics/Physics.h"
#include "game/racing/DestroyableGroup.h"
#include "game/racing/DynamicWall.h"
#include "game/racing/DynamicWallGround.h"
#include "game/racing/DynamicWallZone.h"
#include "game/track/ElementReset.h"
#include "game/track/TrackMover.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

using Engine::Vector3;

class DestroyableTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        car = MakePlayerCar({0.0f, 0.5f, 0.0f});
        CarState::SetStraightAccel(car, 2.0f);
        // The event is static and outlives the fixture, and the lambda holds this, so the handler
        // is kept for removal in TearDown; one left behind would write into a destroyed vector.
        hpHandler = PlayerCar::OnHpChange += [this](float change) { hpChanges.push_back(change); };
    }
    void TearDown() override {
        PlayerCar::OnHpChange -= hpHandler;
        ElementTest::TearDown();
    }

    // A barrel: a body with a box below it, standing on the road.
    Destroyable* MakeObstacle(const Vector3& position, Engine::Transform* parent = nullptr,
                              float mass = 1.0f) {
        Engine::GameObject* go = Engine::GameObject::Create("Barrel");
        go->SetLayer(Layers::Destroyable());
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetPosition(position);
        go->SetActive(false);
        auto* body = go->AddComponent<Engine::Rigidbody>();
        body->SetMass(mass);
        // The collider sits on a child and the body on the parent, so code that looks for the
        // collider has to search the children, as the tests do.
        Engine::GameObject* shell = Engine::GameObject::Create("Shell");
        shell->SetLayer(Layers::Destroyable());
        shell->transform()->SetParent(go->transform(), false);
        shell->AddComponent<Engine::BoxCollider>();
        Destroyable* obstacle = go->AddComponent<Destroyable>();
        obstacle->damage = 10;
        go->SetActive(true);
        return obstacle;
    }
    static int Obstacles() { return RaceEventManager::GetStatus(RaceEvent::Type::DestroyObstacle).times; }

    PlayerCar* car = nullptr;
    std::vector<float> hpChanges;
    Engine::Event<float>::Handler hpHandler;
};

TEST_F(DestroyableTest, APlayerHitKnocksTheObstacleAwayCountsItAndHurtsOncePer3Seconds) {
    Engine::GameObject* map = Engine::GameObject::Create("Map");
    Destroyable* obstacle = MakeObstacle({0.0f, 0.5f, 10.0f}, map->transform());
    Countdown();
    // The countdown gives the car its performance; these tests put their own values back.
    CarState::SetHealth(car, 100);
    CarState::SetStraightAccel(car, 2.0f);
    ASSERT_TRUE(obstacle->Body()->isKinematic());
    ASSERT_TRUE(obstacle->GetComponentInChildren<Engine::Collider>()->isTrigger())
        << "intact obstacles are triggers";
    DriveTo(car, {0.0f, 0.5f, 9.0f});
    EXPECT_TRUE(obstacle->Flying());
    EXPECT_FALSE(obstacle->Body()->isKinematic());
    EXPECT_FALSE(obstacle->GetComponentInChildren<Engine::Collider>()->isTrigger());
    EXPECT_EQ(obstacle->transform()->parent(), nullptr) << "the debris is detached from the map";
    EXPECT_EQ(Destroyable::DestroyedCount(), 1);
    EXPECT_EQ(Obstacles(), 1);
    EXPECT_EQ(hpChanges, (std::vector<float>{-20.0f})) << "damage times the car's straight-line acceleration";
    world->Step(60);
    obstacle->Damage();
    EXPECT_EQ(hpChanges.size(), 1u) << "within 3 s the obstacle hurts the car once";
    world->Step(150);
    obstacle->Damage();
    EXPECT_EQ(hpChanges.size(), 2u) << "after 3 s it hurts again";
    EXPECT_FLOAT_EQ(car->CurrentHp(), 60.0f);
    GameManager::OnGameOver.Invoke();
    EXPECT_EQ(obstacle->transform()->parent(), map->transform())
        << "game over puts the debris back in the map";
    Countdown();
    EXPECT_FALSE(obstacle->Flying());
    EXPECT_TRUE(obstacle->Body()->isKinematic());
    ExpectNear(obstacle->transform()->position(), {0.0f, 0.5f, 10.0f}, 1e-4f);
    EXPECT_EQ(Destroyable::DestroyedCount(), 0);
}

TEST_F(DestroyableTest, TheKnockAwayForceFollowsTheHitAndLifts) {
    Destroyable* obstacle = MakeObstacle({0.0f, 0.5f, 10.0f});
    Countdown();
    Vector3 reported;
    obstacle->OnDestroyed += [&reported](Vector3, Vector3 velocity) { reported = velocity; };
    // Destroy() called directly knocks the barrel away without raising DestroyedCount(). The
    // second call further down reverses the velocity, so that a hit wrongly handled in flight
    // would show in the reported value.
    obstacle->Destroy({0.0f, 0.5f, 9.5f}, {0.0f, 0.0f, 10.0f}, 100.0f, false);
    EXPECT_EQ(reported, (Vector3{0.0f, 0.0f, 10.0f}));
    // The force turns into velocity when physics steps, so the body is read after one step.
    world->Step();
    EXPECT_GT(obstacle->Body()->velocity().z, 1.0f);
    EXPECT_GT(obstacle->Body()->velocity().y, 0.0f);
    obstacle->Destroy({0.0f, 0.5f, 9.5f}, {0.0f, 0.0f, -10.0f}, 100.0f, true);
    EXPECT_EQ(reported, (Vector3{0.0f, 0.0f, 10.0f})) << "a flying obstacle ignores a second hit";
    EXPECT_EQ(Destroyable::DestroyedCount(), 0);
}

// constantDamage leaves out the acceleration factor: 10 and not 20. The shield of 4 absorbs its
// share, 10 - 4 = 6 reaches the health, and 100 - 6 = 94; the event reports the 6 lost by the
// health, not the full 10.
TEST_F(DestroyableTest, AShieldTakesTheHitFirstAndConstantDamageIgnoresTheCar) {
    Destroyable* obstacle = MakeObstacle({0.0f, 0.5f, 10.0f});
    obstacle->constantDamage = true;
    Countdown();
    // The countdown gives the car its performance; these tests put their own values back.
    CarState::SetHealth(car, 100);
    CarState::SetStraightAccel(car, 2.0f);
    CarState::SetShield(car, 4.0f);
    obstacle->Damage();
    EXPECT_FLOAT_EQ(car->CurrentShield(), 0.0f);
    EXPECT_FLOAT_EQ(car->CurrentHp(), 94.0f);
    EXPECT_EQ(hpChanges, (std::vector<float>{-6.0f}));
}

// One row of the parameterised test. The name also becomes the test's suffix, so GoogleTest needs
// it to be unique and made of letters and digits.
struct HitCase {
    const char* name;
    bool ghost;
};

class HitsByOthers : public DestroyableTest, public ::testing::WithParamInterface<HitCase> {};

// The barrel stands at x = 10, away from the player car at x = 0, so the ghost or the enemy is
// what reaches it.
TEST_P(HitsByOthers, KnockTheObstacleAwayUncounted) {
    Destroyable* obstacle = MakeObstacle({10.0f, 0.5f, 10.0f});
    Countdown();
    Engine::GameObject* other = GetParam().ghost
                                    ? MakeSolidGhost({10.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 20.0f})->gameObject()
                                    : MakeMover("Enemy", Layers::Enemy(), {10.0f, 0.5f, 0.0f});
    MoveTo(other, {10.0f, 0.5f, 9.0f});
    EXPECT_TRUE(obstacle->Flying()) << GetParam().name;
    EXPECT_EQ(Destroyable::DestroyedCount(), 0);
    EXPECT_EQ(Obstacles(), 0) << "no DestroyObstacle";
    EXPECT_TRUE(hpChanges.empty()) << "the player car is not hurt";
}

INSTANTIATE_TEST_SUITE_P(, HitsByOthers, ::testing::Values(HitCase{"Ghost", true}, HitCase{"Enemy", false}),
                         [](const auto& param) { return std::string(param.param.name); });

// The masses decide: 1 against 2 leaves the obstacle standing, while 2 against 2 is enough, so
// equal weight counts as heavy enough. At 20 m/s the shard could cover 10 m in 30 steps, twice the
// 5 m to the barrel.
TEST_F(DestroyableTest, FlyingDebrisDestroysByMassAndShardsNeedTheWeight) {
    Destroyable* standing = MakeObstacle({0.0f, 0.5f, 10.0f}, nullptr, 2.0f);
    Countdown();
    Engine::GameObject* shard = Engine::GameObject::Create("Shard");
    shard->SetLayer(Layers::Shard());
    shard->transform()->SetPosition({0.0f, 0.5f, 5.0f});
    auto* light = shard->AddComponent<Engine::Rigidbody>();
    light->SetMass(1.0f);
    light->SetUseGravity(false);
    shard->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
    light->SetVelocity({0.0f, 0.0f, 20.0f});
    world->Step(30);
    EXPECT_FALSE(standing->Flying()) << "a lighter shard bounces off";
    // The same shard is put back and relaunched with only its mass changed, so mass alone explains
    // the different result.
    light->SetMass(2.0f);
    shard->transform()->SetPosition({0.0f, 0.5f, 5.0f});
    light->SetVelocity({0.0f, 0.0f, 20.0f});
    world->Step(30);
    EXPECT_TRUE(standing->Flying()) << "one at least as heavy knocks it over";
    EXPECT_EQ(Destroyable::DestroyedCount(), 0);
}

TEST_F(DestroyableTest, AGroupOfThreshold2CollapsesOnTheSecondFall) {
    std::vector<Destroyable*> members;
    Engine::GameObject* holder = Engine::GameObject::Create("Fence");
    // Threshold and elements are filled in while the holder is off, so that the group is complete
    // when it goes live.
    holder->SetActive(false);
    auto* group = holder->AddComponent<DestroyableGroup>();
    group->threshold = 2;
    for (int i = 0; i < 3; ++i) {
        members.push_back(MakeObstacle({20.0f + 3.0f * i, 0.5f, 10.0f}));
        group->elements.emplace_back(members.back());
    }
    holder->SetActive(true);
    Countdown();
    // The countdown gives the car its performance; these tests put their own values back.
    CarState::SetHealth(car, 100);
    CarState::SetStraightAccel(car, 2.0f);
    members[0]->Destroy({20.0f, 0.5f, 10.0f}, {0.0f, 0.0f, 10.0f}, 100.0f, false);
    EXPECT_FALSE(group->Destroyed());
    EXPECT_FALSE(members[1]->Flying());
    EXPECT_FALSE(members[2]->Flying()) << "the group stands after one fall";
    world->Step(30);
    // The second fall reaches the threshold and also sends members[2] flying, which was not hit
    // itself.
    members[1]->Destroy({23.0f, 0.5f, 10.0f}, {0.0f, 0.0f, 10.0f}, 100.0f, false);
    EXPECT_TRUE(group->Destroyed());
    for (Destroyable* member : members)
        EXPECT_TRUE(member->Flying());
    // The collapse starts the 3 s wait for this member too, so a call right after it does no harm;
    // 200 steps, about 3.3 s, later the same call hurts.
    members[2]->Damage();
    EXPECT_TRUE(hpChanges.empty()) << "the members' next hit on the car counts from the collapse";
    world->Step(200);
    members[2]->Damage();
    EXPECT_EQ(hpChanges.size(), 1u);
    Countdown();
    EXPECT_FALSE(group->Destroyed());
    EXPECT_EQ(group->DestroyedElements(), 0);
}

// The test ties the obstacle to the mover only by parenting it to the platform, so a hit on the
// load has to find and stop the mover through that parent.
TEST_F(DestroyableTest, AnObstacleOnAMovingPlatformStopsItsMover) {
    Engine::GameObject* platform = Engine::GameObject::Create("Platform");
    TrackMover* mover = platform->AddComponent<TrackMover>();
    Destroyable* obstacle = MakeObstacle({0.0f, 0.5f, 10.0f}, platform->transform());
    Countdown();
    obstacle->Destroy({0.0f, 0.5f, 10.0f}, Vector3::zero(), 10.0f, true);
    EXPECT_TRUE(mover->stopped);
}

TEST_F(ElementTest, ElementResetPutsTheGroupBackAtRest) {
    Engine::GameObject* parent = Engine::GameObject::Create("Crates");
    parent->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    Engine::GameObject* crate = Engine::GameObject::Create("Crate");
    crate->transform()->SetParent(parent->transform(), false);
    crate->transform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
    auto* body = crate->AddComponent<Engine::Rigidbody>();
    crate->AddComponent<Engine::BoxCollider>();
    auto* reset = parent->AddComponent<ElementReset>();
    // The parent itself counts as an element next to the crate, which gives 2.
    ASSERT_EQ(reset->Elements().size(), 2u);
    body->SetVelocity({5.0f, 0.0f, 0.0f});
    world->Step(30);
    ASSERT_GT((crate->transform()->position() - Vector3{1.0f, 2.0f, 10.0f}).magnitude(), 0.5f);
    // The whole group is carried somewhere else (a track segment hidden and shown again).
    parent->transform()->SetPosition({0.0f, 0.0f, 50.0f});
    Countdown();
    // The expected place is the parent's first position plus the local offset, (0, 0, 10) + (1, 2,
    // 0); keeping the offset to the moved parent would give z = 50.
    ExpectNear(crate->transform()->position(), {1.0f, 2.0f, 10.0f}, 1e-4f);
    // A velocity left over would carry the crate away from its restored place at the next step.
    EXPECT_EQ(body->velocity(), Vector3::zero());
    EXPECT_EQ(body->angularVelocity(), Vector3::zero());
}

class DynamicWallTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        car = MakePlayerCar({0.0f, 0.5f, -20.0f});
        // A free body without gravity, so that it moves by its velocity through the zone.
        car->rigid->SetIsKinematic(false);
        car->rigid->SetUseGravity(false);
        car->rigid->SetConstraints(Engine::RigidbodyConstraints::None);
    }
    // A zone 20 m long around the origin and a Right wall at its far end, beside the road.
    DynamicWall* MakeWall(DynamicWall::DynamicWallType side) {
        Engine::GameObject* zoneObject = Engine::GameObject::Create("Zone");
        auto* box = zoneObject->AddComponent<Engine::BoxCollider>();
        box->SetIsTrigger(true);
        // Centred on the origin, the 40 along z reaches from -20 to 20 and so takes in the wall at
        // z = 15.
        box->SetSize({20.0f, 6.0f, 40.0f});
        zone = zoneObject->AddComponent<DynamicWallZone>();
        Engine::GameObject* frame = Engine::GameObject::Create("DynamicWall");
        frame->transform()->SetPosition({4.0f, 0.5f, 15.0f});
        frame->SetActive(false);
        Engine::GameObject* wallObject = Engine::GameObject::Create("Wall");
        wallObject->transform()->SetParent(frame->transform(), false);
        wallObject->AddComponent<Engine::BoxCollider>()->SetSize({0.3f, 2.0f, 1.0f});
        DynamicWall* wall = frame->AddComponent<DynamicWall>();
        wall->type = side;
        wall->wall = wallObject->transform();
        wall->effectiveZone = zone;
        frame->SetActive(true);
        return wall;
    }
    PlayerCar* car = nullptr;
    DynamicWallZone* zone = nullptr;
};

// Two conditions together hold the wall up, being in the zone and moving towards the wall. The
// test breaks each in turn, first by turning the velocity round inside the zone and then by
// driving out past z = 20.
TEST_F(DynamicWallTest, TheWallIsUpOnlyWhileTheCarDrivesTowardsItInsideTheZone) {
    DynamicWall* wall = MakeWall(DynamicWall::DynamicWallType::Right);
    EXPECT_FALSE(wall->WallUp()) << "the wall starts down";
    car->rigid->SetVelocity({0.0f, 0.0f, 10.0f});
    world->Step(90);
    ASSERT_GT(car->transform()->position().z, -5.0f);
    EXPECT_TRUE(wall->WallUp()) << "inside the zone, driving towards the wall";
    EXPECT_FLOAT_EQ(wall->wall->localScale().z, wall->maxLength);
    car->rigid->SetVelocity({0.0f, 0.0f, -10.0f});
    world->Step(10);
    EXPECT_FALSE(wall->WallUp()) << "driving away the wall is down even inside the zone";
    car->rigid->SetVelocity({0.0f, 0.0f, 10.0f});
    world->Step(10);
    EXPECT_TRUE(wall->WallUp());
    car->rigid->SetVelocity({0.0f, 0.0f, 40.0f});
    // 120 steps at 40 m/s are about 80 m, which clears the end of the zone.
    world->Step(120);
    ASSERT_GT(car->transform()->position().z, 25.0f);
    EXPECT_FALSE(wall->WallUp()) << "leaving the zone lowers it";
}

TEST_F(DynamicWallTest, ARightWallAt120DegreesIsAimedAtTheRearOnTheLeft) {
    DynamicWall* wall = MakeWall(DynamicWall::DynamicWallType::Right);
    // The wall lies 120° to the right of the car's facing, and the car moves towards it.
    const Vector3 w = wall->wall->position();
    // Turning forward by 120° about up gives about (0.87, 0, -0.5). Ten metres of that taken from
    // the wall at (4, 0.5, 15) put the car at about (-4.7, 0.5, 20), with the wall to its right
    // and behind.
    const Vector3 p = w - Engine::Quaternion::AngleAxis(120.0f, Vector3::up()) * Vector3::forward() * 10.0f;
    car->transform()->SetPosition(p);
    car->rigid->SetIsKinematic(true);
    car->rigid->SetVelocity(Vector3::zero());
    // The callback is called directly and no step is taken, so nothing moves the car between
    // placing it and reading LastTarget().
    wall->OnZoneStay();
    // A still car: (W − P)·V = 0 is not behind, so the wall is placed.
    const Vector3 f = car->transform()->forward();
    const Vector3 r = car->transform()->right();
    ExpectNear(wall->LastTarget(), p - f * wall->offsetZ - r * wall->offsetX, 1e-4f);
    EXPECT_TRUE(wall->WallUp());
    wall->OnZoneExit();
    EXPECT_FALSE(wall->WallUp());
}

// A ground is found from its collider, raises the wall it points to and joins a shared set;
// DisableAll() lowers the wall again and empties the set. A null collider is accepted and leaves
// the set empty.
TEST_F(DynamicWallTest, GroundsRaiseTheirWallsAndAllComeDownTogether) {
    DynamicWall* wall = MakeWall(DynamicWall::DynamicWallType::Left);
    Engine::GameObject* groundObject = Engine::GameObject::Create("WallGround");
    auto* collider = groundObject->AddComponent<Engine::BoxCollider>();
    groundObject->SetActive(false);
    groundObject->AddComponent<DynamicWallGround>()->dynamicWall = wall;
    groundObject->SetActive(true);
    DynamicWallGround::Trigger(nullptr);
    EXPECT_TRUE(DynamicWallGround::EnabledSet().empty());
    DynamicWallGround::Trigger(collider);
    EXPECT_TRUE(wall->WallUp());
    EXPECT_EQ(DynamicWallGround::EnabledSet().size(), 1u);
    DynamicWallGround::DisableAll();
    EXPECT_FALSE(wall->WallUp());
    EXPECT_TRUE(DynamicWallGround::EnabledSet().empty());
}

} // namespace
} // namespace Game::Testing
