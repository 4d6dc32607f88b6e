#include "game/RaceFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/PreferenceStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/kernel/services/CoreSeam.h"
#include "game/core/DefaultGameConfiguration.h"
#include "game/core/GameManager.h"
#include "game/core/PlaybackSystem.h"
#include "game/core/RaceManager.h"
#include "game/core/RaceTimeManager.h"
#include "game/core/storage/PlayerPrefsStorageProvider.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarSystem.h"
#include "game/menus/UIManager.h"
#include "game/race/hud/HUD.h"
#include "game/race/sound/SoundManager.h"
#include "game/track/Layers.h"
#include "game/track/MapManager.h"
#include "game/vehicles/CarEngine.h"
#include "game/vehicles/PlayerCar.h"

#include <string>
#include <unistd.h>

namespace Game::Testing {

RaceFixture::RaceFixture() {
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

    _frameRate = Engine::Application::targetFrameRate();
    Engine::SceneFile::RegisterLoaders();
    _world = std::make_unique<Engine::Testing::TestWorld>();
    Engine::Time::SetFixedDeltaTime(kPhysicsStep);
    // The menu scenes are in place already: the game manager loads nothing.
    _world->CreateScene(std::string(GameManager::MenuSceneName));
    _world->CreateScene(std::string(GameManager::CarStandSceneName));

    // The player car as the first scene has it.
    Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
    go->SetLayer(Layers::Player());
    auto* body = go->AddComponent<Engine::Rigidbody>();
    body->SetMass(1000.0f);
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->SetSize({1.9f, 0.8f, 4.2f});
    box->SetCenter({0.0f, 0.95f, 0.0f});
    go->AddComponent<CarEngine>();
    _car = go->AddComponent<PlayerCar>();
    _car->rigid = body;
    Engine::GameObject::Create("Clock")->AddComponent<RaceTimeManager>();
    _manager = Engine::GameObject::Create("Game")->AddComponent<GameManager>();
    Engine::GameObject::Create("UI")->AddComponent<UIManager>();
    MapManager::Reset();
    _world->Step();
}

RaceFixture::~RaceFixture() {
    _world.reset();
    GameManager::ResetStaticState();
    GameManager::OnAllSubscenesLoaded.Clear();
    RaceTimeManager::ResetClock();
    HUD::Reset();
    SoundManager::Reset();
    PlaybackSystem::SetPlayback(false);
    RaceManager::SetGameOverDelay(0.0f);
    RaceManager::SetMapActive(false);
    DefaultGameConfiguration::SetActive(std::make_shared<DefaultGameConfiguration>());
    MapManager::Reset();
    CarSystem::SetCars({}, 0);
    Engine::Application::SetTargetFrameRate(_frameRate);
    Tamsol::Storage::Storage::Reset();
    _store.reset();
    Engine::Debug::SetConsoleEnabled(true);
    Vantrel::CoreSeam::SetLinkedToCore(_linkedToCore);
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

bool RaceFixture::Start(int map, int track, int frames) {
    const Map* configured = MapManager::GetMap(map);
    if (!configured || track < 0 || track >= static_cast<int>(configured->tracks.size())) return false;
    _manager->StartRace(GameMode::None, GameRule::Standard, map, track,
                        configured->tracks[static_cast<size_t>(track)].segments);
    for (int i = 0; i < frames && GameManager::CurrentState() != GameState::Gameplay; ++i)
        _world->Step();
    return GameManager::CurrentState() == GameState::Gameplay;
}

void RaceFixture::StepPhysics(int steps) {
    _world->Step(steps, kPhysicsStep);
}

void RaceFixture::StepFrames(int frames) {
    _world->Step(frames);
}

} // namespace Game::Testing
