// Objects that follow a recorded run in step with the race clock.
#include "game/core/RaceFlowTestSupport.h"

#include "game/vehicles/GhostBase.h"
#include "game/racing/RaceTimeManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Game::GameState;
using Game::GhostBase;
using Game::RecordEntry;

// A run straight along z at 10 m/s, turned to face +x from its second sample on.
const std::vector<RecordEntry> kRun = {RecordEntry(0.0f, 0, 0, 0, 0, 0, 0, false, false),
                                       RecordEntry(1.0f, 0, 0, 10, 0, 90, 0, false, false),
                                       RecordEntry(2.0f, 0, 0, 20, 0, 90, 0, false, false),
                                       RecordEntry(3.0f, 0, 0, 30, 0, 90, 0, false, false)};

// Fixture for a race played by the real flow: SetUp adds a clock and a ghost holding kRun before
// it calls CreateGame, and a test then either starts the race itself or calls RaceTo.
class Ghost : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        Engine::GameObject::Create("Clock")->AddComponent<Game::RaceTimeManager>();
        Engine::GameObject* go = Engine::GameObject::Create("Ghost");
        // This spot lies off the run, whose x and y are 0 throughout, so a ghost later found at
        // the origin was moved there by the code under test.
        go->transform()->SetPosition({5, 5, 5});
        ghost = go->AddComponent<GhostBase>();
        ghost->records = kRun;
        ghost->movingTrans = go->transform();
        CreateGame();
    }
    // Into the race; the clock then runs to `seconds`.
    void RaceTo(float seconds) {
        manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0);
        // An ASSERT in a helper returns only from the helper, so the calling test still goes on to
        // its own checks.
        ASSERT_TRUE(StepUntil(GameState::Gameplay));
        // The cap of 1000 steps ends the loop if the clock stands still, and the 1e-4 slack keeps
        // a clock that rounds to just under the target from costing one more frame.
        for (int i = 0; i < 1000 && Game::RaceTimeManager::CurrentTime() < seconds - 1e-4f; ++i)
            world->Step();
    }
    GhostBase* ghost = nullptr;
};

TEST_F(Ghost, TheCountdownPutsItOnTheFirstPoseAndTakesTheRunsLength) {
    manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0);
    ASSERT_TRUE(StepUntil(GameState::Countdown));
    EXPECT_EQ(ghost->transform()->position(), Engine::Vector3::zero());
    // The length is the time of the last sample in kRun.
    EXPECT_EQ(ghost->totalTime, 3.0f);
    EXPECT_EQ(ghost->progressTime, 0.0f);
    world->Step(60);
    EXPECT_EQ(ghost->transform()->position(), Engine::Vector3::zero()) << "still in the countdown";
}

struct FollowCase {
    const char* name;
    float timeScale;
    float smoothing;
    float timeOffset;
    float raceTime;
    float expectedZ;     // where it is
    float expectedSpeed; // metres per race second, last frame
};

class GhostFollows : public Ghost, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(GhostFollows, TheRunInStepWithTheRaceClock) {
    const FollowCase& c = GetParam();
    ghost->timeScale = c.timeScale;
    ghost->smoothing = c.smoothing;
    ghost->timeOffset = c.timeOffset;
    RaceTo(c.raceTime);
    const float now = Game::RaceTimeManager::CurrentTime();
    // The offset is no part of progressTime: with offset 0.5 at 1 s it is still 1.0, while the
    // pose is that of 1.5 s, z = 15. It also runs on past the end, to 4.0 in the case held at 30
    // m.
    EXPECT_NEAR(ghost->progressTime, now * c.timeScale, 1e-3f);
    EXPECT_EQ(ghost->prevTime, now);
    EXPECT_NEAR(ghost->transform()->position().z, c.expectedZ, 0.25f);
    EXPECT_NEAR(ghost->velocity.z, c.expectedSpeed, 0.5f);
    EXPECT_FALSE(ghost->reset);
}

INSTANTIATE_TEST_SUITE_P(
    , GhostFollows,
    ::testing::Values(FollowCase{"OnThePose", 1.0f, 1.0f, 0.0f, 1.5f, 15.0f, 10.0f},
                      FollowCase{"TwiceAsFast", 2.0f, 1.0f, 0.0f, 1.0f, 20.0f, 20.0f},
                      FollowCase{"AheadByItsOffset", 1.0f, 1.0f, 0.5f, 1.0f, 15.0f, 10.0f},
                      FollowCase{"HeldAtTheEnd", 1.0f, 1.0f, 0.0f, 4.0f, 30.0f, 0.0f},
                      // Half the gap each frame trails the pose by about one frame's travel.
                      FollowCase{"Smoothed", 1.0f, 0.5f, 0.0f, 1.5f, 15.0f - 10.0f / 60.0f, 10.0f}),
    [](const ::testing::TestParamInfo<FollowCase>& param) { return std::string(param.param.name); });

TEST_F(Ghost, ItTurnsWithTheRunAndStandsWhileTheClockStands) {
    RaceTo(2.0f);
    EXPECT_NEAR(ghost->transform()->eulerAngles().y, 90.0f, 0.1f);
    const Engine::Vector3 at = ghost->transform()->position();
    Game::GameManager::SetPaused(true);
    world->Step(30);
    // EXPECT lets the test go on after a mismatch, so the pause is lifted either way.
    EXPECT_EQ(ghost->transform()->position(), at);
    Game::GameManager::SetPaused(false);
}

} // namespace
