#pragma once
// Test support for the race flow: a world over a real storage file with the game manager on its own
// object, the menu scenes already in place, a UI manager, and fakes of the localization and window
// services that record what they were asked. Every event of the game manager is recorded by name.

#include "storage/StorageTestSupport.h"

#include "engine/ui/RectTransform.h"
#include "engine/core/Application.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/render/Screen.h"
#include "framework/kernel/FakeLocalization.h"
#include "framework/kernel/FakeWindows.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/kernel/metadata/CultureInfo.h"
#include "framework/localization/ILanguage.h"
#include "framework/ui/IUIService.h"
#include "game/race/controls/GameControls.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlaybackSystem.h"
#include "game/flow/RaceManager.h"
#include "game/racing/MapInfo.h"
#include "game/track/MapManager.h"
#include "engine/core/SceneManager.h"
#include "game/racing/RaceTimeManager.h"
#include "game/menus/UIManager.h"
#include "game/online/RealtimeMatch.h"
#include "game/race/hud/CountDown.h"
#include "game/race/hud/HUD.h"
#include "game/race/hud/PauseMenu.h"
#include "game/track/RaceHooks.h"
#include "game/SoundTestSupport.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace RaceFlowTesting {

// An inactive pause menu with bare restart, quit and camera buttons, for the race to open.
inline Game::PauseMenu* MakePauseMenu() {
    auto* go = Engine::GameObject::Create("PauseMenu");
    go->AddComponent<Engine::RectTransform>();
    go->SetActive(false);
    auto* menu = go->AddComponent<Game::PauseMenu>();
    for (auto* field : {&menu->restartBtn, &menu->quitBtn, &menu->cameraModeBtn}) {
        auto* button = Engine::GameObject::Create("Button");
        button->transform()->SetParent(go->transform(), false);
        *field = button;
    }
    return menu;
}

// One language of the fake localization.
class FakeLanguage final : public Vantrel::Localization::ILanguage {
public:
    explicit FakeLanguage(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const override { return _name; }
    const std::string& TranslatedName() const override { return _name; }
    bool RightToLeft() const override { return false; }
    const Vantrel::Metadata::CultureInfo& CultureInfo() const override { return _culture; }

private:
    std::string _name;
    Vantrel::Metadata::CultureInfo _culture = Vantrel::Metadata::CultureInfo::InvariantCulture();
};

// English, Arabic and Japanese, as the packaged configuration has them; not started until Initialize().
class Languages final : public Vantrel::Testing::FakeLocalization {
public:
    Languages() {
        for (const char* name : {"English", "Arabic", "Japanese"})
            _languages.emplace(name, std::make_unique<FakeLanguage>(name));
    }
    const Vantrel::Localization::ILanguage* GetLanguage(std::string_view name) override {
        auto it = _languages.find(std::string(name));
        return it == _languages.end() ? nullptr : it->second.get();
    }
    using FakeLocalization::SetActiveLanguage;
    void SetActiveLanguage(Engine::SystemLanguage language) override { activeSet.push_back(language); }
    // Starts the service, as the framework's start-up would.
    void Start() { Vantrel::ICoreServiceBase::Initialize(); }

    std::vector<Engine::SystemLanguage> activeSet;

private:
    std::map<std::string, std::unique_ptr<FakeLanguage>> _languages;
};

// A loading window whose show transition never ends: it takes the UI manager's place behind the race
// hooks while it lives (the UI manager's presence still decides whether the UI is ready).
class StuckLoadingWindow final : public Vantrel::Testing::FakeWindow {
public:
    StuckLoadingWindow() : _saved(Game::RaceHooks::Loading) {
        Game::RaceLoadingWindow& hooks = Game::RaceHooks::Loading;
        hooks.showingOrVisible = [this] { return IsShowing() || IsVisible(); };
        hooks.inTransition = [this] { return IsInTransition(); };
        hooks.showingMatching = [] { return false; };
        hooks.showingRaceInfo = [] { return false; };
        hooks.show = [this](const std::string& key, float value) {
            progressKey = key;
            progress = value;
            Show();
        };
        hooks.hide = [this](bool success) {
            if (success) progress = 1.0f;
            Hide();
        };
    }
    ~StuckLoadingWindow() override { Game::RaceHooks::Loading = _saved; }
    StuckLoadingWindow(const StuckLoadingWindow&) = delete;
    StuckLoadingWindow& operator=(const StuckLoadingWindow&) = delete;

    float progress = 0.0f;
    std::string progressKey;

private:
    Game::RaceLoadingWindow _saved;
};

// A window service without windows that records the keys it was asked to show and hide; its loading
// window is `loadingWindow` when set.
class RecordingUI final : public Vantrel::CoreService,
                          public Vantrel::UI::IUIService,
                          public Vantrel::UI::IPredefinedWindows {
public:
    Vantrel::UI::IPredefinedWindows* PredefinedWindows() const override {
        return const_cast<RecordingUI*>(this);
    }
    Vantrel::UI::ILoadingWindow* LoadingWindow() const override { return loadingWindow; }
    Vantrel::UI::IMessageDialog* MessageDialog() const override { return nullptr; }
    Vantrel::UI::IMessageDialogWindow* MessageDialogWindow() const override { return nullptr; }
    Vantrel::UI::IActivityWindow* ActivityWindow() const override { return nullptr; }
    Vantrel::UI::ILoadingWindow* loadingWindow = nullptr;

    RecordingUI() { Vantrel::CoreSeam::SetService<Vantrel::UI::IUIService>(this); }
    ~RecordingUI() override { Vantrel::CoreSeam::SetService<Vantrel::UI::IUIService>(nullptr); }
    RecordingUI(const RecordingUI&) = delete;
    RecordingUI& operator=(const RecordingUI&) = delete;

    Vantrel::UI::IWindow* GetCurrentFocusedWindow() override { return nullptr; }
    void HideCurrentFocusedWindow() override {}
    Vantrel::UI::IWindow* GetWindow(std::string_view key) override {
        auto found = windows.find(key);
        return found == windows.end() ? nullptr : found->second;
    }
    Vantrel::UI::IWindow* GetWindow(const Engine::TypeInfo&) override { return nullptr; }
    Vantrel::UI::IWindow* ShowWindow(std::string_view key) override {
        shown.emplace_back(key);
        return nullptr;
    }
    Vantrel::UI::IWindow* HideWindow(std::string_view key) override {
        hidden.emplace_back(key);
        return nullptr;
    }

    std::vector<std::string> shown;
    std::vector<std::string> hidden;
    std::map<std::string, Vantrel::UI::IWindow*, std::less<>> windows; // the windows GetWindow finds

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};

class RaceFlow : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        frameRate = Engine::Application::targetFrameRate();
        landscapeLeft = Engine::Screen::autorotateToLandscapeLeft();
        landscapeRight = Engine::Screen::autorotateToLandscapeRight();
        world = std::make_unique<Engine::Testing::TestWorld>();
        // Both sub-scenes are in place already: the game manager loads nothing.
        world->CreateScene(std::string(Game::GameManager::MenuSceneName));
        world->CreateScene(std::string(Game::GameManager::CarStandSceneName));
        Record();
    }

    void TearDown() override {
        for (auto& [event, handler] : handlers)
            event->Remove(handler);
        handlers.clear();
        world.reset();
        Game::GameManager::ResetStaticState();
        Game::GameManager::OnAllSubscenesLoaded.Clear();
        Game::RaceTimeManager::ResetClock();
        Game::HUD::Reset();
        Game::PlaybackSystem::SetPlayback(false);
        Game::RealtimeMatch::SetReadyToStart(false);
        Game::RaceManager::SetGameOverDelay(0.0f);
        Game::RaceManager::SetMapActive(false);
        Game::DefaultGameConfiguration::SetActive(std::make_shared<Game::DefaultGameConfiguration>());
        Game::MapManager::Reset();
        mapGameOverDelay = 0.0f;
        Engine::Application::SetTargetFrameRate(frameRate);
        Engine::Screen::SetAutorotateToLandscapeLeft(landscapeLeft);
        Engine::Screen::SetAutorotateToLandscapeRight(landscapeRight);
        StorageFile::TearDown();
    }

    // The game manager on its object, with a UI manager beside it unless `withUIManager` is false.
    Game::GameManager* CreateGame(bool withUIManager = true) {
        auto* go = Engine::GameObject::Create("Game");
        manager = go->AddComponent<Game::GameManager>();
        if (withUIManager) Engine::GameObject::Create("UI")->AddComponent<Game::UIManager>();
        // The race controls, without their pictures: they open the car's steering at each start.
        Engine::GameObject* controls = Engine::GameObject::Create("GameControls");
        controls->AddComponent<Engine::RectTransform>();
        controls->AddComponent<Game::GameControls>();
        Game::Testing::MakeSoundManager();
        UseTestMap();
        world->Step();
        return manager;
    }

    // Map 0 is a scene of nothing but its race controller, with the game-over delay of
    // `mapGameOverDelay`; races on it load in a frame or two.
    static void UseTestMap() {
        Engine::SceneManager::RegisterBuilder(std::string(TestMapScene), [](Engine::Scene scene) {
            auto* map = Engine::GameObject::Create("Map", scene)->AddComponent<Game::MapInfo>();
            map->gameOverDelay = mapGameOverDelay;
        });
        auto config = std::make_shared<Game::DefaultGameConfiguration>();
        Game::Map map;
        map.id = 0;
        map.enabled = true;
        map.scenePath = std::string(TestMapScene);
        map.tracks.push_back(Game::Track{});
        config->maps.push_back(map);
        Game::DefaultGameConfiguration::SetActive(config);
        Game::MapManager::Reset();
    }
    static constexpr std::string_view TestMapScene = "RaceFlowTestMap";
    static inline float mapGameOverDelay = 0.0f;

    void Record() {
        using Game::GameManager;
        const std::pair<Engine::Event<>*, const char*> events[] = {
            {&GameManager::OnGameLoad, "OnGameLoad"},
            {&GameManager::OnGameLoaded, "OnGameLoaded"},
            {&GameManager::OnCountdownStart, "OnCountdownStart"},
            {&GameManager::OnCountdownStarted, "OnCountdownStarted"},
            {&GameManager::OnCountdown, "OnCountdown"},
            {&GameManager::OnGamePause, "OnGamePause"},
            {&GameManager::OnGameResume, "OnGameResume"},
            {&GameManager::OnGameStart, "OnGameStart"},
            {&GameManager::OnRaceEnd, "OnRaceEnd"},
            {&GameManager::OnPreGameOver, "OnPreGameOver"},
            {&GameManager::OnGameOver, "OnGameOver"},
            {&GameManager::OnPostGameOver, "OnPostGameOver"},
            {&GameManager::PreGameStateChange, "PreGameStateChange"},
            {&GameManager::OnAppPause, "OnAppPause"},
            {&GameManager::OnAppResume, "OnAppResume"},
            {&GameManager::OnAppQuit, "OnAppQuit"},
        };
        for (const auto& [event, name] : events) {
            std::string label = name;
            Engine::Event<>::Handler handler = [this, label] { log.push_back(label); };
            event->Add(handler);
            handlers.emplace_back(event, handler);
        }
        // The state a change went to, as "PostGameStateChange(Countdown)".
        Engine::Event<>::Handler post = [this] {
            static const char* const names[] = {"Menu", "Countdown", "Waiting", "Gameplay", "Reviving", "RaceEnd"};
            log.push_back(std::string("PostGameStateChange(") +
                          names[static_cast<int>(Game::GameManager::CurrentState())] + ")");
        };
        GameManager::PostGameStateChange.Add(post);
        handlers.emplace_back(&GameManager::PostGameStateChange, post);
    }

    // Runs frames until the state is `state` or `frames` have passed.
    bool StepUntil(Game::GameState state, int frames = 600) {
        for (int i = 0; i < frames && Game::GameManager::CurrentState() != state; ++i)
            world->Step();
        return Game::GameManager::CurrentState() == state;
    }

    // A race in the mode, run to Gameplay.
    void StartToGameplay(Game::GameMode mode = Game::GameMode::None) {
        manager->StartRace(mode, Game::GameRule::Standard, 0, 0);
        ASSERT_TRUE(StepUntil(Game::GameState::Gameplay));
        log.clear();
    }

    // Steps frames, a little wall time apart while the network works, until `done` holds or 20 s have
    // passed; whether it holds.
    bool PlayUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            world->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // The window T of the template at `path`, made and found by its key through `ui` from now on; with
    // `instant`, its transitions take no time.
    template <class T> T* LoadWindow(const char* path, bool instant = false) {
        auto prefab = Engine::Resources::Load<Engine::Prefab>(path);
        EXPECT_TRUE(prefab) << path;
        if (!prefab) return nullptr;
        T* window = Engine::Instantiate(*prefab)->GetComponent<T>();
        EXPECT_NE(window, nullptr) << path;
        if (!window) return nullptr;
        if (instant) {
            window->showTransitionTime = 0.0f;
            window->hideTransitionTime = 0.0f;
        }
        ui.windows[window->key] = window;
        return window;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Game::GameManager* manager = nullptr;
    Languages localization;
    RecordingUI ui;
    std::vector<std::string> log;
    std::vector<std::pair<Engine::Event<>*, Engine::Event<>::Handler>> handlers;
    int frameRate = 60;
    bool landscapeLeft = false;
    bool landscapeRight = false;
};

} // namespace RaceFlowTesting
