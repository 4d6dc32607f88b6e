#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace Game {

// Turns the safe-area rectangle (its parent) for landscape play: when the screen rotates, the
// parent's edge offsets laid out for portrait are swapped to the landscape side the device reports,
// and restored for portrait. The chase camera and the HUD follow OnOrientationChange.
class OrientationManager final : public Engine::UIBehaviour {
public:
    static Engine::DeviceOrientation Orientation() { return _orientation; }
    static inline Engine::Event<> OnOrientationChange;

    // Back to portrait, as at start (tests).
    static void ResetOrientation() { _orientation = Engine::DeviceOrientation::Portrait; }

protected:
    void Awake() override;
    void OnRectTransformDimensionsChange() override;

private:
    static inline Engine::DeviceOrientation _orientation = Engine::DeviceOrientation::Portrait;

    Engine::Ref<Engine::RectTransform> _safeArea;
    Engine::Vector2 _offsetMin;
    Engine::Vector2 _offsetMax;
};

} // namespace Game
