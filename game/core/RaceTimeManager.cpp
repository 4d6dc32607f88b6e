/*
 * Keeps the race clock, enforces an optional time limit and judges the finishing time. Update
 * advances the clock frame by frame during Gameplay and RaceEnd, and ends the race once the limit
 * is reached. OnRaceEnd then freezes the result and compares it with the stored ghost for the same
 * mode, rule, map and track. Separately, a stored map of estimated times per match is nudged
 * towards each new player time.
 */
#include "game/core/RaceTimeManager.h"

#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/GameManager.h"
#include "game/core/PlaybackSystem.h"
#include "game/core/storage/Storage.h"
#include "game/online/RaceGhost.h"
#include "game/race/hud/HUD.h"
#include "game/race/sound/SoundManager.h"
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
        RaceTimeManager::EstimatedTimesKey, {}, GameManager::GeneralContainer);
}

// A replay of a Realtime race runs on game time, like the other modes.
bool RealtimeClock() {
    return GameManager::CurrentMode() == GameMode::Realtime && !PlaybackSystem::Playback();
}

} // namespace

void RaceTimeManager::Awake() {
    GameManager::OnCountdownStart.Add(Engine::Delegate<void()>(&RaceTimeManager::OnCountdownStart));
    GameManager::OnRaceEnd.Add(Engine::Delegate<void()>(&RaceTimeManager::OnRaceEnd));
    PlaybackSystem::OnReplay.Add(Engine::Delegate<void()>(&RaceTimeManager::OnReplay));
    // Seeds the wall-clock mark, so the first Update measures its step from here.
    _lastRealtime = Engine::Time::realtimeSinceStartupAsDouble();
}

void RaceTimeManager::OnDestroy() {
    GameManager::OnCountdownStart.Remove(Engine::Delegate<void()>(&RaceTimeManager::OnCountdownStart));
    GameManager::OnRaceEnd.Remove(Engine::Delegate<void()>(&RaceTimeManager::OnRaceEnd));
    PlaybackSystem::OnReplay.Remove(Engine::Delegate<void()>(&RaceTimeManager::OnReplay));
}

void RaceTimeManager::ResetClock() {
    _currentTime = 0.0f;
    _lastRaceTime = 0.0f;
    // Infinity means no limit: Update's isfinite check then skips the countdown.
    _timeLimit = std::numeric_limits<float>::infinity();
    _lastRate = 1.0f;
    _bulletTimeScale = 1.0f;
    _raceEnded = false;
    _newBest = false;
    // No displayed value equals -1, since Update clamps the seconds at 0, so the first one within
    // the last ten is always shown.
    _lastShownSeconds = -1;
}

void RaceTimeManager::Update() {
    const GameState state = GameManager::CurrentState();
    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    if (state == GameState::Gameplay || state == GameState::RaceEnd) {
        if (!RealtimeClock()) {
            const PlayerCar* car = PlayerCar::Instance();
            // The bullet-time scale slows the race clock only while the car is jumping.
            const float rate = car != nullptr && car->Jumping() ? _bulletTimeScale : 1.0f;
            _currentTime += rate * Engine::Time::deltaTime();
            // Compared with the previous frame's rate: a step from 1.0 to 0.5 changes the tick's
            // pitch, one from 1.0 to 0.95 does not.
            if (std::fabs(rate - _lastRate) > 0.1f)
                if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundPitch(Sound::Tick, rate);
            _lastRate = rate;
        } else {
            _currentTime += static_cast<float>(now - _lastRealtime);
        }
    }
    // Refreshed in every state, so time spent outside Gameplay and RaceEnd is not added in one
    // lump when the realtime clock runs again.
    _lastRealtime = now;

    if (!std::isfinite(_timeLimit) || state != GameState::Gameplay) return;
    const float remaining = _timeLimit - _currentTime;
    // Rounded to the nearest second: 10.4 left shows 10, and 0.3 left shows 0 while the race still
    // runs.
    const int shown = Engine::Mathf::RoundToInt(std::max(remaining, 0.0f));
    if (remaining <= 0.0f) {
        if (GameManager* manager = GameManager::Instance()) manager->EndRace(false, 0.5f, CameraType::Static);
    } else if (shown <= 10 && shown != _lastShownSeconds) {
        SoundManager* sound = SoundManager::Instance();
        if (sound && !sound->IsPlaying(Sound::Tick)) sound->Play2D(Sound::Tick, 1.0f, 1.0f, 0.0f);
        HUD::ShowRestSeconds(shown);
    }
    _lastShownSeconds = shown;
}

void RaceTimeManager::OnRaceEnd() {
    // The first call wins. The clock keeps running during RaceEnd, so a second pass would record a
    // later time.
    if (_raceEnded) return;
    _raceEnded = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->Stop(Sound::Tick);
    // A replay leaves the last race time and the new-best flag as they were.
    if (PlaybackSystem::Playback()) return;
    const std::shared_ptr<RaceGhost> best = RaceGhost::LoadGhost(
        GameManager::CurrentMode(), GameManager::CurrentRule(), GameManager::CurrentMap(), GameManager::CurrentTrack());
    _lastRaceTime = _currentTime;
    // With no stored ghost any time is a new best; an equal time is not.
    _newBest = best == nullptr || _currentTime < best->time;
}

void RaceTimeManager::SetTimeLimit(float time) {
    _timeLimit = time;
    if (time > 10.0f)
        if (SoundManager* sound = SoundManager::Instance()) sound->Stop(Sound::Tick);
}

void RaceTimeManager::SetCurrentTimeLimit(float time) {
    // The limit is a point on the race clock, not a duration: 20 seconds granted at 35 sets it to
    // 55.
    SetTimeLimit(_currentTime + time);
}

void RaceTimeManager::AddTimeLimit(float time) {
    // Without a limit this changes nothing, as infinity plus any finite time stays infinite.
    SetTimeLimit(_timeLimit + time);
}

bool RaceTimeManager::CheckNewBest() {
    // The state can already be RaceEnd before the event has reached this class, so the result is
    // worked out on demand.
    if (!_raceEnded && GameManager::CurrentState() == GameState::RaceEnd) OnRaceEnd();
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
    // Mode 2, map 1, track 3 gives "Time_2_1_3". The rule is not part of the key, so matches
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
        const bool won = summary.result == GameResult::Win && summary.ranking <= summary.ghosts;
        // A win aims just below the player's time, anything else just above, and one race can pull
        // the target at most 5 seconds from the old estimate. With an estimate of 60, a win in 50
        // and a factor of 4, the target is 49.9 clamped to 55, and the new estimate is (55 + 240)
        // / 5 = 59.
        const float target = std::clamp(won ? t - 0.1f : t + 0.1f, e - 5.0f, e + 5.0f);
        it->second = (target + e * w) / (w + 1.0f);
    }
    property->Save();
}

} // namespace Game
