// Pause, focus and slow motion of the race flow, frame by frame.
#include "RaceFlowTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Game::GameManager;
using Game::GameState;
using Strings = std::vector<std::string>;

// Drives GameManager through its static functions, steps the world a counted number of frames and
// reads the result from Engine::Time, the sound manager and the fixture's event log. Pause, freeze
// and slow motion act on the same time scale, so many checks are about which one gives way.
// StartToGameplay empties the log, so a comparison after it holds only later events. Both fixtures
// use RaceFlow unchanged, and its TearDown resets the static state left behind.
class PauseAndFocus : public RaceFlowTesting::RaceFlow {};

TEST_F(PauseAndFocus, LosingFocusInGameplayPausesAndRegainingItKeepsThePause) {
    // The gameplay sound comes back only with a player car to give the engine its volume.
    Engine::GameObject::Create("PlayerCar")->AddComponent<Game::PlayerCar>();
    CreateGame();
    StartToGameplay();
    world->PostFocus(false);
    world->Step();
    EXPECT_TRUE(GameManager::Paused());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(log, (Strings{"OnGamePause", "OnAppPause"}));
    Game::SoundManager* sound = Game::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->MusicSource()->isPaused());
    EXPECT_TRUE(sound->GameplaySoundMuted());
    // Cleared so that the next comparison shows that regained focus raises OnAppResume alone,
    // without OnGameResume.
    log.clear();
    world->PostFocus(true);
    world->Step();
    EXPECT_EQ(log, (Strings{"OnAppResume"}));
    EXPECT_TRUE(GameManager::Paused());
    GameManager::SetPaused(false);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(sound->GameplaySoundMuted());
    EXPECT_FALSE(sound->MusicSource()->isPaused());
}

TEST_F(PauseAndFocus, PauseRequestsOutsideGameplayAndDuringAReplayOrAFreezeAreIgnored) {
    CreateGame();
    GameManager::SetPaused(true);
    EXPECT_FALSE(GameManager::Paused()) << "menu";
    manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0);
    GameManager::SetPaused(true);
    EXPECT_FALSE(GameManager::Paused()) << "countdown";
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    GameManager::SetPaused(false);
    EXPECT_FALSE(GameManager::Paused()) << "a resume while not paused does nothing";

    GameManager::SetTimeScalePaused(true, 0.0f);
    world->PostFocus(false);
    world->Step();
    EXPECT_FALSE(GameManager::Paused()) << "a freeze blocks the pause";
    GameManager::SetTimeScalePaused(false, 0.0f);
    world->Step(60);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

    Game::PlaybackSystem::SetPlayback(true);
    // Drops the earlier entries, so the comparison below proves that a replay still reports the
    // lost focus, but without OnGamePause.
    log.clear();
    world->PostFocus(false);
    world->Step();
    EXPECT_FALSE(GameManager::Paused()) << "a replay plays on";
    EXPECT_EQ(log, (Strings{"OnAppPause"}));
}

TEST_F(PauseAndFocus, AFreezeEasesToAStandstillAndBack) {
    CreateGame();
    StartToGameplay();
    GameManager::SetPaused(true);
    GameManager::SetTimeScalePaused(true, 0.0f);
    EXPECT_FALSE(GameManager::Paused()) << "the freeze lifts the player's pause";
    EXPECT_TRUE(GameManager::TimeScalePaused());
    world->Step(60);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    // Cancelling restores the scale of 1 at once, with no frame stepped, while the freeze ended by
    // SetTimeScalePaused(false) in the test above gets 60 frames to ease back.
    GameManager::CancelTimeScalePause();
    EXPECT_FALSE(GameManager::TimeScalePaused());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

class SlowMotion : public RaceFlowTesting::RaceFlow {};

TEST_F(SlowMotion, EasesDownHoldsInRealTimeEasesBackAndRunsItsCallbackOnce) {
    CreateGame();
    int calls = 0;
    GameManager::SetTimeScale(0.2f, 0.5f, [&calls] { ++calls; });
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "the frame of the call keeps the scale";
    // From the next frame on, each frame of 1/60 s closes a sixth of the gap.
    float expected = 1.0f;
    int frames = 0;
    while (std::fabs(expected - 0.2f) > 0.01f) {
        expected += (0.2f - expected) / 6.0f;
        // Within 0.01 of the target the scale snaps to it, which ends the loop and allows the
        // exact comparison after it. The gap of 0.8 shrinks to 5/6 each frame: after 24 frames it
        // is about 0.01006, so the snap comes on frame 25.
        if (std::fabs(expected - 0.2f) <= 0.01f) expected = 0.2f;
        world->Step();
        ++frames;
        ASSERT_NEAR(Engine::Time::timeScale(), expected, 1e-4f) << "frame " << frames;
    }
    EXPECT_EQ(Engine::Time::timeScale(), 0.2f);
    EXPECT_NEAR(Game::SoundManager::Instance()->GameplayVolumeScale(), 0.2f, 1e-6f);
    // 29 frames are 0.483 s, just short of the hold. On scaled time even the 149 frames up to the
    // next check would make only 149 / 60 * 0.2 = 0.497 s, and the callback would still be
    // waiting.
    world->Step(29);
    EXPECT_EQ(Engine::Time::timeScale(), 0.2f) << "held for half a second of real time";
    EXPECT_EQ(calls, 0);
    world->Step(120);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(calls, 1);
    world->Step(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(SlowMotion, APauseOrAResumeInBetweenStillRunsTheCallbackOnce) {
    CreateGame();
    StartToGameplay();
    int calls = 0;
    GameManager::SetTimeScale(0.2f, 0.5f, [&calls] { ++calls; });
    // Ten frames are still inside the ease down, which takes 25 in the test above.
    world->Step(10);
    GameManager::SetPaused(true);
    EXPECT_EQ(calls, 1) << "the slow motion is over, and says so";
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    GameManager::SetPaused(false);
    world->Step(120);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

    GameManager::SetTimeScale(0.2f, 0.5f, [&calls] { ++calls; });
    world->Step(3);
    GameManager::SetTimeScalePaused(true, 0.0f);
    EXPECT_EQ(calls, 2) << "a freeze takes over and the slow motion reports its end";
    GameManager::CancelTimeScalePause();
}

TEST_F(SlowMotion, CancellingTheFreezeDropsAPendingCallback) {
    CreateGame();
    int calls = 0;
    GameManager::SetTimeScale(0.2f, 0.5f, [&calls] { ++calls; });
    world->Step(5);
    // No freeze is active here, yet the cancel ends the slow motion too. Unlike a pause or a
    // freeze, it discards the callback instead of running it.
    GameManager::CancelTimeScalePause();
    world->Step(120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

} // namespace
