/*
 * Keeps the chosen graphics quality in storage and maps it to an engine quality level by name.
 * Reads go through QualityLevel(), which checks the stored number and falls back to a default
 * based on memory, so the engine level and the render texture scale follow the same choice. The
 * static methods also work while no manager lives: the instance supplies the tuning numbers and
 * applies the level when it awakes.
 */
#include "game/core/helpers/EffectsManager.h"

#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "engine/render/QualitySettings.h"
#include "game/core/storage/Storage.h"

#include <array>
#include <string>
#include <vector>

namespace Game {

ENGINE_REFLECT_ENUM(Quality, "Game.Quality", VALUE(Low), VALUE(High), VALUE(Ultra));
ENGINE_REFLECT_BASES(EffectsManager, "Game.EffectsManager", BASES(Engine::Component),
                     FIELD(lowEndAndroidMemoryThreshold), FIELD(highRenderTextureScale),
                     FIELD(lowRenderTextureScale));

namespace {

Engine::Ref<EffectsManager> s_instance;

// What a level is stored as while none was chosen.
constexpr int NotStored = -1;

auto QualityProperty() {
    return Tamsol::Storage::Storage::GetProperty<int>(EffectsManager::QualityKey, NotStored,
                                                      EffectsManager::DataContainerKey);
}

struct QualityTuning {
    int lowEndAndroidMemoryThreshold = 1000;
    float highRenderTextureScale = 1.0f;
    float lowRenderTextureScale = 0.5f;
};

// The tuning of the scene's manager, or a new one's.
QualityTuning Tuning() {
    const EffectsManager* manager = EffectsManager::Instance();
    if (!manager) return {};
    return {manager->lowEndAndroidMemoryThreshold, manager->highRenderTextureScale, manager->lowRenderTextureScale};
}

} // namespace

EffectsManager* EffectsManager::Instance() {
    return s_instance.get();
}

void EffectsManager::Awake() {
    s_instance = this;
    ApplyQualityLevel();
}

void EffectsManager::OnDestroy() {
    // Another manager may have taken the slot in its own Awake, so only the one still registered
    // clears it.
    if (s_instance.get() == this) s_instance = {};
}

Quality EffectsManager::QualityLevel() {
    const int stored = QualityProperty()->Value();
    // NotStored (-1) or a number such as 3 fails this test, so the cast can yield only Low, High
    // or Ultra.
    if (stored >= static_cast<int>(Quality::Low) && stored <= static_cast<int>(Quality::Ultra))
        return static_cast<Quality>(stored);
    return GetDefaultQuality();
}

void EffectsManager::SetQualityLevel(Quality level) {
    auto stored = QualityProperty();
    stored->SetValue(static_cast<int>(level));
    stored->Save();
    // With no engine level of that name the engine keeps its current one, yet the choice is
    // already stored and listeners are still told. The event comes last, so they read the new
    // level.
    if (const int engineLevel = EngineLevel(level); engineLevel >= 0)
        Engine::QualitySettings::SetQualityLevel(engineLevel);
    OnQualityLevelChanged.Invoke();
}

Quality EffectsManager::GetDefaultQuality() {
    return Engine::Device::systemMemorySize() >= Tuning().lowEndAndroidMemoryThreshold ? Quality::High
                                                                                        : Quality::Low;
}

float EffectsManager::RenderTextureScale() {
    return QualityLevel() == Quality::Low ? Tuning().lowRenderTextureScale : Tuning().highRenderTextureScale;
}

int EffectsManager::EngineLevel(Quality level) {
    static constexpr std::array<std::string_view, 3> Names{"Low", "High", "Ultra"};
    const auto index = static_cast<std::size_t>(level);
    if (index >= Names.size()) return -1;
    // The result is a position in the engine's own list, not the enum value: with the names Low,
    // Medium, High, the level High (1) gives 2.
    const std::vector<std::string>& names = Engine::QualitySettings::names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == Names[index]) return static_cast<int>(i);
    return -1;
}

void EffectsManager::ApplyQualityLevel() {
    if (const int engineLevel = EngineLevel(QualityLevel()); engineLevel >= 0)
        Engine::QualitySettings::SetQualityLevel(engineLevel);
}

} // namespace Game
