#include "game/track/RaceHooks.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/track/Layers.h"
#include "game/vehicles/PlayerCar.h"

#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/PlaybackSystem.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/core/RaceTimeManager.h"
#include "game/menus/EffectsManager.h"
#include "game/menus/UIManager.h"
#include "game/race/camera/CameraController.h"
#include "game/race/hud/HUD.h"
#include "game/race/sound/SoundManager.h"

namespace Game {

namespace {
LoadingWindow* GameLoadingWindow() {
    UIManager* ui = UIManager::Instance();
    return ui ? &ui->loading : nullptr;
}
} // namespace

RaceLoadingWindow RaceLoadingWindow::Game() {
    RaceLoadingWindow window;
    window.uiReady = [] { return UIManager::Instance() != nullptr; };
    window.showingOrVisible = [] {
        LoadingWindow* w = GameLoadingWindow();
        return w && (w->IsShowing() || w->IsVisible());
    };
    window.inTransition = [] {
        LoadingWindow* w = GameLoadingWindow();
        return w && w->IsInTransition();
    };
    window.showingMatching = [] {
        LoadingWindow* w = GameLoadingWindow();
        return w && w->ShowingMatching();
    };
    window.showingRaceInfo = [] {
        LoadingWindow* w = GameLoadingWindow();
        return w && w->ShowingRaceInfo();
    };
    window.show = [](const std::string& key, float progress) {
        if (LoadingWindow* w = GameLoadingWindow()) w->Show(key, progress);
    };
    window.hide = [](bool success) {
        if (LoadingWindow* w = GameLoadingWindow()) w->Hide(success);
    };
    return window;
}

std::function<bool()> RaceHooks::InGameplay = [] { return GameManager::CurrentState() == GameState::Gameplay; };
std::function<bool()> RaceHooks::InMenu = [] { return GameManager::CurrentState() == GameState::Menu; };
std::function<void()> RaceHooks::WinRace = [] {
    if (GameManager* manager = GameManager::Instance()) manager->WinRace();
};
std::function<void()> RaceHooks::PostGameOver = [] {
    if (GameManager* manager = GameManager::Instance()) manager->PostGameOver();
};
std::function<void(std::string_view)> RaceHooks::StartTimedOut = [](std::string_view what) {
    GameManager::RaceStartTimedOut(what);
};
std::function<bool()> RaceHooks::Playback = [] { return PlaybackSystem::Playback(); };

std::function<float()> RaceHooks::CurrentTime = [] { return RaceTimeManager::CurrentTime(); };
std::function<float()> RaceHooks::TimeLimit = [] { return RaceTimeManager::TimeLimit(); };
std::function<void(float)> RaceHooks::SetTimeLimit = [](float limit) { RaceTimeManager::SetTimeLimit(limit); };

std::function<void()> RaceHooks::TriggerBeat = [] {
    RaceEventManager::Trigger(RaceEvent::Type::Beat, RaceEvent::State::Complete);
};

// The HUD has no seconds-gained display and no objective tip yet.
std::function<void(int)> RaceHooks::ShowOffsetSeconds = [](int) {};
std::function<void(int)> RaceHooks::ShowRestSeconds = [](int seconds) { HUD::ShowRestSeconds(seconds); };
std::function<void(const std::string&, const std::string&, float)> RaceHooks::ShowTip =
    [](const std::string&, const std::string&, float) {};
std::function<void()> RaceHooks::PlayWellDone = [] {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::WellDone);
};

// The licence levels do not say which level is being raced yet.
std::function<std::optional<RaceHooks::LevelInfo>()> RaceHooks::CurrentLevel = [] {
    return std::optional<LevelInfo>();
};

std::function<void(const Engine::Vector3&)> RaceHooks::SetRoadSideCamera = [](const Engine::Vector3& position) {
    CameraController* camera = CameraController::Instance();
    if (!camera) return;
    camera->cameraType = CameraType::RoadSide;
    camera->SetParent(nullptr);
    camera->transform()->SetPosition(position);
    camera->ResetCamera();
};

RaceLoadingWindow RaceHooks::Loading = RaceLoadingWindow::Game();

// The graphics quality the player chose.
std::function<int()> RaceHooks::QualityLevel = [] { return EffectsManager::QualityLevel(); };

std::function<int()> RaceHooks::CurrentMap = [] { return GameManager::CurrentMap(); };

// The car has no wheels of its own yet: a ray straight down from where each front wheel sits
// (0.8 m to the side, 1.3 m ahead of the car's centre) stands for the wheel's ground hit.
std::function<std::optional<Engine::RaycastHit>(bool)> RaceHooks::FrontWheelHit =
    [](bool left) -> std::optional<Engine::RaycastHit> {
    PlayerCar* car = PlayerCar::Instance();
    if (!car) return std::nullopt;
    const Engine::Transform* trans = car->transform();
    const Engine::Vector3 origin = trans->TransformPoint({left ? -0.8f : 0.8f, 0.0f, 1.3f});
    Engine::RaycastHit hit;
    const int player = Layers::Player();
    const int mask = player >= 0 && player < 32 ? ~(1 << player) : ~0;
    const auto triggers = Engine::QueryTriggerInteraction::Ignore;
    if (!Engine::Physics::Raycast(origin, -trans->up(), hit, 2.0f, mask, triggers)) return std::nullopt;
    return hit;
};

} // namespace Game
