#pragma once

#include "engine/core/Object.h"
#include "game/vehicles/GameplayDependent.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

// The race's frame-rate statistics: counts frames in periods of `frequency` seconds of real time and
// keeps, for the current race, the lowest, mean and highest period rate and the rounded rate of each
// period by race time. The analytics read MinFps and AvgFps at a race's end. The on-screen counter and
// the statistics panel are kept hidden; Export hands the race's history to the share sheet.
class FPSCounter final : public GameplayDependent {
public:
    // The export's lines: two fields in double quotes, separated by a comma.
    static constexpr const char* DevicePrefix = "\"device\",\"";
    static constexpr const char* LevelPrefix = "\"level\",\"";
    static constexpr const char* TrackPrefix = "\"track\",\"";
    static constexpr const char* ShadowsPrefix = "\"shadows\",\"";
    static constexpr const char* AvgFpsPrefix = "\"avg_fps\",\"";
    static constexpr const char* MinFpsPrefix = "\"min_fps\",\"";
    static constexpr const char* MaxFpsPrefix = "\"max_fps\",\"";
    static constexpr const char* Suffix = "\"\n";

    // Seconds of real time in one measuring period.
    float frequency = 0.5f;
    // The hidden on-screen counter and statistics panel, with the panel's texts.
    Engine::Ref<Engine::GameObject> counter;
    Engine::Ref<Engine::GameObject> stats;
    Engine::Ref<Vantrel::UI::Label> fpsText;
    Engine::Ref<Vantrel::UI::Label> avgFpsText;
    Engine::Ref<Vantrel::UI::Label> minFpsText;
    Engine::Ref<Vantrel::UI::Label> maxFpsText;
    Engine::Ref<Vantrel::UI::Label> countText;

    // The counter in the scene, found when first needed (and again once destroyed); null when there is
    // none.
    static FPSCounter* Instance();
    // The on-screen counter is never shown.
    static bool FpsCounterEnabled() { return false; }

    // The race's lowest, highest and mean period rate, rounded to the nearest whole number (halves to
    // even); all 0 before the first period of the race has been counted.
    int MinFps() const;
    int MaxFps() const;
    int AvgFps() const;
    int SampleCount() const { return _fpsCount; }
    // The rate of the last completed period, counted in a race or not.
    float CurrentFps() const { return _fps; }
    // The rounded rate of each counted period under the race time it ended at, in race-time order.
    const std::vector<std::pair<float, int>>& History() const { return _history; }

    // Counts one period rate in the race's statistics, under the race clock's current time.
    void AddSample(float fps);

    // Hides the counter and the panel; Close hides the panel.
    void RefreshState();
    void Close();
    // Opens the share sheet with the race's statistics and history, titled "<device model>_<map scene>".
    void Export();
    // The text Export shares.
    std::string ExportText() const;

protected:
    void Start() override;
    void Update() override;
    void OnGameStart() override;
    void OnGameOver() override;

private:
    void ResetStatistics();

    float _accumulator = 0.0f;
    float _lastPeriod = 0.0f;
    float _nextPeriod = 0.0f;
    float _fps = 0.0f;
    float _fpsSum = 0.0f;
    int _fpsCount = 0;
    float _minFps = std::numeric_limits<float>::infinity();
    float _maxFps = -std::numeric_limits<float>::infinity();
    std::vector<std::pair<float, int>> _history;
};

} // namespace Game
