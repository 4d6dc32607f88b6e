/*
 * Drives the game from launch to the menu, through a race and back, as a state machine over
 * s.currentState. A race goes from StartRace to OnRaceLoaded (Waiting), OnRaceReady (Countdown),
 * OnCountdownFinished (Gameplay), EndRace or WinRace (RaceEnd) and GameOver (Menu), and
 * PostGameOver clears up behind it. The steps raise delegates on the way, so the order of flags,
 * state changes and events within a step matters. Pause, slow motion and the freeze share the
 * engine's one time scale and the static struct s. At the end of the file the RaceFlow hooks are
 * filled, through which lower layers call the flow.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILanguage.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/IUIService.h"
#include "game/core/DateTimeManager.h"
#include "game/core/helpers/SceneSearch.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/flow/PlaybackSystem.h"
#include "game/flow/RaceManager.h"
#include "game/track/RaceHooks.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PartSystem.h"
#include "game/menus/UIManager.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "game/online/RealtimeMatch.h"
#include "game/progression/BattlePass.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/League.h"
#include "game/progression/LevelSystem.h"
#include "game/progression/LicenseSystem.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/RankSystem.h"
#include "game/menus/InfoPopup.h"
#include "game/menus/RevivePopup.h"
#include "game/menus/TopMenu.h"
#include "game/progression/ShopSystem.h"
#include "game/race/controls/TouchController.h"
#include "game/race/hud/CountDown.h"
#include "game/race/hud/HUD.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/tracking/FirebaseEventManager.h"
#include "game/vehicles/BuffSystem.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

namespace Game {

ENGINE_REFLECT_BASES(GameManager, "Game.GameManager", BASES(Engine::Component), FIELD(cars), FIELD(ghostCar));


namespace {

using Tamsol::Storage::Storage;

// A function-local static is built on first use, so Instance can be called during static
// initialization as well. Awake fills the reference and OnDestroy empties it.
Engine::Ref<GameManager>& Cached() {
    static Engine::Ref<GameManager> instance;
    return instance;
}

// The service is looked up on each call and can be null, which the helpers below take as "no
// window to act on".
Vantrel::UI::IUIService* UI() {
    return Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
}

void ShowWindow(std::string_view key, bool show) {
    if (Vantrel::UI::IUIService* ui = UI()) show ? ui->ShowWindow(key) : ui->HideWindow(key);
}

// Unlike ShowWindow with false, this skips the hiding transition, so the window is gone before the
// loading window covers the screen.
void HideWindowAtOnce(std::string_view key) {
    Vantrel::UI::IUIService* ui = UI();
    if (Vantrel::UI::IWindow* window = ui ? ui->GetWindow(key) : nullptr) window->HideWithoutTransition();
}

// The main menu has come in (or there is none to wait for).
bool MainMenuIn() {
    Vantrel::UI::IUIService* ui = UI();
    Vantrel::UI::IWindow* menu = ui ? ui->GetWindow(UIManager::WindowKey(InterfaceType::MainMenu)) : nullptr;
    return !menu || (menu->IsVisible() && !menu->IsInTransition());
}

void SetLandscapeRotation(bool allowed) {
    Engine::Screen::SetAutorotateToLandscapeLeft(allowed);
    Engine::Screen::SetAutorotateToLandscapeRight(allowed);
}

void SetPlayerCarActive(bool active) {
    if (PlayerCar* car = PlayerCar::Instance()) car->gameObject()->SetActive(active);
}

// SetLanguage and Language share this one property. Its default is the language of the device.
auto LanguageProperty() {
    return Storage::GetProperty<int>(GameManager::LanguageKey,
                                     static_cast<int>(Engine::Device::systemLanguage()),
                                     GameManager::GeneralContainer);
}

auto CounterProperty(std::string_view key) {
    return Storage::GetProperty<unsigned>(key, 0u, GameManager::GeneralContainer);
}

// One system with data is enough. GameOver asks this to choose between the summary window and
// going straight back to the menu.
bool HasSummaryData() {
    return ChapterSystem::SummaryData() || LevelSystem::SummaryData() || MatchSystem::SummaryData();
}

} // namespace

// ---- creation and start ---------------------------------------------------------------------------

GameManager* GameManager::Instance() {
    Engine::Ref<GameManager>& cached = Cached();
    // Static, so it lasts from one call to the next like the cached reference beside it.
    static SceneSearchMiss miss;
    return FindSceneSingleton(cached, miss, true);
}

void GameManager::Awake() {
    // Registered before anything else, so that code run by the Init calls below gets this object
    // from Instance().
    Cached() = this;
    // The configuration asset comes first: the game systems read their sections from it.
    auto loaded = DefaultGameConfiguration::Load();
    std::printf("Game configuration: build '%s', %zu maps\n", loaded->buildNumber.c_str(), loaded->maps.size());
    std::fflush(stdout);
    config = loaded;
    DefaultGameConfiguration::SetActive(config);

    // Starts from 0, so the first launch stores 1. It is saved at once and counts even if the
    // session ends abruptly.
    auto launches = CounterProperty(LaunchCounterKey);
    launches->SetValue(launches->Value() + 1);
    launches->Save();

    Engine::Application::SetTargetFrameRate(60);

    // TutorialSystem and BoxSystem are not in this list: SubsceneLoaded starts them once both
    // extra scenes have reported.
    ShopSystem::Init();
    CarSystem::Init();
    PartSystem::Init();
    QuestSystem::Init();
    ChapterSystem::Init();
    LicenseSystem::Init();
    MatchSystem::Init();
    League::Init();
    BuffSystem::Init();

    ApplyStoredLanguageWhenReady();

    DateTimeManager::GetAction(FirstLaunchTimeKey, GeneralContainer);
}

void GameManager::Start() {
    // Both routines run side by side and may finish in either order. The one that reports last
    // sets off the rest of the start in SubsceneLoaded.
    StartRoutine(LoadMenuScene());
    StartRoutine(LoadCarStandScene());
}

void GameManager::OnDestroy() {
    // The event does not belong to this object and can outlive it. A binding left behind would
    // call a destroyed manager.
    RealtimeMatch::OnReadyToStart.Remove(Engine::Delegate<void()>(this, &GameManager::OnRaceReady));
    // If another manager has registered itself in the meantime, its reference stays.
    if (Cached().get() == this) Cached().Reset();
}

// Until the localization service has started, the stored language is left as it is: applied earlier
// it would find no language and store English over the player's choice.
void GameManager::ApplyStoredLanguageWhenReady() {
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    if (localization != nullptr && localization->IsInitialized()) {
        _languagePending = false;
        SetLanguage(Language());
        return;
    }
    // Update calls this method again on each frame until the service has started.
    _languagePending = true;
}

Engine::Routine GameManager::LoadMenuScene() {
    Engine::Scene menu = Engine::SceneManager::GetSceneByName(MenuSceneName);
    // A scene that is already loaded is used as it is. Loading is additive, so the manager's own
    // scene stays open.
    if (!menu.isLoaded()) {
        auto load = Engine::SceneManager::LoadSceneAsync(MenuSceneName, Engine::LoadSceneMode::Additive);
        while (load && !load->isDone()) co_yield Engine::Wait::NextFrame();
        // Looked up again, because the first lookup was made while the scene was not loaded.
        menu = Engine::SceneManager::GetSceneByName(MenuSceneName);
    }
    // The menu is the active scene only for a while: SubsceneLoaded hands that role back to the
    // manager's scene.
    if (menu.isLoaded()) Engine::SceneManager::SetActiveScene(menu);
    SubsceneLoaded();
}

Engine::Routine GameManager::LoadCarStandScene() {
    if (!Engine::SceneManager::GetSceneByName(CarStandSceneName).isLoaded()) {
        auto load = Engine::SceneManager::LoadSceneAsync(CarStandSceneName, Engine::LoadSceneMode::Additive);
        while (load && !load->isDone()) co_yield Engine::Wait::NextFrame();
    }
    SubsceneLoaded();
}

void GameManager::SubsceneLoaded() {
    // Testing for equality after the increment lets the body run exactly once, when the last scene
    // reports. Earlier and later calls return here.
    if (++_loadedSubscenes != SubsceneCount) return;
    Engine::Debug::Log("All sub-scenes loaded");
    OnAllSubscenesLoaded.Invoke();
    // The event fires a single time, so its subscribers and whatever they captured are let go.
    OnAllSubscenesLoaded.Clear();
    Engine::SceneManager::SetActiveScene(gameObject()->scene());
    TutorialSystem::Init();
    BoxSystem::Init();
}

void GameManager::Update() {
    if (_languagePending) ApplyStoredLanguageWhenReady();
    // Race updates go on in RaceEnd, so the run-out after the finish still moves. Waiting,
    // Countdown and Reviving raise no update. The quest and season times are polled here only in
    // the menu, so a race is not interrupted by them.
    switch (s.currentState) {
    case GameState::Gameplay:
    case GameState::RaceEnd: OnGameUpdate.Invoke(); break;
    case GameState::Menu:
        QuestSystem::CheckRefreshTime();
        BattlePass::CheckSeasonTime();
        RankSystem::CheckSeasonTime();
        break;
    default: break;
    }
}

// ---- language and stored values ------------------------------------------------------------------

Engine::SystemLanguage GameManager::Language() {
    return static_cast<Engine::SystemLanguage>(LanguageProperty()->Value());
}

void GameManager::SetLanguage(Engine::SystemLanguage language) {
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    // Without a started localization every language would look unknown and English would be stored
    // over the player's choice: the stored value stays as it is.
    if (localization == nullptr || !localization->IsInitialized()) return;
    if (language == Engine::SystemLanguage::Chinese) {
        language = Engine::SystemLanguage::ChineseSimplified;
    } else if (localization->GetLanguage(Engine::SystemLanguageName(language)) == nullptr) {
        language = Engine::SystemLanguage::English;
    }
    // The language is resolved before it is compared and stored: plain Chinese becomes
    // ChineseSimplified and an unknown language English. ApplyStoredLanguageWhenReady passes the
    // stored value through here at start, so the comparison spares a write when nothing changed.
    auto stored = LanguageProperty();
    if (stored->Value() != static_cast<int>(language)) {
        stored->SetValue(static_cast<int>(language));
        stored->Save();
    }
    // A language the configuration lacks (ChineseSimplified here) stays stored but is not made active.
    if (localization->GetLanguage(Engine::SystemLanguageName(language)) != nullptr)
        localization->SetActiveLanguage(language);
}

unsigned GameManager::LaunchCounter() {
    return CounterProperty(LaunchCounterKey)->Value();
}

unsigned GameManager::RaceCounter() {
    return CounterProperty(RaceCounterKey)->Value();
}

// Reads the action that Awake asked for under the same key and container.
Engine::TimeSpan GameManager::TimeSinceFirstLaunch() {
    return DateTimeManager::GetAction(FirstLaunchTimeKey, GeneralContainer)->TimeSince();
}

// ---- the race ------------------------------------------------------------------------------------

void GameManager::StartRace(GameMode mode, GameRule rule, int map, int track, std::vector<std::string> segments) {
    // These four values stay in s after the load, so that Restart and Playback can start the same
    // race again.
    s.currentMode = mode;
    s.currentRule = rule;
    s.currentMap = map;
    s.currentTrack = track;
    // Switched on only here. PostGameOver switches it off again whatever the rule was.
    if (rule == GameRule::Autopilot) TouchController::SetAutopilotMode(TouchController::Autopilot::Fully);
    // Turned on for each race, so a feature switched off during an earlier one does not stay off.
    SetFeatureEnabled(GameFeature::Turn, true);
    SetFeatureEnabled(GameFeature::Nitro, true);
    SetFeatureEnabled(GameFeature::OverDrift, true);
    // A delayed game over left from the previous race would otherwise end the new one.
    CancelInvoke("GameOver");
    if (!PlaybackSystem::Playback())
        if (PlayerCar* car = PlayerCar::Instance()) car->SetCurrentBody();
    if (SoundManager* sound = SoundManager::Instance()) sound->ResetParents();
    if (CameraController* camera = CameraController::Instance()) camera->cameraType = CameraType::Gameplay;
    // The first callback notes the time and the second measures from it, then moves the flow on to
    // Waiting.
    RaceManager::Load(map, track, std::move(segments), [this] { OnRaceLoad(); }, [this] { OnRaceLoaded(); });
}

void GameManager::OnRaceLoad() {
    _loadStartTime = Engine::Time::realtimeSinceStartupAsDouble();
    OnGameLoad.Invoke();
}

void GameManager::OnRaceLoaded() {
    // A replay keeps the flags of the race it shows instead of starting with cleared ones.
    if (!PlaybackSystem::Playback()) {
        s.restarting = false;
        s.gameCanceled = false;
        s.gameCanceledByUser = false;
    }
    // Must come before the ready check: WaitForPlayers gives up only if the state is still
    // Waiting.
    ChangeGameState(GameState::Waiting);
    _reviveCount = 0;
    s.loadingTime = static_cast<float>(Engine::Time::realtimeSinceStartupAsDouble() - _loadStartTime);
    SetupStoredGhost();
    OnGameLoaded.Invoke();
    // ReadyToStart is asked only for Realtime. Other modes go on at once, in the same call.
    if (s.currentMode != GameMode::Realtime || RealtimeMatch::ReadyToStart()) {
        OnRaceReady();
        return;
    }
    RaceHooks::Loading.show("WAITING_FOR_OTHERS", 0.8f);
    RealtimeMatch::OnReadyToStart.Add(Engine::Delegate<void()>(this, &GameManager::OnRaceReady));
    // Players that never become ready must not hold the game in Waiting for ever.
    _readyWait = StartRoutine("WaitForPlayers", WaitForPlayers());
}

Engine::Routine GameManager::WaitForPlayers() {
    // Real seconds, so the limit does not depend on the time scale.
    co_yield Engine::Wait::SecondsRealtime(ReadyTimeoutSeconds);
    // Removed before giving up, so that a late ready signal cannot start the countdown of an
    // abandoned race.
    RealtimeMatch::OnReadyToStart.Remove(Engine::Delegate<void()>(this, &GameManager::OnRaceReady));
    if (s.currentState == GameState::Waiting) RaceStartTimedOut("players not ready");
}

namespace {

// The error of a race start that gave up, shown in the information popup once the menu is back (showing
// the menu drops the popups open before it).
std::string& PendingStartError() {
    static std::string error;
    return error;
}

void ShowStartErrorWithTheMenu() {
    // The static initializer runs once, so several failed starts still leave one handler on the
    // menu event.
    static const bool subscribed = [] {
        UIManager::OnMainMenuShow.Add([] {
            // The text is taken out before it is shown, so it appears once. On an ordinary return
            // to the menu it is empty and the handler stops.
            std::string error = std::exchange(PendingStartError(), std::string());
            if (error.empty()) return;
            if (InfoPopup* popup = InfoPopup::Instance())
                popup->Show(PricedPopup::Localized("RACE_START_FAILED"), error, [] {}, nullptr, true);
        });
        return true;
    }();
    (void)subscribed;
}

} // namespace

void GameManager::RaceStartTimedOut(std::string_view what) {
    const std::string error = "Race start timed out: " + std::string(what);
    Engine::Debug::LogError(error);
    // Stored before the game over below, since that can bring the menu back and the handler must
    // find the text by then.
    PendingStartError() = error;
    ShowStartErrorWithTheMenu();
    RaceHooks::Loading.hide(false);
    GameManager* manager = Instance();
    if (manager == nullptr) return;
    // With the menu state already in force there is no race to end, only things to put away.
    if (s.currentState == GameState::Menu) {
        manager->PostGameOver();
        return;
    }
    // The race never ran: it counts as quit, and no summary is shown for it.
    s.gameCanceled = true;
    // This flag keeps the failed start out of the race counter in GameOver, while gameCanceled
    // keeps it from being saved as a ghost.
    s.gameCanceledByUser = true;
    s.skipSummary = true;
    manager->GameOver();
}

void GameManager::OnRaceReady() {
    // The event and the timeout race each other to get here, so whichever came first switches off
    // the other. OnRaceLoaded can also call directly, with neither of them set up.
    RealtimeMatch::OnReadyToStart.Remove(Engine::Delegate<void()>(this, &GameManager::OnRaceReady));
    StopRoutine("WaitForPlayers");
    // Rotation is allowed only while a race is on: GameOver takes it back.
    SetLandscapeRotation(true);
    ShowWindow("Hud", true);
    ShowWindow("GameControls", true);
    ShowWindow("Loading", false);
    ShowWindow("MenuBg", false);
    if (UIManager* ui = UIManager::Instance()) ui->SetInterface(InterfaceType::Gameplay);
    SetPaused(false);
    ChangeGameState(GameState::Countdown);
    RaceManager::SetMapActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundManager::Music::Brainstorm, 1.0f);
    SetPlayerCarActive(true);
    // The race is loaded: what its physics world adds from now on comes from room made here.
    Engine::Physics::ReserveForLoadedScene();
    OnCountdownStart.Invoke();
    if (s.skipCountdown || (PlaybackSystem::Playback() && PlaybackSystem::SkipCountdown())) {
        // With the countdown skipped, listeners still get OnCountdownStart, OnCountdownStarted and
        // OnGameStart in that order. Only the OnCountdown calls are left out.
        OnCountdownStarted.Invoke();
        OnCountdownFinished();
        return;
    }
    CountDown::Instance()->StartCountdown([] { OnCountdown.Invoke(); }, [this] { OnCountdownFinished(); });
    OnCountdownStarted.Invoke();
}

void GameManager::OnCountdownFinished() {
    ChangeGameState(GameState::Gameplay);
    OnGameStart.Invoke();
    // Both flags keep the last race's outcome until this point, so RaceFlow::RaceWon can still be
    // asked in the menu.
    isWin = false;
    isRevived = false;
    FirebaseEventManager::StartLevel();
}

void GameManager::TryRevive() {
    if (s.currentState != GameState::Gameplay) return;
    // Outside chapters there is no limit: each call puts the car back at its last checkpoint and
    // the race goes on.
    if (s.currentMode != GameMode::Chapter) {
        if (PlayerCar* car = PlayerCar::Instance()) car->ResetFromLastCheckpoint();
        return;
    }
    // A chapter race offers one revive. The first failure finds 0, makes the offer and sets 1; the
    // second finds 1 and ends the race as lost after half a second.
    if (_reviveCount > 0) {
        EndRace(false, 0.5f, CameraType::Static);
        return;
    }
    // Leaving Gameplay stops the race updates and makes further TryRevive calls return while the
    // offer is open.
    ChangeGameState(GameState::Reviving);
    if (CameraController* camera = CameraController::Instance()) camera->cameraType = CameraType::Static;
    if (RevivePopup* popup = RevivePopup::Instance()) {
        popup->ShowDelayed(0.5f);
    } else {
        // With no offer to make the race ends as lost, as a declined one would.
        Invoke("ReviveDeclined", [] {
            // The state is checked again because it may have changed during the half second.
            if (s.currentState == GameState::Reviving) Instance()->EndRace(false, 0.0f, CameraType::Static);
        }, 0.5f);
    }
    _reviveCount = 1;
}

void GameManager::Revive() {
    // The state comes first: the checkpoint reset acts only in Gameplay.
    ChangeGameState(GameState::Gameplay);
    if (PlayerCar* car = PlayerCar::Instance()) {
        car->AddHp(std::numeric_limits<float>::infinity());
        car->ResetFromLastCheckpoint();
    }
    if (CameraController* camera = CameraController::Instance()) {
        camera->cameraType = CameraType::Gameplay;
        camera->ResetCamera();
    }
    // GameOver passes this on to the level event, so a win after a revive can be told from a plain
    // one.
    isRevived = true;
}

void GameManager::EndRace(bool canceledByUser, float delay, CameraType cameraType) {
    // Only a running race can be ended. In Waiting, RaceEnd or Menu the call does nothing, so a
    // second one cannot set off another game over.
    switch (s.currentState) {
    case GameState::Countdown: CountDown::Instance()->StopCountdown(); break;
    case GameState::Gameplay:
    case GameState::Reviving: break;
    default: return;
    }
    ChangeGameState(GameState::RaceEnd);
    if (!PlaybackSystem::Playback()) {
        // gameCanceled covers a lost race as well as a quit one; gameCanceledByUser tells them
        // apart. A crash gives true and false, so the race is counted but no ghost is saved. A
        // quit gives true and true, and it is not counted either.
        s.gameCanceled = true;
        s.gameCanceledByUser = canceledByUser;
    }
    if (CameraController* camera = CameraController::Instance()) camera->cameraType = cameraType;
    // The flags are set before this event, so its handlers already see how the race ended.
    OnRaceEnd.Invoke();
    if (s.skipSummary) CoverRaceExit();
    // Without a delay the state is already Menu when this method returns.
    if (delay <= 0.0f)
        GameOver();
    else
        Invoke("GameOver", [this] { GameOver(); }, delay);
}

void GameManager::WinRace() {
    if (s.currentState != GameState::Gameplay) return;
    isWin = true;
    ChangeGameState(GameState::RaceEnd);
    OnRaceEnd.Invoke();
    // With no summary to come (the tutorial's race), nothing of the run-out is worth showing.
    if (s.skipSummary) CoverRaceExit();
    const float delay = RaceManager::GameOverDelay();
    if (delay > 0.0f) {
        RaceManager::SetRaceEndCamera();
        // Time eases down to 0.2, holds for half a real second, eases back to 1 and then shows the
        // result tip. GameOver drops the tip if it comes before that.
        SetTimeScale(0.2f, 0.5f, [] { HUD::ShowRaceResultTip(); });
        Invoke("GameOver", [this] { GameOver(); }, delay);
    } else if (!s.paused) {
        GameOver();
    } else {
        // Game time stands still while paused: this runs once the pause ends.
        Invoke("GameOver", [this] { GameOver(); }, 0.01f);
    }
}

namespace {

// Chapter races and races without a mode race against the player's own stored run of the same race.
bool RacesStoredGhost() {
    // This test holds at load time. The mode can be cleared later, which is why the answer is kept
    // in racesOwnRun.
    return GameManager::CurrentMode() == GameMode::Chapter || GameManager::CurrentMode() == GameMode::None;
}

// The race loaded is such a race and no replay (the replay flag can go off before its game over).
bool racesOwnRun = false;

} // namespace

void GameManager::GameOver() {
    // A game over reached another way makes a delayed one pointless.
    CancelInvoke("GameOver");
    // Read before racesOwnRun is cleared on the next line, and used only after OnGameOver.
    const bool keepGhost = StoresGhost();
    racesOwnRun = false;
    // Won and lost races count; replays and races the user quit do not.
    if (!PlaybackSystem::Playback() && !s.gameCanceledByUser) {
        auto races = CounterProperty(RaceCounterKey);
        races->SetValue(races->Value() + 1);
        races->Save();
    }
    SetLandscapeRotation(false);
    OnPreGameOver.Invoke();
    SetPaused(false);
    // SetPaused returns at once during a freeze, so the freeze needs its own call to bring the
    // time scale back to 1.
    CancelTimeScalePause();
    ChangeGameState(GameState::Menu);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->FadeOutMusic(7.0f);
        sound->StopGameplaySound();
    }
    ShowWindow("Hud", false);
    ShowWindow("GameControls", false);
    OnGameOver.Invoke();
    // Saved before PostGameOver sets the mode to None.
    if (keepGhost) RaceGhost::SaveBestGhost();
    FirebaseEventManager::LevelComplete(isWin ? "win" : "lose", isRevived);
    // Asked after OnGameOver, so summary data set by its handlers counts. Without a summary the
    // clearing up is done here. With one, PostGameOver is left to a later call, for example
    // through RaceFlow.
    if (s.skipSummary || !HasSummaryData()) {
        CoverRaceExit();
        PostGameOver();
        if (TopMenu* bar = TopMenu::Instance()) {
            bar->RefreshCoins();
            bar->RefreshGems();
        }
        // The cover may have gone up earlier, in EndRace or WinRace. Starting the routine afresh
        // counts its time limit from now.
        if (_exitCovered) {
            StopRoutine("UncoverRaceExit");
            StartRoutine("UncoverRaceExit", UncoverRaceExit());
        }
    } else if (!s.restarting) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowInterface(InterfaceType::RaceSummary, true);
    }
}

void GameManager::CoverRaceExit() {
    // A restart loads the next race under the loading window of its own.
    if (s.restarting || _exitCovered) return;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Set only when there is a UI manager. Later calls for the same exit then return early, so the
    // loading window is shown once.
    _exitCovered = true;
    HideWindowAtOnce("Hud");
    HideWindowAtOnce("GameControls");
    RaceHooks::Loading.show("LOADING", 0.4f);
}

Engine::Routine GameManager::UncoverRaceExit() {
    const double since = Engine::Time::realtimeSinceStartupAsDouble();
    // Waits for the menu to finish coming in, so the cover does not lift on a half-drawn screen.
    // The limit in real time keeps a menu that never appears from leaving the cover up.
    while (!MainMenuIn() && Engine::Time::realtimeSinceStartupAsDouble() - since < ExitCoverSeconds)
        co_yield Engine::Wait::NextFrame();
    // Cleared before the early return below, or the next race's exit could not be covered.
    _exitCovered = false;
    // A race started meanwhile keeps the window for its loading.
    if (s.currentState != GameState::Menu || RaceManager::IsLoading()) co_return;
    RaceHooks::Loading.hide(true);
}

void GameManager::SetupStoredGhost() {
    // Written on each load, also as false, so the answer for the previous race does not carry
    // over.
    racesOwnRun = !PlaybackSystem::Playback() && RacesStoredGhost();
    if (!racesOwnRun) return;
    if (Game::GhostCar* ghost = Game::GhostCar::GetInstance(0))
        ghost->SetGhost(RaceGhost::LoadGhost(s.currentMode, s.currentRule, s.currentMap, s.currentTrack));
}

bool GameManager::StoresGhost() {
    // Playback is asked again, because a replay may have been set up since the load. A won chapter
    // race passes all three tests; a lost one fails on gameCanceled.
    return racesOwnRun && !s.gameCanceled && !PlaybackSystem::Playback();
}

void GameManager::PostGameOver() {
    RaceManager::SetMapActive(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->ResetParents();
    SetPlayerCarActive(false);
    TouchController::SetAutopilotMode(TouchController::Autopilot::Off);
    // Handlers run before the resets below, so they still see the finished race's mode and skip
    // flags.
    OnPostGameOver.Invoke();
    s.skipCountdown = false;
    s.skipSummary = false;
    s.currentMode = GameMode::None;
}

void GameManager::Restart() {
    // Set before GameOver, which then shows neither a summary nor the exit cover. OnRaceLoaded
    // clears it once the next race is in.
    s.restarting = true;
    if (s.currentState != GameState::Menu) {
        // The abandoned run counts as quit: it adds nothing to the race counter and leaves no
        // ghost.
        s.gameCanceled = true;
        s.gameCanceledByUser = true;
        GameOver();
    }
    switch (s.currentMode) {
    case GameMode::Chapter: ChapterSystem::Restart(); break;
    case GameMode::License: LevelSystem::Restart(); break;
    case GameMode::None: StartRace(s.currentMode, s.currentRule, s.currentMap, s.currentTrack); break;
    default: MatchSystem::Restart(); break;
    }
}

void GameManager::Playback() {
    if (PlaybackSystem::Playback()) {
        PlaybackSystem::Replay();
        // The race is still loaded, so a repeated replay enters at the loaded step and goes
        // through the countdown stage again.
        OnRaceLoaded();
        return;
    }
    // Must come before StartRace, which leaves the car's body alone during playback, and before
    // OnRaceLoaded, which keeps the race flags.
    PlaybackSystem::SetupPlayback(PlaybackSystem::Mode::Cinematic, nullptr);
    StartRace(s.currentMode, s.currentRule, s.currentMap, s.currentTrack);
}

// ---- pause, focus and slow motion -----------------------------------------------------------------

void GameManager::SetPaused(bool paused) {
    // A freeze outranks the ordinary pause: while it lasts, calls for pausing and resuming are
    // both ignored.
    if (paused == s.paused || s.timeScalePaused) return;
    if (paused) {
        // Pausing works only in Gameplay, while resuming works in any state, so GameOver can lift
        // a pause after the race has ended.
        if (s.currentState != GameState::Gameplay) return;
        s.paused = true;
        if (TouchController* touches = TouchController::Instance()) touches->ClearTouches();
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PauseMusic();
            sound->MuteGameplaySound();
        }
        PlaybackSystem::CancelTimeScale();
    } else {
        s.paused = false;
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->ResumeMusic();
            sound->RestoreGameplaySound();
        }
    }
    Engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    // A slow motion cut short still reports its end.
    StopSlowMotion(true);
    (paused ? OnGamePause : OnGameResume).Invoke();
}

void GameManager::SetTimeScale(float timeScale, float duration, std::function<void()> callback) {
    // A new request replaces the one in progress, and the older callback is dropped without a
    // call. Where its end must be reported, StopSlowMotion(true) comes first, as in
    // SetTimeScalePaused. With a duration of 0 the target speed stays.
    s.slowMotionTarget = timeScale;
    s.slowMotionHold = duration;
    s.slowMotionCallback = std::move(callback);
    GameManager* host = Instance();
    if (host != nullptr && host->_slowMotion.IsValid()) host->StopRoutine(host->_slowMotion);
    if (host == nullptr || !host->isActiveAndEnabled()) {
        // With no object to ease on, the target is taken at once.
        Engine::Time::SetTimeScale(timeScale);
        if (SoundManager* sound = SoundManager::Instance()) sound->ScaleGameplayVolume(std::max(timeScale, 0.2f));
        // A slow motion with a hold ends at normal speed, so without easing it goes there
        // directly.
        if (duration > 0.0f) Engine::Time::SetTimeScale(1.0f);
        StopSlowMotion(true);
        return;
    }
    host->_slowMotion = host->StartRoutine(host->SlowMotion());
}

Engine::Routine GameManager::SlowMotion() {
    // Nothing is changed within the SetTimeScale call itself: the first step comes a frame later.
    co_yield Engine::Wait::NextFrame();
    for (;;) {
        // Read again on each round, because the way back to normal speed changes the target while
        // the loop runs.
        const float target = s.slowMotionTarget;
        const float current = Engine::Time::timeScale();
        // Each frame closes a share of the gap. At 60 frames a second that is 10/60, about a
        // sixth, so going from 1 to 0.2 takes about 25 frames. A frame of 0.1 seconds or longer
        // closes it in one step. Scaled time would slow the easing itself and stop it at 0.
        float next = current + (target - current) * Engine::Mathf::Clamp01(10.0f * Engine::Time::unscaledDeltaTime());
        float volume = std::max(next, 0.2f);
        // Closing a share of the gap alone would only creep towards the target, so within 0.01 the
        // exact value is set. Volume follows the speed but not below 0.2.
        const bool reached = std::fabs(next - target) <= 0.01f;
        if (reached) {
            next = target;
            volume = std::max(target, 0.2f);
        }
        Engine::Time::SetTimeScale(next);
        if (SoundManager* sound = SoundManager::Instance()) sound->ScaleGameplayVolume(volume);
        if (!reached) {
            co_yield Engine::Wait::NextFrame();
            continue;
        }
        if (s.slowMotionHold > 0.0f) {
            co_yield Engine::Wait::SecondsRealtime(s.slowMotionHold);
            // Back to normal speed with the same callback, as a new easing would start.
            s.slowMotionTarget = 1.0f;
            // With the hold at 0, the next time the target is reached the loop ends instead of
            // waiting again.
            s.slowMotionHold = 0.0f;
            co_yield Engine::Wait::NextFrame();
            continue;
        }
        break;
    }
    // Taken out before the call, so a callback that starts another slow motion does not have its
    // new callback erased.
    std::function<void()> callback = std::exchange(s.slowMotionCallback, nullptr);
    if (callback) callback();
}

void GameManager::StopSlowMotion(bool complete) {
    if (GameManager* host = Instance(); host != nullptr && host->_slowMotion.IsValid()) {
        // Only the easing stops. The time scale stays where it was, so the callers set the value
        // they need themselves.
        host->StopRoutine(host->_slowMotion);
        host->_slowMotion = {};
    }
    std::function<void()> callback = std::exchange(s.slowMotionCallback, nullptr);
    // With complete false the callback is dropped without a call.
    if (complete && callback) callback();
}

void GameManager::SetTimeScalePaused(bool paused, float timeScale) {
    // Must come before the flag is set, since SetPaused ignores calls during a freeze.
    SetPaused(false);
    s.timeScalePaused = paused;
    // A freeze takes over from a slow motion: that one reports its end first.
    StopSlowMotion(true);
    // A duration of 0 means no way back by itself: the speed eases to the target and stays until
    // the freeze is lifted or cancelled.
    SetTimeScale(paused ? timeScale : 1.0f, 0.0f, nullptr);
}

// Goes to normal speed at once, without easing, and drops a waiting callback, so something like
// the result tip does not turn up over the menu.
void GameManager::CancelTimeScalePause() {
    Engine::Time::SetTimeScale(1.0f);
    s.slowMotionTarget = 1.0f;
    s.timeScalePaused = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->ScaleGameplayVolume(1.0f);
    StopSlowMotion(false);
}

void GameManager::ApplicationPausedChanged(bool paused) {
    s.applicationPaused = paused;
    // Pauses on leaving and on coming back alike, so a return to the application does not set the
    // race going by itself. Outside Gameplay, or when already paused, SetPaused does nothing.
    // Focus and pause events both end up here, so one switch can raise the events below twice.
    if (!PlaybackSystem::Playback()) SetPaused(true);
    (paused ? OnAppPause : OnAppResume).Invoke();
}

void GameManager::OnApplicationFocus(bool focused) {
    ApplicationPausedChanged(!focused);
}

void GameManager::OnApplicationPause(bool paused) {
    ApplicationPausedChanged(paused);
}

void GameManager::OnApplicationQuit() {
    OnAppQuit.Invoke();
}

void GameManager::ResetStaticState() {
    // The struct is static and outlives the manager, so its values last until they are reset here.
    // The time scale is touched only when there is a current world.
    s = StaticState{};
    if (Engine::World::HasCurrent()) Engine::Time::SetTimeScale(1.0f);
}

// ---- what the lower layers ask of the flow ------------------------------------------------------

namespace {

template <class F>
void WithManager(F&& f) {
    // Without a manager the request is dropped silently.
    if (GameManager* manager = GameManager::Instance()) f(*manager);
}

// The constant exists only to run this lambda during static initialization, which fills the hooks
// before a manager exists. The manager is looked up when a hook is called, not when it is set.
[[maybe_unused]] const bool kFlowHooksFilled = [] {
    RaceFlow::SetPaused = [](bool paused) { GameManager::SetPaused(paused); };
    RaceFlow::SetTimeScale = [](float timeScale, float duration, std::function<void()> callback) {
        GameManager::SetTimeScale(timeScale, duration, std::move(callback));
    };
    RaceFlow::SetTimeScalePaused = [](bool paused, float timeScale) { GameManager::SetTimeScalePaused(paused, timeScale); };
    RaceFlow::EndRace = [](bool canceledByUser, float delay, CameraType cameraType) {
        WithManager([&](GameManager& m) { m.EndRace(canceledByUser, delay, cameraType); });
    };
    RaceFlow::WinRace = [] { WithManager([](GameManager& m) { m.WinRace(); }); };
    RaceFlow::TryRevive = [] { WithManager([](GameManager& m) { m.TryRevive(); }); };
    RaceFlow::Revive = [] { WithManager([](GameManager& m) { m.Revive(); }); };
    RaceFlow::PostGameOver = [] { WithManager([](GameManager& m) { m.PostGameOver(); }); };
    RaceFlow::Restart = [] { WithManager([](GameManager& m) { m.Restart(); }); };
    RaceFlow::Playback = [] { WithManager([](GameManager& m) { m.Playback(); }); };
    RaceFlow::StartRace = [](GameMode mode, GameRule rule, int map, int track, std::vector<std::string> segments) {
        GameManager* manager = GameManager::Instance();
        // The result tells the caller whether a race was started, where the hooks using
        // WithManager report nothing.
        if (!manager) return false;
        manager->StartRace(mode, rule, map, track, std::move(segments));
        return true;
    };
    // The return type is spelled out so that the manager comes back as its base class. It is null
    // when there is no manager.
    RaceFlow::RoutineHost = []() -> Engine::Component* { return GameManager::Instance(); };
    RaceFlow::HasManager = [] { return GameManager::Instance() != nullptr; };
    RaceFlow::RaceWon = [] {
        GameManager* manager = GameManager::Instance();
        return manager != nullptr && manager->isWin;
    };
    RaceFlow::CarTemplates = [] {
        GameManager* manager = GameManager::Instance();
        // Without a manager the caller gets an empty list rather than an error.
        return manager ? manager->Cars() : std::vector<std::shared_ptr<Engine::Prefab>>();
    };
    RaceFlow::GhostCarTemplate = [] {
        GameManager* manager = GameManager::Instance();
        return manager ? manager->GhostCar() : std::shared_ptr<Engine::Prefab>();
    };
    RaceFlow::RaceStartTimedOut = [](std::string_view what) { GameManager::RaceStartTimedOut(what); };
    RaceFlow::GameLanguage = [] { return GameManager::Language(); };
    RaceFlow::SetGameLanguage = [](Engine::SystemLanguage language) { GameManager::SetLanguage(language); };
    return true;
}();

} // namespace

} // namespace Game
