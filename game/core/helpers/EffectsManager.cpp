#include "game/core/helpers/EffectsManager.h"

#include "engine/render/QualitySettings.h"

namespace Game {

int EffectsManager::QualityLevel() {
    return Engine::QualitySettings::GetQualityLevel();
}

void EffectsManager::SetQualityLevel(int level) {
    if (level < 0 || level >= Engine::QualitySettings::levelCount()) return;
    Engine::QualitySettings::SetQualityLevel(level);
    OnQualityLevelChanged.Invoke();
}

} // namespace Game
