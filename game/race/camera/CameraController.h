#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Game {

// The race camera's mode.
enum class CameraType {
    Gameplay = 0,
    Static = 1,
    Following = 2,
    RoadSide = 3,
};

// The race camera, as the race flow and the replay reach it until the camera is built: its mode, its
// position offset, world-up and rotation smoothing, the transform it is fixed to, its reset, its
// underwater look and its dimming transition.
class CameraController {
public:
    // The offset the camera keeps behind the car when nothing else sets one.
    static constexpr Engine::Vector3 DefaultOffset{0.0f, 2.5f, -6.0f};

    CameraType cameraType = CameraType::Gameplay;
    Engine::Vector3 worldUp = Engine::Vector3::up();
    float rotationSmoothing = 10.0f;

    static CameraController* Instance() {
        static CameraController instance;
        return &instance;
    }

    // Re-places the camera for its mode.
    void ResetCamera() { ++_resets; }
    int Resets() const { return _resets; }
    // The look of a camera below a water surface.
    void SetUnderwater(bool underwater) { _underwater = underwater; }
    bool Underwater() const { return _underwater; }

    Engine::Vector3 PositionOffset() const { return _positionOffset; }
    void SetPositionOffset(const Engine::Vector3& offset) { _positionOffset = offset; }
    // The position offset back to its default.
    void ResetOffset() { _positionOffset = DefaultOffset; }

    // Fixes the camera to `parent` (none: free) at its origin; `LocalPosition` then moves it there.
    void SetParent(Engine::Transform* parent) {
        _parent = parent;
        _localPosition = Engine::Vector3::zero();
    }
    Engine::Transform* Parent() const { return _parent.get(); }
    Engine::Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Engine::Vector3& position) { _localPosition = position; }

    // Runs the screen-dimming transition.
    void Dim() { ++_dims; }
    int Dims() const { return _dims; }

    // Back to the camera of a new process (tests).
    void Reset() { *this = CameraController{}; }

private:
    int _resets = 0;
    bool _underwater = false;
    int _dims = 0;
    Engine::Vector3 _positionOffset = DefaultOffset;
    Engine::Ref<Engine::Transform> _parent;
    Engine::Vector3 _localPosition = Engine::Vector3::zero();
};

} // namespace Game
