/*
 * Switches one stage between two states, told apart by whether _renderTexture is set. Start stores
 * the stage pose, subscribes to car and quality changes and goes to rest through Release. Setup
 * makes the texture, points the camera at it and brings the player's car to the stored pose;
 * Release undoes this and lets ShowStandCar fill the stand. Between them Update turns the car in
 * one of three ways: by the drag, towards a preview angle, or freely with a fading rate.
 * StartControl and StopControl bracket a press, and the flag _cameraMoved, raised in Update,
 * decides whether it was a tap.
 */
#include "game/showroom/CarPresentation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Haptics.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "game/core/helpers/EffectsManager.h"
#include "game/core/helpers/FresnelViewManager.h"
#include "game/core/helpers/SceneSearch.h"
#include "game/garage/CarSystem.h"
#include "game/menus/MainMenu.h"
#include "game/menus/UIManager.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/sound/VibrationManager.h"
#include "game/showroom/FullCarPreview.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Prefers the menu the UI manager knows; the static reference keeps the result of the scene search
// between calls. With no menu found, nothing happens.
void SetMainMenuInteractable(bool interactable) {
    UIManager* manager = UIManager::Instance();
    MainMenu* menu = manager ? manager->mainMenu.get() : nullptr;
    if (!menu) {
        static Engine::Ref<MainMenu> cached;
        static SceneSearchMiss miss;
        menu = FindSceneSingleton(cached, miss, true);
    }
    if (menu) menu->SetInteractable(interactable);
}

} // namespace

CarPresentation* CarPresentation::Instance() {
    static SceneSearchMiss miss;
    return FindSceneSingleton(s_instance, miss, true);
}

// Angles are yaws in degrees between -180 and 180, the same range Update folds the car's yaw into.
// A type without a case gives infinity, which Update reads as no held angle, so asking for such a
// type leaves the car turning freely.
float CarPresentation::PreviewAngle(VisualType type) {
    switch (type) {
    case VisualType::BodyColor: return -36.0f;
    case VisualType::BumperFront: return -30.0f;
    case VisualType::BumperRear: return -165.0f;
    case VisualType::Skirts: return 56.0f;
    case VisualType::Hood: return 18.0f;
    case VisualType::Spoiler: return 145.0f;
    case VisualType::Rims:
    case VisualType::RimsColor: return 125.0f;
    case VisualType::Decal: return 45.0f;
    }
    return std::numeric_limits<float>::infinity();
}

void CarPresentation::Start() {
    s_instance = this;
    _started = true;
    _car = PlayerCar::Instance();
    // The pose is stored once, and each new Setup starts from it however far the car was driven or
    // turned since. The scale is the player's car's own even when the stand gives position and
    // rotation.
    if (standCar) {
        _carPosition = standCar->position();
        _carRotation = standCar->rotation();
    } else if (_car) {
        _carPosition = _car->transform()->position();
        _carRotation = _car->transform()->rotation();
    }
    if (_car) _carScale = _car->transform()->localScale();
    CarSystem::OnCarStatusChange.Add(
        Engine::Delegate<void(const CarModel&, int, CarStatusSource)>(this, &CarPresentation::OnCarStatusChange));
    EffectsManager::OnQualityLevelChanged.Add(Engine::Delegate<void()>(this, &CarPresentation::OnQualityLevelChanged));
    Release();
    // Called once by hand, since the event reports only later changes and the layer must match the
    // present level from the beginning.
    OnQualityLevelChanged();
}

void CarPresentation::OnDestroy() {
    // The subscriptions are made in Start, so a stage destroyed before it has none to remove.
    if (_started) {
        CarSystem::OnCarStatusChange.Remove(Engine::Delegate<void(const CarModel&, int, CarStatusSource)>(
            this, &CarPresentation::OnCarStatusChange));
        EffectsManager::OnQualityLevelChanged.Remove(
            Engine::Delegate<void()>(this, &CarPresentation::OnQualityLevelChanged));
    }
    if (_renderTexture) {
        if (carCamera) carCamera->SetTargetTexture(nullptr);
        Engine::RenderTexture::ReleaseTemporary(_renderTexture);
        _renderTexture.reset();
    }
    // Another stage may have put itself here meanwhile; only the stage that is still registered
    // clears the reference.
    if (s_instance.get() == this) s_instance.Reset();
}

// The subscription lasts until OnDestroy, so this also arrives while the stage rests with its
// object inactive. While a picture is held the change is passed over, and Release brings the stand
// up to date later.
void CarPresentation::OnCarStatusChange(const CarModel& /*car*/, int /*amount*/, CarStatusSource source) {
    if (source == CarStatusSource::Use && !Held()) ShowStandCar();
}

void CarPresentation::ShowStandCar() {
    if (!standCar) return;
    standCar->gameObject()->SetActive(true);
    const int id = CarSystem::CurrentCarId();
    // The body is kept while the car id stays the same. Testing the body as well as the id means
    // that a load that gave nothing is tried again on the next call.
    if (_standBody && id == _standId) return;
    if (_standBody) Engine::Object::Destroy(_standBody->gameObject());
    _standId = id;
    _standBody = Body::Load(id, standCar->gameObject()->layer(), standCar.get());
}

std::shared_ptr<Engine::RenderTexture> CarPresentation::Setup() {
    // A second caller gets the texture in use, and the car's pose and turning are not reset under
    // the first one.
    if (_renderTexture) return _renderTexture;
    // The picture is square, with the camera's pixel width as its side: a width of 720 gives 720 x
    // 720. The lower bound of 1 keeps the texture size valid when the camera reports 0.
    const int side = carCamera ? std::max(carCamera->pixelWidth(), 1) : 512;
    Engine::RenderTextureDescriptor descriptor;
    descriptor.width = side;
    descriptor.height = side;
    descriptor.depthBufferBits = 16;
    descriptor.colorFormat = Engine::RenderTextureFormat::ARGBHalf;
    descriptor.useMipMap = false;
    descriptor.msaaSamples = antiAliasing;
    _renderTexture = Engine::RenderTexture::GetTemporary(descriptor);
    _renderTexture->SetFilterMode(Engine::FilterMode::Bilinear);
    _renderTexture->Create();
    if (carCamera) carCamera->SetTargetTexture(_renderTexture);

    // The car starts with a slow turn that dies away: Update rotates by -_angle degrees a second,
    // so -10 means 10 degrees a second at first, and the _velocity of 0 is the rate it fades to.
    _velocity = 0.0f;
    _angle = -10.0f;
    // The stand's own body makes way for the player's car.
    if (standCar) standCar->gameObject()->SetActive(false);
    if (!_car) _car = PlayerCar::Instance();
    if (_car) {
        Engine::Transform* car = _car->transform();
        car->SetPosition(_carPosition + Engine::Vector3::up() * 0.2f);
        car->SetRotation(_carRotation);
        car->SetLocalScale(_carScale);
        // The physics body gets the same pose as the transform, and its speeds are cleared so that
        // motion left from driving does not carry the car off the stand. The car is activated only
        // after this, already in place.
        if (_car->rigid) {
            _car->rigid->SetPosition(car->position());
            _car->rigid->SetRotation(car->rotation());
            _car->rigid->SetVelocity(Engine::Vector3::zero());
            _car->rigid->SetAngularVelocity(Engine::Vector3::zero());
        }
        _car->gameObject()->SetActive(true);
    }
    gameObject()->SetActive(true);
    FresnelViewManager::ResetPosition();
    return _renderTexture;
}

void CarPresentation::Release() {
    if (!_car) _car = PlayerCar::Instance();
    if (!_car) {
        ShowStandCar();
        return;
    }
    gameObject()->SetActive(false);
    // Ends a drag still under way without a tap: a StopControl that comes later finds the flag
    // cleared and returns.
    _control = false;
    // Only a car the stage took is sent away: a race that started while the stand scene was still
    // loading keeps its car.
    if (_renderTexture) _car->gameObject()->SetActive(UIManager::CurrentInterface() == InterfaceType::Gameplay);
    // The camera lets go of the texture before it returns to the pool, from where it may be handed
    // to another user.
    if (_renderTexture) {
        if (carCamera) carCamera->SetTargetTexture(nullptr);
        Engine::RenderTexture::ReleaseTemporary(_renderTexture);
        _renderTexture.reset();
    }
    ShowStandCar();
}

// Without a root canvas the result stays in screen pixels.
Engine::Vector2 CarPresentation::GetTouchPosition() {
    const Engine::Vector3 mouse = Engine::Input::mousePosition();
    Engine::Vector2 local{mouse.x, mouse.y};
    auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
    if (Engine::RectTransform* canvas = UIManager::CanvasTrans())
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas, {mouse.x, mouse.y},
                                                                         ui ? ui->Camera() : nullptr, local);
    return local;
}

void CarPresentation::StartControl() {
    _startPos = _prevPos = GetTouchPosition();
    _control = true;
    // Cleared for each press and raised in Update once the pointer is more than TapDistance from
    // the start. It stays raised, so moving out and back to the start is still a drag.
    _cameraMoved = false;
    if (_car) _car->SetBrakeLights(true);
    SetMainMenuInteractable(false);
}

void CarPresentation::StopControl() {
    if (!_control) return; // a release without its press (it began elsewhere) is no tap
    _control = false;
    if (!_cameraMoved) {
        UIManager::ReportElementClick("detail", "", "");
        FullCarPreview::ShowPreviewCar();
        if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Tap, 1.0f, 1.0f, 0.0f);
        VibrationManager::Haptic(VibrationManager::HapticTypes::RigidImpact);
    }
    if (_car) _car->SetBrakeLights(false);
    SetMainMenuInteractable(true);
}

void CarPresentation::SetPreviewAngle(VisualType type) {
    _previewAngle = PreviewAngle(type);
}

void CarPresentation::OnQualityLevelChanged() {
    if (postProcessLayer) postProcessLayer->SetEnabled(EffectsManager::QualityLevel() != Quality::Low);
}

void CarPresentation::Update() {
    if (!_car) return;
    Engine::Transform* car = _car->transform();
    // Unscaled time keeps the car turning while the game's time scale is 0.
    const float dt = Engine::Time::unscaledDeltaTime();
    if (_control) {
        _currentPos = GetTouchPosition();
        if (Engine::Vector2::Distance(_currentPos, _startPos) > TapDistance) {
            // A real drag gives up the preview angle, so the car does not swing back to it when
            // the finger lifts. A tap leaves the angle held.
            ResetPreviewAngle();
            _cameraMoved = true;
        }
        const float dx = _currentPos.x - _prevPos.x;
        _prevPos = _currentPos;
        // The last frame's movement is kept as the rate for the free turning after the release.
        // There it counts as degrees a second without the factor 10 used below: with dx = 6 the
        // drag turns at 60 degrees a second and the car coasts on from 6.
        _angle = dx;
        _directionSign = dx >= 0.0f ? 1.0f : -1.0f;
        car->Rotate(Engine::Vector3{0.0f, -10.0f * dx * dt, 0.0f}, Engine::Space::World);
    } else if (std::isinf(_previewAngle)) {
        // Moves the rate towards its target by the share dt of the gap: with a target of 0 and dt
        // = 0.02, a rate of 6 becomes 5.88. The clamp keeps a frame longer than a second from
        // overshooting.
        _angle += (_directionSign * _velocity - _angle) * Engine::Mathf::Clamp01(dt);
        car->Rotate(Engine::Vector3{0.0f, -_angle * dt, 0.0f}, Engine::Space::World);
    } else {
        float yaw = car->eulerAngles().y;
        // Folds the yaw from 0..360 into -180..180 to match the preview angles. With a yaw of 350
        // and a target of 45, the yaw becomes -10 and the step is 55 * 0.3 = 16.5 degrees;
        // unfolded, the car would turn back by 91.5. Each frame closes 30% of the gap that is
        // left.
        if (yaw > 180.0f) yaw -= 360.0f;
        car->Rotate(Engine::Vector3{0.0f, (_previewAngle - yaw) * 0.3f, 0.0f}, Engine::Space::World);
        _angle = _directionSign * _velocity;
    }
}

ENGINE_REFLECT_BASES(CarPresentation, "Game.CarPresentation", BASES(Engine::Component), FIELD(carCamera),
               FIELD(postProcessLayer), FIELD(antiAliasing), FIELD(standCar));

} // namespace Game
