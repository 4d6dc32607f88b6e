#pragma once
// The graphics quality the player chose on the settings page: stored in the game storage, with a
// default by the device's memory until one is stored, and the scale at which the 3D car views and
// effects render their textures. Each level sets the engine's quality level of the same name; the race
// presentation follows OnQualityLevelChanged.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <string_view>

namespace Game {

enum class Quality : std::int32_t { Low = 0, High = 1, Ultra = 2 };

class EffectsManager final : public Engine::Component {
public:
    static constexpr std::string_view DataContainerKey = "Settings";
    static constexpr std::string_view QualityKey = "QualityLevel";

    // Device memory in MB from which the default is High.
    int lowEndAndroidMemoryThreshold = 1000;
    float highRenderTextureScale = 1.0f;
    float lowRenderTextureScale = 0.5f;

    // After every set of the level, also of an unchanged one.
    static inline Engine::Event<> OnQualityLevelChanged;

    // The scene's manager; null while none lives (the tuning above then keeps its defaults).
    static EffectsManager* Instance();

    // The stored level, else the default; a stored number outside the levels counts as none stored.
    static Quality QualityLevel();
    // Stores and saves the level, sets the engine's level of that name and raises OnQualityLevelChanged.
    static void SetQualityLevel(Quality level);
    // High when the device has at least lowEndAndroidMemoryThreshold MB of memory, else Low.
    static Quality GetDefaultQuality();
    // lowRenderTextureScale at Low, highRenderTextureScale at High and Ultra.
    static float RenderTextureScale();
    // The engine's quality level of the same name as `level`; -1 when the engine has none.
    static int EngineLevel(Quality level);
    // Sets the engine's level from QualityLevel(), without storing anything.
    static void ApplyQualityLevel();

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Game
