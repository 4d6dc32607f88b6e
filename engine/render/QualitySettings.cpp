#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<QualityLevel> DefaultLevels() {
    QualityLevel low{"Low", ShadowQuality::Disable, 0.0f, 512, 1, false, 0.5f, 300.0f};
    QualityLevel high{"High", ShadowQuality::HardOnly, 50.0f, 1024, 2, true, 1.0f, 0.0f};
    QualityLevel ultra{"Ultra", ShadowQuality::All, 100.0f, 2048, 4, true, 1.0f, 0.0f};
    return {low, high, ultra};
}

struct State {
    std::vector<QualityLevel> levels = DefaultLevels();
    std::vector<std::string> names;
    int current = 1;
};

State& Get() {
    static State state;
    return state;
}

} // namespace

const std::vector<std::string>& QualitySettings::names() {
    State& s = Get();
    s.names.clear();
    for (const QualityLevel& level : s.levels)
        s.names.push_back(level.name);
    return s.names;
}

int QualitySettings::GetQualityLevel() {
    return Get().current;
}

void QualitySettings::SetQualityLevel(int index) {
    State& s = Get();
    if (index >= 0 && index < static_cast<int>(s.levels.size())) s.current = index;
}

const QualityLevel& QualitySettings::current() {
    State& s = Get();
    return s.levels[static_cast<size_t>(s.current)];
}

QualityLevel& QualitySettings::level(int index) {
    State& s = Get();
    index = std::clamp(index, 0, static_cast<int>(s.levels.size()) - 1);
    return s.levels[static_cast<size_t>(index)];
}

int QualitySettings::levelCount() {
    return static_cast<int>(Get().levels.size());
}

void QualitySettings::ResetToDefaults() {
    State& s = Get();
    s.levels = DefaultLevels();
    s.current = 1;
}

} // namespace Engine
