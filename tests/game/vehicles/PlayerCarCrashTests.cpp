// The player car's contacts on a flat test ground: what a crash costs by the angle and speed of the
// hit, the bounce back and the glance into a slide off a static wall, the crash state over several
// contacts, the ground-contact count, and a real drive into a wall.
#include "game/PlayerCarTestAccess.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"
#include "game/core/RaceEventManager.h"
#include "game/racing/Bouncer.h"
#include "game/track/Layers.h"
#include "game/vehicles/Body.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Vector3;
using Game::GameManager;
using Game::GameState;
using Game::PlayerCar;
using Game::RaceEvent;
using Access = Game::PlayerCarTestAccess;

// Settles a player car on a floor, hands it collisions built by hand, and checks the state, events
// and health changes that follow. The fixture records race events and health changes through
// handlers on static events, so SetUp and TearDown have to stay paired. Contacts go straight to
// the car through Access, without a physics step to bring them about; the last test instead drives
// the car into a real wall. Car speeds are in km/h and rigidbody velocities in m/s, hence the
// divisions by 3.6.
constexpr float kStep = 0.02f;

// gtest builds a new fixture object for each test, so the recorded lists and counts start empty
// and no crash carries over from one test to the next.
class Crashes : public ::testing::Test {
protected:
    // The order matters: the world and game state come first, then the floor and the car, then the
    // game start, the car's figures, the handlers and the settling steps. A failed assertion here
    // makes gtest skip the test body but still run TearDown, so the handlers are attached by then.
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        Engine::Time::SetFixedDeltaTime(kStep);
        GameManager::ChangeGameState(GameState::Gameplay);
        // The centre is at -0.5 and the box is 1 m high, so the ground surface lies at y = 0.
        floor = Box("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        // The car's nose is its local -z axis, so half a turn about up makes it face world +z.
        go->transform()->SetRotation(Engine::Quaternion::AngleAxis(180.0f, Vector3::up()));
        go->AddComponent<Engine::Rigidbody>()->SetMass(1000.0f);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize({1.9f, 0.8f, 4.2f});
        // The box spans 0.55 m to 1.35 m above the car's origin, which leaves a gap to the ground.
        // A lower box could touch the floor and break the tests that start from zero ground
        // contacts.
        box->SetCenter({0.0f, 0.95f, 0.0f});
        car = go->AddComponent<PlayerCar>();
        GameManager::OnGameStart.Invoke();
        Game::PerfParams perf;
        // With no acceleration the car does not gain speed by itself, so a change of speed in
        // these tests comes from the contact and can be compared with an exact figure.
        perf.straight = perf.drift = {0.0f, 300.0f};
        Access::SetPerf(*car, perf);
        Access::SetHp(*car, 100.0f, 100);
        // The event is copied, so the record does not depend on how long the shared object lives
        // or on later changes to it.
        handler = Game::RaceEventManager::OnRaceEvent +=
            [this](const std::shared_ptr<RaceEvent>& e) { events.push_back(*e); };
        hpHandler = PlayerCar::OnHpChange += [this](float change) { hpChanges.push_back(change); };
        // 30 steps of 0.02 s give the car 0.6 s to come to rest on its wheels.
        world->Step(30, kStep);
        ASSERT_TRUE(car->AllGrounded());
        // Events raised while settling must not count towards a test. The health list is not
        // cleared, so it also shows that settling cost no health.
        events.clear();
    }
    // Both handlers capture this fixture, while the events they hang on are static and outlive it.
    // Left attached, they would write into a destroyed object when a later test raises an event.
    void TearDown() override {
        Game::RaceEventManager::OnRaceEvent -= handler;
        PlayerCar::OnHpChange -= hpHandler;
        GameManager::ChangeGameState(GameState::Menu);
        world.reset();
    }

    Engine::GameObject* Box(const char* name, const Vector3& centre, const Vector3& size) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->transform()->SetPosition(centre);
        go->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return go;
    }
    // An obstacle far off the car's path, to stand as the other side of made-up contacts.
    Engine::GameObject* Obstacle(bool withBody) {
        // The car starts at the origin and the tests that step it stay well short of (50, 50), so
        // the physics step adds no contact of its own to the made-up ones.
        Engine::GameObject* go = Box("Obstacle", {50.0f, 1.0f, 50.0f}, {1.0f, 1.0f, 1.0f});
        go->SetLayer(Game::Layers::TrackWall());
        // The presence of a Rigidbody is what tells a moving obstacle from a static wall here. It
        // is kinematic, so gravity and pushes leave it where it stands.
        if (withBody) go->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        return go;
    }
    // A contact with `other` at the car's nose, its normal pointing from the other side to the car.
    Engine::Collision Contact(Engine::GameObject* other, const Vector3& normal) {
        // The nose is 2.1 m ahead of the origin, half the box length of 4.2 m, and the point's
        // height of 0.6 m lies just above the box's lower edge. For a car at the origin facing +z
        // the point is (0, 0.6, 2.1).
        const Vector3 nose = -car->transform()->forward();
        contacts[0] = Engine::ContactPoint(car->transform()->position() + nose * 2.1f + Vector3{0.0f, 0.6f, 0.0f},
                                           normal, 0.0f, nullptr, other->GetComponent<Engine::Collider>());
        // Both vector arguments are zero, so the expected results rest on the normal and the car's
        // own state. The contact point sits in a fixture member that outlives the returned value,
        // and the next call overwrites it.
        return Engine::Collision(other->GetComponent<Engine::Collider>(), other->GetComponent<Engine::Rigidbody>(),
                                 Vector3::zero(), Vector3::zero(), contacts);
    }
    int Count(RaceEvent::Type type, RaceEvent::State state) const {
        int n = 0;
        for (const RaceEvent& e : events)
            if (e.type == type && e.state == state) ++n;
        return n;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Engine::GameObject* floor = nullptr;
    PlayerCar* car = nullptr;
    Engine::ContactPoint contacts[1];
    std::vector<RaceEvent> events;
    std::vector<float> hpChanges;
    // Kept because detaching with -= needs the value that += returned.
    Engine::Event<const std::shared_ptr<RaceEvent>&>::Handler handler;
    Engine::Event<float>::Handler hpHandler;
};

// speedAfter is signed: a negative value means the car is rolling backwards after the hit.
struct HitCase {
    const char* name;
    float speed;
    Vector3 normal; // the car travels +z
    bool withBody;  // a moving obstacle, or a static wall
    bool slipping;
    float speedAfter;
    bool slidesAfter;
};

class Hit : public Crashes, public ::testing::WithParamInterface<HitCase> {};

// Speed, travel direction and body velocity are set together because no step runs to bring them
// into line before the contact is handled.
TEST_P(Hit, CostsSpeedByItsAngleAndSpeedHealthAndOneCrash) {
    const HitCase c = GetParam();
    car->SetSpeed(c.speed);
    Access::SetVelocityDir(*car, Vector3::forward());
    car->rigid->SetVelocity(Vector3::forward() * (c.speed / 3.6f));
    if (c.slipping) {
        // The slide is given a slip of 20 degrees to one side and an age of 1 s, so the contact
        // meets a slide well under way and not one that has just begun.
        Access::SetSliding(*car, true, 20.0f, 1);
        Access::SetSlideStartedAgo(*car, 1.0f);
    }
    Access::Contact(*car, Contact(Obstacle(c.withBody), c.normal), true);
    EXPECT_NEAR(car->CurrentSpeed(), c.speedAfter, 1e-3f);
    EXPECT_EQ(car->Sliding(), c.slidesAfter);
    EXPECT_TRUE(car->Crashing());
    EXPECT_EQ(car->CrashesCount(), 1);
    EXPECT_EQ(Count(RaceEvent::Type::Crash, RaceEvent::State::Start), 1);
    // The damage is the same flat amount in each case, whatever the angle and speed; the strength
    // of the hit affects the speed alone.
    EXPECT_FLOAT_EQ(car->CurrentHp(), 100.0f - car->collisionDamage);
    // This has to stop the test on failure, since the next check reads element 0.
    ASSERT_EQ(hpChanges.size(), 1u);
    EXPECT_FLOAT_EQ(hpChanges[0], -car->collisionDamage);
    EXPECT_EQ(car->CollisionSignZ(), -1) << "the nose end";
}

// Against travel along +z this normal is 180 degrees off, a full head-on hit, while kSide is 90
// degrees off, a scrape.
const Vector3 kHeadOn{0.0f, 0.0f, -1.0f};
const Vector3 kSide{-1.0f, 0.0f, 0.0f};
// The loss is 5 km/h times the crash strength: head-on at 50 the strength is 0.5, so 50 becomes
// 47.5, and scraping at 100 it is 0.25, so 1.25 is lost. The last two cases differ in speed alone:
// at 100 a sliding car glances off, at 150 it bounces back and the slide ends. gtest requires the
// names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    , Hit,
    ::testing::Values(HitCase{"HeadOnAt100", 100.0f, kHeadOn, true, false, 95.0f, false},
                      HitCase{"HeadOnAt50", 50.0f, kHeadOn, true, false, 47.5f, false},
                      HitCase{"ScrapingAt100", 100.0f, kSide, false, false, 100.0f - 0.25f * 5.0f, false},
                      // A static wall straight ahead: the car bounces back at 60 km/h at least.
                      HitCase{"StaticWallBouncesBack", 100.0f, kHeadOn, false, false, -60.0f, false},
                      // Slipping into it, it glances off into a slide along the wall.
                      HitCase{"StaticWallWhileSliding", 100.0f, kHeadOn, false, true, 95.0f, true},
                      HitCase{"TooFastToGlance", 150.0f, kHeadOn, false, true, -60.0f, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CrashStrength, IsTheSquaredShareOfAHeadOnHitTimesTheSpeedInHundredsOfKmh) {
    EXPECT_FLOAT_EQ(PlayerCar::CrashStrength(180.0f, 100.0f), 1.0f);
    EXPECT_FLOAT_EQ(PlayerCar::CrashStrength(180.0f, 50.0f), 0.5f);
    EXPECT_FLOAT_EQ(PlayerCar::CrashStrength(90.0f, 100.0f), 0.25f);
    EXPECT_FLOAT_EQ(PlayerCar::CrashStrength(180.0f, -80.0f), 0.8f) << "backwards too";
}

// Two things are kept apart here: the End event, raised as soon as the last contact goes, and the
// crash state, which lingers after it.
TEST_F(Crashes, ASecondContactWhileCrashingCostsNothingAndTheCrashEndsAfterTheLastContact) {
    car->SetSpeed(100.0f);
    Access::SetVelocityDir(*car, Vector3::forward());
    Engine::GameObject* first = Obstacle(true);
    Engine::GameObject* second = Obstacle(true);
    Access::Contact(*car, Contact(first, kHeadOn), true);
    const float speed = car->CurrentSpeed();
    Access::Contact(*car, Contact(second, kSide), true);
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), speed);
    EXPECT_EQ(car->CrashesCount(), 1);
    EXPECT_EQ(hpChanges.size(), 1u);
    EXPECT_EQ(Access::CollisionContacts(*car), 2);

    Access::ContactEnds(*car, Contact(first, kHeadOn));
    EXPECT_EQ(Count(RaceEvent::Type::Crash, RaceEvent::State::End), 0) << "one contact is left";
    // 0.4 s is longer than the 0.2 s the state lingers, so a timer started by the first contact's
    // end would have run out by now. The remaining contact holds the crash.
    world->Step(20, kStep);
    EXPECT_TRUE(car->Crashing());
    Access::ContactEnds(*car, Contact(second, kSide));
    EXPECT_EQ(Count(RaceEvent::Type::Crash, RaceEvent::State::End), 1);
    world->Step(5, kStep); // 0.1 s
    EXPECT_TRUE(car->Crashing()) << "the crash state lasts 0.2 s longer";
    // Together with the 5 steps before, this makes 13 steps or 0.26 s since the last contact
    // ended, past the 0.2 s. The collision signs have to be back at zero by then.
    world->Step(8, kStep);
    EXPECT_FALSE(car->Crashing());
    EXPECT_EQ(car->CollisionSignX(), 0);
    EXPECT_EQ(car->CollisionSignZ(), 0);
    EXPECT_EQ(Count(RaceEvent::Type::Crash, RaceEvent::State::Start), 1);
}

TEST_F(Crashes, AContactMoreLikeAFloorIsNoCrash) {
    car->SetSpeed(100.0f);
    // The normal leans about 26 degrees from straight up, since the cosine is 0.9, so it counts as
    // ground although it also points back against the travel.
    Access::Contact(*car, Contact(Obstacle(true), Vector3{0.0f, 0.9f, -0.436f}.normalized()), true);
    EXPECT_FALSE(car->Crashing());
    EXPECT_EQ(car->CrashesCount(), 0);
    EXPECT_TRUE(hpChanges.empty());
}

TEST_F(Crashes, AGroundContactEndingWithoutItsBeginningLeavesTheCountAtZero) {
    const int before = Access::GroundContacts(*car);
    // The body rests on its wheels, not on the floor.
    ASSERT_EQ(before, 0);
    // Two unmatched ends would take an unguarded count to -2, and the next real contact would then
    // leave it at -1 with the body reported as off the ground.
    Access::ContactEnds(*car, Contact(floor, Vector3::up()));
    Access::ContactEnds(*car, Contact(floor, Vector3::up()));
    EXPECT_EQ(Access::GroundContacts(*car), 0);
    EXPECT_FALSE(car->BodyTouchedGround());
    Access::Contact(*car, Contact(floor, Vector3::up()), true);
    EXPECT_EQ(Access::GroundContacts(*car), 1) << "the next contact counts as one";
    EXPECT_TRUE(car->BodyTouchedGround());
    Access::ContactEnds(*car, Contact(floor, Vector3::up()));
    EXPECT_EQ(Access::GroundContacts(*car), 0);
}

// A wall pushes back on the body's side, high above the low centre of mass: what the car keeps of the
// contact is a slide along the wall, with no roll that would tip it up the wall and no approach left that
// would press it into the wall again at the next step.
TEST_F(Crashes, AWallContactLeavesTheCarSlidingAlongTheWallWithoutRollOrApproach) {
    car->SetSpeed(100.0f);
    // Normalized, this is about (-0.29, 0, 0.96), so at 27.8 m/s the car approaches the wall at
    // about 8 m/s and runs along it at about 26.6 m/s.
    const Vector3 into = Vector3{-0.3f, 0.0f, 1.0f}.normalized(); // towards a wall on the left (-x)
    Access::SetVelocityDir(*car, into);
    car->rigid->SetVelocity(into * (100.0f / 3.6f));
    car->rigid->SetAngularVelocity({0.0f, 0.0f, 4.0f}); // the roll the push gave
    const Vector3 away{1.0f, 0.0f, 0.0f};
    for (const bool begins : {true, false}) {
        Access::Contact(*car, Contact(Obstacle(false), away), begins);
        EXPECT_GE(Vector3::Dot(car->rigid->velocity(), away), -1e-3f) << (begins ? "begins" : "continues");
        EXPECT_NEAR(car->rigid->angularVelocity().z, 0.0f, 0.05f) << (begins ? "begins" : "continues");
        // Velocity, spin and direction are put back so that the continuing contact, and the last
        // call after the loop, start from the same approach and not from an already corrected one.
        car->rigid->SetVelocity(into * (100.0f / 3.6f));
        car->rigid->SetAngularVelocity({0.0f, 0.0f, 4.0f});
        Access::SetVelocityDir(*car, into);
    }
    Access::Contact(*car, Contact(Obstacle(false), away), false);
    // Taking away just the approach leaves about 26.6 m/s along the wall, so the limit of 25 fails
    // if the contact also brakes the car noticeably.
    EXPECT_GT(car->rigid->velocity().z, 25.0f) << "it keeps its speed along the wall";
    EXPECT_GE(Vector3::Dot(car->VelocityDir(), away), -1e-3f);
}

// A bouncer's throw: a contact on its pad neither takes the spin nor bends the direction it gave; the same
// contact off a bouncer does both.
TEST_F(Crashes, AContactWhileBouncingKeepsTheThrow) {
    struct Case {
        const char* name;
        bool obstacle; // a moving obstacle, else the ground ahead
        bool begins;
    } cases[] = {{"ground ahead begins", false, true},
                 {"ground ahead continues", false, false},
                 {"moving obstacle begins", true, true},
                 {"moving obstacle continues", true, false}};
    Engine::GameObject* pad = Engine::GameObject::Create("Bouncer");
    auto* bouncer = pad->AddComponent<Game::Bouncer>();
    bouncer->strength = 0.0f;
    car->gameObject()->SetLayer(Game::Layers::Player());
    Engine::Collider* carCollider = car->GetComponent<Engine::BoxCollider>();
    Engine::GameObject* other = Obstacle(true);
    other->SetLayer(Game::Layers::TrackWall());
    const Vector3 thrown{0.0f, 12.0f, 20.0f};
    const Vector3 spin{0.0f, 3.0f, 0.0f};
    for (bool bouncing : {true, false}) {
        // The callbacks are called by hand because no step runs in this test. That also keeps the
        // car grounded from SetUp although it is given an upward velocity, which the assertion in
        // the loop confirms.
        if (bouncing) Engine::ComponentCallbacks::TriggerEnter(*bouncer, carCollider);
        // Bouncing is static state, so this also proves on the second pass that the exit below has
        // cleared it.
        ASSERT_EQ(Game::Bouncer::Bouncing(), bouncing);
        for (const Case& c : cases) {
            ASSERT_TRUE(car->AllGrounded());
            car->rigid->SetVelocity(thrown);
            car->rigid->SetAngularVelocity(spin);
            Access::SetVelocityDir(*car, thrown.normalized());
            const Vector3 dir = car->VelocityDir();
            // A floor-like normal leaning back against the throw, so that a planar step would bend it.
            Access::Contact(*car, Contact(c.obstacle ? other : floor, Vector3{0.0f, 0.8f, -0.6f}.normalized()),
                            c.begins);
            const std::string what = std::string(c.name) + (bouncing ? ", bouncing" : ", not bouncing");
            if (bouncing) {
                EXPECT_NEAR((car->rigid->velocity() - thrown).magnitude(), 0.0f, 1e-4f) << what;
                EXPECT_NEAR((car->rigid->angularVelocity() - spin).magnitude(), 0.0f, 1e-4f) << what;
                EXPECT_NEAR((car->VelocityDir() - dir).magnitude(), 0.0f, 1e-5f) << what;
            } else {
                EXPECT_LT(car->rigid->angularVelocity().magnitude(), 1e-3f) << what << ": no turn about the ground";
                // This pass is the control: it shows that the same contacts do change the
                // velocity, without which the bouncing pass would prove nothing.
                EXPECT_GT((car->rigid->velocity() - thrown).magnitude(), 0.1f) << what;
            }
        }
        if (bouncing) Engine::ComponentCallbacks::TriggerExit(*bouncer, carCollider);
    }
}

TEST_F(Crashes, DrivingIntoAWallAt100CrashesOnceAndBouncesBack) {
    // The near face is at z = 29.5, so the nose has about 27.4 m to go: roughly one second, or 50
    // steps. The limit of 200 steps just keeps a car that misses from looping for ever.
    Engine::GameObject* wall = Box("Wall", {0.0f, 1.5f, 30.0f}, {20.0f, 3.0f, 1.0f});
    wall->SetLayer(Game::Layers::TrackWall());
    car->SetSpeed(100.0f);
    int steps = 0;
    while (car->CrashesCount() == 0 && steps < 200) {
        world->Step(1, kStep);
        ++steps;
    }
    ASSERT_EQ(car->CrashesCount(), 1) << "reached the wall";
    EXPECT_LT(car->CurrentSpeed(), 0.0f) << "bouncing back";
    EXPECT_FLOAT_EQ(car->CurrentHp(), 100.0f - car->collisionDamage);
    world->Step(30, kStep);
    EXPECT_EQ(car->CrashesCount(), 1);
    EXPECT_EQ(Count(RaceEvent::Type::Crash, RaceEvent::State::Start), 1);
    // A car touching the wall has its origin at about 27.4, so 28 allows some overlap but no
    // passage.
    EXPECT_LT(car->transform()->position().z, 28.0f) << "it never went through";
}

} // namespace
