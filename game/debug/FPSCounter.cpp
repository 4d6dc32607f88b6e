/*
 * Counts frames over periods of real time and turns each finished period into one rate. Update
 * drives the measuring at all times, but feeds AddSample only while a race runs, so the statistics
 * belong to one race. OnGameStart clears them and OnGameOver copies them into the labels; they
 * then stay readable, for the getters and Export alike, until the next start. Both scene objects
 * are optional, and every access to them checks for null.
 */
#include "game/debug/FPSCounter.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/SceneSearch.h"
#include "game/flow/RaceManager.h"
#include "game/flow/Services.h"
#include "game/core/helpers/EffectsManager.h"
#include "game/racing/MapInfo.h"

#include <algorithm>

namespace Game {

// Only the scene-facing settings and references are listed here; the measuring state is left out
// and starts from its initialisers.
ENGINE_REFLECT_BASES(FPSCounter, "Game.FPSCounter", BASES(GameplayDependent), FIELD(frequency), FIELD(counter),
                     FIELD(stats), FIELD(fpsText), FIELD(avgFpsText), FIELD(minFpsText), FIELD(maxFpsText),
                     FIELD(countText));

namespace {
Engine::Ref<FPSCounter> s_instance;

// A scene's buttons may call these by name.
[[maybe_unused]] const bool s_commandsRegistered = [] {
    // The lambda runs once while static objects are initialised, so the names are bound without
    // any counter existing. The constant it fills serves only to make it run.
    auto& registry = Vantrel::Events::EventCommandRegistry::Instance();
    registry.Register<&FPSCounter::RefreshState>("Game.FPSCounter", "RefreshState");
    registry.Register<&FPSCounter::Close>("Game.FPSCounter", "Close");
    registry.Register<&FPSCounter::Export>("Game.FPSCounter", "Export");
    return true;
}();

// How far the counter and the panel move down when the interface is fitted into the safe area.
constexpr float SafeAreaOffset = 32.0f;

void Hide(const Engine::Ref<Engine::GameObject>& object) {
    if (object) object->SetActive(false);
}

// The position is worked on as a local value and has to be set back to take effect. With the
// offset of 32, a y of -20 becomes -52. An object without a RectTransform stays where it is.
void MoveDown(const Engine::Ref<Engine::GameObject>& object) {
    if (!object) return;
    if (auto* rect = object->GetComponent<Engine::RectTransform>()) {
        Engine::Vector2 position = rect->anchoredPosition();
        position.y -= SafeAreaOffset;
        rect->SetAnchoredPosition(position);
    }
}

void Write(const Engine::Ref<Vantrel::UI::Label>& label, int value) {
    if (label) label->SetTextDirectly(std::to_string(value));
}

// Rounded to the nearest whole number, halves to even; 0 before anything was counted.
int Rounded(float value, int count) {
    return count == 0 ? 0 : Engine::Mathf::RoundToInt(value);
}

// One line of the export: the prefix holds the quoted first field and the second's opening quote.
void AppendLine(std::string& text, std::string_view prefix, std::string_view value) {
    // Gives one complete row: AvgFpsPrefix with the value 58 becomes "avg_fps","58" and a line
    // break. The value is not escaped, so it is written exactly as passed.
    text += prefix;
    text += value;
    text += FPSCounter::Suffix;
}

// The name of the scene that holds the current map; empty without one.
std::string MapSceneName(const MapInfo* map) {
    return map ? map->gameObject()->scene().name() : std::string();
}

} // namespace

FPSCounter* FPSCounter::Instance() {
    static SceneSearchMiss miss;
    return FindSceneSingleton(s_instance, miss, false);
}

int FPSCounter::MinFps() const {
    // The count has to go along with the value, because before the first sample _minFps is
    // infinity and has no whole number to round to.
    return Rounded(_minFps, _fpsCount);
}

int FPSCounter::MaxFps() const {
    return Rounded(_maxFps, _fpsCount);
}

int FPSCounter::AvgFps() const {
    // This is the mean of the period rates, each weighing the same whatever its exact length.
    // Rates of 60, 58 and 31 give 149 / 3 = 49.67, so 50. The check for 0 keeps the division from
    // running on an empty race.
    return _fpsCount == 0 ? 0 : Engine::Mathf::RoundToInt(_fpsSum / static_cast<float>(_fpsCount));
}

void FPSCounter::AddSample(float fps) {
    ++_fpsCount;
    _fpsSum += fps;
    _minFps = std::min(_minFps, fps);
    _maxFps = std::max(_maxFps, fps);
    // The history holds one entry per race time. If two periods end while the race clock shows the
    // same value, the first entry stays, yet both rates go into the count, sum, minimum and
    // maximum. SampleCount can therefore be larger than the history.
    const float raceTime = CurrentTime();
    // Searching from the back finds a repeat quickly, since an equal time would be among the
    // latest entries.
    const bool known = std::any_of(_history.rbegin(), _history.rend(),
                                   [raceTime](const auto& entry) { return entry.first == raceTime; });
    if (!known) _history.emplace_back(raceTime, Engine::Mathf::RoundToInt(fps));
}

void FPSCounter::RefreshState() {
    Hide(counter);
    Hide(stats);
}

void FPSCounter::Close() {
    Hide(stats);
}

void FPSCounter::Start() {
    // Without this the limit would still be 0, and the very first Update would close a period
    // after a single frame.
    _nextPeriod = Engine::Time::realtimeSinceStartup() + frequency;
    Hide(counter);
    Hide(stats);
    auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
    if (ui && ui->IsShrankToSafeArea()) {
        MoveDown(counter);
        MoveDown(stats);
    }
}

void FPSCounter::Update() {
    GameplayDependent::Update();
    _accumulator += 1.0f;
    const float now = Engine::Time::realtimeSinceStartup();
    const float target = static_cast<float>(Engine::Application::targetFrameRate());
    // Strictly later than the limit, so with a positive frequency the divisor below is above 0.
    if (now <= _nextPeriod) return;
    // The rate is frames divided by the time that really passed, not by the frequency: 26 frames
    // in 0.52 s give 50. The target frame rate caps it, so 35 frames in 0.5 s count as 60 when the
    // target is 60.
    _fps = std::max(std::min(_accumulator / (now - _lastPeriod), target), 0.0f);
    _accumulator = 0.0f;
    _lastPeriod = now;
    _nextPeriod = now + frequency;
    if (gameStarted) AddSample(_fps);
}

void FPSCounter::OnGameStart() {
    GameplayDependent::OnGameStart();
    Hide(stats);
    ResetStatistics();
}

void FPSCounter::OnGameOver() {
    GameplayDependent::OnGameOver();
    Write(avgFpsText, AvgFps());
    Write(minFpsText, MinFps());
    Write(maxFpsText, MaxFps());
    Write(countText, _fpsCount);
    Hide(stats);
}

void FPSCounter::ResetStatistics() {
    _history.clear();
    _fpsSum = 0.0f;
    _fpsCount = 0;
    // Opposite infinities let the first sample replace both the minimum and the maximum without a
    // special case.
    _minFps = std::numeric_limits<float>::infinity();
    _maxFps = -std::numeric_limits<float>::infinity();
}

std::string FPSCounter::ExportText() const {
    // The map may be null; the level and track rows are then still written, with empty values, so
    // the row order never changes.
    const MapInfo* map = RaceManager::GetMapInfo();
    std::string text;
    AppendLine(text, DevicePrefix, Engine::Device::deviceModel());
    AppendLine(text, LevelPrefix, MapSceneName(map));
    AppendLine(text, TrackPrefix, map ? std::to_string(map->TrackIndex()) : std::string());
    AppendLine(text, ShadowsPrefix, EffectsManager::QualityLevel() != Quality::Low ? "on" : "off");
    AppendLine(text, AvgFpsPrefix, std::to_string(AvgFps()));
    AppendLine(text, MinFpsPrefix, std::to_string(MinFps()));
    AppendLine(text, MaxFpsPrefix, std::to_string(MaxFps()));
    // A row of two empty fields separates the summary from the history rows.
    AppendLine(text, "\"\",\"", "");
    for (const auto& [raceTime, fps] : _history) {
        std::string time = Engine::Format("{0:N3}", raceTime);
        // The time gets a decimal comma, so 12.345 is written as 12,345. The quotes around the
        // field keep that comma apart from the one between the fields.
        std::replace(time.begin(), time.end(), '.', ',');
        AppendLine(text, "\"" + time + "\",\"", std::to_string(fps));
    }
    return text;
}

void FPSCounter::Export() {
    Services::OpenSharePanel(Engine::Device::deviceModel() + "_" + MapSceneName(RaceManager::GetMapInfo()),
                             ExportText());
}

} // namespace Game
