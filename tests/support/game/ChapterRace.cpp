/*
 * Drives a whole race through the game manager by stepping the fixture's world at a fixed delta.
 * Start loads the race and hands the ghosts their run, RunToEnd steps until the state leaves the
 * race, and BackToMenu steps on so that another can start. Progress is read from the manager's
 * global state, and each wait has a frame limit, so a stuck race ends in a result instead of a
 * hang.
 */
#include "game/ChapterRace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "game/RaceFixture.h"
#include "game/flow/GameManager.h"
#include "game/core/GameMode.h"
#include "game/flow/GameRecorder.h"
#include "game/core/GameRule.h"
#include "game/online/RaceGhost.h"
#include "game/track/MapManager.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/PlayerCar.h"

namespace Game::Testing {

ChapterRace::ChapterRace(RaceFixture& fixture, int track) : _fixture(fixture), _track(track) {
    fixture.Manager()->ghostCar = Engine::Resources::Load<Engine::Prefab>("Prefabs/GhostCar");
    Engine::GameObject::Create("Replay")->AddComponent<GameRecorder>();
    // A chase view behind the car (its nose is local -z).
    Engine::GameObject* view = Engine::GameObject::Create("ChaseCamera");
    view->transform()->SetParent(fixture.Car()->transform(), false);
    view->transform()->SetLocalPosition({0.0f, 3.0f, 7.0f});
    // The half turn makes the camera face the car's nose from its place 7 units behind.
    view->transform()->SetLocalRotation(Engine::Quaternion::AngleAxis(180.0f, Engine::Vector3::up()));
    view->AddComponent<Engine::Camera>();
    GameManager::OnCountdownStart.Add(Engine::Delegate<void()>(this, &ChapterRace::OnCountdownStart));
}

ChapterRace::~ChapterRace() {
    // The subscription holds a pointer to this object, so it must be removed with the same object
    // and method pair.
    GameManager::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &ChapterRace::OnCountdownStart));
}

void ChapterRace::OnCountdownStart() {
    Engine::Random::InitState(0);
}

bool ChapterRace::Start(const std::shared_ptr<RaceGhost>& ghost) {
    const Map* map = MapManager::GetMap(kMap);
    // The track is an index: track 2 needs a map with at least three tracks.
    if (!map || map->tracks.size() <= static_cast<size_t>(_track)) return false;
    _fixture.Manager()->StartRace(GameMode::None, GameRule::Autopilot, kMap, _track,
                                  map->tracks[static_cast<size_t>(_track)].segments);
    if (ghost)
        for (int k = 0; k < kGhosts; ++k)
            if (GhostCar* car = GhostCar::GetInstance(k)) car->SetGhost(ghost);
    // The race stays at the menu while it loads and goes on to the countdown in the frame it is loaded;
    // what the load made (the ghosts' bodies) starts in the frame after.
    for (int i = 0; i < 600 && GameManager::CurrentState() == GameState::Menu; ++i)
        Step();
    if (!Racing()) return false;
    Step();
    return Racing();
}

// The countdown counts as racing too, since only the menu and the race end are excluded.
bool ChapterRace::Racing() const {
    const GameState state = GameManager::CurrentState();
    return state != GameState::RaceEnd && state != GameState::Menu;
}

void ChapterRace::Step() {
    _fixture.World().Step(1, kFrame);
}

int ChapterRace::RunToEnd() {
    int frames = 0;
    for (; frames < kMaxFrames && Racing(); ++frames)
        Step();
    // Asks the state again, so a race that ends on the very last allowed frame still returns 18000
    // and not -1.
    return Racing() ? -1 : frames;
}

bool ChapterRace::Won() const {
    return GameManager::Instance() && GameManager::Instance()->isWin;
}

int ChapterRace::Laps() const {
    const PlayerCar* car = _fixture.Car();
    return car ? car->Laps() : 0;
}

void ChapterRace::BackToMenu() {
    for (int i = 0; i < 600 && GameManager::CurrentState() != GameState::Menu; ++i)
        Step();
}

std::shared_ptr<RaceGhost> ChapterRace::Record() {
    if (!Start() || RunToEnd() < 0) return nullptr;
    // The run is taken while the finished race is still current, before BackToMenu steps the game
    // on.
    std::shared_ptr<RaceGhost> recorded = RaceGhost::FromCurrentRace(true);
    BackToMenu();
    return recorded && recorded->data && !recorded->data->empty() ? recorded : nullptr;
}

} // namespace Game::Testing
