/*
 * Runs the preview's stage: it puts a body on the platform, renders it into a texture and turns
 * the camera rig every frame. Setup starts the display and creates the picture, and Release ends
 * both. Enabling the component is what sets Update going, so it stays disabled between displays.
 * The stage only refers to the body; whoever made it must also destroy it.
 */
#include "game/showroom/FullCarPresentation.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/RenderTexture.h"
#include "game/core/helpers/EffectsManager.h"
#include "game/core/helpers/FresnelViewManager.h"
#include "game/core/helpers/SceneSearch.h"
#include "game/showroom/CarPresentation.h"
#include "game/vehicles/Body.h"

#include <algorithm>

namespace Game {

ENGINE_REFLECT_BASES(FullCarPresentation, "Game.FullCarPresentation", BASES(Engine::Component), FIELD(cameraHolder),
                     FIELD(carCamera), FIELD(cameraLight), FIELD(postProcessLayer), FIELD(platform),
                     FIELD(platformAnimation), FIELD(antiAliasing));

FullCarPresentation* FullCarPresentation::Instance() {
    static SceneSearchMiss miss;
    return FindSceneSingleton(s_instance, miss, true);
}

void FullCarPresentation::Awake() {
    s_instance = this;
    // The stage rests until a preview displays a car on it.
    SetEnabled(false);
    if (carCamera) carCamera->SetEnabled(false);
    if (cameraLight) cameraLight->SetEnabled(false);
    EffectsManager::OnQualityLevelChanged.Add(Engine::Delegate<void()>(this, &FullCarPresentation::OnQualityLevelChanged));
    _subscribed = true;
    // The event reports changes only, so the level already in force is applied here once.
    OnQualityLevelChanged();
}

void FullCarPresentation::OnDestroy() {
    // An object destroyed before its Awake ran has nothing to remove.
    if (_subscribed)
        EffectsManager::OnQualityLevelChanged.Remove(
            Engine::Delegate<void()>(this, &FullCarPresentation::OnQualityLevelChanged));
    _subscribed = false;
    if (_renderTexture) {
        if (carCamera) carCamera->SetTargetTexture(nullptr);
        _renderTexture->Release();
        _renderTexture.reset();
    }
    if (s_instance.get() == this) s_instance.Reset();
}

std::shared_ptr<Engine::RenderTexture> FullCarPresentation::Setup(Body* car) {
    // A held picture ends the call before DisplayCar, so showing another body needs a Release
    // first.
    if (_renderTexture) return _renderTexture;
    DisplayCar(car);
    const float scale = EffectsManager::RenderTextureScale();
    // The camera is measured before the new picture becomes its target.
    const int cameraWidth = carCamera ? carCamera->pixelWidth() : 512;
    const int cameraHeight = carCamera ? carCamera->pixelHeight() : 512;
    Engine::RenderTextureDescriptor descriptor;
    // At a scale of 0.5 a 1920 by 1080 camera gives a 960 by 540 picture. The lower bound of 1
    // keeps a very small scale from rounding a side down to zero.
    descriptor.width = std::max(static_cast<int>(scale * static_cast<float>(cameraWidth)), 1);
    descriptor.height = std::max(static_cast<int>(scale * static_cast<float>(cameraHeight)), 1);
    descriptor.depthBufferBits = 16;
    descriptor.colorFormat = Engine::RenderTextureFormat::ARGBHalf;
    descriptor.useMipMap = false;
    descriptor.msaaSamples = antiAliasing;
    _renderTexture = std::make_shared<Engine::RenderTexture>(descriptor);
    _renderTexture->SetFilterMode(Engine::FilterMode::Bilinear);
    _renderTexture->Create();
    if (carCamera) carCamera->SetTargetTexture(_renderTexture);
    return _renderTexture;
}

void FullCarPresentation::Release() {
    // Without a picture EndDisplay is not reached either, so a display begun by DisplayCar alone
    // must be ended by EndDisplay.
    if (!_renderTexture) return;
    _renderTexture->Release();
    _renderTexture->DiscardContents();
    if (carCamera) carCamera->SetTargetTexture(nullptr);
    _renderTexture.reset();
    EndDisplay();
}

void FullCarPresentation::DisplayCar(Body* car) {
    SetEnabled(true);
    _car = car;
    // Update eases _angle towards the negative of _velocity. Starting both at their matching
    // values gives a steady -10 degrees per second from the first frame, and clears what an
    // earlier drag left behind.
    _angle = -IdleTurnRate;
    _velocity = IdleTurnRate;
    _control = false;
    if (carCamera) carCamera->SetEnabled(true);
    if (cameraLight) cameraLight->SetEnabled(true);
    if (platform) platform->SetActive(true);
    if (car) {
        car->gameObject()->SetActive(true);
        Engine::Transform* body = car->transform();
        body->SetPosition(transform()->position() + Engine::Vector3::up() * DropHeight);
        body->SetRotation(Engine::Quaternion::identity());
        body->SetLocalScale(Engine::Vector3::one());
    }
    if (platformAnimation) platformAnimation->Play();
    FresnelViewManager::ResetPosition();
}

void FullCarPresentation::EndDisplay() {
    SetEnabled(false);
    _control = false;
    if (platformAnimation) {
        // Rewind and Sample put the platform back in its first pose before the animation stops.
        platformAnimation->Rewind();
        platformAnimation->Sample();
        platformAnimation->Stop();
    }
    if (carCamera) carCamera->SetEnabled(false);
    if (cameraLight) cameraLight->SetEnabled(false);
    if (platform) platform->SetActive(false);
    // The body is only hidden and _car keeps pointing to it.
    if (_car) _car->gameObject()->SetActive(false);
}

void FullCarPresentation::StartControl() {
    // Starting from the present touch makes the first frame's travel zero, so the rig does not
    // jump to where the finger lands.
    _startPos = _prevPos = CarPresentation::GetTouchPosition();
    _control = true;
    // After a drag the rig comes to rest instead of resuming the idle turn.
    _velocity = 0.0f;
    if (_car) _car->SetBrakeLights(true);
}

void FullCarPresentation::StopControl() {
    _control = false;
    if (_car) _car->SetBrakeLights(false);
}

void FullCarPresentation::OnQualityLevelChanged() {
    if (postProcessLayer) postProcessLayer->SetEnabled(EffectsManager::QualityLevel() != Quality::Low);
}

// Uses unscaled time, so the rig also turns while the game's time is slowed or stopped.
void FullCarPresentation::Update() {
    if (!_car) return;
    const float dt = Engine::Time::unscaledDeltaTime();
    if (_control) {
        _currentPos = CarPresentation::GetTouchPosition();
        const float dx = _currentPos.x - _prevPos.x;
        _prevPos = _currentPos;
        // The last frame's travel becomes the turn rate at release: 12 units of travel leave the
        // rig at 12 degrees per second, which then fades to rest.
        _angle = dx;
        // A travel of 12 in a frame of 1/60 second turns the rig by 10 * 12 / 60 = 2 degrees.
        if (cameraHolder) cameraHolder->Rotate(Engine::Vector3{0.0f, 10.0f * dx * dt, 0.0f}, Engine::Space::World);
    } else {
        // Closes a share dt of the gap in each frame. The clamp makes a frame longer than a second
        // land on the target instead of overshooting it.
        _angle += (-_velocity - _angle) * Engine::Mathf::Clamp01(dt);
        if (cameraHolder) cameraHolder->Rotate(Engine::Vector3{0.0f, _angle * dt, 0.0f}, Engine::Space::World);
    }
}

} // namespace Game
