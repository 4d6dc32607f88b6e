// The race clock: time limits, bullet time, the realtime clock and the estimated race times.
#include "RaceFlowTestSupport.h"

#include "game/vehicles/PlayerCar.h"
#include "game/PlayerCarTestAccess.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Game::GameManager;
using Game::GameState;
using Game::RaceTimeManager;
using Game::SoundManager;

// Checks RaceTimeManager by setting its static clock close to an interesting moment, stepping a
// few frames and reading back the time, the HUD, the tick sound or the game state. The fixture
// adds a player car and a clock object to the race flow, and both exist before the game manager
// does. Tests that need a running clock go through StartToGameplay first; the others call the
// clock's functions directly, without a race.
class RaceClock : public RaceFlowTesting::RaceFlow {
protected:
    // The base SetUp comes first because it makes the world that the car and the clock are created
    // in.
    void SetUp() override {
        RaceFlow::SetUp();
        car = Engine::GameObject::Create("Car")->AddComponent<Game::PlayerCar>();
        Engine::GameObject::Create("Clock")->AddComponent<RaceTimeManager>();
        CreateGame();
    }
    Game::PlayerCar* car = nullptr;
};

TEST_F(RaceClock, StartsAtZeroAtTheCountdownAndRunsOnlyFromGameplay) {
    // A leftover time, so that the zero at the countdown can only come from a reset.
    RaceTimeManager::SetCurrentTime(42.0f);
    manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0);
    ASSERT_TRUE(StepUntil(GameState::Countdown));
    EXPECT_EQ(RaceTimeManager::CurrentTime(), 0.0f);
    EXPECT_EQ(RaceTimeManager::TimeLimit(), std::numeric_limits<float>::infinity());
    world->Step(60);
    EXPECT_EQ(RaceTimeManager::CurrentTime(), 0.0f) << "still counting down";
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    world->Step(60);
    EXPECT_NEAR(RaceTimeManager::CurrentTime(), 1.0f, 0.03f);
}

TEST_F(RaceClock, TheLastTenSecondsAreShownOnceEachAndTheLimitEndsTheRace) {
    StartToGameplay();
    RaceTimeManager::SetTimeLimit(30.0f);
    RaceTimeManager::SetCurrentTime(19.5f);
    world->Step();
    EXPECT_EQ(Game::HUD::LastRestSeconds(), 10) << "10.5 less a frame rounds to 10";
    EXPECT_TRUE(SoundManager::Instance()->IsPlaying(SoundManager::Sound::Tick));
    RaceTimeManager::SetCurrentTime(20.4f);
    world->Step();
    EXPECT_EQ(Game::HUD::RestSecondsShown(), 1) << "9.6 rounds to 10 again: not shown twice";
    // One frame of 1/60 s takes the clock from 29.99 to about 30.007, just past the limit.
    RaceTimeManager::SetCurrentTime(29.99f);
    world->Step();
    EXPECT_EQ(GameManager::CurrentState(), GameState::RaceEnd) << "the limit is reached";
    EXPECT_FALSE(SoundManager::Instance()->IsPlaying(SoundManager::Sound::Tick));
    // 25 frames are 0.417 s and the ten after them make 0.583 s, so the two checks enclose the
    // half second between the race end and the menu.
    world->Step(25);
    EXPECT_EQ(GameManager::CurrentState(), GameState::RaceEnd);
    world->Step(10);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Menu) << "half a second after";
    EXPECT_EQ(GameManager::RaceCounter(), 1u) << "a race ended by the clock counts";
    EXPECT_NEAR(RaceTimeManager::LastRaceTime(), 30.0f, 0.03f);
}

TEST_F(RaceClock, ALimitAboveTenSecondsStopsTheTick) {
    SoundManager::Instance()->Play2D(SoundManager::Sound::Tick);
    // The tick stops inside this call: no race runs and no frame is stepped.
    RaceTimeManager::SetTimeLimit(15.0f);
    EXPECT_FALSE(SoundManager::Instance()->IsPlaying(SoundManager::Sound::Tick));
}

TEST_F(RaceClock, BulletTimeInTheAirHalvesTheClockAndPitchesTheTick) {
    StartToGameplay();
    RaceTimeManager::SetBulletTimeScale(0.5f);
    Game::PlayerCarTestAccess::SetJumping(*car, true);
    const float before = RaceTimeManager::CurrentTime();
    world->Step(60);
    EXPECT_NEAR(RaceTimeManager::CurrentTime() - before, 0.5f, 0.01f);
    EXPECT_EQ(SoundManager::Instance()->SoundPitch(SoundManager::Sound::Tick), 0.5f);
    // The bullet time scale stays at 0.5, yet the next second counts in full: 0.5 + 1.0 = 1.5. The
    // scale applies only while the car is jumping.
    Game::PlayerCarTestAccess::SetJumping(*car, false);
    world->Step(60);
    EXPECT_NEAR(RaceTimeManager::CurrentTime() - before, 1.5f, 0.02f);
    EXPECT_EQ(SoundManager::Instance()->SoundPitch(SoundManager::Sound::Tick), 1.0f);
}

TEST_F(RaceClock, ARealtimeRaceCountsOnThroughAPause) {
    Game::RealtimeMatch::SetReadyToStart(true);
    StartToGameplay(Game::GameMode::Realtime);
    // The pause sets the time scale to 0, so the second gained over the next 60 frames has to come
    // from real time.
    GameManager::SetPaused(true);
    const float before = RaceTimeManager::CurrentTime();
    world->Step(60);
    EXPECT_NEAR(RaceTimeManager::CurrentTime() - before, 1.0f, 0.02f);
}

TEST_F(RaceClock, AReplayLeavesTheLastRaceTimeAlone) {
    StartToGameplay();
    world->Step(60);
    manager->WinRace();
    const float last = RaceTimeManager::LastRaceTime();
    EXPECT_GT(last, 0.9f);
    EXPECT_TRUE(RaceTimeManager::CheckNewBest()) << "no stored run: any time is a best";
    // Set before the second start, so that this whole race is a replay. Its 120 frames would give
    // a last race time of about 2 s if a replay recorded one.
    Game::PlaybackSystem::SetPlayback(true);
    StartToGameplay();
    world->Step(120);
    manager->WinRace();
    EXPECT_EQ(RaceTimeManager::LastRaceTime(), 0.0f) << "zeroed at the countdown, not set by the replay";
}

TEST_F(RaceClock, EstimatedTimesStartAtThePlayerTimeAndMoveByAWeightedClampedStep) {
    RaceTimeManager* clock = Engine::FindObjectOfType<RaceTimeManager>();
    Game::Match match;
    match.mode = Game::GameMode::Qualifying;
    match.map = 1;
    match.track = 2;
    // The key ends with the map and then the track; the two values differ so that a swap would
    // show.
    EXPECT_EQ(RaceTimeManager::GetTimeKey(match), "Time_5_1_2");
    // -1 stands for no estimate, both for a match without a stored one and for a null match.
    EXPECT_EQ(RaceTimeManager::GetEstimatedTime(&match), -1.0f);
    EXPECT_EQ(RaceTimeManager::GetEstimatedTime(nullptr), -1.0f);
    clock->UpdateEstimatedTime(&match, {Game::GameResult::Lose, 2, 59.0f, 3});
    EXPECT_EQ(RaceTimeManager::GetEstimatedTime(&match), 60.0f);
    // The win is 10 s faster than the estimate of 60 s but lowers it by only 1.25 s, so one
    // unusual race can't throw the estimate far off.
    clock->UpdateEstimatedTime(&match, {Game::GameResult::Win, 1, 50.0f, 3});
    EXPECT_FLOAT_EQ(RaceTimeManager::GetEstimatedTime(&match), 58.75f);
    Restart();
    EXPECT_FLOAT_EQ(RaceTimeManager::GetEstimatedTime(&match), 58.75f) << "saved";
}

} // namespace
