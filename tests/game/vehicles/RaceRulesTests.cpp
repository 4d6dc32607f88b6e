// The player car's race rules on a test map: the track's action volumes (laps, the finish, suture,
// reset, cancel), the reset of a car stuck on its body, the direction against the track, the rewind,
// the boosters and bouncers and the sum of the boost sources.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/PlayerCarRulesAccess.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/track/ActionTrigger.h"
#include "game/racing/Booster.h"
#include "game/racing/Bouncer.h"
#include "game/track/Layers.h"
#include "game/racing/ProgressMark.h"
#include "game/racing/StuntTrigger.h"
#include "game/track/TrackInfo.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Engine::Vector3;
using Game::ActionTrigger;
using Game::GameManager;
using Game::GameState;
using Game::PlayerCar;
using Game::RaceEvent;
using Access = Game::PlayerCarRulesAccess;
using Type = RaceEvent::Type;
using State = RaceEvent::State;

// UseRulesMap registers the scene builder under this name and puts the same name in the map's
// scenePath. The two must agree, or the race would not start on the map built here.
constexpr std::string_view kScene = "RaceRulesTestMap";
// Progress marks carry the indices 0 to kMarks - 1. The direction cases use the last index to
// cross the seam of the closed track.
constexpr int kMarks = 5;

// What the test map is built with.
struct MapSetup {
    int laps = 3;
    bool checkpoint = true;
};
// The scene builder reads this when it builds the map, not when it is registered in SetUp. A test
// therefore changes the setup before StartRace; a change made afterwards does not reach the map
// already built. As a static it outlives the test, so TearDown puts the defaults back.
MapSetup& TestMap() {
    static MapSetup setup;
    return setup;
}

// Rules are tested without driving: SetUp makes a bare car and registers the map, StartRace brings
// the game to Gameplay, and Enter raises a volume's event by hand. The race events that follow are
// collected in `events`, where Count looks them up. A test calls StartRace before Enter, because
// the volumes exist only once the map is built.
class RaceRules : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        // Nitro, booster and bouncer state is static and would carry over from one test to the
        // next, so it is cleared both here and in TearDown.
        Game::NitroManager::ResetState();
        Game::Booster::ResetState();
        Game::Bouncer::ResetState();
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        go->SetLayer(Game::Layers::Player());
        body = go->AddComponent<Engine::Rigidbody>();
        // The map built below has no road, so the body is kinematic and gravity does not pull the
        // car away. Tests that need a velocity of the body's own switch this off first.
        body->SetIsKinematic(true);
        go->AddComponent<Engine::BoxCollider>()->SetSize({1.9f, 0.8f, 4.2f});
        // A second collider on a child object: the car must be recognised from a part of it, not
        // only from the collider beside its PlayerCar component. Enter uses this one by default,
        // and the booster test needs two colliders of one car.
        Engine::GameObject* nose = Engine::GameObject::Create("Nose");
        nose->SetLayer(Game::Layers::Player());
        nose->transform()->SetParent(go->transform(), false);
        noseCollider = nose->AddComponent<Engine::BoxCollider>();
        car = go->AddComponent<PlayerCar>();
        car->rigid = body;
        CreateGame();
        UseRulesMap();
        // The handler captures `this`, so it has to be unsubscribed before the fixture goes away;
        // the returned handle is kept for that.
        received = Game::RaceEventManager::OnRaceEvent +=
            [this](const std::shared_ptr<RaceEvent>& e) { events.emplace_back(e->type, e->state); };
    }
    void TearDown() override {
        Game::RaceEventManager::OnRaceEvent -= received;
        TestMap() = MapSetup{};
        RaceFlow::TearDown();
        Game::NitroManager::ResetState();
        Game::Booster::ResetState();
        Game::Bouncer::ResetState();
    }

    // Map 0: a track with its lap checkpoint, end, suture, reset and cancel volumes and five progress
    // marks 20 m apart along z.
    static void UseRulesMap() {
        Engine::SceneManager::RegisterBuilder(std::string(kScene), [](Engine::Scene scene) {
            Engine::GameObject* root = Engine::GameObject::Create("Map", scene);
            auto* map = root->AddComponent<Game::MapInfo>();
            Engine::GameObject* trackObject = Engine::GameObject::Create("Track0", scene);
            trackObject->transform()->SetParent(root->transform(), false);
            auto* info = trackObject->AddComponent<Game::TrackInfo>();
            info->laps = TestMap().laps;
            // Volumes get neither a size nor a place of their own, since the tests raise their
            // events directly. The name matters: Volume() finds them by it.
            auto volume = [&](const char* name, ActionTrigger::Type type) {
                Engine::GameObject* go = Engine::GameObject::Create(name, scene);
                go->transform()->SetParent(trackObject->transform(), false);
                go->AddComponent<ActionTrigger>()->type = type;
                return go;
            };
            Engine::GameObject* checkpoint = volume("Checkpoint", ActionTrigger::Type::Checkpoint);
            // A map without a checkpoint still has the object, and TrackInfo still points to it;
            // it is merely inactive. The one-lap test thus covers a switched-off checkpoint, not a
            // null one.
            checkpoint->SetActive(TestMap().checkpoint);
            info->checkpoint = checkpoint->transform();
            Engine::GameObject* end = volume("End", ActionTrigger::Type::TrackEnd);
            info->end = end->transform();
            Engine::GameObject* gate = Engine::GameObject::Create("FinishGate", scene);
            // The gate hangs under the end volume, so the tests look at its own activeSelf flag,
            // which says whether the gate itself was switched on.
            gate->transform()->SetParent(end->transform(), false);
            info->finishGate = gate->transform();
            info->suture = volume("Suture", ActionTrigger::Type::Suture)->transform();
            volume("Reset", ActionTrigger::Type::Reset);
            volume("Cancel", ActionTrigger::Type::Cancel);
            map->tracks.emplace_back(info);
            Engine::GameObject* marks = Engine::GameObject::Create("ProgressMarks", scene);
            marks->transform()->SetParent(root->transform(), false);
            for (int i = 0; i < kMarks; ++i) {
                Engine::GameObject* mark = Engine::GameObject::Create("Mark", scene);
                mark->transform()->SetParent(marks->transform(), false);
                // Mark i stands at z = 20 * i, so the five marks run from 0 to 80 m and the
                // track's direction is +z. The wrong-way test relies on that when it heads the car
                // forward or back.
                mark->transform()->SetPosition({0.0f, 0.0f, 20.0f * static_cast<float>(i)});
                mark->AddComponent<Game::ProgressMark>()->index = i;
            }
            map->progressMarks = marks->transform();
        });
        // One enabled map with id 0 and one track, matching the pair 0, 0 that StartRace asks for.
        auto config = std::make_shared<Game::DefaultGameConfiguration>();
        Game::Map map;
        map.id = 0;
        map.enabled = true;
        map.scenePath = std::string(kScene);
        map.tracks.push_back(Game::Track{});
        config->maps.push_back(map);
        Game::DefaultGameConfiguration::SetActive(config);
        Game::MapManager::Reset();
    }

    // Sets `map`, which is null until then. The ASSERT macros need a void function, and a failure
    // here returns from this helper only, so the test's own body still goes on.
    void StartRace() {
        manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0);
        ASSERT_TRUE(StepUntil(GameState::Gameplay));
        map = Game::RaceManager::GetMapInfo();
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->GetTrackInfo(), nullptr);
    }
    ActionTrigger* Volume(const char* name) const {
        for (ActionTrigger* trigger : Engine::FindObjectsOfType<ActionTrigger>(true))
            if (trigger->gameObject()->name() == name) return trigger;
        return nullptr;
    }
    // Raises the same event a real contact would, with no physics step or overlap involved. With
    // no source given, the car's nose collider is the one that enters; a test passes another
    // collider to play a foreign car.
    void Enter(const char* name, Engine::Collider* source = nullptr) {
        ActionTrigger* trigger = Volume(name);
        ASSERT_NE(trigger, nullptr) << name;
        ActionTrigger::OnEnter.Invoke(trigger, source ? source : noseCollider);
    }
    // Both type and state must match, so an event seen in another state than Complete is not
    // counted by default. The list is never cleared during a test: counts run from SetUp onwards.
    int Count(Type type, State state = State::Complete) const {
        return static_cast<int>(std::count(events.begin(), events.end(), std::pair{type, state}));
    }

    PlayerCar* car = nullptr;
    Engine::Rigidbody* body = nullptr;
    Engine::BoxCollider* noseCollider = nullptr;
    Game::MapInfo* map = nullptr;
    std::vector<std::pair<Type, State>> events;
    Engine::Event<const std::shared_ptr<RaceEvent>&>::Handler received;
};

// ---- laps and the finish ----

TEST_F(RaceRules, ThreeLapsCountTwoNewLapsAndWinOnTheThird) {
    StartRace();
    Engine::GameObject* gate = map->GetTrackInfo()->finishGate->gameObject();
    EXPECT_FALSE(gate->activeSelf()) << "with a checkpoint the gate waits for the last lap";
    Enter("End");
    EXPECT_EQ(car->Laps(), 1) << "a track end before the checkpoint is ignored";
    EXPECT_EQ(Count(Type::NewLap), 0);
    // The lap count starts at 1, so ending lap 1 gives Laps() 2 and one NewLap event, and ending
    // lap 2 gives 3 and two events. Both flags must fall at the track end, so that the next lap
    // has to reach its own checkpoint and suture.
    for (int lap = 1; lap <= 2; ++lap) {
        Enter("Checkpoint");
        EXPECT_FALSE(gate->activeSelf()) << "lap " << lap;
        Enter("Suture");
        Enter("End");
        EXPECT_EQ(car->Laps(), lap + 1);
        EXPECT_FALSE(car->CheckpointReached());
        EXPECT_FALSE(car->SutureReached());
        EXPECT_EQ(Count(Type::NewLap), lap);
        EXPECT_EQ(GameManager::CurrentState(), GameState::Gameplay);
    }
    // The third lap skips the suture on purpose: the win needs the checkpoint and the track end
    // alone.
    Enter("Checkpoint");
    EXPECT_TRUE(gate->activeSelf()) << "the last lap's checkpoint shows the gate";
    Enter("End");
    EXPECT_TRUE(car->FinishLineReached());
    EXPECT_TRUE(manager->isWin) << "the race is won (and, without a game-over delay, over at once)";
}

TEST_F(RaceRules, WithoutACheckpointTheTrackEndCountsAtOnce) {
    TestMap().laps = 1;
    TestMap().checkpoint = false;
    StartRace();
    Enter("End");
    EXPECT_TRUE(car->FinishLineReached());
    EXPECT_TRUE(manager->isWin);
}

TEST_F(RaceRules, AColliderThatIsNotTheCarsChangesNothing) {
    TestMap().laps = 1;
    StartRace();
    // This object is no child of the car, so its collider does not lead to the PlayerCar. The
    // volumes are the same ones that act for the car, which leaves the source as the only
    // difference.
    Engine::GameObject* other = Engine::GameObject::Create("OtherCar");
    auto* collider = other->AddComponent<Engine::BoxCollider>();
    Enter("Checkpoint", collider);
    Enter("Reset", collider);
    EXPECT_FALSE(car->CheckpointReached());
    EXPECT_EQ(car->Resets(), 0);
}

TEST_F(RaceRules, ASutureCountsOnlyAfterTheCheckpoint) {
    StartRace();
    // Index 4 is the last mark. Before the checkpoint the suture leaves it alone; afterwards it
    // sets progress back to 0, so the next round counts from the first mark.
    car->SetProgressIndex(4);
    Enter("Suture");
    EXPECT_EQ(car->ProgressIndex(), 4);
    EXPECT_FALSE(car->SutureReached());
    Enter("Checkpoint");
    Enter("Suture");
    EXPECT_EQ(car->ProgressIndex(), 0);
    EXPECT_TRUE(car->SutureReached());
}

TEST_F(RaceRules, ResetAndCancelVolumesPutTheCarBackAndCancelEndsTheRace) {
    StartRace();
    Enter("Reset");
    EXPECT_EQ(car->Resets(), 1);
    EXPECT_EQ(Count(Type::Reset), 1);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Gameplay);
    // Cancel does two things: it resets the car, taking the count from 1 to 2, and ends the race
    // without a win. The Reset volume entered after that finds the state no longer Gameplay and
    // leaves the count at 2.
    Enter("Cancel");
    EXPECT_EQ(car->Resets(), 2);
    EXPECT_EQ(GameManager::CurrentState(), GameState::RaceEnd);
    EXPECT_FALSE(manager->isWin);
    EXPECT_TRUE(GameManager::GameCanceled());
    Enter("Reset");
    EXPECT_EQ(car->Resets(), 2) << "a reset acts only in the race";
}

// ---- resets ----

TEST_F(RaceRules, ACarRestingOnItsBodyIsResetAndDrivesOnAtHalfItsTopSpeed) {
    StartRace();
    Game::PerfParams perf;
    // The second number is the top speed on the straight, so the half expected after the reset is
    // 80 km/h.
    perf.straight = {1.0f, 160.0f};
    Access::SetPerf(*car, perf);
    Engine::GameObject* point = Engine::GameObject::Create("ResetPoint");
    // The point is turned by 90 degrees so that a car merely sent along the world's +z, ignoring
    // the point's rotation, would fail the test.
    point->transform()->SetPositionAndRotation({5.0f, 0.0f, 40.0f}, Engine::Quaternion::AngleAxis(90.0f, Vector3::up()));
    car->UpdateResetPoint(point->transform());

    // On three wheels the rule never acts.
    Access::SetAllGrounded(*car, true);
    Access::SetGroundContacts(*car, 1);
    // Thirty steps of 0.01 m add up to 0.3 m, little enough to count as stuck. The next test uses
    // 0.07 m a step, 2.1 m in all, which is not.
    for (int i = 0; i < 30; ++i)
        Access::PushDistance(*car, 0.01f);
    Access::CheckResetting(*car);
    EXPECT_EQ(car->Resets(), 0);

    // Only this flag changes between the two checks; the contacts and the distances stay as they
    // were, so the reset that follows is due to the wheels alone.
    Access::SetAllGrounded(*car, false);
    Access::CheckResetting(*car);
    EXPECT_EQ(car->Resets(), 1);
    EXPECT_NEAR((car->transform()->position() - Vector3{5.0f, 0.0f, 40.0f}).magnitude(), 0.0f, 1e-4f);
    world->Step(2);
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), 80.0f);
    // The reset point faces along the track (+x here); the car's nose is its -z, so it drives along +x.
    const Vector3 v = body->velocity();
    // CurrentSpeed is in km/h and the body's velocity in m/s: 80 / 3.6 is about 22.2.
    EXPECT_NEAR(v.x, 80.0f / 3.6f, 1e-3f) << v.x << " " << v.y << " " << v.z;
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
}

TEST_F(RaceRules, ACarMovingTwoMetresIn30StepsIsNotStuck) {
    StartRace();
    Access::SetAllGrounded(*car, false);
    Access::SetGroundContacts(*car, 1);
    for (int i = 0; i < 30; ++i)
        Access::PushDistance(*car, 0.07f);
    Access::CheckResetting(*car);
    EXPECT_EQ(car->Resets(), 0);
}

// ---- direction ----

struct DirectionCase {
    int from;
    int to;
    bool reversed;
};

class Direction : public RaceRules, public ::testing::WithParamInterface<DirectionCase> {};

// The first check lets the car take note of `from`, the second compares `to` with it; without the
// first there would be no previous mark to judge by. A wrong-way turn raises exactly one
// DirectionChange, a step forward none.
TEST_P(Direction, ReachingThePreviousMarkIsDrivingBackwards) {
    StartRace();
    const DirectionCase& c = GetParam();
    car->SetProgressIndex(c.from);
    Access::CheckResetting(*car);
    car->SetProgressIndex(c.to);
    Access::CheckResetting(*car);
    EXPECT_EQ(car->ReversedDirection(), c.reversed);
    EXPECT_EQ(Count(Type::DirectionChange), c.reversed ? 1 : 0);
}

// The marks form a ring of five: 0 to 4 is a step back although the number grows, and 4 to 0 a
// step forward although it falls. A plain comparison of the indices would get both wrong; 3 to 2
// and 2 to 3 are the ordinary steps.
INSTANTIATE_TEST_SUITE_P(, Direction,
                         ::testing::Values(DirectionCase{0, kMarks - 1, true}, DirectionCase{kMarks - 1, 0, false},
                                           DirectionCase{3, 2, true}, DirectionCase{2, 3, false}));

// The index stays at 2 throughout the second half, so it is the heading alone that clears the
// wrong-way flag. Two events are expected: one when the wrong way begins, one when it ends.
TEST_F(RaceRules, HeadingAlongTheTrackAgainEndsTheWrongWay) {
    StartRace();
    car->SetProgressIndex(3);
    Access::CheckResetting(*car);
    car->SetProgressIndex(2);
    Access::CheckResetting(*car);
    ASSERT_TRUE(car->ReversedDirection());
    Access::SetVelocityDir(*car, Vector3::back());
    Access::CheckResetting(*car);
    EXPECT_TRUE(car->ReversedDirection()) << "still heading back";
    Access::SetVelocityDir(*car, Vector3::forward());
    Access::CheckResetting(*car);
    EXPECT_FALSE(car->ReversedDirection());
    EXPECT_EQ(Count(Type::DirectionChange), 2);
}

// ---- rewind ----

TEST_F(RaceRules, ARewindAt14From0_12_13_5GoesTo12AndLastsAFifthOfASecond) {
    StartRace();
    Engine::Testing::LogCapture log;
    Game::RaceTimeManager::SetCurrentTime(14.0f);
    // At 14 s the entry 13.5 is only half a second old and is dropped; 12 is two seconds old, so
    // it becomes the target and leaves the stack, and 0 remains.
    Access::SetRewindTargets(*car, {0.0f, 12.0f, 13.5f});
    car->Rewind();
    EXPECT_TRUE(car->Rewinding());
    EXPECT_FLOAT_EQ(Access::RewindTarget(*car), 12.0f);
    EXPECT_EQ(car->RewindTargets(), std::vector<float>{0.0f});
    EXPECT_TRUE(body->isKinematic());
    int frames = 0;
    // The limit of 600 frames, ten seconds at 60 a second, makes a rewind that never finishes fail
    // the checks below instead of hanging the test.
    while (car->Rewinding() && frames < 600) {
        world->Step();
        ++frames;
    }
    // A fifth of a second is 12 frames; the tolerance of one and a half frames accepts 11 to 13.
    EXPECT_NEAR(frames / 60.0f, 0.2f, 1.5f / 60.0f);
    // The rewind leaves the body dynamic, although SetUp had made it kinematic.
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(car->RewindTargets().size(), 1u) << "the stack starts again from now";
    EXPECT_EQ(Count(Type::Reset), 1);
    EXPECT_EQ(log.Logs(), std::vector<std::string>{"check reset"});
    EXPECT_TRUE(log.Errors().empty());
}

// The stack holds race times in seconds, oldest first; `left` is what must remain once the target
// has been taken.
struct RewindCase {
    std::vector<float> stack;
    float target;
    std::vector<float> left;
};

class RewindStack : public RaceRules, public ::testing::WithParamInterface<RewindCase> {};

TEST_P(RewindStack, TakesTheNewestEntryASecondOld) {
    StartRace();
    Game::RaceTimeManager::SetCurrentTime(14.0f);
    Access::SetRewindTargets(*car, GetParam().stack);
    car->Rewind();
    EXPECT_FLOAT_EQ(Access::RewindTarget(*car), GetParam().target);
    EXPECT_EQ(car->RewindTargets(), GetParam().left);
}

// The oldest entry is never used up: {0} gives 0 and keeps it, and {0, 13.5} drops the
// half-second-old 13.5, then falls back to 0 and keeps that. With {0, 5, 12, 13.5} the target 12
// is removed, because older entries remain below it.
INSTANTIATE_TEST_SUITE_P(, RewindStack,
                         ::testing::Values(RewindCase{{0.0f}, 0.0f, {0.0f}}, RewindCase{{0.0f, 13.5f}, 0.0f, {0.0f}},
                                           RewindCase{{0.0f, 5.0f, 12.0f, 13.5f}, 12.0f, {0.0f, 5.0f}}));

TEST_F(RaceRules, ANewObstacleContactDropsOnlyAYoungTargetAndKeepsTheLast) {
    StartRace();
    Game::RaceTimeManager::SetCurrentTime(14.0f);
    Access::SetRewindTargets(*car, {0.0f, 13.5f});
    Access::DropRecentRewindTarget(*car);
    EXPECT_EQ(car->RewindTargets(), std::vector<float>{0.0f});
    // Now the entry 0 is half a second old, just as young as 13.5 was at 14 s, yet it stays
    // because it is the last one. A rewind thus still has a target.
    Game::RaceTimeManager::SetCurrentTime(0.5f);
    Access::DropRecentRewindTarget(*car);
    EXPECT_EQ(car->RewindTargets(), std::vector<float>{0.0f});
}

// ---- boosters, bouncers and the boost sources ----

TEST_F(RaceRules, ABoosterTouchedByTwoCarCollidersBoostsOnce) {
    StartRace();
    Engine::GameObject* pad = Engine::GameObject::Create("Booster");
    auto* booster = pad->AddComponent<Game::Booster>();
    Engine::Collider* hull = car->GetComponent<Engine::BoxCollider>();
    int boosts = 0;
    // OnBoost is shared by the class and the handler holds a reference to a local counter, so it
    // must be removed before the test ends.
    auto handler = PlayerCar::OnBoost += [&boosts] { ++boosts; };
    Engine::ComponentCallbacks::TriggerEnter(*booster, hull);
    Engine::ComponentCallbacks::TriggerEnter(*booster, noseCollider);
    PlayerCar::OnBoost -= handler;
    EXPECT_EQ(boosts, 1);
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), 30.0f);
    EXPECT_EQ(Count(Type::UseBooster), 1);
    EXPECT_TRUE(Game::Booster::Boosting());
    EXPECT_FLOAT_EQ(car->BoostingFactor(), 1.0f);
    EXPECT_FLOAT_EQ(Game::Booster::CurrentMaxSpeedGrowth(), 30.0f);
    // The boost ends after its duration and fades.
    world->Step(40);
    EXPECT_FALSE(Game::Booster::Boosting());
    EXPECT_EQ(car->BoostingFactor(), 0.0f);
}

TEST_F(RaceRules, NitroAndBoosterAddUpAndTheFlameStopsOnlyWithTheLastSource) {
    StartRace();
    Engine::GameObject* pad = Engine::GameObject::Create("Booster");
    auto* booster = pad->AddComponent<Game::Booster>();
    booster->duration = 0.0f; // boosts while the car is inside
    Engine::GameObject::Create("Nitro")->AddComponent<Game::NitroManager>();
    Engine::GameObject* shell = Engine::GameObject::Create("Body");
    shell->transform()->SetParent(car->transform(), false);
    Game::Body* carBody = shell->AddComponent<Game::Body>();
    Access::SetBody(*car, carBody);
    // A reference, not a copy, so the later checks see the flame's state at that moment.
    const bool& flame = carBody->exhaustFire._isPlaying;
    Game::NitroManager::SetCollectedAmount(1.0f);
    Game::NitroManager::Use();
    Engine::ComponentCallbacks::TriggerEnter(*booster, noseCollider);
    EXPECT_FLOAT_EQ(car->BoostingFactor(), 2.0f);
    EXPECT_TRUE(flame);
    // The top speed is worked out anew here. Either source at full strength adds 30, so together
    // they lift it 60 above the straight's top speed.
    Access::UpdatePhysicPerf(*car);
    EXPECT_FLOAT_EQ(car->CurrentTopSpeed(), car->StraightTopSpeed() + 30.0f + 30.0f);

    // The booster's source fades while the nitro still burns: the sum falls to 1, the boost goes on.
    Engine::ComponentCallbacks::TriggerExit(*booster, noseCollider);
    // Twelve frames, a fifth of a second, let the booster's share fade from 1 to 0, and the sum
    // falls from 2 to 1.
    world->Step(12);
    EXPECT_FLOAT_EQ(car->BoosterFactor(), 0.0f);
    EXPECT_FLOAT_EQ(car->BoostingFactor(), 1.0f);
    EXPECT_TRUE(Game::NitroManager::InUse());
    EXPECT_TRUE(flame) << "the nitro still burns";

    // The nitro stops; a second stop while it fades starts no second fade.
    Game::NitroManager::Stop();
    car->StopBoosting(true);
    // Two frames into the fade the factor lies strictly between 0 and 1, which shows that it falls
    // gradually; ten more frames bring it to 0 and only then may the flame go out.
    world->Step(2);
    EXPECT_GT(car->NitroFactor(), 0.0f);
    EXPECT_LT(car->NitroFactor(), 1.0f);
    EXPECT_TRUE(flame) << "until the last source has faded";
    world->Step(10);
    EXPECT_EQ(car->NitroFactor(), 0.0f);
    EXPECT_FALSE(flame);
    Access::SetBody(*car, nullptr);
}

TEST_F(RaceRules, ABouncerWithoutStrengthLeavesTheVelocityButStillCounts) {
    StartRace();
    // The bounce is read from the body's velocity, so the body has to be a dynamic one here.
    body->SetIsKinematic(false);
    body->SetVelocity({0.0f, 0.0f, 10.0f});
    Engine::GameObject* pad = Engine::GameObject::Create("Bouncer");
    auto* bouncer = pad->AddComponent<Game::Bouncer>();
    bouncer->strength = 0.0f;
    Engine::ComponentCallbacks::TriggerEnter(*bouncer, noseCollider);
    EXPECT_TRUE(Game::Bouncer::Bouncing());
    EXPECT_EQ(Count(Type::UseBouncer), 1);
    EXPECT_NEAR((body->velocity() - Vector3{0.0f, 0.0f, 10.0f}).magnitude(), 0.0f, 1e-4f);
    Engine::ComponentCallbacks::TriggerExit(*bouncer, noseCollider);
    EXPECT_FALSE(Game::Bouncer::Bouncing());
}

TEST_F(RaceRules, ABouncerThrowsTheCarUpAndAlongItsForward) {
    StartRace();
    body->SetIsKinematic(false);
    body->SetVelocity({0.0f, 0.0f, 10.0f});
    Engine::GameObject* pad = Engine::GameObject::Create("Bouncer");
    pad->transform()->SetRotation(Engine::Quaternion::AngleAxis(90.0f, Vector3::up()));
    auto* bouncer = pad->AddComponent<Game::Bouncer>();
    bouncer->axis = Game::Bouncer::Axis::World;
    bouncer->strength = 8.0f;
    Engine::ComponentCallbacks::TriggerEnter(*bouncer, noseCollider);
    // The car came along +z at 10 m/s. That motion is turned, not added to: z drops to 0, x takes
    // over the 10, and the strength of 8 becomes the upward part.
    const Vector3 v = body->velocity();
    EXPECT_NEAR(v.x, 10.0f, 1e-3f) << "the pad's forward turned to world +x, at the car's speed";
    EXPECT_NEAR(v.y, 8.0f, 1e-3f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
}

struct UprightCase {
    float target;
    PlayerCar::StuntAxis axis;
    float expected;
};

// TargetAngle is static and needs no race, so this suite does without the RaceRules fixture.
class Upright : public ::testing::TestWithParam<UprightCase> {};

TEST_P(Upright, TheStuntEndsUprightAboutXAndZ) {
    const UprightCase& c = GetParam();
    EXPECT_NEAR(Game::StuntTrigger::TargetAngle(0.0f, c.target, c.axis, true), c.expected, 1e-3f);
}

// About X and Z the target goes to the nearest full turn, where the car is upright: 90 goes back
// to 0, 270 on to 360, and 360 stays. 0 and 360 are the same pose but not the same amount of
// turning, so they are kept apart. About Y a car stays upright at any angle, and 90 is left as it
// is.
INSTANTIATE_TEST_SUITE_P(, Upright,
                         ::testing::Values(UprightCase{90.0f, PlayerCar::StuntAxis::Z, 0.0f},
                                           UprightCase{270.0f, PlayerCar::StuntAxis::Z, 360.0f},
                                           UprightCase{360.0f, PlayerCar::StuntAxis::X, 360.0f},
                                           UprightCase{90.0f, PlayerCar::StuntAxis::Y, 90.0f}));

} // namespace
