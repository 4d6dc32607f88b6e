#include "app/RaceRun.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "framework/kernel/Core.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/GameRule.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/core/RaceManager.h"
#include "game/core/RaceTimeManager.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/track/MapInfo.h"
#include "game/track/MapManager.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceRoute.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace App {

namespace {

// The race-event types by number, as the events line names them.
constexpr std::array<const char*, static_cast<size_t>(Game::RaceEvent::Type::Count)> kEventNames = {
    "Race",          "EarlyStart",  "PerfectStart",    "LateStart",    "Handbrake",      "Drift",
    "SpeedyDrift",   "ThrillingDrift", "Nitro",        "FullNitro",    "Jump",           "SpeedyJump",
    "SpeedyLanding", "Loop",        "Spin",            "Roll",         "UpsideDown",     "UseBooster",
    "UseBouncer",    "Crash",       "Reset",           "DirectionChange", "DestroyObstacle", "DestroyEnemy",
    "DestroyElite",  "Beat",        "NewLap",          "CollectBuff"};

struct Run {
    int map = 0;
    int track = 0;
    bool active = false;
    bool ended = false;   // the race reached its end and the lines are printed
    bool failed = false;  // the race was never loaded
    bool quitting = false;
    bool won = false;
    int position = 1;
    int cars = 1;
    float time = 0.0f;
    float distance = 0.0f; // the player car's metres along the road
    float speed = 0.0f;    // km/h
    float offset = 0.0f;   // metres to the right of the road's line
};

Run& R() {
    static Run run;
    return run;
}

// Takes the race's outcome as it stands now.
void Capture(Run& run) {
    Game::GameManager* manager = Game::GameManager::Instance();
    run.won = manager && manager->isWin;
    run.time = Game::RaceTimeManager::CurrentTime();
    run.cars = 1;
    run.position = 1;
    if (Game::MapInfo* info = Game::RaceManager::GetMapInfo())
        run.cars = std::max(1, static_cast<int>(info->rankedCars.size()));
    Game::PlayerCar* car = Game::PlayerCar::Instance();
    if (!car) return;
    run.position = std::max(1, car->RacePosition());
    run.speed = car->CurrentSpeed();
    const Game::RaceRoute route = Game::RaceRoute::OfLoadedRace();
    if (route.Empty()) return;
    const Game::RaceRoute::Place place = route.Locate(car->transform()->position());
    run.distance = place.distance;
    run.offset = place.offset;
}

void PrintFields(const char* head, const Run& run) {
    std::printf("%s map=%d track=%d won=%d position=%d/%d time=%.3f distance=%.1f speed=%.1f offset=%.2f\n", head,
                run.map, run.track, run.won ? 1 : 0, run.position, run.cars, static_cast<double>(run.time),
                static_cast<double>(run.distance), static_cast<double>(run.speed), static_cast<double>(run.offset));
}

void PrintEvents() {
    std::string line = "Race events:";
    for (size_t type = 0; type < kEventNames.size(); ++type) {
        const int times = Game::RaceEventManager::GetStatus(static_cast<Game::RaceEvent::Type>(type)).times;
        if (times != 0) line += std::string(" ") + kEventNames[type] + "=" + std::to_string(times);
    }
    std::printf("%s\n", line.c_str());
}

} // namespace

void RaceRun::Awake() {
    R() = Run{};
    R().active = true;
    Game::GameManager::OnAllSubscenesLoaded.Add(Engine::Delegate<void()>(this, &RaceRun::OnSubscenesLoaded));
    Game::GameManager::OnGameLoad.Add(Engine::Delegate<void()>(this, &RaceRun::OnGameLoad));
    Game::GameManager::OnGameLoaded.Add(Engine::Delegate<void()>(this, &RaceRun::OnGameLoaded));
    Game::GameManager::OnCountdownStart.Add(Engine::Delegate<void()>(this, &RaceRun::OnCountdownStart));
    Game::GameManager::OnRaceEnd.Add(Engine::Delegate<void()>(this, &RaceRun::OnRaceEnd));
    Game::GameManager::OnPostGameOver.Add(Engine::Delegate<void()>(this, &RaceRun::OnPostGameOver));
}

void RaceRun::OnDestroy() {
    Game::GameManager::OnAllSubscenesLoaded.Remove(Engine::Delegate<void()>(this, &RaceRun::OnSubscenesLoaded));
    Game::GameManager::OnGameLoad.Remove(Engine::Delegate<void()>(this, &RaceRun::OnGameLoad));
    Game::GameManager::OnGameLoaded.Remove(Engine::Delegate<void()>(this, &RaceRun::OnGameLoaded));
    Game::GameManager::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &RaceRun::OnCountdownStart));
    Game::GameManager::OnRaceEnd.Remove(Engine::Delegate<void()>(this, &RaceRun::OnRaceEnd));
    Game::GameManager::OnPostGameOver.Remove(Engine::Delegate<void()>(this, &RaceRun::OnPostGameOver));
}

void RaceRun::Start() {
    if (tutorial) {
        map = Game::TutorialSystem::HandlingLevel().map;
        track = Game::TutorialSystem::HandlingLevel().track;
    }
    R().map = map;
    R().track = track;
}

void RaceRun::Update() {
    Run& run = R();
    if (!_started && tutorial) {
        // The tutorial starts its race when the sub-scenes have loaded, or never.
        if (Game::TutorialSystem::HandlingRunning()) {
            _started = true;
        } else if (_subscenesLoaded) {
            run.failed = true;
            run.quitting = true;
            Engine::Debug::LogError("Race not loaded: the first-run tutorial did not start");
            Engine::Application::Quit();
        }
        return;
    }
    if (!_started) {
        const bool frameworkStarted = Vantrel::Core::IsInitialized() || !Vantrel::Core::IsInitializing();
        if (frameworkStarted && _subscenesLoaded) StartRace();
        return;
    }
    // The race's results are saved in the game over; the run ends once the game is in the menu again.
    if (run.ended && !run.quitting && Game::GameManager::CurrentState() == Game::GameState::Menu) {
        run.quitting = true;
        if (tutorial)
            if (Game::PlayerCar* car = Game::PlayerCar::Instance())
                std::printf("Car collision damage: %g\n", static_cast<double>(car->collisionDamage));
        std::fflush(stdout);
        Engine::Application::Quit();
    }
}

void RaceRun::StartRace() {
    _started = true;
    Run& run = R();
    Game::GameManager* manager = Game::GameManager::Instance();
    const Game::Map* configured = Game::MapManager::GetMap(map);
    if (configured && (track < 0 || track >= static_cast<int>(configured->tracks.size()))) {
        Engine::Debug::LogError("Race not loaded: unknown track " + std::to_string(track) + " of map " +
                                std::to_string(map));
        run.failed = true;
        run.quitting = true;
        Engine::Application::Quit();
        return;
    }
    if (!manager) {
        Engine::Debug::LogError("Race not loaded: the game has no game manager");
        run.failed = true;
        run.quitting = true;
        Engine::Application::Quit();
        return;
    }
    // The loader checks the map and the segments and reports what it does not know.
    std::vector<std::string> segments;
    if (configured) segments = configured->tracks[static_cast<size_t>(track)].segments;
    manager->StartRace(Game::GameMode::None, autopilot ? Game::GameRule::Autopilot : Game::GameRule::Standard, map,
                       track, std::move(segments));
}

void RaceRun::OnGameLoad() {
    _loading = true;
    if (tutorial) {
        std::printf("Race loading: tutorial %s\n", Game::TutorialSystem::HandlingLevel().name.c_str());
        std::fflush(stdout);
        return;
    }
    std::printf("Race loading: map %d\n", map);
    std::fflush(stdout);
}

void RaceRun::OnGameLoaded() {
    if (tutorial)
        std::printf("Race loaded: tutorial %s\n", Game::TutorialSystem::HandlingLevel().name.c_str());
    else
        std::printf("Race loaded: map %d\n", map);
    std::fflush(stdout);
}

void RaceRun::OnCountdownStart() {
    if (!input) return;
    Engine::Input::system().StartPlayback(std::move(*input));
    input.reset();
}

void RaceRun::OnRaceEnd() {
    Run& run = R();
    if (run.ended) return;
    Capture(run);
    run.ended = true;
    PrintFields("Race result:", run);
    PrintEvents();
    std::fflush(stdout);
}

void RaceRun::OnPostGameOver() {
    Run& run = R();
    // Back in the menu before loading ever began: the race could not be loaded.
    if (!_loading && _started && !run.ended) {
        run.failed = true;
        run.quitting = true;
        Engine::Application::Quit();
    }
}

int RaceRun::Finish(int loopCode) {
    Run& run = R();
    if (!run.active) return loopCode;
    if (run.failed) return 1;
    if (!run.ended) {
        Capture(run);
        PrintFields("Race not finished:", run);
        std::fflush(stdout);
        return 1;
    }
    return loopCode;
}

} // namespace App
