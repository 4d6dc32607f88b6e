// The tutorial's flows through the real race flow over a real storage file: the handling level's goals
// one at a time, the health tip's hold of the race, the first race that waits for a race the player did
// not leave, the review that waits for the free box's reward popup, the intro's replay handed over to the
// player, the overlay's skip and nitro drag, the countdown's sounds and the pause menu's restart rule.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameFeature.h"
#include "game/flow/PlaybackSystem.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/RewardPopup.h"
#include "game/racing/RaceTimeManager.h"
#include "game/race/controls/TouchController.h"
#include "game/race/hud/HUD.h"
#include "game/race/hud/LevelGoals.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/tutorial/InGameTutorial.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::GameManager;
using Game::GameState;
using Game::LevelGoal;
using Game::TutorialStep;
using Game::TutorialSystem;

// ---- texts ------------------------------------------------------------------------------------------

struct GoalTextCase {
    const char* name;
    Game::GoalCondition condition;
    // Whole numbers must read without decimals, so 2 of 5 gives "2/5" while 1.5 of 3 keeps its
    // fraction and gives "1.5/3".
    float value, target;
    const char* text;
};
class GoalText : public ::testing::TestWithParam<GoalTextCase> {};

// The Equal case also carries a value and a target, both 1, yet only its description may appear:
// there the condition decides, not the numbers.
TEST_P(GoalText, DescribesTheGoalWithItsCountUnlessItIsExact) {
    LevelGoal goal;
    goal.DescText = "Drift";
    goal.Condition = GetParam().condition;
    goal.Value = GetParam().value;
    goal.target = GetParam().target;
    EXPECT_EQ(TutorialSystem::GoalText(goal), GetParam().text);
}

// The lambda receives GoogleTest's TestParamInfo, whose own member `param` is the case, hence
// `param.param.name`. The names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, GoalText,
                         ::testing::Values(GoalTextCase{"Counted", Game::GoalCondition::LargerOrEqual, 2, 5, "Drift 2/5"},
                                           GoalTextCase{"Fraction", Game::GoalCondition::Smaller, 1.5f, 3, "Drift 1.5/3"},
                                           GoalTextCase{"Exact", Game::GoalCondition::Equal, 1, 1, "Drift"}),
                         [](const auto& param) { return std::string(param.param.name); });

struct RecordCase {
    float seconds;
    const char* text;
};
class RecordTime : public ::testing::TestWithParam<RecordCase> {};

// Hours appear only in the longest case: 3723.125 is 3600 + 2 * 60 + 3.125 and reads
// "01:02:03.125", while 75.5 stays at "01:15.500". The three inputs are exact in binary floating
// point, so no rounding blurs the milliseconds.
TEST_P(RecordTime, ReadsMinutesSecondsAndMilliseconds) {
    EXPECT_EQ(Game::HUD::RecordTimeText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(, RecordTime,
                         ::testing::Values(RecordCase{75.5f, "01:15.500"}, RecordCase{9.25f, "00:09.250"},
                                           RecordCase{3723.125f, "01:02:03.125"}));

// ---- flows in a race --------------------------------------------------------------------------------

class TutorialFlows : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        CreateGame();
        // The changes go into a copy, which then takes the place of the active configuration; the
        // object that was active before is left as it was.
        auto config = std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active());
        Game::ChapterSystem::Chapter chapter;
        chapter.id = 0;
        chapter.stages = 1;
        // The chapters are replaced outright, leaving one chapter with one stage, while the boxes
        // below are added behind those the configuration already has.
        config->chapterSystem = {};
        config->chapterSystem.chapters.push_back(chapter);
        // Empty boxes of the two kinds the review tells apart.
        for (Game::BoxType type : {Game::BoxType::Normal, Game::BoxType::Free}) {
            Game::BoxConfig box;
            box.type = type;
            config->boxes.push_back(box);
        }
        Game::DefaultGameConfiguration::SetActive(config);
        // Runs after SetActive so that the chapter system is initialised with the one-chapter
        // configuration in place. TearDown keeps the same order when it puts a default
        // configuration back.
        Game::ChapterSystem::Init();
    }
    // The tutorial steps, goals, chapter and configuration are reached through static calls and
    // would carry over into the next test, so each is put back here. The base fixture goes last,
    // as SetUp started it first.
    void TearDown() override {
        TutorialSystem::Reset();
        Game::LevelGoals::SetCurrentGoals({});
        Game::ChapterSystem::DetachEvents();
        Game::ChapterSystem::SetCurrentChapter(nullptr);
        Game::DefaultGameConfiguration::SetActive(std::make_shared<Game::DefaultGameConfiguration>());
        Game::ChapterSystem::Init();
        RaceFlow::TearDown();
    }
    // Counts sixty steps to the second. The cast drops any fraction and the extra step makes up
    // for it, so 5.0 gives 301 steps and a timer of exactly that length has run out.
    void StepSeconds(double seconds) {
        world->Step(static_cast<int>(seconds * 60.0) + 1);
    }
    // Takes a race through its whole ending: EndRace, the wait for the menu state, then
    // PostGameOver and two steps for what follows from it. `byUser` tells a race the player left
    // from one that ended otherwise. A failed ASSERT returns from this helper only; the calling
    // test goes on.
    void EndAndConfirm(bool byUser) {
        manager->EndRace(byUser, 0.0f, Game::CameraType::Static);
        ASSERT_TRUE(StepUntil(GameState::Menu));
        manager->PostGameOver();
        world->Step(2);
    }
    // The rigidbody is added first so that it is already on the object when PlayerCar arrives.
    static Game::PlayerCar* MakeCar() {
        Engine::GameObject* car = Engine::GameObject::Create("PlayerCar");
        car->AddComponent<Engine::Rigidbody>();
        return car->AddComponent<Game::PlayerCar>();
    }
    // Counts the entries instead of asking CheckFinished, because a yes or no could not tell a
    // step stored once from one stored twice.
    static int Stored(TutorialStep step) {
        int count = 0;
        for (const std::string& key : TutorialSystem::FinishedTutorials()) count += key == TutorialSystem::GetKey(step);
        return count;
    }
};

// Three races in a row: the one the player leaves keeps the step open, the next one stores it, and
// the third must leave the count at 1.
TEST_F(TutorialFlows, TheFirstRaceWaitsForARaceThePlayerDidNotLeaveAndIsStoredOnce) {
    // This call also starts the race: nothing else is called before the wait for gameplay.
    TutorialSystem::InitFirstRaceTutorial();
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    EXPECT_FALSE(Game::RaceFlow::FeatureEnabled(Game::GameFeature::Turn)) << "the first race steers by itself";
    EndAndConfirm(true);
    EXPECT_FALSE(TutorialSystem::CheckFinished(TutorialStep::FirstRace)) << "left by the player";
    EXPECT_TRUE(TutorialSystem::FirstRaceRunning());

    // The tutorial is not initialised again, so the step stored after this race comes from the
    // flow that has been waiting since the first one.
    Game::ChapterSystem::StartChapter(nullptr);
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    EndAndConfirm(false);
    EXPECT_EQ(Stored(TutorialStep::FirstRace), 1);
    EXPECT_FALSE(TutorialSystem::FirstRaceRunning());

    Game::ChapterSystem::StartChapter(nullptr);
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    EndAndConfirm(false);
    EXPECT_EQ(Stored(TutorialStep::FirstRace), 1) << "the flow stopped waiting";
}

TEST_F(TutorialFlows, TheHealthTipHoldsTheRaceAtACrawlAndLetsItGo) {
    StartToGameplay();
    TutorialSystem::ShowHealthTip();
    // Gives the slowdown 30 steps to settle. The two checks on time differ: TimeScalePaused says
    // that the race is held, the time scale says how slowly it still runs.
    world->Step(30);
    EXPECT_TRUE(TutorialSystem::HealthTipRunning());
    EXPECT_TRUE(GameManager::TimeScalePaused());
    EXPECT_NEAR(Engine::Time::timeScale(), TutorialSystem::HealthTipTimeScale, 0.01f);
    EXPECT_EQ(Game::HUD::ObjectivePriority(), 1) << "FTUX_HEALTH";
    // The goal comes in with 0 against the tip's 1, so it must not take over the objective line.
    Game::HUD::ShowObjectiveTip("goal", "TUTORIAL_OBJECTIVE", std::nullopt, 0.0f, 0);
    EXPECT_EQ(Game::HUD::ObjectivePriority(), 1) << "a goal waits while the tip shows";
    // 301 steps outlast the tip. The hold is released with it, but the time scale is given another
    // 60 steps before it has to be within 0.01 of normal speed.
    StepSeconds(5.0);
    EXPECT_FALSE(TutorialSystem::HealthTipRunning());
    EXPECT_FALSE(GameManager::TimeScalePaused());
    world->Step(60);
    EXPECT_NEAR(Engine::Time::timeScale(), 1.0f, 0.01f);
}

TEST_F(TutorialFlows, ASucceededGoalShowsInTheHealthyColourAndTheNextOpenGoalFollows) {
    LevelGoal first, second;
    first.DescText = "Drift";
    first.target = 1;
    first.Value = 1;
    first.State = Game::GoalState::Succeeded;
    second.DescText = "Nitro";
    second.target = 2;
    // The braces copy both goals, so later changes to `second` do not reach the list until it is
    // set again, as happens below before the second update.
    Game::LevelGoals::SetCurrentGoals({first, second});
    StartToGameplay();
    // The index is the goal's place in the list set above, and the goal is passed in its succeeded
    // state, as if the level had just reported it.
    TutorialSystem::OnHandlingGoalUpdate(0, first);
    EXPECT_EQ(Game::HUD::ObjectivePriority(), 0);
    // The open goal comes a second later; nothing is left when every goal has succeeded.
    StepSeconds(1.2);
    second.State = Game::GoalState::Succeeded;
    second.Value = 2;
    Game::LevelGoals::SetCurrentGoals({first, second});
    TutorialSystem::OnHandlingGoalUpdate(1, second);
    StepSeconds(1.2);
    EXPECT_EQ(Game::HUD::ObjectivePriority(), 0) << "hidden: every goal has succeeded";
}

TEST_F(TutorialFlows, TheReviewWaitsForTheFreeBoxsRewardPopup) {
    TutorialSystem::InitReviewTutorial();
    // A hidden popup with no box before it must count for nothing. The test then tries a normal
    // box with its popup, and last a free box, whose popup is the one that completes the step.
    Game::RewardPopup::OnPopupHidden.Invoke();
    Game::BoxSystem::GiveBox(Game::BoxType::Normal, Game::BoxSource::Shop);
    Game::RewardPopup::OnPopupHidden.Invoke();
    EXPECT_FALSE(TutorialSystem::CheckFinished(TutorialStep::Review)) << "a normal box changes nothing";
    Game::BoxSystem::GiveBox(Game::BoxType::Free, Game::BoxSource::Shop);
    EXPECT_FALSE(TutorialSystem::CheckFinished(TutorialStep::Review)) << "until its popup is hidden";
    Game::RewardPopup::OnPopupHidden.Invoke();
    EXPECT_EQ(Stored(TutorialStep::Review), 1);
    EXPECT_FALSE(TutorialSystem::ReviewRunning());
    // The same pair of events again: the flow is over, so the count stays at 1.
    Game::BoxSystem::GiveBox(Game::BoxType::Free, Game::BoxSource::Shop);
    Game::RewardPopup::OnPopupHidden.Invoke();
    EXPECT_EQ(Stored(TutorialStep::Review), 1);
}

TEST_F(TutorialFlows, TheIntroReplaysTheRunThenHandsOverAndIsStoredAtTheFinish) {
    auto config = std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active());
    Game::RaceGhost ghost;
    // The shortest run that can be replayed from one sample to another: one at time 0 and one at
    // time 1, the moment the skip jumps to further down.
    const std::vector<Game::RecordEntry> run{Game::RecordEntry(0, 0, 0, 0, 0, 0, 0, false, false),
                                             Game::RecordEntry(1, 0, 0, 20, 0, 0, 0, false, false)};
    // The samples are packed here and unpacked by the intro, and the comparison with `run` below
    // requires them to come back equal.
    ghost.data = Game::RaceGhost::CreateGhostData(run);
    config->tutorialSystem.ghosts = {ghost};
    Game::DefaultGameConfiguration::SetActive(config);
    std::vector<std::string> statuses;
    // Held in a variable because Remove needs the same delegate that was added. It writes to a
    // local by reference, so it has to be removed before the test returns.
    auto onChange = Engine::Delegate<void(TutorialStep, const std::string&)>(
        [&](TutorialStep step, const std::string& status) {
            if (step == TutorialStep::Intro) statuses.push_back(status);
        });
    TutorialSystem::OnTutorialChange.Add(onChange);
    MakeCar();
    Engine::GameObject::Create("Replay")->AddComponent<Game::PlaybackSystem>();
    // One step lets the car and the playback component start before the intro looks for them.
    world->Step();
    std::vector<Game::RecordEntry> replayed;
    // SetupIntroReplay is a replaceable hook. The original is saved, wrapped by a function that
    // notes the records and passes them on, and restored right after the intro has been
    // initialised, so the replay itself still runs for real.
    const auto setup = TutorialSystem::SetupIntroReplay.Get();
    TutorialSystem::SetupIntroReplay = [&](const std::vector<Game::RecordEntry>& records,
                                           const std::vector<Game::detail::ReplaySequenceItem>& sequence) {
        replayed = records;
        setup(records, sequence);
    };
    TutorialSystem::InitIntroTutorial();
    TutorialSystem::SetupIntroReplay = setup;
    EXPECT_EQ(replayed, run);
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    EXPECT_TRUE(Game::PlaybackSystem::Playback());
    EXPECT_FALSE(Game::RaceFlow::FeatureEnabled(Game::GameFeature::Nitro));
    world->Step(5);
    EXPECT_TRUE(Game::PlaybackSystem::Playback());
    // The skip: the race clock jumps to the run's last frame, and the replay ends there.
    auto* overlay = Engine::GameObject::Create("Overlay")->AddComponent<Game::InGameTutorial>();
    overlay->OnSkipIntroClick();
    EXPECT_FLOAT_EQ(Game::RaceTimeManager::CurrentTime(), 1.0f);
    // The race clock goes on from there (the test map has no clock of its own running it).
    Game::RaceTimeManager::SetCurrentTime(1.05f);
    // At 1.05 the clock is past the last sample at 1, so these steps end the playback, while the
    // race stays in gameplay.
    world->Step(10);
    EXPECT_FALSE(Game::PlaybackSystem::Playback()) << "the player took over at the run's end";
    EXPECT_EQ(GameManager::CurrentState(), GameState::Gameplay) << "the race goes on";
    // Handing over is not finishing: the step is stored only once the race has ended without the
    // player leaving it.
    EXPECT_FALSE(TutorialSystem::CheckFinished(TutorialStep::Intro));
    EndAndConfirm(false);
    TutorialSystem::OnTutorialChange.Remove(onChange);
    EXPECT_EQ(Stored(TutorialStep::Intro), 1);
    EXPECT_EQ(statuses, (std::vector<std::string>{"start", "play_end", "pass"}));
    EXPECT_FALSE(TutorialSystem::IntroRunning());
}

TEST_F(TutorialFlows, OnceTheHandbrakeIsOnTheNitroLessonsDragLetsTheFingersGo) {
    StartToGameplay();
    MakeCar();
    auto* controller = Engine::GameObject::Create("Touches")->AddComponent<Game::TouchController>();
    auto* overlay = Engine::GameObject::Create("Overlay")->AddComponent<Game::InGameTutorial>();
    world->Step();
    Game::PlayerCar* car = Game::PlayerCar::Instance();
    ASSERT_NE(car, nullptr);
    car->SetJoystickActivation(true);
    // The joystick has to be active and the routine running before steering input counts, and the
    // steps below cover the delay.
    car->SetRoutine();
    world->Step(70); // the steering opens a second after it is switched on
    controller->TouchDown(1, {300.0f, 0.0f}, true);
    car->InputImer(0.0f);
    overlay->OnNitroDrag();
    EXPECT_EQ(Game::TouchController::TouchesCount(), 1) << "no handbrake: the drag goes on";
    // An input of 1 puts the handbrake on, where the 0 before it left it off. From here a drag
    // releases the touches.
    car->InputImer(1.0f);
    ASSERT_TRUE(car->Handbrake());
    overlay->OnNitroDrag();
    EXPECT_EQ(Game::TouchController::TouchesCount(), 0);
    // The handbrake is off again and a new finger is down, yet the drag still releases it: the
    // guard remembers that the handbrake was on once.
    car->InputImer(0.0f);
    controller->TouchDown(2, {300.0f, 0.0f}, true);
    overlay->OnNitroDrag();
    EXPECT_EQ(Game::TouchController::TouchesCount(), 0) << "the guard stays set for the lesson";
    overlay->OnNitroDown();
    controller->TouchDown(3, {300.0f, 0.0f}, true);
    overlay->OnNitroDrag();
    EXPECT_EQ(Game::TouchController::TouchesCount(), 1) << "the nitro press ends the guard";
    // The third touch is still held, and the touches are static, so they would outlast this test's
    // world.
    Game::TouchController::ResetStaticState();
}

TEST_F(TutorialFlows, TheCountdownPlaysItsSoundsInOrder) {
    Game::SoundManager* sound = Game::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    using Sound = Game::SoundManager::Sound;
    std::vector<Sound> started;
    const std::vector<Sound> watched{Sound::Countdown, Sound::Engine, Sound::Go};
    // Whether each watched sound was playing after the previous step. A sound is noted only when
    // it changes from silent to playing, so a long one gives one entry.
    std::vector<bool> playing(watched.size(), false);
    manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0);
    // Stops after 600 steps, ten seconds of game time, so a race that never reaches gameplay fails
    // instead of hanging. The sounds are read after each step, so one that starts in the very step
    // that opens gameplay is still noted.
    for (int i = 0; i < 600 && GameManager::CurrentState() != GameState::Gameplay; ++i) {
        world->Step();
        for (size_t k = 0; k < watched.size(); ++k) {
            // The source may be null, which counts as not playing.
            const Engine::AudioSource* source = sound->GetSfxSource(watched[k]);
            const bool now = source && source->isPlaying();
            if (now && !playing[k]) started.push_back(watched[k]);
            playing[k] = now;
        }
    }
    EXPECT_EQ(started, watched);
}

// Without the race fixture nothing is restored automatically, so the test puts the hook and the
// static game state back itself.
TEST(SkipConfirmation, ItsAcceptEndsTheRaceAsLeftAndItsCancelLetsTheRaceGo) {
    Engine::Testing::TestWorld world;
    auto* overlay = Engine::GameObject::Create("Overlay")->AddComponent<Game::InGameTutorial>();
    std::vector<bool> ended;
    const auto endRace = Game::RaceFlow::EndRace.Get();
    // Stands in for the real race end and only notes how it was called. It refers to the local
    // `ended`, so the original must be back in place before the test returns.
    Game::RaceFlow::EndRace = [&](bool canceledByUser, float delay, Game::CameraType camera) {
        EXPECT_EQ(delay, 0.0f);
        EXPECT_EQ(camera, Game::CameraType::Static);
        ended.push_back(canceledByUser);
    };
    // The question holds the race while it is asked (the popup itself is the menus' to show).
    GameManager::SetTimeScalePaused(true, 0.0f);
    overlay->OnSkipTutorialCancel();
    EXPECT_FALSE(GameManager::TimeScalePaused());
    EXPECT_TRUE(ended.empty());
    overlay->OnSkipTutorialAccept();
    Game::RaceFlow::EndRace = endRace;
    EXPECT_EQ(ended, (std::vector<bool>{true})) << "ended as left by the player";
    GameManager::SetTimeScalePaused(false, 0.0f);
    GameManager::ResetStaticState();
}


} // namespace
