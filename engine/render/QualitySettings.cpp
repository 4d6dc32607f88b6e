#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<QualityLevel> DefaultLevels() {
    // Low: no shadows or post-processing, half-resolution scenes, bilinear filtering.
    QualityLevel low{.name = "Low",
                     .shadows = ShadowQuality::Disable,
                     .shadowDistance = 0.0f,
                     .shadowResolution = 512,
                     .shadowCascades = 1,
                     .antiAliasing = 1,
                     .postProcessing = false,
                     .renderScale = 0.5f,
                     .farClipLimit = 300.0f,
                     .trilinearFiltering = false};
    // Medium: hard shadows just round the camera (under the cars and the nearest scenery) from one
    // 512 map, a 300 m view, small objects left out once they look smaller than 1.5% of the view's
    // height, bilinear filtering, no multisampling or post-processing. On the software rasteriser
    // the vertices run on one thread and the pixels on the others: this level trims the vertices
    // and draws. It renders at full resolution: there, scaling the scene back up to the screen
    // costs about what the smaller scene saves.
    QualityLevel medium{.name = "Medium",
                        .shadows = ShadowQuality::HardOnly,
                        .shadowDistance = 25.0f,
                        .shadowResolution = 512,
                        .shadowCascades = 1,
                        .antiAliasing = 1,
                        .postProcessing = false,
                        .farClipLimit = 300.0f,
                        .minimumScreenHeight = 0.015f,
                        .trilinearFiltering = false};
    // High: hard shadows near the camera (under the cars) from one 1024 map, 2x multisampling,
    // trilinear filtering, no post-processing: on the software rasteriser a race's bloom and motion
    // blur alone cost more than the rest of its frame. No level writes the opaque depth first: on
    // the software rasteriser the second run of the vertices, on the one thread that shades them,
    // costs more than the fragments it saves.
    QualityLevel high{.name = "High",
                      .shadows = ShadowQuality::HardOnly,
                      .shadowDistance = 40.0f,
                      .shadowResolution = 1024,
                      .shadowCascades = 1,
                      .antiAliasing = 2,
                      .postProcessing = false};
    // Ultra: soft shadows twice as far in two cascades of 2048, 4x multisampling, 4x anisotropic
    // filtering, post-processing.
    QualityLevel ultra{.name = "Ultra",
                       .shadows = ShadowQuality::All,
                       .shadowDistance = 80.0f,
                       .shadowResolution = 2048,
                       .shadowCascades = 2,
                       .antiAliasing = 4,
                       .postProcessing = true,
                       .anisotropicFiltering = 4};
    return {low, medium, high, ultra};
}

// Medium: the desktop default.
constexpr int DefaultLevel = 1;

struct State {
    std::vector<QualityLevel> levels = DefaultLevels();
    std::vector<std::string> names;
    int current = DefaultLevel;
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
    s.current = DefaultLevel;
    ++s.changes;
}

unsigned int QualitySettings::changeCount() {
    return Get().changes;
}

} // namespace Engine
