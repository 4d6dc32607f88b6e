/*
 * Builds a small running game around one player car, drives it frame by frame, and takes it down
 * again. The constructor first redirects the process-wide services (console, core link, storage),
 * then creates the world, and then the objects that live in it. Start asks the game manager for a
 * race and steps the world until the state is Gameplay; the step methods carry on from there. The
 * destructor removes the world before it resets the static state and the storage. Because that
 * state is shared by the whole process, two fixtures should not be alive at once.
 */
#include "game/RaceFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderResourceTraits.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/services/CoreSeam.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/core/RaceEventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlaybackSystem.h"
#include "game/flow/RaceManager.h"
#include "game/racing/RaceTimeManager.h"
#include "game/core/storage/PlayerPrefsStorageProvider.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarSystem.h"
#include "game/menus/UIManager.h"
#include "game/race/controls/GameControls.h"
#include "game/race/controls/TouchController.h"
#include "game/race/hud/HUD.h"
#include "game/SoundTestSupport.h"
#include "game/track/Layers.h"
#include "game/track/MapManager.h"
#include "game/vehicles/CarEngine.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/Skidmarks.h"

#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

namespace Game::Testing {

namespace {

// The `cars` of the first scene's game manager.
std::vector<std::shared_ptr<Engine::Prefab>> PackagedCarBodies() {
    // Follows the scene's JSON from objects to components to the `cars` field and loads the prefab
    // each entry names, in file order. A missing or malformed scene gives an empty list.
    std::vector<std::shared_ptr<Engine::Prefab>> cars;
    const auto text = Engine::Resources::LoadText("scenes/Game");
    if (!text) return cars;
    // With exceptions turned off, bad JSON yields a discarded value, which the is_object test
    // below turns away.
    const auto scene = nlohmann::json::parse(*text, nullptr, false);
    if (!scene.is_object() || !scene.contains("objects")) return cars;
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "Game.GameManager" && component.contains("fields"))
                for (const auto& car : component["fields"].value("cars", nlohmann::json::array()))
                    if (car.is_object() && car.contains("resource"))
                        cars.push_back(Engine::Resources::Load<Engine::Prefab>(car["resource"].get<std::string>()));
    return cars;
}

} // namespace

RaceFixture::RaceFixture() {
    // The process id keeps test programs running side by side apart, and the address does so for
    // fixtures within one process. Ids and addresses get reused, so a leftover folder of the same
    // name is removed first.
    _folder = std::filesystem::temp_directory_path() /
              ("racer-race-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    Engine::Debug::SetConsoleEnabled(false);
    // The race reaches no framework service: the game runs without the ones it asks for.
    _linkedToCore = Vantrel::CoreSeam::IsLinkedToCore();
    Vantrel::CoreSeam::SetLinkedToCore(false);
    Tamsol::Storage::Storage::Reset();
    _store = std::make_unique<Engine::PreferenceStore>(_folder / "preferences.db");
    Tamsol::Storage::Storage::Settings settings;
    settings.provider = std::make_shared<Tamsol::Storage::PlayerPrefsStorageProvider>(*_store);
    Tamsol::Storage::Storage::Init(std::move(settings));

    // Saved before the game manager exists, for the destructor to put back.
    _frameRate = Engine::Application::targetFrameRate();
    Engine::SceneFile::RegisterLoaders();
    _world = std::make_unique<Engine::Testing::TestWorld>();
    // Matches the frame length StepPhysics uses, so that each of its frames covers exactly one
    // physics step.
    Engine::Time::SetFixedDeltaTime(kPhysicsStep);
    // The menu scenes are in place already: the game manager loads nothing.
    _world->CreateScene(std::string(GameManager::MenuSceneName));
    _world->CreateScene(std::string(GameManager::CarStandSceneName));

    // The game manager with the first scene's car bodies, its race clock and race events, and the scene's
    // skid marks.
    Engine::GameObject* clock = Engine::GameObject::Create("Clock");
    clock->AddComponent<RaceTimeManager>();
    clock->AddComponent<RaceEventManager>();
    _manager = Engine::GameObject::Create("Game")->AddComponent<GameManager>();
    // Assigned before the first world step at the end of this constructor.
    _manager->cars = PackagedCarBodies();
    Engine::GameObject* marks = Engine::GameObject::Create("Skidmarks");
    marks->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Engine::Resources::Load<Engine::Material>("materials/Skidmarks"));
    marks->AddComponent<Skidmarks>();

    // The player car as the first scene has it.
    Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
    go->SetLayer(Layers::Player());
    auto* body = go->AddComponent<Engine::Rigidbody>();
    body->SetMass(1000.0f);
    auto* box = go->AddComponent<Engine::BoxCollider>();
    // With the centre at height 0.95 and a height of 0.8, the box reaches from 0.55 to 1.35 above
    // the car's origin, which leaves room for the wheels below it.
    box->SetSize({1.9f, 0.8f, 4.2f});
    box->SetCenter({0.0f, 0.95f, 0.0f});
    go->AddComponent<CarEngine>();
    _car = go->AddComponent<PlayerCar>();
    _car->rigid = body;
    go->AddComponent<Engine::AudioListener>();
    Engine::GameObject::Create("UI")->AddComponent<UIManager>();
    // The scene's touch controller, and the race controls (without their pictures) that open the car's
    // steering at each start.
    Engine::GameObject::Create("TouchController")->AddComponent<TouchController>();
    Engine::GameObject* controls = Engine::GameObject::Create("GameControls");
    controls->AddComponent<Engine::RectTransform>();
    controls->AddComponent<GameControls>();
    MakeSoundManager();
    MapManager::Reset();
    // Runs one frame with the objects in place, so that the first frame of Start is not also their
    // first.
    _world->Step();
}

RaceFixture::~RaceFixture() {
    // The world goes first, so its components are torn down while the storage and static state
    // still exist, and none is left to change what is reset below. The manager and car pointers
    // dangle from here on.
    _world.reset();
    GameManager::ResetStaticState();
    GameManager::OnAllSubscenesLoaded.Clear();
    RaceTimeManager::ResetClock();
    HUD::Reset();
    TouchController::ResetStaticState();
    PlaybackSystem::SetPlayback(false);
    RaceManager::SetGameOverDelay(0.0f);
    RaceManager::SetMapActive(false);
    DefaultGameConfiguration::SetActive(std::make_shared<DefaultGameConfiguration>());
    MapManager::Reset();
    CarSystem::SetCars({}, 0);
    Engine::Application::SetTargetFrameRate(_frameRate);
    // The storage's provider was built on *_store, so the storage lets go of it before the store
    // is freed.
    Tamsol::Storage::Storage::Reset();
    _store.reset();
    Engine::Debug::SetConsoleEnabled(true);
    Vantrel::CoreSeam::SetLinkedToCore(_linkedToCore);
    // The overload with an error code does not throw on a file system error; an exception leaving
    // a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

// An unknown map or a track index out of range returns false before anything is started. After a
// timeout the race has been requested and stays as far as it got.
bool RaceFixture::Start(int map, int track, int frames) {
    const Map* configured = MapManager::GetMap(map);
    if (!configured || track < 0 || track >= static_cast<int>(configured->tracks.size())) return false;
    _manager->StartRace(GameMode::None, GameRule::Standard, map, track,
                        configured->tracks[static_cast<size_t>(track)].segments);
    // The state is tested before each step, so a race already in Gameplay costs no frame. The
    // default 600 frames are 10 seconds of game time.
    for (int i = 0; i < frames && GameManager::CurrentState() != GameState::Gameplay; ++i)
        _world->Step();
    return GameManager::CurrentState() == GameState::Gameplay;
}

// 100 steps of 0.02 are 2 seconds of game time.
void RaceFixture::StepPhysics(int steps) {
    _world->Step(steps, kPhysicsStep);
}

// These frames are shorter than a physics step: 60 of them make one second, which holds 50 steps,
// so some frames pass without physics.
void RaceFixture::StepFrames(int frames) {
    _world->Step(frames);
}

} // namespace Game::Testing
