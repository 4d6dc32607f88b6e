/*
 * Moves the flare every frame along the direction from the camera to a target point. Awake records
 * that point once, so moving this object later does not shift it.
 */
#include "game/race/environment/FlarePositioner.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/race/camera/CameraController.h"

namespace Game {

Engine::Camera* FlarePositioner::Camera() {
    return CameraController::GameCamera();
}

Engine::Transform* FlarePositioner::CameraTransform() {
    return CameraController::Trans();
}

void FlarePositioner::Awake() {
    _targetPosition = transform()->position();
}

void FlarePositioner::Update() {
    Engine::Transform* cameraTransform = CameraTransform();
    Engine::Camera* camera = Camera();
    if (!flare || !cameraTransform || !camera) return;
    const Engine::Vector3 from = cameraTransform->position();
    const Engine::Vector3 d = _targetPosition - from;
    const float length = d.magnitude();
    // With the camera on the target there is no direction to normalise; the zero vector puts the
    // flare at the camera.
    const Engine::Vector3 u = length > 0.00001f ? d / length : Engine::Vector3::zero();
    // A far plane of 1000 puts the flare 900 units away, however distant the target is, so it is
    // not clipped.
    flare->SetPosition(from + u * (camera->farClipPlane() * 0.9f));
}

ENGINE_REFLECT_BASES(FlarePositioner, "Game.FlarePositioner", BASES(Engine::Component), FIELD(flare));

} // namespace Game
