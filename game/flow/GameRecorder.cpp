/*
 * Builds the sample list of a driven race and lends it to other parts. The race callbacks open and
 * close the list, Update adds to it in between, and a nitro start corrects the newest sample. None
 * of these touch the list while a replay runs. The hooks filled at program start look the recorder
 * up at each call, so they cope with a scene that has none.
 */
#include "game/online/RealtimeMatch.h"
#include "game/flow/GameRecorder.h"

#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/RecordPath.h"
#include "game/flow/PlaybackSystem.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

ENGINE_REFLECT(RecordEntry, "Game.RecordEntry", FIELD(time), FIELD(position), FIELD(rotation), FIELD(handbrake),
               FIELD(nitro));
ENGINE_REFLECT_BASES(GameRecorder, "Game.GameRecorder", BASES(GameplayDependent), FIELD(interval));

namespace {

Engine::Ref<GameRecorder>& Current() {
    static Engine::Ref<GameRecorder> instance;
    return instance;
}

// Room for a few minutes of samples, so a race's recording does not grow the list as it goes.
constexpr std::size_t kReservedSamples = 512;

} // namespace

GameRecorder* GameRecorder::Instance() {
    return Current().get();
}

void GameRecorder::Awake() {
    GameplayDependent::Awake();
    Current() = this;
    RaceEventManager::OnRaceEvent.Add(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(this, &GameRecorder::OnRaceEvent));
}

void GameRecorder::OnDestroy() {
    RaceEventManager::OnRaceEvent.Remove(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(this, &GameRecorder::OnRaceEvent));
    // Another recorder may have registered itself since; its entry must stay.
    if (Current().get() == this) Current().Reset();
    GameplayDependent::OnDestroy();
}

RecordEntry GameRecorder::GetCurrentEntry() const {
    const PlayerCar* player = car ? car : PlayerCar::Instance();
    const Engine::Transform* at = player ? player->transform() : nullptr;
    const Engine::Vector3 position = at ? at->position() : Engine::Vector3::zero();
    const Engine::Vector3 rotation = at ? at->eulerAngles() : Engine::Vector3::zero();
    return RecordEntry(CurrentTime() - _startTime, position.x, position.y, position.z, rotation.x, rotation.y,
                       rotation.z, player && player->Handbrake(), NitroManager::InUse());
}

void GameRecorder::StartRecording() {
    if (PlaybackSystem::Playback()) return;
    // Set before the first sample is taken: GetCurrentEntry subtracts _startTime, which puts that
    // sample at time 0.
    _startTime = _lastTime = CurrentTime();
    records.clear();
    records.reserve(kReservedSamples);
    records.push_back(GetCurrentEntry());
}

void GameRecorder::StopRecording() {
    if (PlaybackSystem::Playback() || !gameStarted) return;
    // Ends the sampling in Update and turns a second stop into a no-op, so the end pose is added
    // once although OnPreGameOver and the Stop hook both come here.
    gameStarted = false;
    records.push_back(GetCurrentEntry());
}

void GameRecorder::OnGameStart() {
    GameplayDependent::OnGameStart();
    StartRecording();
}

void GameRecorder::OnPreGameOver() {
    StopRecording();
}

void GameRecorder::Update() {
    if (PlaybackSystem::Playback() || !gameStarted) return;
    OnGameplayUpdate();
    // Measured from the last sample taken, so the spacing drifts: with interval 1 and a sample at
    // 1.02, the next comes after 2.02. Readers must go by each sample's time, not its index.
    if (CurrentTime() - _lastTime > interval) {
        records.push_back(GetCurrentEntry());
        _lastTime = CurrentTime();
    }
}

void GameRecorder::OnRaceEvent(const std::shared_ptr<RaceEvent>& event) {
    if (!event || event->type != RaceEvent::Type::Nitro || event->state != RaceEvent::State::Start) return;
    // The sample before a nitro start never shows the nitro in use.
    if (PlaybackSystem::Playback() || records.empty()) return;
    // Playback fires the nitro when the flag turns on, so a nitro that follows another closely
    // needs an off sample in front of it.
    records.back().nitro = false;
}

namespace {
[[maybe_unused]] const bool kRecordingHooksFilled = [] {
    // Lends the live list, which the next StartRecording clears; copy what must outlast it.
    RaceRecording::Records = []() -> const std::vector<RecordEntry>* {
        GameRecorder* recorder = GameRecorder::Instance();
        return recorder ? &recorder->records : nullptr;
    };
    RaceRecording::Stop = [] {
        if (GameRecorder* recorder = GameRecorder::Instance()) recorder->StopRecording();
    };
    RealtimeMatch::CurrentEntry = [] {
        GameRecorder* recorder = GameRecorder::Instance();
        return recorder ? recorder->GetCurrentEntry() : RecordEntry{};
    };
    return true;
}();
} // namespace

PathEntry GameRecorder::GetPathEntry(const std::vector<RecordEntry>& records, float time) {
    // The Game:: prefix picks the free function; without it the name would find this class's own
    // overloads.
    return Game::GetPathEntry(records, time);
}

PathEntry GameRecorder::GetPathEntry(const RecordEntry& start, const RecordEntry& end, float time) {
    return Game::GetPathEntry(start, end, time);
}

} // namespace Game
