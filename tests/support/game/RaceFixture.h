#pragma once
// A race of a packaged map, stepped frame by frame with a fixed delta: a world with the game manager
// (with the first scene's car bodies), the race clock and race events, the skid marks, the UI manager
// and the player car as the game's first scene has them, the packaged
// configuration asset and map catalogue, and a game storage in a temporary folder. No framework service
// runs: the game goes without the windows and translations it would ask for. Shared by the game tests
// and the benchmarks.
//
//   Game::Testing::RaceFixture race;
//   if (!race.Start(0)) ...;          // map 0, track 0, run to Gameplay
//   race.StepPhysics(100);            // 100 fixed physics steps
//
// Everything process-wide it changes (storage, configuration, clocks, game state) is put back when it
// goes.
#include "engine/core/EngineTestWorld.h"

#include <filesystem>
#include <memory>

namespace Engine {
class PreferenceStore;
}

namespace Game {

class GameManager;
class PlayerCar;

namespace Testing {

class RaceFixture {
public:
    static constexpr float kPhysicsStep = 0.02f;

    RaceFixture();
    ~RaceFixture();
    RaceFixture(const RaceFixture&) = delete;
    RaceFixture& operator=(const RaceFixture&) = delete;

    // Starts track `track` of map `map` and runs frames until the race is in Gameplay; false when it
    // does not get there within `frames`.
    bool Start(int map, int track = 0, int frames = 600);
    // Frames of one fixed physics step each.
    void StepPhysics(int steps = 1);
    // Frames of one 60th of a second.
    void StepFrames(int frames = 1);

    Engine::Testing::TestWorld& World() { return *_world; }
    GameManager* Manager() const { return _manager; }
    PlayerCar* Car() const { return _car; }

private:
    std::filesystem::path _folder;
    std::unique_ptr<Engine::PreferenceStore> _store;
    std::unique_ptr<Engine::Testing::TestWorld> _world;
    GameManager* _manager = nullptr;
    PlayerCar* _car = nullptr;
    int _frameRate = 60;
    bool _linkedToCore = true;
};

} // namespace Testing
} // namespace Game
