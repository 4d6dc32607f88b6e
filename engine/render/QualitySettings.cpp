#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<QualityLevel> DefaultLevels() {
    // Low: no shadows or post-processing, half-resolution scenes, bilinear filtering.
    QualityLevel low{"Low", ShadowQuality::Disable, 0.0f, 512, 1, false, 0.5f, 300.0f, false, 1};
    // High: hard shadows near the camera (under the cars) from a 1024 map, post-processing with 2x
    // multisampling, trilinear filtering.
    QualityLevel high{"High", ShadowQuality::HardOnly, 40.0f, 1024, 2, true, 1.0f, 0.0f, true, 1};
    // Ultra: soft shadows twice as far from a 2048 map, 4x multisampling, 4x anisotropic filtering.
    QualityLevel ultra{"Ultra", ShadowQuality::All, 80.0f, 2048, 4, true, 1.0f, 0.0f, true, 4};
    return {low, high, ultra};
}

struct State {
    std::vector<QualityLevel> levels = DefaultLevels();
    std::vector<std::string> names;
    int current = 1;
    unsigned int changes = 0;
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
    if (index >= 0 && index < static_cast<int>(s.levels.size()) && index != s.current) {
        s.current = index;
        ++s.changes;
    }
}

const QualityLevel& QualitySettings::current() {
    State& s = Get();
    return s.levels[static_cast<size_t>(s.current)];
}

QualityLevel& QualitySettings::level(int index) {
    State& s = Get();
    index = std::clamp(index, 0, static_cast<int>(s.levels.size()) - 1);
    ++s.changes; // the caller may change it
    return s.levels[static_cast<size_t>(index)];
}

int QualitySettings::levelCount() {
    return static_cast<int>(Get().levels.size());
}

void QualitySettings::ResetToDefaults() {
    State& s = Get();
    s.levels = DefaultLevels();
    s.current = 1;
    ++s.changes;
}

unsigned int QualitySettings::changeCount() {
    return Get().changes;
}

} // namespace Engine
