// Scene objects that move on their own in a race: movers along tracks and their triggers, trains
// with stops, planes and objects pinned to a track.
#include "game/track/Plane.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"
#include "game/race/hud/CountDown.h"
#include "RaceTestSupport.h"
#include "game/track/TrackLocator.h"
#include "game/track/TrackMover.h"
#include "game/track/TrackMoverTrigger.h"
#include "game/track/Train.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Game::Testing {
namespace {

using Engine::Vector3;

// Adds a measured circuit, movers and the race's countdown and start events to the race fixture.
// The objects under test take their cue from those events, so a test creates them first and then
// calls Countdown or GameStart.
class MovingObjects : public RaceTest {
protected:
    // GameManager's state and events are static, so they are reset first, ahead of the base class
    // taking the world down.
    void TearDown() override {
        GameManager::ResetStaticState();
        RaceTest::TearDown();
    }

    // A circuit through the corners of a square of side 25, measured as the editor does; with
    // `duplicate` its first corner comes twice.
    SplineTrack* Circuit(bool duplicate = false) {
        SplineTrack* track = MakeTrack(true);
        std::vector<Vector3> corners = {{0, 0, 0}, {0, 0, 25}, {25, 0, 25}, {25, 0, 0}};
        if (duplicate) corners.insert(corners.begin() + 1, corners[0]);
        // Kept in corner order: without the duplicate, nodes[1] is the corner at (0, 0, 25).
        for (const Vector3& corner : corners) nodes.push_back(AddNode(track, corner));
        // This measures the track. Nodes alone leave its length at 0, as the test of an unmeasured
        // track relies on.
        track->UpdateMeshes(true, false);
        // The straight sides add up to 100; the bound is loose because the curve through the
        // corners need not have that exact length.
        EXPECT_GT(track->length, 80.0f);
        return track;
    }
    // The fields are set after AddComponent, so they take effect with the next countdown, which
    // puts the mover at its start distance.
    static TrackMover* MakeMover(SplineTrack* track, float start, float speed) {
        Engine::GameObject* go = Engine::GameObject::Create("Mover");
        auto* mover = go->AddComponent<TrackMover>();
        mover->track = track;
        mover->startDistance = start;
        mover->speed = speed;
        return mover;
    }
    // The state changes before the event fires, so that a listener asking for the state already
    // finds the new one. GameStart keeps the same order.
    static void Countdown() {
        GameManager::ChangeGameState(GameState::Countdown);
        GameManager::OnCountdownStart.Invoke();
    }
    static void GameStart() {
        GameManager::ChangeGameState(GameState::Gameplay);
        GameManager::OnGameStart.Invoke();
    }
    static void ExpectFinite(const Vector3& v) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << v.x << " " << v.y << " " << v.z;
    }

    std::vector<TrackNode*> nodes;
};

// ---- movers along a track ------------------------------------------------------------------------

TEST_F(MovingObjects, AMoverStandsStillUntilTheCountdownThenFollowsItsTrack) {
    SplineTrack* track = Circuit();
    TrackMover* mover = MakeMover(track, 10.0f, 30.0f);
    world->Step(30);
    EXPECT_FALSE(mover->enabled());
    EXPECT_EQ(mover->transform()->position(), Vector3::zero());
    Countdown();
    EXPECT_EQ(mover->CurrentDistance(), 10.0f);
    world->Step(60);
    // A second at speed 30 from distance 10: 10 + 30 = 40.
    EXPECT_NEAR(mover->CurrentDistance(), 40.0f, 0.01f);
    // It eases towards its point and is close behind it after a second.
    const Vector3 point = track->GetPointAtDistance(mover->CurrentDistance())->position;
    // The bound comes to about 8.6 units. The transform trails the point that CurrentDistance
    // names, so the two cannot be compared exactly.
    EXPECT_LT((mover->transform()->position() - point).magnitude(), 2.0f * 30.0f / 7.0f);
    GameManager::OnGameOver.Invoke();
    EXPECT_FALSE(mover->enabled());
}

// Start and speed are shares of the length, so the cases hold whatever length the circuit turns
// out to have.
struct WrapCase {
    const char* name;
    float start;   // share of the length
    float speed;   // lengths per second
    float seconds;
};

class MoverWraps : public MovingObjects, public ::testing::WithParamInterface<WrapCase> {};

// Runs a mover across the seam of the circuit, checking in each frame that the distance stays in
// [0, length) and at the end that no distance was lost in wrapping.
TEST_P(MoverWraps, AroundTheCircuit) {
    const WrapCase& c = GetParam();
    SplineTrack* track = Circuit();
    const float length = track->length;
    TrackMover* mover = MakeMover(track, c.start * length, c.speed * length);
    Countdown();
    float previous = mover->CurrentDistance();
    bool wrapped = false;
    // Rounded, because a product that falls just short of a whole number would lose a frame if it
    // were cut off.
    const int frames = static_cast<int>(std::lround(c.seconds * 60.0f));
    for (int i = 0; i < frames; ++i) {
        world->Step();
        const float now = mover->CurrentDistance();
        ASSERT_GE(now, 0.0f);
        ASSERT_LT(now, length);
        // A wrap shows as a jump against the direction of travel: a forward mover goes from near
        // the length to near 0, a backward one from near 0 to near the length.
        if (c.speed < 0.0f ? now > previous : now < previous) wrapped = true;
        previous = now;
        ExpectFinite(mover->transform()->position());
    }
    EXPECT_TRUE(wrapped);
    // Distances a lap apart are one place.
    const float expected = TrackMover::Wrap((c.start + c.speed * c.seconds) * length, length);
    // Two distances on either side of the seam, such as 0.01 and length - 0.01, are close on the
    // track but almost a lap apart as numbers, so the shorter way round counts.
    const float gap = std::fabs(mover->CurrentDistance() - expected);
    EXPECT_LT(std::min(gap, length - gap), 0.05f) << mover->CurrentDistance();
}

INSTANTIATE_TEST_SUITE_P(, MoverWraps,
                         ::testing::Values(WrapCase{"BackwardsFromNearTheStart", 0.1f, -0.3f, 1.0f},
                                           WrapCase{"ForwardsPastTheEnd", 0.9f, 0.3f, 1.0f},
                                           WrapCase{"FasterThanALapAFrame", 0.0f, -70.5f, 0.5f},
                                           WrapCase{"ANegativeStart", -0.3f, -0.4f, 2.0f}),
                         [](const ::testing::TestParamInfo<WrapCase>& param) { return std::string(param.param.name); });

// The samples may end short of the track's length; over that closing stretch the mover has to be
// placed between the last sample and the first.
TEST_F(MovingObjects, PastTheLastSampleAMoverHeadsForTheFirstPoint) {
    SplineTrack* track = Circuit();
    TrackMover* mover = MakeMover(track, 0.0f, 0.0f);
    const std::vector<TrackPathNode>& path = mover->GetPath();
    ASSERT_GE(path.size(), 3u);
    // A closing stretch of 8 beyond the last sample.
    const TrackPathNode& last = path.back();
    track->length = last.distance + 8.0f;
    // Two units into a stretch of eight, hence the 0.25 in the expected position.
    mover->startDistance = last.distance + 2.0f;
    Countdown();
    // The speed is 0, so the target stays put and these steps only give the easing time to settle.
    world->Step(200);
    const Vector3 expected = last.point.position + (path.front().point.position - last.point.position) * 0.25f;
    ExpectNear(mover->transform()->position(), expected, 0.01f);
}

// With a length of 0 there is nothing to wrap a distance into, so the distance has to stay 0 and
// the transform must not be written.
TEST_F(MovingObjects, AnUnmeasuredTrackLeavesAMoverWhereItIs) {
    // Nodes, so it has a path, but no length.
    SplineTrack* unmeasured = MakeTrack(true);
    AddNode(unmeasured, {0, 0, 0});
    AddNode(unmeasured, {0, 0, 25});
    AddNode(unmeasured, {25, 0, 25});
    ASSERT_EQ(unmeasured->length, 0.0f);
    TrackMover* mover = MakeMover(unmeasured, 5.0f, 30.0f);
    mover->transform()->SetPosition({1, 2, 3});
    Countdown();
    EXPECT_EQ(mover->CurrentDistance(), 0.0f);
    mover->SetDistance(12.0f);
    EXPECT_EQ(mover->CurrentDistance(), 0.0f);
    world->Step(30);
    // The tolerance is 0: even a small pull towards the track would fail.
    ExpectNear(mover->transform()->position(), {1, 2, 3}, 0.0f);
    EXPECT_EQ(mover->CurrentDistance(), 0.0f);
}

// Needs no world, since PointOnPath is static and works on the samples it is handed.
TEST(TrackMoverPath, SamplesAtOneDistanceGiveTheirPointNotANaN) {
    // A long path, 10.3 apart, whose samples 40 and 41 lie at one distance (412): the search for 412
    // starts at that pair.
    std::vector<TrackPathNode> path;
    for (int i = 0; i < 60; ++i) {
        // From 41 on the index is shifted back by one, so samples 40 and 41 both get 10.3 * 40 =
        // 412. Interpolating between them by their distance would divide 0 by 0.
        const float d = 10.3f * static_cast<float>(i > 40 ? i - 1 : i);
        path.emplace_back(nullptr, 0.0f, OrientedPoint({0, 0, d}, Engine::Quaternion::identity(), Vector3::one()), d);
    }
    const float length = path.back().distance + 10.3f;
    const auto point = TrackMover::PointOnPath(path, length, path[40].distance, {1, 0, 0});
    ASSERT_TRUE(point.has_value());
    // The rotation is the identity, so the offset of 1 along x shows up unchanged in the position.
    EXPECT_NEAR(point->position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(point->position.z, path[40].distance, 1e-3f);
    EXPECT_TRUE(std::isfinite(point->rotation.w));
    EXPECT_FALSE(TrackMover::PointOnPath(path, 0.0f, 0.0f, {}).has_value()) << "no length";
    EXPECT_FALSE(TrackMover::PointOnPath({}, length, 3.0f, {}).has_value()) << "no samples";
    // Past the last sample, on towards the first.
    const auto closing = TrackMover::PointOnPath(path, length, path.back().distance + 5.15f, {});
    ASSERT_TRUE(closing.has_value());
    // 5.15 is half of the closing 10.3, so the point lies midway between the last sample's z of
    // 597.4 and the first one's 0.
    EXPECT_NEAR(closing->position.z, path.back().distance / 2.0f, 0.01f);
}

TEST_F(MovingObjects, ATriggerStopsAMoverAtItsDistanceOncePerRaceAndTheCountdownRestoresIt) {
    SplineTrack* track = Circuit();
    TrackMover* mover = MakeMover(track, 0.0f, 30.0f);
    Engine::GameObject* volume = Engine::GameObject::Create("Trigger");
    // Far from the circuit, which lies around x 0 to 25; only the player's car is driven here.
    volume->transform()->SetPosition({100, 0, 0});
    volume->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    auto* trigger = volume->AddComponent<TrackMoverTrigger>();
    trigger->actions.push_back({mover, true, 130.0f});
    PlayerCar* playerCar = MakePlayerCar({100, 0, -20});
    Countdown();
    world->Step(30);
    DriveTo(playerCar, {100, 0, 0});
    EXPECT_TRUE(trigger->Triggered());
    EXPECT_TRUE(mover->stopped);
    // One lap taken off, which is enough for a length between 65 and 130: on a track of exactly
    // 100 the action's 130 would become 30.
    const float wrapped = 130.0f - track->length;
    EXPECT_NEAR(mover->CurrentDistance(), wrapped, 1e-4f) << "wrapped into the track";
    world->Step(30);
    EXPECT_NEAR(mover->CurrentDistance(), wrapped, 1e-4f) << "frozen";
    // A second pass in the same race does nothing.
    mover->stopped = false;
    // The car has to leave the volume before it comes back, or there would be no second entry to
    // ignore.
    DriveTo(playerCar, {100, 0, -20});
    DriveTo(playerCar, {100, 0, 0});
    EXPECT_FALSE(mover->stopped);
    // A new countdown starts the race afresh: the trigger is armed again and the mover returns to
    // its start distance.
    Countdown();
    EXPECT_FALSE(trigger->Triggered());
    EXPECT_FALSE(mover->stopped) << "back to its value at creation";
    EXPECT_EQ(mover->CurrentDistance(), 0.0f);
}

// ---- trains ----------------------------------------------------------------------------------------

class Trains : public MovingObjects {
protected:
    Train* MakeTrain(const Vector3& at, std::vector<Train::Stop> stops) {
        Engine::GameObject* go = Engine::GameObject::Create("Train");
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<Engine::Rigidbody>();
        // These trains run at a height of 50 with no ground beneath them, so gravity would pull
        // them down.
        body->SetUseGravity(false);
        go->AddComponent<Engine::BoxCollider>()->SetSize({3, 3, 12});
        auto* train = go->AddComponent<Train>();
        train->stops = std::move(stops);
        return train;
    }
    static float Step() { return Engine::Time::fixedDeltaTime(); }
};

// The countdown sets the train back by the way it covers at speed 50 in that time, so it reaches
// its placed position just as the race starts.
TEST_F(Trains, RunInThroughTheCountdownAndPassTheStartAsTheRaceStarts) {
    const Vector3 start{0, 50, 0};
    Train* train = MakeTrain(start, {{100.0f, 5.0f}});
    world->Step(10);
    EXPECT_EQ(train->transform()->position(), start) << "still until the countdown";
    Countdown();
    ExpectNear(train->transform()->position(), start - Vector3::forward() * (50.0f * CountDown::Duration()), 1e-3f);
    world->Step(static_cast<int>(std::lround(CountDown::Duration() * 60.0f)));
    // Allows for two frames of travel, about 1.67 units. The start of the race then puts the train
    // exactly on its place, hence the much tighter bound further down.
    ExpectNear(train->transform()->position(), start, 50.0f * 2.0f / 60.0f + 1e-3f);
    GameStart();
    ExpectNear(train->transform()->position(), start, 1e-5f);
    EXPECT_EQ(train->CurrentSpeed(), 50.0f);
}

TEST_F(Trains, SlowOverTheLastTenMetresStandFiveSecondsAndGoAgain) {
    const Vector3 start{0, 50, 0};
    Train* train = MakeTrain(start, {{100.0f, 5.0f}});
    Countdown();
    // Starting at once skips the run-in, because the start of the race puts the train on its place
    // whatever the countdown has covered.
    GameStart();
    // Track the run physics step by physics step.
    struct Sample { float time, z, speed; };
    std::vector<Sample> run;
    // Fifteen seconds: two for the 100 units at full speed, some more for braking, five standing,
    // and enough left to regain speed.
    for (int i = 0; i < 15 * 60; ++i) {
        world->Step();
        run.push_back({static_cast<float>(i + 1) / 60.0f, train->transform()->position().z, train->CurrentSpeed()});
    }
    // Full speed until 10 m before the stop, slower after.
    for (const Sample& s : run) {
        // Stops checking one unit before the braking mark at 90, as braking may begin a little off
        // it. Beyond that the allowed speed falls in proportion to the way left: at z 95 it is 25
        // plus an allowance for two physics steps at full speed.
        if (s.z < 89.0f) {
            EXPECT_NEAR(s.speed, 50.0f, 1e-3f) << s.time;
        } else if (s.z < 99.0f && s.speed > 0.0f) {
            // The distance driven is measured from the positions a step late.
            EXPECT_LE(s.speed, 50.0f * (100.0f - s.z + 2.0f * 50.0f * Step()) / 10.0f) << s.time;
        }
    }
    // It stands at the stop for five seconds.
    const auto stand = std::find_if(run.begin(), run.end(), [](const Sample& s) { return s.speed == 0.0f; });
    ASSERT_NE(stand, run.end());
    EXPECT_NEAR(stand->z, 100.0f, 0.6f);
    // Searched from the stand onwards, since the train was also moving before it.
    const auto leave = std::find_if(stand, run.end(), [](const Sample& s) { return s.speed > 0.0f; });
    ASSERT_NE(leave, run.end()) << "it gets going again";
    // Speed changes fall on physics steps but are sampled once a frame, so both kinds of step go
    // into the tolerance.
    EXPECT_NEAR(leave->time - stand->time, 5.0f, 2.0f * Step() + 1.0f / 60.0f);
    for (auto s = stand; s != leave; ++s) EXPECT_NEAR(s->z, stand->z, 0.05f);
    // Speeding up with the distance rolled since it stood, back to full speed 10 m on.
    const auto cruising = std::find_if(leave, run.end(), [](const Sample& s) { return s.speed == 50.0f; });
    ASSERT_NE(cruising, run.end());
    EXPECT_GE(cruising->z - stand->z, 10.0f);
    EXPECT_LE(cruising->z - stand->z, 10.0f + 3.0f * 50.0f * Step() + 1.0f);
    // While speeding up, no sample may be slower than the one before it; the last pair compared
    // ends at the first sample at full speed.
    for (auto s = leave; s + 1 != cruising; ++s) EXPECT_LE(s->speed, (s + 1)->speed + 1e-3f);
    EXPECT_EQ(train->StopIndex(), 0) << "one stop: the cycle starts over";
}

// ---- planes and pinned objects ---------------------------------------------------------------------

TEST_F(MovingObjects, APlaneWaitsItsDelayThenSpeedsUpTowardsItsSpeed) {
    Engine::GameObject* go = Engine::GameObject::Create("Plane");
    go->transform()->SetPosition({0, 100, 0});
    // A quarter turn about y takes forward from +z to +x, so that flying along the world's z would
    // be noticed.
    go->transform()->SetEulerAngles({0, 90, 0});
    auto* plane = go->AddComponent<Plane>();
    plane->delay = 2.0f;
    world->Step(10);
    Countdown();
    // One frame short of the two seconds of delay.
    world->Step(119);
    ExpectNear(go->transform()->position(), {0, 100, 0}, 0.0f);
    EXPECT_EQ(plane->CurrentSpeed(), 0.0f);
    world->Step(2);
    // Starting from 0, one frame closes a sixtieth of the gap to 300, which is 5. Two such frames
    // would give about 9.9, so only one of the two steps may have sped the plane up.
    EXPECT_NEAR(plane->CurrentSpeed(), 300.0f / 60.0f, 0.5f) << "the gap closes by the frame's share";
    world->Step(60);
    EXPECT_GT(go->transform()->position().x, 50.0f) << "flies along its own forward, turned to +x";
    EXPECT_NEAR(go->transform()->position().z, 0.0f, 1e-3f);
    Countdown();
    ExpectNear(go->transform()->position(), {0, 100, 0}, 0.0f);
}

TEST_F(MovingObjects, AnObjectPinnedToANodeFollowsTheTrackWhenItIsRebuilt) {
    SplineTrack* track = Circuit();
    // Made inactive, so that it wakes with its values set, as a scene object does.
    Engine::GameObject* go = Engine::GameObject::Create("Pinned");
    go->SetActive(false);
    auto* locator = go->AddComponent<TrackLocator>();
    locator->track = track;
    locator->node = nodes[1];
    locator->distance = 5.0f;
    locator->offset = {2, 1, 0};
    locator->rotation = {0, 90, 0};
    go->SetActive(true);
    // Placed only when the track updates.
    ExpectNear(go->transform()->position(), Vector3::zero(), 0.0f);
    track->OnUpdate.Invoke();
    // The pinned node lies 25 along the track, at the end of the first side, and the locator adds
    // its own 5.
    const OrientedPoint at30 = *track->GetPointAtDistance(30.0f);
    ExpectNear(go->transform()->position(), at30.LocalToWorld({2, 1, 0}), 1e-4f);
    ExpectNear(go->transform()->rotation() * Vector3::forward(),
               (at30.rotation * Engine::Quaternion::Euler(0, 90, 0)) * Vector3::forward(), 1e-4f);
    // The length is cleared by hand and the object moved to an arbitrary place, so that any
    // placing by the next update would show.
    track->length = 0.0f;
    go->transform()->SetPosition({7, 7, 7});
    track->OnUpdate.Invoke();
    // An unmeasured track places nothing.
    ExpectNear(go->transform()->position(), {7, 7, 7}, 0.0f);
}

} // namespace
} // namespace Game::Testing
