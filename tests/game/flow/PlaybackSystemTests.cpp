// The replay: a recorded race played back on the player car, its end, its cut-off, what it leaves
// alone, and its camera director.
#include "game/core/RecordingTestSupport.h"

#include "engine/crypto/Digest.h"
#include "engine/math/Random.h"
#include "game/flow/PlaybackSystem.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/core/storage/Storage.h"
#include "game/race/story/StoryPopup.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Game::CameraController;
using Game::CameraType;
using Game::GameManager;
using Game::GameState;
using Game::PlaybackSystem;
using Game::RecordEntry;

// Adds a replay component, a race camera and listeners to the recorded race. What the listeners
// see goes into the shared log and playbackAtEvents, so a test can check the order of events and
// whether the playback flag was on at each.
class Replay : public RecordingTesting::RecordedRace {
protected:
    void SetUp() override {
        RecordedRace::SetUp();
        Engine::GameObject::Create("RaceCamera")->AddComponent<CameraController>();
        Game::StoryPopup::ClearQueue();
        // The playback state is static and would carry over from an earlier test, so it is cleared
        // before the component is created.
        PlaybackSystem::ResetStaticState();
        replay = Engine::GameObject::Create("Replay")->AddComponent<PlaybackSystem>();
        Listen(PlaybackSystem::OnPlayEnd, [this] {
            log.push_back("OnPlayEnd");
            playbackAtEvents.push_back(PlaybackSystem::Playback());
        });
        // The camera type is noted during the event, because the game over can follow at once and
        // a test gets to look after that.
        Listen(GameManager::OnRaceEnd, [this] {
            raceEndCamera = CameraController::Instance()->cameraType;
            playbackAtEvents.push_back(PlaybackSystem::Playback());
        });
        Listen(GameManager::OnPreGameOver, [this] { playbackAtEvents.push_back(PlaybackSystem::Playback()); });
    }
    void TearDown() override {
        // These handlers hold the fixture, and one holds a test's local, while the events are
        // static. They must be removed before the fixture goes.
        for (auto& [event, handler] : own)
            event->Remove(handler);
        own.clear();
        PlaybackSystem::ResetStaticState();
        Game::StoryPopup::ClearQueue();
        Engine::Time::SetTimeScale(1.0f);
        RecordedRace::TearDown();
    }

    void Listen(Engine::Event<>& event, Engine::Event<>::Handler handler) {
        event.Add(handler);
        // Add comes first because the move gives the handler away. The event's address is kept, so
        // the event must outlive the loop in TearDown.
        own.emplace_back(&event, std::move(handler));
    }

    // A race driven for `seconds` and won, so that it is not counted as cancelled.
    void DriveARace(float seconds) {
        StartToGameplay();
        DriveFor(seconds);
        manager->WinRace();
        ASSERT_EQ(GameManager::CurrentState(), GameState::Menu);
        ASSERT_FALSE(GameManager::GameCanceled());
        // A copy, because the next race to be recorded begins a new list in the recorder.
        driven = recorder->records;
        ASSERT_GE(driven.size(), 3u);
    }

    // The MD5 of every stored entry (key and value, in key order) once everything is saved and the
    // store is closed; then the store opens again, as a new process would. The entries, not the file's
    // bytes: rewriting an unchanged entry moves it within the database file.
    std::string SavedFileHash() {
        Tamsol::Storage::Storage::SaveAll();
        store->Save();
        Tamsol::Storage::Storage::Reset();
        store.reset();
        std::string entries;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((folder / "preferences.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key, value FROM preferences ORDER BY key", -1, &statement, nullptr) ==
                SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW)
                    for (int column = 0; column < 2; ++column) {
                        // SQLite gives a null pointer for a zero-length blob, hence the test for
                        // null below. The length comes from the column and not from a terminator,
                        // so a value with zero bytes inside is taken whole.
                        const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
                        entries.append(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
                        // The separator keeps neighbours apart: without it, key "ab" with value
                        // "c" and key "a" with value "bc" would hash the same.
                        entries.push_back('\0');
                    }
            }
            // SQLite accepts a null statement here, which covers a failed prepare. The statement
            // has to be finalized before the close, or the connection would stay open.
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        Restart();
        return Engine::Digest::Md5Hex(entries);
    }

    PlaybackSystem* replay = nullptr;
    std::vector<RecordEntry> driven;
    std::vector<bool> playbackAtEvents;
    CameraType raceEndCamera = CameraType::Gameplay;
    std::vector<std::pair<Engine::Event<>*, Engine::Event<>::Handler>> own;
};

TEST_F(Replay, PlaysTheDrivenRaceOnTheCarThenEndsItUnwonAndChangesNoSavedState) {
    DriveARace(10.0f);
    const unsigned races = GameManager::RaceCounter();
    const std::string before = SavedFileHash();
    // The driven race raised the same events, so both records are emptied to leave the replay's
    // alone.
    log.clear();
    playbackAtEvents.clear();

    manager->Playback();
    ASSERT_TRUE(PlaybackSystem::Playback());
    ASSERT_EQ(replay->records, driven) << "a copy of the recorder's samples";
    // 120 frames are 2 s, less than the 3.5 s of a countdown, so reaching Gameplay in time already
    // shows that none ran.
    ASSERT_TRUE(StepUntil(GameState::Gameplay, 120));
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnCountdown"), 0) << "a replay skips the countdown";
    // Through the run the car stays on the recorded path and the flag stays on.
    float worst = 0.0f;
    int frames = 0;
    // The frame limit stops the loop if the replay does not end. The 10 s run needs about 600
    // frames.
    while (GameManager::CurrentState() == GameState::Gameplay && frames++ < 2000) {
        world->Step();
        ASSERT_TRUE(PlaybackSystem::Playback() || GameManager::CurrentState() == GameState::Menu);
        if (GameManager::CurrentState() != GameState::Gameplay) break;
        // The expected pose is taken from the same samples at the race's own clock, so the
        // comparison does not depend on counting frames.
        const Game::PathEntry pose = Game::GameRecorder::GetPathEntry(driven, Game::RaceTimeManager::CurrentTime());
        worst = std::max(worst, (car->transform()->position() - pose.position).magnitude());
    }
    EXPECT_LT(worst, 1e-3f);
    ASSERT_EQ(GameManager::CurrentState(), GameState::Menu) << "the race ended at the run's end";
    EXPECT_NEAR(frames * kFrame, driven.back().time, 3 * kFrame);

    const auto end = std::find(log.begin(), log.end(), "OnPlayEnd");
    ASSERT_NE(end, log.end());
    EXPECT_EQ(std::vector<std::string>(end, end + 4),
              (std::vector<std::string>{"OnPlayEnd", "PreGameStateChange", "PostGameStateChange(RaceEnd)", "OnRaceEnd"}));
    // The four entries checked above start at end, so a distance of 4 means that OnPreGameOver
    // comes directly after OnRaceEnd.
    EXPECT_EQ(std::find(end, log.end(), "OnPreGameOver") - end, 4) << "game over follows at once";
    EXPECT_EQ(raceEndCamera, CameraType::Static);
    EXPECT_EQ(playbackAtEvents, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(PlaybackSystem::Playback()) << "off after its game over";
    EXPECT_FALSE(GameManager::GameCanceled()) << "a replay leaves the driven race's end alone";

    EXPECT_EQ(recorder->records, driven) << "nothing recorded in the replay";
    EXPECT_EQ(GameManager::RaceCounter(), races) << "a replay is not counted";
    EXPECT_EQ(SavedFileHash(), before);
}

TEST_F(Replay, ARestartPlaysTheRunAgainFromItsStart) {
    DriveARace(4.0f);
    manager->Playback();
    ASSERT_TRUE(StepUntil(GameState::Gameplay, 120));
    DriveFor(2.0f);
    int replays = 0;
    Engine::Event<>::Handler counted = [&replays] { ++replays; };
    // The handler is added after the first Playback, so it counts the second call alone, which
    // comes 2 s into a 4 s run.
    PlaybackSystem::OnReplay.Add(counted);
    manager->Playback();
    PlaybackSystem::OnReplay.Remove(counted);
    EXPECT_EQ(replays, 1);
    EXPECT_EQ(Game::RaceTimeManager::CurrentTime(), 0.0f);
    ASSERT_TRUE(StepUntil(GameState::Gameplay, 120));
    world->Step();
    EXPECT_LT((car->transform()->position() - driven.front().position).magnitude(), 1.0f) << "back at the start";
    EXPECT_TRUE(PlaybackSystem::Playback());
}

TEST_F(Replay, ACutOffAtTheEndLeavesTheCarOnTheLastPoseAndTheRaceGoesOnLive) {
    DriveARace(3.0f);
    // The test's driver is switched off so that, once the replay lets go, it does not drive the
    // car away from the last pose.
    driver->driving = false;
    Engine::Vector3 atCut;
    // The cut-off happens inside OnPlayEnd, which comes before the race end. An uncut replay would
    // go on to RaceEnd here; after CutOff the race stays in Gameplay and recording can start
    // again.
    Listen(PlaybackSystem::OnPlayEnd, [this, &atCut] {
        PlaybackSystem::CutOff();
        atCut = car->transform()->position();
        recorder->StartRecording();
    });
    manager->Playback();
    ASSERT_TRUE(StepUntil(GameState::Gameplay, 120));
    // An offset chosen as a marker. If the cut-off did not reset the camera, it would still be
    // there at the end.
    CameraController::Instance()->SetPositionOffset({1.0f, 1.0f, 1.0f});
    for (int i = 0; i < 600 && log.end() == std::find(log.begin(), log.end(), "OnPlayEnd"); ++i)
        world->Step();
    ASSERT_NE(std::find(log.begin(), log.end(), "OnPlayEnd"), log.end());
    ExpectNear(atCut, driven.back().position, 1e-4f);
    EXPECT_FALSE(PlaybackSystem::Playback());
    EXPECT_EQ(GameManager::CurrentState(), GameState::Gameplay) << "the race goes on";
    EXPECT_EQ(CameraController::Instance()->cameraType, CameraType::Gameplay);
    EXPECT_NE(CameraController::Instance()->PositionOffset(), (Engine::Vector3{1.0f, 1.0f, 1.0f}))
        << "the cameras are reset";
    EXPECT_EQ(CameraController::Instance()->Parent(), nullptr);
    // 90 frames are 1.5 s, long enough for a second live sample and for a leftover pull on the car
    // to show.
    world->Step(90);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Gameplay);
    // The replay lets go of the car.
    ExpectNear(car->transform()->position(), driven.back().position, 1e-4f);
    ASSERT_GE(recorder->records.size(), 2u) << "recording live again";
    ExpectNear(recorder->records.front().position, driven.back().position, 1e-4f);
}

TEST_F(Replay, TheCarIsSteeredByTheTurnOfTheRunTheShortWayRound) {
    // A run that turns right through north, from 350 to 10 degrees, once the car's steering has opened
    // a second into the race.
    const std::vector<RecordEntry> run = {RecordEntry(0.0f, 0, 0, 0, 0, 350, 0, false, false),
                                          RecordEntry(1.5f, 0, 0, 15, 0, 350, 0, false, false),
                                          RecordEntry(2.5f, 0, 0, 25, 0, 10, 0, false, true),
                                          RecordEntry(3.5f, 0, 0, 35, 0, 10, 0, false, true)};
    StartToGameplay();
    manager->EndRace(true, 0.0f, CameraType::Static);
    PlaybackSystem::SetupPlayback(PlaybackSystem::Mode::Car, &run);
    manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0);
    ASSERT_TRUE(StepUntil(GameState::Gameplay, 120));
    float most = 0.0f;
    // 150 frames are 2.5 s, so the loop covers the whole turn from 1.5 s on. From 350 to 10
    // degrees is +20 the short way; the long way is -340 and would give a negative axis.
    for (int i = 0; i < 150; ++i) {
        world->Step();
        EXPECT_GE(car->InputAxis(), 0.0f) << "frame " << i;
        most = std::max(most, car->InputAxis());
    }
    EXPECT_GT(most, 0.0f);
    world->Step(20);
    // Two samples carry the nitro flag, yet it counts as one use.
    EXPECT_EQ(Game::NitroManager::UseCount, 1) << "the run's nitro is used";
}

// ---- the camera director -----------------------------------------------------------------------

class CameraDirector : public Replay {
protected:
    // A replay running in `mode` on a short run, with `moves` camera moves.
    void Run(PlaybackSystem::Mode mode, int moves) {
        // The camera indices follow from this count: with two moves, 0 and 1 are the moves and -1
        // is the chase camera.
        replay->movements.resize(static_cast<std::size_t>(moves));
        for (int i = 0; i < moves; ++i) replay->movements[static_cast<std::size_t>(i)].name = "move" + std::to_string(i);
        DriveARace(12.0f);
        PlaybackSystem::SetupPlayback(mode, nullptr);
        manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0);
        ASSERT_TRUE(StepUntil(GameState::Gameplay, 120));
    }
};

TEST_F(CameraDirector, CarModeAlwaysPicksTheChaseCameraAndNeverChangesOnItsOwn) {
    Run(PlaybackSystem::Mode::Car, 2);
    EXPECT_TRUE(PlaybackSystem::FixedCamera());
    for (bool random : {true, false, true, true, false}) {
        PlaybackSystem::ChangeCamera(random);
        EXPECT_EQ(PlaybackSystem::CameraIndex(), PlaybackSystem::GameplayIndex);
        EXPECT_EQ(CameraController::Instance()->cameraType, CameraType::Gameplay);
    }
    // The marker offset would be lost at a camera change, so its survival over 8 s shows that none
    // came.
    CameraController::Instance()->SetPositionOffset({1.0f, 1.0f, 1.0f});
    world->Step(8 * 60);
    EXPECT_EQ(CameraController::Instance()->PositionOffset(), (Engine::Vector3{1.0f, 1.0f, 1.0f}))
        << "no timed camera change";
    EXPECT_EQ(CameraController::Instance()->cameraType, CameraType::Gameplay);
}

TEST_F(CameraDirector, ARandomPickNeverRepeatsTheCurrentCameraAndReachesEveryOne) {
    Run(PlaybackSystem::Mode::Cinematic, 2);
    const Engine::Random::State random = Engine::Random::state();
    // A fixed seed makes the 300 draws the same in each run. The former state is put back after
    // the loop so that the seed does not reach later tests.
    Engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        const int before = PlaybackSystem::CameraIndex();
        PlaybackSystem::ChangeCamera(true);
        const int now = PlaybackSystem::CameraIndex();
        ASSERT_NE(now, before) << "draw " << i;
        ASSERT_GE(now, PlaybackSystem::GameplayIndex) << "no road-side mark near: no road-side camera";
        ASSERT_LE(now, 1);
        seen.insert(now);
    }
    Engine::Random::SetState(random);
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
}

TEST_F(CameraDirector, InOrderTheCamerasTakeTurnsAndAMoveSetsTheCamera) {
    replay->changeInterval = 4.0f;
    Run(PlaybackSystem::Mode::Cinematic, 2);
    replay->movements[1].startOffset = {1.0f, 2.0f, 3.0f};
    replay->movements[1].endOffset = {3.0f, 2.0f, 3.0f};
    replay->movements[1].duration = 2.0f;
    replay->movements[1].rotationSmooth = 42.0f;
    std::vector<int> order;
    for (int i = 0; i < 6; ++i) {
        PlaybackSystem::ChangeCamera(false);
        order.push_back(PlaybackSystem::CameraIndex());
        if (PlaybackSystem::CameraIndex() == 1) break;
    }
    ASSERT_EQ(order.back(), 1);
    // Works out the next index in the cycle -1, 0, 1: from -1 it is (1 % 3) - 1 = 0, from 0 it is
    // (2 % 3) - 1 = 1, and from 1 it is (3 % 3) - 1 = -1.
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i], (order[i - 1] + 2) % 3 - 1);
    CameraController* camera = CameraController::Instance();
    EXPECT_EQ(camera->cameraType, CameraType::Following);
    EXPECT_EQ(camera->rotationSmoothing, 42.0f);
    EXPECT_EQ(PlaybackSystem::ShotDuration(), 2.0f) << "the move's own length";
    world->Step(30);
    // x runs from 1 to 3 in 2 s, so after 30 frames, or 0.5 s, it is 1 + 0.25 * 2 = 1.5.
    EXPECT_NEAR(camera->PositionOffset().x, 1.5f, 0.05f) << "a quarter of the way after 0.5 s of 2 s";
}

TEST_F(CameraDirector, AScriptedSequenceNarratesAndPutsTheCameraOnTheCarBody) {
    Engine::GameObject* spot = Engine::GameObject::Create("Spot");
    car->cameraParents.push_back(spot->transform());
    Run(PlaybackSystem::Mode::Cinematic, 1);
    // With one move, index 0 is that move and index 1 is the first of the car's camera parents,
    // the spot added above. The second shot goes back to the chase camera at -1.
    PlaybackSystem::SetSequence({{1, "STORY_LINE", 2.0f, 1.0f}, {-1, "", 3.0f, 1.0f}});
    // A story popup without transitions: the narration holds the game for its 1.2 s.
    auto* popup = Engine::GameObject::Create("StoryPopup")->AddComponent<Game::StoryPopup>();
    popup->gameObject()->SetActive(false);
    // A random pick is asked for, but with a sequence set the next scripted shot is taken.
    PlaybackSystem::ChangeCamera(true);
    EXPECT_EQ(PlaybackSystem::CameraIndex(), 1);
    EXPECT_EQ(CameraController::Instance()->cameraType, CameraType::Static);
    EXPECT_EQ(CameraController::Instance()->Parent(), spot->transform());
    world->Step(4 * 60);
    EXPECT_NE(popup->Text().find("STORY_LINE"), std::string::npos) << "the narrated line, as the test's texts show it";
    EXPECT_FALSE(popup->Showing());
    EXPECT_EQ(PlaybackSystem::CameraIndex(), -1) << "the narration's end moved on to the next shot";
    EXPECT_EQ(CameraController::Instance()->Parent(), nullptr);
    EXPECT_FALSE(GameManager::TimeScalePaused());
}

TEST_F(CameraDirector, AJumpGetsSlowMotionInAShotThatAllowsItButNotWithinThreeSecondsOfTheLast) {
    // A long interval keeps a timed change from leaving the shot that allows slow motion.
    replay->changeInterval = 100.0f;
    Run(PlaybackSystem::Mode::Cinematic, 1);
    replay->movements[0].allowTimeScale = true;
    while (PlaybackSystem::CameraIndex() != 0) PlaybackSystem::ChangeCamera(false);
    using Game::RaceEvent;
    Game::RaceEventManager::Trigger(RaceEvent::Type::Jump, RaceEvent::State::Start);
    world->Step(20);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "half a second of real time first";
    float slowest = 1.0f;
    for (int i = 0; i < 60 * 4; ++i) {
        world->Step();
        slowest = std::min(slowest, Engine::Time::timeScale());
    }
    EXPECT_FLOAT_EQ(slowest, 0.2f);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "back to normal speed";
    Game::RaceEventManager::Trigger(RaceEvent::Type::Jump, RaceEvent::State::Start);
    for (int i = 0; i < 60 * 2; ++i) {
        world->Step();
        ASSERT_EQ(Engine::Time::timeScale(), 1.0f) << "too soon after the last";
    }
    // A landing ends a slow motion at once.
    world->Step(60 * 2);
    Game::RaceEventManager::Trigger(RaceEvent::Type::Jump, RaceEvent::State::Start);
    // 50 frames are about 0.83 s, past the half-second wait, so the slow motion is under way when
    // the landing comes. The speed is then checked with no step in between, so the landing resets
    // it within its own event.
    world->Step(50);
    EXPECT_LT(Engine::Time::timeScale(), 0.9f);
    Game::RaceEventManager::Trigger(RaceEvent::Type::Jump, RaceEvent::State::End);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    world->Step(30);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(CameraDirector, TheChaseCameraGetsNoJumpSlowMotion) {
    Run(PlaybackSystem::Mode::Car, 1);
    replay->movements[0].allowTimeScale = true;
    using Game::RaceEvent;
    Game::RaceEventManager::Trigger(RaceEvent::Type::Jump, RaceEvent::State::Start);
    // 90 frames are 1.5 s, well past the half second after which a shot that allows it would slow
    // down.
    for (int i = 0; i < 90; ++i) {
        world->Step();
        ASSERT_EQ(Engine::Time::timeScale(), 1.0f);
    }
}

} // namespace
