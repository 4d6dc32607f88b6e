/*
 * Tracks the player car's colliders in the water and switches the car's underwater state, its
 * spray and the camera look. Each volume keeps its own count, which decides whether it checks the
 * camera, while a static total over all volumes decides when the car has left the water. Enter and
 * exit must change both together, and a game over clears them.
 */
#include "game/racing/Water.h"
#include "game/vehicles/Body.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/RaceFlow.h"
#include "game/track/Layers.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceView.h"

#include <algorithm>
#include <vector>

namespace Game {

namespace {
void SetCameraUnderwater(bool underwater) {
    RaceView::SetUnderwater(underwater);
}
} // namespace

void Water::Awake() {
    _trans = transform();
    CameraTransform();
    const Engine::Vector3 scale = _trans->localScale();
    std::vector<Engine::MeshRenderer*> renderers;
    GetComponentsInChildren<Engine::MeshRenderer>(renderers, true);
    // Ties the texture tiling to the volume's size, one repeat per 10 units of scale: a scale of
    // 50 by 20 gives 5 by 2.
    for (Engine::MeshRenderer* renderer : renderers)
        if (auto material = renderer->material())
            material->SetMainTextureScale({scale.x / 10.0f, scale.z / 10.0f});
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &Water::OnGameOver));
}

void Water::OnDestroy() {
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &Water::OnGameOver));
    _totalContracts = 0;
    // The look is shared by the whole race view, so a volume that goes away while the camera is
    // under must not leave it on.
    if (_camTrans) SetCameraUnderwater(false);
}

Engine::Transform* Water::CameraTransform() {
    // The race camera may come after the water (the map scene loads beside the game's scene).
    if (!_camTrans)
        if (Engine::Camera* camera = Engine::Camera::main()) _camTrans = camera->transform();
    return _camTrans.get();
}

void Water::OnTriggerEnter(Engine::Collider* other) {
    if (!other || other->gameObject()->layer() != Layers::Player()) return;
    _contracts += 1;
    _totalContracts += 1;
    if (PlayerCar* car = PlayerCar::Instance()) {
        car->SetUnderWater(true);
        // The wheels throw up spray while the car is in the water.
        if (Body* body = car->CurrentBody()) body->SetWaterEffect(true);
    }
}

void Water::OnTriggerExit(Engine::Collider* other) {
    if (!other || other->gameObject()->layer() != Layers::Player()) return;
    // Taken before the decrement: a value of 2 or more means another collider is still in some
    // volume, so the car stays in the water. At 1 this was the last one, and the water state and
    // camera look are switched off.
    const int before = _totalContracts;
    _contracts = std::max(0, _contracts - 1);
    _totalContracts = std::max(0, _totalContracts - 1);
    if (before > 1) return;
    if (PlayerCar* car = PlayerCar::Instance()) {
        car->SetUnderWater(false);
        if (Body* body = car->CurrentBody()) body->SetWaterEffect(false);
    }
    SetCameraUnderwater(false);
}

void Water::Update() {
    // A volume without the car leaves the camera look alone, so it does not overwrite what the
    // occupied volume sets.
    if (_contracts < 1) return;
    Engine::Transform* camera = CameraTransform();
    if (!camera) return;
    // Signed distance from the surface along the volume's own up axis, so a tilted surface works
    // too. A camera 2 units below gives -2 and turns the look on.
    const float height = Engine::Vector3::Dot(camera->position() - _trans->position(), _trans->up());
    SetCameraUnderwater(height < 0.0f);
}

void Water::OnGameOver() {
    if (_contracts > 0)
        if (PlayerCar* car = PlayerCar::Instance())
            if (Body* body = car->CurrentBody()) body->SetWaterEffect(false);
    // Exits that arrive after this find zero counts, and the clamps in OnTriggerExit keep them
    // there.
    _contracts = 0;
    _totalContracts = 0;
    SetCameraUnderwater(false);
}

ENGINE_REFLECT_BASES(Water, "Game.Water", BASES(Engine::Component));

} // namespace Game
