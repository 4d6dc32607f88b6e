/*
 * Samples the player car's pose, handbrake and nitro during a race and rebuilds poses between the
 * samples. OnGameStart begins a new list, Update adds to it at the set interval, and OnPreGameOver
 * closes it with a final sample. While a replay runs, none of these steps changes the records, so
 * the replay cannot overwrite the run. GetPathEntry is static and works on any list of samples,
 * choosing the pair around a time and blending it.
 */
#include "game/core/GameRecorder.h"

#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/PlaybackSystem.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

ENGINE_REFLECT(RecordEntry, "Game.RecordEntry", FIELD(time), FIELD(position), FIELD(rotation), FIELD(handbrake),
               FIELD(nitro));
ENGINE_REFLECT_BASES(GameRecorder, "Game.GameRecorder", BASES(GameplayDependent), FIELD(interval));

namespace {

// The one current recorder, set in Awake; Instance gives null when there is none.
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
    // A newer recorder may already have taken the place; only the one still registered clears it.
    if (Current().get() == this) Current().Reset();
    GameplayDependent::OnDestroy();
}

RecordEntry GameRecorder::GetCurrentEntry() const {
    // The assigned car comes first, then the current player car. With neither, the sample sits at
    // the origin with the handbrake off.
    const PlayerCar* player = car ? car : PlayerCar::Instance();
    const Engine::Transform* at = player ? player->transform() : nullptr;
    const Engine::Vector3 position = at ? at->position() : Engine::Vector3::zero();
    const Engine::Vector3 rotation = at ? at->eulerAngles() : Engine::Vector3::zero();
    return RecordEntry(CurrentTime() - _startTime, position.x, position.y, position.z, rotation.x, rotation.y,
                       rotation.z, player && player->Handbrake(), NitroManager::InUse());
}

void GameRecorder::StartRecording() {
    if (PlaybackSystem::Playback()) return;
    // Set before the first sample is taken, because sample times are relative to it; the recording
    // thus starts at about 0 s.
    _startTime = _lastTime = CurrentTime();
    records.clear();
    records.reserve(kReservedSamples);
    records.push_back(GetCurrentEntry());
}

void GameRecorder::StopRecording() {
    if (PlaybackSystem::Playback() || !gameStarted) return;
    // Clearing the flag stops Update from sampling and makes a second stop do nothing, so the
    // final sample is added once.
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
    // Measured from the last sample actually taken, so a long frame gives one late sample and no
    // burst to catch up.
    if (CurrentTime() - _lastTime > interval) {
        records.push_back(GetCurrentEntry());
        _lastTime = CurrentTime();
    }
}

void GameRecorder::OnRaceEvent(const std::shared_ptr<RaceEvent>& event) {
    if (!event || event->type != RaceEvent::Type::Nitro || event->state != RaceEvent::State::Start) return;
    // The sample before a nitro start never shows the nitro in use.
    if (PlaybackSystem::Playback() || records.empty()) return;
    // Since playback takes flags from the nearer sample, nitro shows from halfway to the next
    // sample at the earliest, not before the start.
    records.back().nitro = false;
}

PathEntry GameRecorder::GetPathEntry(const std::vector<RecordEntry>& records, float time) {
    const std::size_t count = records.size();
    // One sample makes no pair to blend, so fewer than two give the default pose at the origin.
    if (count < 2) return PathEntry{};
    // Times outside the recording hold its first or last pose; nothing is extrapolated.
    if (time <= records.front().time) return GetPathEntry(records[0], records[1], records[0].time);
    if (time >= records.back().time) return GetPathEntry(records[count - 2], records[count - 1], records.back().time);
    for (std::size_t i = 0; i + 1 < count; ++i)
        if (time < records[i + 1].time) return GetPathEntry(records[i], records[i + 1], time);
    // Times that do not rise leave no pair around `time`: the last pose holds.
    return GetPathEntry(records[count - 2], records[count - 1], records.back().time);
}

PathEntry GameRecorder::GetPathEntry(const RecordEntry& start, const RecordEntry& end, float time) {
    const float span = end.time - start.time;
    // Samples at 1.0 s and 1.5 s asked for 1.2 s give t = 0.4. Two samples with the same time
    // would divide by zero, so the later one is taken.
    const float t = span > 0.0f ? Engine::Mathf::Clamp01((time - start.time) / span) : 1.0f;
    // Blended as quaternions because Euler angles wrap: from 350 to 10 degrees of yaw the car
    // turns 20 degrees through 0, not 340 the other way.
    const Engine::Quaternion rotation =
        Engine::Quaternion::Slerp(Engine::Quaternion::Euler(start.rotation), Engine::Quaternion::Euler(end.rotation), t);
    const Engine::Vector3 euler = rotation.eulerAngles();
    const Engine::Vector3 position = Engine::Vector3::Lerp(start.position, end.position, t);
    // On/off states cannot be blended, so they come from the nearer sample; at exactly halfway the
    // later one counts.
    const RecordEntry& flags = t < 0.5f ? start : end;
    return PathEntry(position.x, position.y, position.z, euler.x, euler.y, euler.z, flags.handbrake, flags.nitro, false);
}

} // namespace Game
