// The game manager's start-up and race state machine, in a stepped world over a real storage file.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/LogCapture.h"
#include "game/core/DateTimeManager.h"
#include "framework/ui/Label.h"
#include "game/menus/InfoPopup.h"
#include "game/vehicles/PlayerCar.h"
#include "game/PlayerCarTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Game::GameManager;
using Game::GameMode;
using Game::GameRule;
using Game::GameState;
using Engine::SystemLanguage;
using Strings = std::vector<std::string>;

// Matches a whole message, not a part of one, so the text must be given exactly as it was logged.
bool Has(const Strings& messages, const std::string& text) {
    return std::find(messages.begin(), messages.end(), text) != messages.end();
}

class GameStartup : public RaceFlowTesting::RaceFlow {};

// Two launches share one stored file. The first world is dropped and the storage restarted in
// between, so the second launch has to find its counter and its stamp in the saved data.
TEST_F(GameStartup, CountsLaunchesAndStampsTheFirstLaunchOnce) {
    // A rate other than 60 is set first, so the 60 read after CreateGame must come from the
    // start-up and not from a value left there before.
    Engine::Application::SetTargetFrameRate(30);
    CreateGame();
    EXPECT_EQ(GameManager::LaunchCounter(), 1u);
    EXPECT_TRUE(GameManager::IsFirstLaunch());
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    const std::string firstStamp = OnDisk("Storage$$General");
    EXPECT_NE(firstStamp.find("FirstLaunchTime"), std::string::npos) << firstStamp;

    // As a new process would start: the counter goes on and the stamp stays.
    world.reset();
    Restart();
    world = std::make_unique<Engine::Testing::TestWorld>();
    world->CreateScene(std::string(GameManager::MenuSceneName));
    world->CreateScene(std::string(GameManager::CarStandSceneName));
    auto first = Game::DateTimeManager::GetAction(GameManager::FirstLaunchTimeKey, GameManager::GeneralContainer);
    const Engine::DateTime stamped = first->localTime;
    // At 1/60 s a frame, 120 frames are 2 s. The last check asks for 1.9 s, which leaves a tenth
    // of a second of slack.
    world->Step(120);
    CreateGame();
    EXPECT_EQ(GameManager::LaunchCounter(), 2u);
    EXPECT_FALSE(GameManager::IsFirstLaunch());
    EXPECT_EQ(Game::DateTimeManager::GetAction(GameManager::FirstLaunchTimeKey, GameManager::GeneralContainer)
                  ->localTime,
              stamped);
    EXPECT_GE(std::chrono::duration<double>(GameManager::TimeSinceFirstLaunch()).count(), 1.9);
}

// The event is not repeated for latecomers: the handler added before CreateGame is called once,
// and the one added after the event gets nothing, even with five more frames.
TEST_F(GameStartup, SubScenesAlreadyLoadedStillAnnounceOnceAndLateSubscribersAreNeverCalled) {
    int early = 0;
    int late = 0;
    GameManager::OnAllSubscenesLoaded.Add([&early] { ++early; });
    Engine::Testing::LogCapture console;
    CreateGame();
    world->Step(5);
    EXPECT_EQ(early, 1);
    EXPECT_TRUE(Has(console.Logs(), "All sub-scenes loaded"));
    GameManager::OnAllSubscenesLoaded.Add([&late] { ++late; });
    world->Step(5);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(early, 1);
}

// One row of the mapping: the language asked for, the number it is stored as, and whether the
// localization is told to make a language active. The stored number need not be the value of the
// language asked for: French and Unknown both end as 10.
struct LanguageCase {
    SystemLanguage chosen;
    int stored;
    bool madeActive;
};
class StoredLanguage : public RaceFlowTesting::RaceFlow, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(StoredLanguage, IsMappedStoredAndMadeActive) {
    localization.Start();
    CreateGame();
    // Start-up may already have made a language active. Clearing the list leaves what follows from
    // SetLanguage, which matters for the Chinese row, where the list must stay empty.
    localization.activeSet.clear();
    GameManager::SetLanguage(GetParam().chosen);
    EXPECT_EQ(static_cast<int>(GameManager::Language()), GetParam().stored);
    // The storage is restarted without an explicit save, so the second read passes when
    // SetLanguage has written the value itself.
    Restart();
    EXPECT_EQ(static_cast<int>(GameManager::Language()), GetParam().stored) << "saved at once";
    EXPECT_EQ(!localization.activeSet.empty(), GetParam().madeActive);
}

INSTANTIATE_TEST_SUITE_P(, StoredLanguage,
                         ::testing::Values(LanguageCase{SystemLanguage::Chinese, 40, false},
                                           LanguageCase{SystemLanguage::French, 10, true},
                                           LanguageCase{SystemLanguage::Unknown, 10, true},
                                           LanguageCase{SystemLanguage::Arabic, 1, true},
                                           LanguageCase{SystemLanguage::Japanese, 22, true}));

TEST_F(GameStartup, TheStoredLanguageWaitsForTheLocalizationToStart) {
    // The choice is put under the manager's own key before CreateGame, so start-up finds it as if
    // a former run had saved it.
    auto stored = Tamsol::Storage::Storage::GetProperty<int>(GameManager::LanguageKey, 0, "General");
    stored->SetValue(static_cast<int>(SystemLanguage::Arabic));
    stored->Save();
    CreateGame();
    world->Step(10);
    EXPECT_TRUE(localization.activeSet.empty()) << "not applied before the service has started";
    EXPECT_EQ(GameManager::Language(), SystemLanguage::Arabic) << "and the stored choice is left alone";

    localization.Start();
    // One frame after the service starts is enough for the stored language to be applied. Ten more
    // follow to show that it is not applied again.
    world->Step();
    EXPECT_EQ(localization.activeSet, std::vector<SystemLanguage>{SystemLanguage::Arabic});
    world->Step(10);
    EXPECT_EQ(localization.activeSet.size(), 1u) << "applied once";
    EXPECT_EQ(GameManager::Language(), SystemLanguage::Arabic);
}

// No game is created and the localization is not started. SetLanguage(Arabic) then neither
// overwrites the stored Japanese nor reaches the localization.
TEST_F(GameStartup, ALanguageSetBeforeTheLocalizationStartsLeavesTheStoredOne) {
    auto stored = Tamsol::Storage::Storage::GetProperty<int>(GameManager::LanguageKey, 0, "General");
    stored->SetValue(static_cast<int>(SystemLanguage::Japanese));
    stored->Save();
    GameManager::SetLanguage(SystemLanguage::Arabic);
    EXPECT_EQ(GameManager::Language(), SystemLanguage::Japanese);
    EXPECT_TRUE(localization.activeSet.empty());
}

class ScriptedRace : public RaceFlowTesting::RaceFlow {};

TEST_F(ScriptedRace, RaisesEveryPhaseInOrder) {
    CreateGame();
    log.clear();
    manager->StartRace(GameMode::None, GameRule::Standard, 0, 0);
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    EXPECT_EQ(Game::CountDown::Duration(), 3.5f);
    manager->WinRace();
    // Every state change adds a Pre and a Post entry, the latter with the new state, and the
    // phase's own events follow. The list is compared right after WinRace with no frame stepped,
    // so the win runs through RaceEnd to the menu within that call when no game over delay is set.
    const Strings expected = {
        "OnGameLoad",
        "PreGameStateChange", "PostGameStateChange(Waiting)", "OnGameLoaded",
        "PreGameStateChange", "PostGameStateChange(Countdown)", "OnCountdownStart", "OnCountdownStarted",
        "OnCountdown", "OnCountdown", "OnCountdown", "OnCountdown",
        "PreGameStateChange", "PostGameStateChange(Gameplay)", "OnGameStart",
        "PreGameStateChange", "PostGameStateChange(RaceEnd)", "OnRaceEnd",
        "OnPreGameOver", "PreGameStateChange", "PostGameStateChange(Menu)", "OnGameOver",
        "OnPostGameOver",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(GameManager::CurrentMode(), GameMode::None);
    EXPECT_EQ(GameManager::RaceCounter(), 1u);
    for (auto feature : {Game::GameFeature::Turn, Game::GameFeature::Nitro, Game::GameFeature::OverDrift})
        EXPECT_TRUE(GameManager::FeatureEnabled(feature));
    // Back in the menu, the UI manager brings the menu's backdrop and top bar back.
    EXPECT_EQ(ui.shown, (Strings{"Hud", "GameControls", "MenuBg", "TopMenu"}));
    EXPECT_EQ(ui.hidden, (Strings{"Loading", "MenuBg", "Hud", "GameControls"}));
}

TEST_F(ScriptedRace, TheCountdownTakesItsDurationInGameTime) {
    CreateGame();
    manager->StartRace(GameMode::None, GameRule::Standard, 0, 0);
    ASSERT_TRUE(StepUntil(GameState::Countdown)) << "the map scene loads in a frame or two";
    // Frame steps of 1/60 s: the first step shows on the next frame, the start 3.5 s after it.
    world->Step(3 * 60 + 28);
    // Of the 3.5 s, 208 frames cover about 3.47 s. Five more make 213 frames, or 3.55 s, which
    // leaves room for the frame the first step takes to show.
    EXPECT_EQ(GameManager::CurrentState(), GameState::Countdown);
    world->Step(5);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Gameplay);
}

TEST_F(ScriptedRace, RestartMidRaceSkipsTheRaceEndAndStartsAgain) {
    CreateGame();
    StartToGameplay();
    manager->Restart();
    ASSERT_TRUE(StepUntil(GameState::Countdown));
    // No RaceEnd entry stands here, so a restart goes straight to the game over and then loads
    // anew. The comparison relies on StartToGameplay leaving the log empty.
    const Strings expected = {
        "OnPreGameOver", "PreGameStateChange", "PostGameStateChange(Menu)", "OnGameOver", "OnPostGameOver",
        "OnGameLoad", "PreGameStateChange", "PostGameStateChange(Waiting)", "OnGameLoaded",
        "PreGameStateChange", "PostGameStateChange(Countdown)", "OnCountdownStart", "OnCountdownStarted",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(GameManager::RaceCounter(), 0u) << "a restarted race is quit by the player";
    EXPECT_FALSE(GameManager::Restarting()) << "cleared once the new race has loaded";
    EXPECT_TRUE(StepUntil(GameState::Gameplay));
}

TEST_F(ScriptedRace, ARaceQuitByThePlayerIsNotCountedOneEndedByTheClockIs) {
    Engine::GameObject::Create("RaceCamera")->AddComponent<Game::CameraController>();
    CreateGame();
    StartToGameplay();
    manager->EndRace(true, 0.0f, Game::CameraType::Static);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Menu);
    EXPECT_EQ(GameManager::RaceCounter(), 0u);
    EXPECT_TRUE(GameManager::GameCanceledByUser());

    StartToGameplay();
    // Half a second is 30 frames: after 25 the race is still in RaceEnd, and after 35 it is in the
    // menu. The counter then reads 1 for both races together, as the cancelled one added nothing.
    manager->EndRace(false, 0.5f, Game::CameraType::Static);
    EXPECT_EQ(GameManager::CurrentState(), GameState::RaceEnd);
    EXPECT_EQ(Game::CameraController::Instance()->cameraType, Game::CameraType::Static);
    world->Step(25);
    EXPECT_EQ(GameManager::CurrentState(), GameState::RaceEnd) << "the game over waits half a second";
    world->Step(10);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Menu);
    EXPECT_EQ(GameManager::RaceCounter(), 1u);
}

TEST_F(ScriptedRace, EndRaceInTheCountdownStopsItAndIsIgnoredElsewhere) {
    CreateGame();
    manager->EndRace(false, 0.0f, Game::CameraType::Static);
    EXPECT_TRUE(log.empty()) << "ignored in the menu";
    manager->StartRace(GameMode::None, GameRule::Standard, 0, 0);
    // 70 frames are enough to load the map and enter the countdown, and far fewer than the 210
    // frames it lasts.
    world->Step(70);
    ASSERT_EQ(GameManager::CurrentState(), GameState::Countdown);
    log.clear();
    manager->EndRace(false, 0.0f, Game::CameraType::Static);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Menu);
    EXPECT_FALSE(Game::CountDown::Instance()->IsRunning());
    // 300 frames are 5 s, longer than the whole countdown, so one that kept running would have
    // reached its start and shown up in the log cleared above.
    world->Step(300);
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnGameStart"), 0) << log.size();
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnCountdown"), 0);
}

TEST_F(ScriptedRace, AWinWhilePausedEndsTheGameOnlyAfterThePause) {
    CreateGame();
    StartToGameplay();
    GameManager::SetPaused(true);
    manager->WinRace();
    // Without the pause this win would reach the menu inside WinRace. The 30 frames show that the
    // pause holds it in RaceEnd, and two frames after the release are enough to finish.
    world->Step(30);
    EXPECT_EQ(GameManager::CurrentState(), GameState::RaceEnd);
    GameManager::SetPaused(false);
    world->Step(2);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Menu);
}

TEST_F(ScriptedRace, AWinWithAGameOverDelayEasesIntoSlowMotionAndShowsTheResultTip) {
    CreateGame();
    // The delay is set before the race starts. With it, the win stays in RaceEnd while time slows,
    // and the result tip and the return to normal speed are checked once the menu is reached.
    mapGameOverDelay = 2.0f;
    StartToGameplay();
    manager->WinRace();
    world->Step(30);
    EXPECT_LT(Engine::Time::timeScale(), 0.25f);
    EXPECT_EQ(Game::HUD::RaceResultTips(), 0);
    EXPECT_TRUE(StepUntil(GameState::Menu, 1200));
    EXPECT_EQ(Game::HUD::RaceResultTips(), 1);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

// A race that goes back to the menu with nothing to show in between leaves under the loading window: from
// its end when no summary is to come (the tutorial's race, whose run-out shows nothing worth seeing), else
// from its game over, until the menu is in.
struct ExitCase {
    bool skipSummary;
    float gameOverDelay;
};

class RaceExit : public RaceFlowTesting::RaceFlow, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(RaceExit, TheLoadingWindowCoversTheWayBackToTheMenu) {
    CreateGame();
    mapGameOverDelay = GetParam().gameOverDelay;
    StartToGameplay();
    // Created once the race is running, so its calls hold the way out alone. A window like this
    // during the start would keep the race from loading, as
    // ALoadingWindowThatNeverFinishesItsTransitionGivesUp shows.
    RaceFlowTesting::StuckLoadingWindow loading;
    Game::RaceFlow::SetSkipSummary(GetParam().skipSummary);
    manager->WinRace();
    if (GetParam().gameOverDelay > 0.0f) {
        EXPECT_EQ(GameManager::CurrentState(), GameState::RaceEnd);
        EXPECT_EQ(loading.calls, Strings{"Show"}) << "covered from the race's end";
    }
    ASSERT_TRUE(StepUntil(GameState::Menu, 1200));
    world->Step(2);
    // This world has no menu window to wait for.
    EXPECT_EQ(loading.calls, (Strings{"Show", "Hide"})) << "uncovered once the menu is in";
}

// A delay together with a summary to come has no row: that race is covered from its game over, so
// the "Show" expected at the race's end would not be there yet.
INSTANTIATE_TEST_SUITE_P(, RaceExit, ::testing::Values(ExitCase{true, 2.0f}, ExitCase{true, 0.0f}, ExitCase{false, 0.0f}));

// TryRevive depends on the mode. In Qualifying each call resets the car and the race goes on. In
// Chapter the first call waits in Reviving for Revive, and a further one after that ends the race.
TEST_F(ScriptedRace, AChapterRaceRevivesOnceOtherModesResetTheCar) {
    auto* car = Engine::GameObject::Create("Car")->AddComponent<Game::PlayerCar>();
    CreateGame();
    StartToGameplay(GameMode::Qualifying);
    manager->TryRevive();
    manager->TryRevive();
    EXPECT_EQ(car->Resets(), 2);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Gameplay);
    manager->EndRace(true, 0.0f, Game::CameraType::Static);

    StartToGameplay(GameMode::Chapter);
    Game::PlayerCarTestAccess::SetHp(*car, 0.0f, 100);
    manager->TryRevive();
    EXPECT_EQ(GameManager::CurrentState(), GameState::Reviving);
    manager->TryRevive();
    EXPECT_EQ(GameManager::CurrentState(), GameState::Reviving) << "only in Gameplay";
    manager->Revive();
    EXPECT_EQ(GameManager::CurrentState(), GameState::Gameplay);
    EXPECT_EQ(car->CurrentHp(), static_cast<float>(car->MaxHp()));
    // Two resets came from Qualifying and the third from Revive, so neither a race start nor the
    // TryRevive calls in Chapter add to the count.
    EXPECT_EQ(car->Resets(), 3) << "the reset acts because the state is set first";
    manager->TryRevive();
    EXPECT_EQ(GameManager::CurrentState(), GameState::RaceEnd) << "a second revive ends the race";
}

TEST_F(ScriptedRace, AStateChangeToTheSameStateStillRaisesBothEvents) {
    GameManager::ChangeGameState(GameState::Menu);
    EXPECT_EQ(log, (Strings{"PreGameStateChange", "PostGameStateChange(Menu)"}));
    EXPECT_FALSE(GameManager::FeatureEnabled(Game::GameFeature::Nitro));
    EXPECT_STREQ(GameManager::GetLocaleString(GameRule::Autopilot), "RULE_AUTOPILOT");
    // A rule value without a name gives a null pointer, so a caller must be ready for one.
    EXPECT_EQ(GameManager::GetLocaleString(static_cast<GameRule>(5)), nullptr);
}

class RaceStartTimeout : public RaceFlowTesting::RaceFlow {};

TEST_F(RaceStartTimeout, RealtimePlayersThatNeverBecomeReadyGiveUpAfterThirtySeconds) {
    CreateGame();
    Engine::Testing::LogCapture console;
    manager->StartRace(GameMode::Realtime, GameRule::Standard, 0, 0);
    ASSERT_TRUE(StepUntil(GameState::Waiting));
    manager->EndRace(false, 0.0f, Game::CameraType::Static);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Waiting) << "an end request while waiting is ignored";
    // 29 s stay inside the 30 s limit, and the 70 frames stepped later pass it by about 0.17 s.
    world->Step(29 * 60);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Waiting);
    world->Step(70);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Menu);
    EXPECT_TRUE(Has(console.Errors(), "Race start timed out: players not ready"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnPostGameOver"), 1);
    EXPECT_EQ(GameManager::RaceCounter(), 0u);
    Game::RealtimeMatch::SetReadyToStart(true);
    world->Step(5);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Menu) << "a late ready signal starts nothing";
}

TEST_F(RaceStartTimeout, RealtimePlayersReadyInTimeStartTheCountdown) {
    CreateGame();
    manager->StartRace(GameMode::Realtime, GameRule::Standard, 0, 0);
    world->Step(60);
    // No frame is stepped between the signal and the check, so SetReadyToStart itself brings on
    // the countdown.
    Game::RealtimeMatch::SetReadyToStart(true);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Countdown);
    // 40 s go well past the 30 s limit, so a time-out left running after the start would have
    // ended the race.
    world->Step(40 * 60);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Gameplay) << "no time-out after the start";
}

TEST_F(RaceStartTimeout, AMissingUIManagerGivesUpBeforeTheLoadIsAnnounced) {
    // False leaves out the UI manager. The start then gives up before OnGameLoad, yet
    // OnPostGameOver is still raised once, so a listener can see a game over for a load it was not
    // told about.
    CreateGame(false);
    Engine::Testing::LogCapture console;
    manager->StartRace(GameMode::None, GameRule::Standard, 0, 0);
    world->Step(31 * 60);
    EXPECT_TRUE(Has(console.Errors(), "Race start timed out: no UI manager"));
    EXPECT_EQ(GameManager::CurrentState(), GameState::Menu);
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnGameLoad"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnPostGameOver"), 1);
}

TEST_F(RaceStartTimeout, ALoadingWindowThatNeverFinishesItsTransitionGivesUp) {
    RaceFlowTesting::StuckLoadingWindow loading;
    CreateGame();
    Engine::Testing::LogCapture console;
    manager->StartRace(GameMode::None, GameRule::Standard, 0, 0);
    EXPECT_EQ(loading.calls, Strings{"Show"});
    EXPECT_FLOAT_EQ(loading.progress, 0.4f);
    world->Step(29 * 60);
    EXPECT_TRUE(console.Errors().empty());
    world->Step(70);
    EXPECT_TRUE(Has(console.Errors(), "Race start timed out: loading window"));
    EXPECT_EQ(loading.calls, (Strings{"Show", "Hide"}));
    EXPECT_EQ(GameManager::CurrentState(), GameState::Menu);
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnGameLoad"), 0);
}

TEST_F(RaceStartTimeout, AStuckStartShowsItsErrorOnceInTheInformationPopupBackInTheMenu) {
    RaceFlowTesting::StuckLoadingWindow loading;
    Vantrel::Testing::FakeWindow menuWindow;
    menuWindow.fakeKey = "MainMenu";
    ui.windows["MainMenu"] = &menuWindow;
    Engine::GameObject* go = Engine::GameObject::Create("InfoPopup");
    go->AddComponent<Engine::RectTransform>();
    auto* popup = go->AddComponent<Game::InfoPopup>();
    popup->key = "InfoPopup";
    auto* message = Engine::GameObject::Create("Message");
    message->transform()->SetParent(go->transform(), false);
    popup->msgLabel = message->AddComponent<Vantrel::UI::Label>();
    go->SetActive(false);
    ui.windows["InfoPopup"] = popup;
    int shows = 0;
    // Kept under a name because Remove needs the handler that was added. It refers to the local
    // counter, so it has to go before the test ends.
    Engine::Event<>::Handler counted = [&] { ++shows; };
    popup->WillShow.Add(counted);
    CreateGame();
    Engine::Testing::LogCapture console;
    manager->StartRace(GameMode::None, GameRule::Standard, 0, 0);
    world->Step(31 * 60);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Menu);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(popup->IsVisible() || popup->IsShowing());
    EXPECT_EQ(popup->msgLabel->LabelController().NonLocalizedText(), "Race start timed out: loading window");
    popup->OnOkClick();
    world->Step(60);
    EXPECT_EQ(shows, 1) << "shown once";
    popup->WillShow.Remove(counted);
    // menuWindow is a local and the popup is about to be destroyed, so the table of plain pointers
    // is emptied first.
    ui.windows.clear();
    Engine::Object::Destroy(go);
    world->Step();
}

} // namespace
