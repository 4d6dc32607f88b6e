// A whole race headless: chapter 0's map (map 0, track 0) with the player car on autopilot, seven ghost
// cars replaying a recorded autopilot run and the map's enemies, over three laps. The track is a
// one-lap sprint, so each lap is one race of it, started again from the countdown. A first race,
// untimed, records the autopilot run the ghosts replay. Reports the simulated seconds per wall second
// of the three races (x_realtime), the mean milliseconds per frame, and what the races saw: ghosts,
// enemies destroyed by the player and whether every race was won.
#include "game/RaceFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/GameRecorder.h"
#include "game/core/GameRule.h"
#include "game/online/RaceGhost.h"
#include "game/track/MapManager.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/PlayerCar.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
using Game::GameManager;
using Game::GameState;

constexpr int kMap = 0;
constexpr int kLaps = 3;
constexpr int kGhosts = 7;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxFrames = 60 * 120; // two minutes of race time at most

bool StartAutopilotRace(Game::Testing::RaceFixture& race) {
    const Game::Map* map = Game::MapManager::GetMap(kMap);
    if (!map || map->tracks.empty()) return false;
    race.Manager()->StartRace(Game::GameMode::None, Game::GameRule::Autopilot, kMap, 0, map->tracks[0].segments);
    return true;
}

bool Racing() {
    const GameState state = GameManager::CurrentState();
    return state != GameState::RaceEnd && state != GameState::Menu;
}

// Runs frames until the race has ended; the frames it took, or -1 when it did not end.
int RunToEnd(Game::Testing::RaceFixture& race) {
    int frames = 0;
    for (; frames < 600 && GameManager::CurrentState() != GameState::Gameplay; ++frames) race.World().Step(1, kFrame);
    if (GameManager::CurrentState() != GameState::Gameplay) return -1;
    for (; frames < kMaxFrames && Racing(); ++frames) race.World().Step(1, kFrame);
    return Racing() ? -1 : frames;
}

// Lets the race end reach the menu again, so the next race starts from it.
void BackToMenu(Game::Testing::RaceFixture& race) {
    for (int i = 0; i < 600 && GameManager::CurrentState() != GameState::Menu; ++i) race.World().Step(1, kFrame);
}

void BM_Race(benchmark::State& state) {
    Game::Testing::RaceFixture race;
    race.Manager()->ghostCar = Engine::Resources::Load<Engine::Prefab>("Prefabs/GhostCar");
    Engine::GameObject::Create("Replay")->AddComponent<Game::GameRecorder>();
    // A chase view behind the car (its nose is local -z): what it sees is on screen, so the enemies wake
    // and the player's weapons find them.
    Engine::GameObject* view = Engine::GameObject::Create("ChaseCamera");
    view->transform()->SetParent(race.Car()->transform(), false);
    view->transform()->SetLocalPosition({0.0f, 3.0f, 7.0f});
    view->transform()->SetLocalRotation(Engine::Quaternion::AngleAxis(180.0f, Engine::Vector3::up()));
    view->AddComponent<Engine::Camera>();

    // The recorded autopilot run.
    if (!StartAutopilotRace(race) || RunToEnd(race) < 0) {
        state.SkipWithError("the recording race did not end");
        return;
    }
    const std::shared_ptr<Game::RaceGhost> recorded = Game::RaceGhost::FromCurrentRace(true);
    BackToMenu(race);
    if (!recorded || recorded->data.empty()) {
        state.SkipWithError("no run was recorded");
        return;
    }

    double wall = 0.0;
    long long frames = 0;
    int destroyed = 0;
    int wins = 0;
    size_t ghosts = 0;
    for (auto _ : state) {
        for (int lap = 0; lap < kLaps; ++lap) {
            if (!StartAutopilotRace(race)) {
                state.SkipWithError("the race did not start");
                return;
            }
            for (int i = 0; i < kGhosts; ++i)
                if (Game::GhostCar* ghost = Game::GhostCar::GetInstance(i)) ghost->SetGhost(recorded);
            const auto start = Clock::now();
            const int run = RunToEnd(race);
            wall += std::chrono::duration<double>(Clock::now() - start).count();
            if (run < 0) {
                state.SkipWithError("a race did not end");
                return;
            }
            frames += run;
            ghosts = std::max(ghosts, Game::GhostCar::ActiveCars().size());
            destroyed += Game::Enemy::DestroyedByPlayer();
            wins += GameManager::Instance() && GameManager::Instance()->isWin ? 1 : 0;
            BackToMenu(race);
        }
    }
    const double simulated = static_cast<double>(frames) * kFrame;
    state.counters["x_realtime"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["ms_per_frame"] = frames > 0 ? wall * 1000.0 / static_cast<double>(frames) : 0.0;
    state.counters["ghosts"] = static_cast<double>(ghosts);
    state.counters["destroyed_per_lap"] = static_cast<double>(destroyed) / (kLaps * static_cast<double>(state.iterations()));
    state.counters["won_laps"] = static_cast<double>(wins);
}
BENCHMARK(BM_Race)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
