/*
 * Runs the race clock and an optional time limit, both static state shared by the hooks and the
 * handlers. Update advances the clock during gameplay and race end, and ends the race once the
 * limit is used up. The race-end handler then records the time and compares it with the stored
 * ghost. Separately, a stored table of estimated times per match is nudged by each reported
 * result.
 */
#include "game/racing/RaceTimeManager.h"

#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"
#include "game/core/storage/Storage.h"
#include "game/online/MatchClient.h"
#include "game/online/RaceGhost.h"
#include "game/race/sound/SoundManager.h"
#include "game/track/RaceHooks.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Game {

ENGINE_REFLECT_BASES(RaceTimeManager, "Game.RaceTimeManager", BASES(Engine::Component), FIELD(oldTimeFactor));

namespace {

using Sound = SoundManager::Sound;

auto EstimatesProperty() {
    return Tamsol::Storage::Storage::GetProperty<std::map<std::string, float>>(
        RaceTimeManager::EstimatedTimesKey, {}, RaceFlow::GeneralContainer);
}

// A realtime race is measured by the real time between updates; its playback adds up frame times
// like the other modes.
bool RealtimeClock() {
    return RaceFlow::CurrentMode() == GameMode::Realtime && !ReplayState::Playback();
}

} // namespace

void RaceTimeManager::Awake() {
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(&RaceTimeManager::OnCountdownStart));
    RaceFlow::OnRaceEnd.Add(Engine::Delegate<void()>(&RaceTimeManager::OnRaceEnd));
    ReplayState::OnReplay.Add(Engine::Delegate<void()>(&RaceTimeManager::OnReplay));
    // Gives the first Update a starting point, so its realtime step covers only the time since
    // Awake.
    _lastRealtime = Engine::Time::realtimeSinceStartupAsDouble();
}

void RaceTimeManager::OnDestroy() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(&RaceTimeManager::OnCountdownStart));
    RaceFlow::OnRaceEnd.Remove(Engine::Delegate<void()>(&RaceTimeManager::OnRaceEnd));
    ReplayState::OnReplay.Remove(Engine::Delegate<void()>(&RaceTimeManager::OnReplay));
}

void RaceTimeManager::ResetClock() {
    _currentTime = 0.0f;
    _lastRaceTime = 0.0f;
    // Infinity means no limit, and Update then skips the countdown part.
    _timeLimit = std::numeric_limits<float>::infinity();
    _lastRate = 1.0f;
    _bulletTimeScale = 1.0f;
    _raceEnded = false;
    _newBest = false;
    // Shown seconds are never negative, so -1 lets the first one through.
    _lastShownSeconds = -1;
}

void RaceTimeManager::Update() {
    const GameState state = RaceFlow::CurrentState();
    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    if (state == GameState::Gameplay || state == GameState::RaceEnd) {
        if (!RealtimeClock()) {
            const PlayerCar* car = PlayerCar::Instance();
            // The clock slows during a jump: with a scale of 0.5, a frame of 0.02 s adds only 0.01
            // s.
            const float rate = car != nullptr && car->Jumping() ? _bulletTimeScale : 1.0f;
            _currentTime += rate * Engine::Time::deltaTime();
            // The comparison is with the previous frame, so a scale of 0.5 changes the pitch at
            // take-off and again on landing, while 0.95 leaves it alone.
            if (std::fabs(rate - _lastRate) > 0.1f)
                if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundPitch(Sound::Tick, rate);
            _lastRate = rate;
        } else {
            _currentTime += static_cast<float>(now - _lastRealtime);
        }
    }
    // Refreshed in every state, so time spent outside the race is not added when gameplay begins.
    _lastRealtime = now;

    if (!std::isfinite(_timeLimit) || state != GameState::Gameplay) return;
    const float remaining = _timeLimit - _currentTime;
    // Rounds to the nearest second: 10.4 s left shows 10 and is announced, 10.6 s shows 11 and is
    // not.
    const int shown = Engine::Mathf::RoundToInt(std::max(remaining, 0.0f));
    if (remaining <= 0.0f) {
        RaceFlow::EndRace(false, 0.5f, CameraType::Static);
    } else if (shown <= 10 && shown != _lastShownSeconds) {
        SoundManager* sound = SoundManager::Instance();
        if (sound && !sound->IsPlaying(Sound::Tick)) sound->Play2D(Sound::Tick, 1.0f, 1.0f, 0.0f);
        RaceHooks::ShowRestSeconds(shown);
    }
    _lastShownSeconds = shown;
}

void RaceTimeManager::OnRaceEnd() {
    // The clock keeps running in the race-end state, so a second pass would record a later time.
    if (_raceEnded) return;
    _raceEnded = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->Stop(Sound::Tick);
    if (ReplayState::Playback()) return;
    const std::shared_ptr<RaceGhost> best = RaceGhost::LoadGhost(
        RaceFlow::CurrentMode(), RaceFlow::CurrentRule(), RaceFlow::CurrentMap(), RaceFlow::CurrentTrack());
    _lastRaceTime = _currentTime;
    // The first result without a stored ghost counts as a best; equalling the ghost's time does
    // not.
    _newBest = best == nullptr || _currentTime < best->time;
}

void RaceTimeManager::SetTimeLimit(float time) {
    _timeLimit = time;
    if (time > 10.0f)
        if (SoundManager* sound = SoundManager::Instance()) sound->Stop(Sound::Tick);
}

// The limit is a reading of the race clock, not a remainder: at 40 s, passing 15 sets it to 55.
void RaceTimeManager::SetCurrentTimeLimit(float time) {
    SetTimeLimit(_currentTime + time);
}

// Adding to infinity leaves infinity, so a race without a limit stays without one.
void RaceTimeManager::AddTimeLimit(float time) {
    SetTimeLimit(_timeLimit + time);
}

bool RaceTimeManager::CheckNewBest() {
    // A caller may ask before the race-end event has reached this class, so the result is worked
    // out here if needed.
    if (!_raceEnded && RaceFlow::CurrentState() == GameState::RaceEnd) OnRaceEnd();
    return _newBest;
}

float RaceTimeManager::GetBestTime(const Match& match) {
    const std::shared_ptr<RaceGhost> ghost = RaceGhost::LoadGhost(match.mode, match.rule, match.map, match.track);
    return ghost ? ghost->time : -1.0f;
}

float RaceTimeManager::GetTime() {
    return RealtimeClock() ? Engine::Time::realtimeSinceStartup() : Engine::Time::time();
}

std::string RaceTimeManager::GetTimeKey(const Match& match) {
    // Mode 1, map 4 and track 0 give "Time_1_4_0". The rule is not part of the key, so matches
    // differing only in rule share an estimate.
    return "Time_" + std::to_string(static_cast<int>(match.mode)) + "_" + std::to_string(match.map) + "_" +
           std::to_string(match.track);
}

std::map<std::string, float>& RaceTimeManager::EstimatedTimes() {
    return EstimatesProperty()->Value();
}

float RaceTimeManager::GetEstimatedTime(const Match* match) {
    if (match == nullptr) return -1.0f;
    const auto& times = EstimatedTimes();
    auto it = times.find(GetTimeKey(*match));
    // -1 stands for no estimate, as it does for a null match.
    return it != times.end() ? it->second : -1.0f;
}

void RaceTimeManager::UpdateEstimatedTime(const Match* match, const MatchSummaryData& summary) {
    if (match == nullptr) return;
    auto property = EstimatesProperty();
    const std::string key = GetTimeKey(*match);
    const float t = summary.playerTime;
    auto it = property->Value().find(key);
    if (it == property->Value().end()) {
        property->Value()[key] = t + 1.0f;
    } else {
        const float e = it->second;
        const float w = static_cast<float>(oldTimeFactor);
        // With 3 ghosts, a win ranked 3 still counts here, but one ranked 4 does not.
        const bool won = summary.result == GameResult::Win && summary.ranking <= summary.ghosts;
        // One result can pull the estimate towards a point at most 5 s away. With an estimate of
        // 60, a win in 50 s and a factor of 3, the target is 55 and the new estimate (55 + 180) /
        // 4 = 58.75.
        const float target = std::clamp(won ? t - 0.1f : t + 0.1f, e - 5.0f, e + 5.0f);
        it->second = (target + e * w) / (w + 1.0f);
    }
    property->Save();
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
// Only the initialiser matters: it runs the assignments, and the value itself is not read.
[[maybe_unused]] const bool kRaceTimeManagerHooksFilled = [] {
    RaceGhost::LastRaceTime = [] { return RaceTimeManager::LastRaceTime(); };
    RaceGhost::NewBestTime = [] { return RaceTimeManager::CheckNewBest(); };
    MatchClient::EstimatedTime = [](const Match& match) { return RaceTimeManager::GetEstimatedTime(&match); };
    RaceHooks::CurrentTime = [] { return RaceTimeManager::CurrentTime(); };
    RaceHooks::TimeLimit = [] { return RaceTimeManager::TimeLimit(); };
    RaceHooks::SetTimeLimit = [](float limit) { RaceTimeManager::SetTimeLimit(limit); };
    return true;
}();
} // namespace

} // namespace Game
