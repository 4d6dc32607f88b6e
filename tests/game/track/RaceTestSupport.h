/*
 * Lets a test play the part of the race flow: the static RaceHooks are replaced by lambdas that
 * answer from one RaceRecord and note there what the track code asks for. RaceTest owns both the
 * record and the scope that remembers the earlier hooks; SetUp connects them, and the hooks come
 * back when the fixture object is destroyed, after TearDown. The car helpers build objects on the
 * layers the track looks at, and DriveTo moves a car while stepping the world, so that trigger
 * volumes notice it.
 */
#pragma once
// A test world for the race pieces of the track: the race hooks kept as they were found and the race
// flow's answers driven by the test, a player car that physics sees on the Player layer, and ghost cars.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"
#include "game/track/Layers.h"
#include "game/track/RaceHooks.h"
#include "game/online/RaceGhost.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/PlayerCar.h"
#include "TrackTestSupport.h"

#include <string>
#include <vector>

namespace Game::Testing {

// What the track told the race flow, the clock, the HUD and the sound.
struct RaceRecord {
    // gameplay, time, quality and map are answers that the test sets and the hooks only read. The
    // counters and lists are filled by the hooks, and limit goes both ways.
    bool gameplay = true;
    float time = 0.0f;
    float limit = 0.0f;
    int wins = 0;
    int beats = 0;
    int wellDone = 0;
    // Counts PostGameOver and StartTimedOut together, so a test cannot tell from it which of the
    // two was called.
    int postGameOvers = 0;
    int quality = 1;
    int map = 0;
    std::vector<int> offsetSeconds;
    std::vector<int> restSeconds;
    std::vector<std::string> tips;
};

// Saves every race hook on construction and puts it back on destruction.
class RaceHooksScope {
public:
    // Also saves CurrentLevel, which Record leaves alone, so a test may replace that hook itself
    // and still have it put back.
    RaceHooksScope()
        : _inGameplay(RaceHooks::InGameplay), _inMenu(RaceHooks::InMenu), _win(RaceHooks::WinRace),
          _time(RaceHooks::CurrentTime), _limit(RaceHooks::TimeLimit), _setLimit(RaceHooks::SetTimeLimit),
          _beat(RaceHooks::TriggerBeat), _offset(RaceHooks::ShowOffsetSeconds), _rest(RaceHooks::ShowRestSeconds),
          _tip(RaceHooks::ShowTip), _wellDone(RaceHooks::PlayWellDone), _level(RaceHooks::CurrentLevel),
          _camera(RaceHooks::SetRoadSideCamera), _postGameOver(RaceHooks::PostGameOver),
          _timedOut(RaceHooks::StartTimedOut),
          _playback(RaceHooks::Playback), _loading(RaceHooks::Loading), _quality(RaceHooks::QualityLevel),
          _map(RaceHooks::CurrentMap) {}
    ~RaceHooksScope() {
        RaceHooks::InGameplay = _inGameplay;
        RaceHooks::InMenu = _inMenu;
        RaceHooks::WinRace = _win;
        RaceHooks::CurrentTime = _time;
        RaceHooks::TimeLimit = _limit;
        RaceHooks::SetTimeLimit = _setLimit;
        RaceHooks::TriggerBeat = _beat;
        RaceHooks::ShowOffsetSeconds = _offset;
        RaceHooks::ShowRestSeconds = _rest;
        RaceHooks::ShowTip = _tip;
        RaceHooks::PlayWellDone = _wellDone;
        RaceHooks::CurrentLevel = _level;
        RaceHooks::SetRoadSideCamera = _camera;
        RaceHooks::PostGameOver = _postGameOver;
        RaceHooks::StartTimedOut = _timedOut;
        RaceHooks::Playback = _playback;
        RaceHooks::Loading = _loading;
        RaceHooks::QualityLevel = _quality;
        RaceHooks::CurrentMap = _map;
    }

    // Points the hooks at `record`.
    void Record(RaceRecord& record) {
        // The lambdas hold a reference, not a copy: a value the test changes is seen at the next
        // call, and the record has to live for as long as the hooks may be called.
        RaceHooks::InGameplay = [&record] { return record.gameplay; };
        // The opposite of InGameplay, so that the two can never both be true.
        RaceHooks::InMenu = [&record] { return !record.gameplay; };
        RaceHooks::WinRace = [&record] { ++record.wins; };
        RaceHooks::CurrentTime = [&record] { return record.time; };
        RaceHooks::TimeLimit = [&record] { return record.limit; };
        // Writes the field that TimeLimit reads, so a limit set by the track is the one it gets
        // back.
        RaceHooks::SetTimeLimit = [&record](float limit) { record.limit = limit; };
        RaceHooks::TriggerBeat = [&record] { ++record.beats; };
        RaceHooks::ShowOffsetSeconds = [&record](int s) { record.offsetSeconds.push_back(s); };
        RaceHooks::ShowRestSeconds = [&record](int s) { record.restSeconds.push_back(s); };
        // Keeps the first text only; the second string and the number are dropped.
        RaceHooks::ShowTip = [&record](const std::string& text, const std::string&, float) {
            record.tips.push_back(text);
        };
        RaceHooks::PlayWellDone = [&record] { ++record.wellDone; };
        RaceHooks::PostGameOver = [&record] { ++record.postGameOvers; };
        RaceHooks::StartTimedOut = [&record](std::string_view) { ++record.postGameOvers; };
        RaceHooks::SetRoadSideCamera = [](const Engine::Vector3&) {};
        // A loading window that is there at once and never in a transition.
        RaceLoadingWindow window;
        window.uiReady = [] { return true; };
        window.showingOrVisible = [] { return false; };
        window.inTransition = [] { return false; };
        window.showingMatching = [] { return false; };
        window.showingRaceInfo = [] { return false; };
        // Showing and hiding change nothing, so the window goes on reporting itself as not visible
        // even after a call to show.
        window.show = [](const std::string&, float) {};
        window.hide = [](bool) {};
        RaceHooks::Loading = window;
        // Fixed rather than taken from the record: a test that needs a playback has to replace
        // this hook after SetUp.
        RaceHooks::Playback = [] { return false; };
        RaceHooks::QualityLevel = [&record] { return record.quality; };
        RaceHooks::CurrentMap = [&record] { return record.map; };
    }

private:
    // decltype makes each saved copy follow the type of its hook, so a changed signature needs no
    // edit here. A new hook, however, has to be added here, in the constructor and in the
    // destructor.
    decltype(RaceHooks::InGameplay) _inGameplay;
    decltype(RaceHooks::InMenu) _inMenu;
    decltype(RaceHooks::WinRace) _win;
    decltype(RaceHooks::CurrentTime) _time;
    decltype(RaceHooks::TimeLimit) _limit;
    decltype(RaceHooks::SetTimeLimit) _setLimit;
    decltype(RaceHooks::TriggerBeat) _beat;
    decltype(RaceHooks::ShowOffsetSeconds) _offset;
    decltype(RaceHooks::ShowRestSeconds) _rest;
    decltype(RaceHooks::ShowTip) _tip;
    decltype(RaceHooks::PlayWellDone) _wellDone;
    decltype(RaceHooks::CurrentLevel) _level;
    decltype(RaceHooks::SetRoadSideCamera) _camera;
    decltype(RaceHooks::PostGameOver) _postGameOver;
    decltype(RaceHooks::StartTimedOut) _timedOut;
    decltype(RaceHooks::Playback) _playback;
    RaceLoadingWindow _loading;
    decltype(RaceHooks::QualityLevel) _quality;
    decltype(RaceHooks::CurrentMap) _map;
};

class RaceTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        // Comes after the base set-up, so that the recording hooks are in force when the test body
        // begins.
        hooks.Record(record);
    }
    // The hooks still record during the teardown, as only the destructor of the scope puts the old
    // ones back.
    void TearDown() override { TrackTest::TearDown(); }

    // A player car with a kinematic body on the Player layer, so trigger volumes see it.
    static PlayerCar* MakePlayerCar(const Engine::Vector3& position = Engine::Vector3::zero()) {
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        go->SetLayer(Layers::Player());
        go->transform()->SetPosition(position);
        auto* body = go->AddComponent<Engine::Rigidbody>();
        // Kinematic, so that the car goes where SetPosition puts it and neither gravity nor
        // contacts push it away.
        body->SetIsKinematic(true);
        go->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 1.2f, 4.0f});
        PlayerCar* car = go->AddComponent<PlayerCar>();
        car->rigid = body;
        return car;
    }
    // Unlike the player car, this one gets no body or collider from the helper.
    static GhostCar* MakeGhost(const Engine::Vector3& position) {
        Engine::GameObject* go = Engine::GameObject::Create("Ghost");
        go->SetLayer(Layers::Ghost());
        go->transform()->SetPosition(position);
        GhostCar* ghost = go->AddComponent<GhostCar>();
        ghost->SetGhost(std::make_shared<RaceGhost>()); // a run without samples: it races where it is put
        return ghost;
    }
    // Moves a car through the physics scene to `to` over a few steps.
    void DriveTo(RaceCar* car, const Engine::Vector3& to, int steps = 10) {
        // The start is read once, so the steps are equal parts of the way: from z -20 to 0 in ten
        // steps the car moves 2 units at a time and ends exactly on the target. Stepping the world
        // after each move lets physics see the car on the way. With steps at 0 or below the car
        // does not move.
        const Engine::Vector3 from = car->transform()->position();
        for (int i = 1; i <= steps; ++i) {
            car->transform()->SetPosition(Engine::Vector3::Lerp(from, to, static_cast<float>(i) / steps));
            world->Step();
        }
    }

    // Built with the fixture, so the earlier hooks are saved before SetUp replaces them.
    RaceHooksScope hooks;
    RaceRecord record;
};

} // namespace Game::Testing
