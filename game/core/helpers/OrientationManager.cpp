/*
 * Reacts to size changes of its own rectangle by working out the orientation and, if that differs
 * from the last one, rewriting the parent's offsets and raising the event. The orientation is
 * static, so it is shared between instances and outlives them.
 */
#include "game/core/helpers/OrientationManager.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace Game {

void OrientationManager::Awake() {
    Engine::Transform* parent = transform()->parent();
    // Without a parent that has a RectTransform, nothing is adjusted and no event is raised.
    _safeArea = parent ? parent->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    if (_safeArea) {
        _offsetMin = _safeArea->offsetMin();
        _offsetMax = _safeArea->offsetMax();
    }
}

void OrientationManager::OnRectTransformDimensionsChange() {
    if (!_safeArea) return;
    const Engine::DeviceOrientation device = Engine::Screen::deviceOrientation();
    const Engine::DeviceOrientation orientation =
        device == Engine::DeviceOrientation::Portrait || Engine::Screen::width() < Engine::Screen::height()
            ? Engine::DeviceOrientation::Portrait
            : device;
    if (orientation == _orientation) return;
    // Stored first: moving the safe area resizes this rectangle again, which must see no change.
    _orientation = orientation;

    // Taken from the Awake values, so repeated turns do not build on swapped offsets.
    const float minX = _offsetMin.x, minY = _offsetMin.y, maxX = _offsetMax.x, maxY = _offsetMax.y;
    if (orientation == Engine::DeviceOrientation::LandscapeLeft) {
        _safeArea->SetOffsetMin({minY, minX});
        _safeArea->SetOffsetMax({maxY, maxX});
    } else if (orientation == Engine::DeviceOrientation::LandscapeRight) {
        _safeArea->SetOffsetMin({-maxY, maxX});
        _safeArea->SetOffsetMax({-minY, minX});
    } else {
        _safeArea->SetOffsetMin(_offsetMin);
        _safeArea->SetOffsetMax(_offsetMax);
    }
    OnOrientationChange.Invoke();
}

ENGINE_REFLECT_BASES(OrientationManager, "Game.OrientationManager", BASES(Engine::UIBehaviour));

} // namespace Game
