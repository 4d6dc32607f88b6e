/*
 * Runs the race camera from two sides. Event handlers subscribed in Awake react to countdown,
 * reset, boost, orientation, quality and game over by changing stored state: offset, default field
 * of view, boost widening, current intro flight. LateUpdate then turns that state into a pose,
 * letting an intro flight take precedence over the view chosen by cameraType. The chase views ease
 * a stored direction and up vector towards the car's, so whatever takes over from them must keep
 * those two current. Fades and boost widening run as routines beside the frame update and are
 * restarted, not stacked.
 */
#include "game/race/camera/CameraController.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/RaceFlow.h"
#include "game/core/GameState.h"
#include "game/core/ReplayState.h"
#include "game/racing/RaceTimeManager.h"
#include "game/core/helpers/OrientationManager.h"
#include "game/core/helpers/SceneSearch.h"
#include "game/core/helpers/EffectsManager.h"
#include "game/racing/CinematicSetup.h"
#include "game/racing/Booster.h"
#include "game/racing/MapInfo.h"
#include "game/track/Layers.h"
#include "game/track/RaceHooks.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceView.h"

namespace Game {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// The rotation turning +z to `d`, world up as its up reference.
Quaternion Look(const Vector3& d) {
    return Quaternion::LookRotation(d, Vector3::up());
}

// The car drives along its local -z, so its nose is the negated forward vector. This is also why
// offsets with a negative z need a half turn before they land behind the car.
Vector3 Nose(const PlayerCar& car) {
    return -car.transform()->forward();
}

// What the following views keep out of the way between the camera and the car: solid props, enemies,
// buildings and destroyable pieces (never the road, the walls or the car itself) that come within
// 1 m of the line to the car's middle, or within 2 m of the camera; nothing wider than 15 m. The line
// stops 2.5 m short of the car's middle, so that what drives beside the car stays in the picture.
constexpr float kSightRadius = 1.0f;
constexpr float kSightNearRadius = 2.0f;
constexpr float kSightMaxSize = 15.0f;
constexpr float kCarMiddleHeight = 0.8f;
constexpr float kCarClearance = 2.5f;

// Builds a bit mask with one bit per layer index. A negative index adds no bit, and masking with
// 31 keeps the shift within a 32-bit integer.
int SightLayers() {
    int mask = 0;
    for (int layer : {Layers::Default(), Layers::Enemy(), Layers::Building(), Layers::Destroyable(), Layers::Shard()})
        if (layer >= 0) mask |= 1 << (layer & 31);
    return mask;
}

} // namespace

CameraController* CameraController::Instance() {
    static SceneSearchMiss miss;
    return FindSceneSingleton(_instance, miss, true);
}

Engine::Transform* CameraController::Trans() {
    CameraController* controller = Instance();
    return controller ? controller->transform() : nullptr;
}

Engine::Camera* CameraController::GameCamera() {
    CameraController* controller = Instance();
    return controller ? controller->gameCamera.get() : nullptr;
}

Engine::Camera* CameraController::MinimapCamera() {
    CameraController* controller = Instance();
    return controller ? controller->minimapCamera.get() : nullptr;
}

// Both the reported orientation and the window's shape must agree. A 1920 x 1080 window counts as
// landscape even if the device reports portrait, and so does a square one.
bool CameraController::Portrait() const {
    return OrientationManager::Orientation() == Engine::DeviceOrientation::Portrait &&
           Engine::Screen::width() < Engine::Screen::height();
}

void CameraController::Awake() {
    // The first controller to wake keeps the slot; a later one leaves it alone.
    if (!_instance) _instance = this;
    _car = PlayerCar::Instance();
    // Remembered before anything can swap the profile, so that SetPostProcess(nullptr) has
    // something to return to.
    if (postProcessVolume) _postProcessProfile = postProcessVolume->sharedProfile();
    // The gameplay camera stays off until OnCountdownStarted enables it.
    if (gameCamera) gameCamera->SetEnabled(false);
    ResetOffset();
    _defaultFov = Portrait() ? portraitFov : landscapeFov;
    // Each Add here has a matching Remove in OnDestroy, built from the same object and method. A
    // new subscription needs both, or the event would call into a destroyed controller.
    PlayerCar::OnReset.Add(Engine::Delegate<void()>(this, &CameraController::OnCarReset));
    PlayerCar::OnBoost.Add(Engine::Delegate<void()>(this, &CameraController::OnCarBoost));
    RaceFlow::OnCountdownStarted.Add(Engine::Delegate<void()>(this, &CameraController::OnCountdownStarted));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &CameraController::OnGameOver));
    OrientationManager::OnOrientationChange.Add(
        Engine::Delegate<void()>(this, &CameraController::OnOrientationChange));
    EffectsManager::OnQualityLevelChanged.Add(
        Engine::Delegate<void()>(this, &CameraController::OnQualityLevelChanged));
    _subscribed = true;
}

void CameraController::OnDestroy() {
    if (_subscribed) {
        PlayerCar::OnReset.Remove(Engine::Delegate<void()>(this, &CameraController::OnCarReset));
        PlayerCar::OnBoost.Remove(Engine::Delegate<void()>(this, &CameraController::OnCarBoost));
        RaceFlow::OnCountdownStarted.Remove(
            Engine::Delegate<void()>(this, &CameraController::OnCountdownStarted));
        RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &CameraController::OnGameOver));
        OrientationManager::OnOrientationChange.Remove(
            Engine::Delegate<void()>(this, &CameraController::OnOrientationChange));
        EffectsManager::OnQualityLevelChanged.Remove(
            Engine::Delegate<void()>(this, &CameraController::OnQualityLevelChanged));
        _subscribed = false;
    }
    // The camera lets go of the texture before it is released, so it cannot go on drawing into one
    // that has been handed back.
    if (_minimapTexture) {
        if (minimapCamera) minimapCamera->SetTargetTexture(nullptr);
        Engine::RenderTexture::ReleaseTemporary(_minimapTexture);
        _minimapTexture.reset();
    }
    // Only the registered controller clears the slot; destroying another one leaves the lookup
    // intact.
    if (_instance.get() == this) _instance.Reset();
}

// ---- small operations ----------------------------------------------------------------------------

void CameraController::LookAt(Engine::Transform* trans) {
    _lookingTrans = trans;
}

// Replaces any offset given through SetPositionOffset; an orientation change and Awake come
// through here too.
void CameraController::ResetOffset() {
    _positionOffset = Portrait() ? portraitOffset : landscapeOffset;
}

void CameraController::SetPostProcess(std::shared_ptr<Engine::PostProcessProfile> profile) {
    if (!postProcessVolume) return;
    postProcessVolume->SetSharedProfile(profile ? std::move(profile) : _postProcessProfile);
}

void CameraController::TogglePostProcess() {
    if (!postProcessVolume) return;
    // The new state is taken from the volume and given to both, so volume and layer agree
    // afterwards even if they differed before.
    const bool on = !postProcessVolume->enabled();
    postProcessVolume->SetEnabled(on);
    if (postProcessLayer) postProcessLayer->SetEnabled(on);
}

bool CameraController::IsPostProcessEnabled() const {
    return postProcessVolume && postProcessVolume->enabled();
}

// At Low quality the volume is kept off, so Underwater(), which reads the volume, answers false
// there even after SetUnderwater(true).
void CameraController::SetUnderwater(bool underwater) {
    if (underwaterVolume) underwaterVolume->SetEnabled(underwater && EffectsManager::QualityLevel() != Quality::Low);
}

bool CameraController::Underwater() const {
    return underwaterVolume && underwaterVolume->enabled();
}

void CameraController::SetParent(Engine::Transform* parent) {
    // Freeing the camera keeps its world pose. Attaching it does not, since the local pose is
    // zeroed right after.
    transform()->SetParent(parent, parent == nullptr);
    if (parent) {
        transform()->SetLocalPosition(Vector3::zero());
        transform()->SetLocalRotation(Quaternion::identity());
    }
}

Engine::Transform* CameraController::Parent() const {
    return transform()->parent();
}

void CameraController::SetLocalPosition(const Vector3& position) {
    transform()->SetLocalPosition(position);
}

Engine::Transform* CameraController::CarTarget() const {
    return _car ? _car->cameraTarget.get() : nullptr;
}

float CameraController::Fov() const {
    return gameCamera ? gameCamera->fieldOfView() : _defaultFov;
}

void CameraController::SetFov(float fov) {
    if (gameCamera) gameCamera->SetFieldOfView(fov);
}

void CameraController::SetWarpRate(float rate) {
    if (warpEffect) warpEffect->emission().rateOverTime = Engine::ParticleSystem::MinMaxCurve(rate);
}

// ---- per frame -----------------------------------------------------------------------------------

void CameraController::LateUpdate() {
    // The car may not have existed yet when Awake asked for it.
    if (!_car) _car = PlayerCar::Instance();
    PlayerCar* car = _car.get();
    const GameState state = RaceFlow::CurrentState();
    const bool racing = state == GameState::Gameplay && cameraType == CameraType::Gameplay && car;
    // Speed gives up to 10 and boosting adds 5 per unit of its factor: at 75 km/h of 150 with a
    // factor of 1 the rate is 0.5 * 10 + 5 = 10. Outside racing it is set to 0 every frame, which
    // ends the lines without a separate event.
    SetWarpRate(racing ? Mathf::Clamp01(car->CurrentSpeed() / warpMaxSpeed) * 10.0f + car->BoostingFactor() * 5.0f
                       : 0.0f);
    if (state == GameState::Menu) {
        UpdateSightLine(false);
        return;
    }
    const float dt = Engine::Time::deltaTime();
    // While a flight is set it replaces the view of cameraType altogether; clearing _currentSetup
    // is what hands control back. Replay playback ignores flights.
    if (!ReplayState::Playback() && _currentSetup) {
        if (car) UpdateCinematic();
        UpdateSightLine(false);
        return;
    }
    // Static is the one view that works without a car; the others dereference _car and rely on the
    // checks here.
    switch (cameraType) {
    case CameraType::Static: UpdateStatic(dt); break;
    case CameraType::Following:
        if (car) UpdateFollowing(dt);
        break;
    case CameraType::RoadSide:
        if (car) UpdateRoadSide(dt);
        break;
    default:
        if (car) UpdateGameplay(dt);
        break;
    }
    // Comes last because it measures from where the camera was placed this frame.
    UpdateSightLine(car && cameraType != CameraType::Static && cameraType != CameraType::RoadSide);
}

void CameraController::UpdateSightLine(bool following) {
    Engine::Camera* camera = gameCamera.get();
    if (!camera) return;
    if (!following || !_car) {
        camera->ClearSightLine();
        return;
    }
    const Engine::Transform* carTrans = _car->transform();
    // Measured along the car's own up, so the point stays in the body on banked or looping road.
    const Vector3 middle = carTrans->position() + carTrans->up() * kCarMiddleHeight;
    const Vector3 eye = camera->transform()->position();
    const Vector3 back = eye - middle;
    // At 2.5 m or less there is no stretch left to keep clear. This also keeps the zero vector
    // away from the normalisation below.
    if (back.magnitude() <= kCarClearance) {
        camera->ClearSightLine();
        return;
    }
    Engine::SightLine sight;
    // With the camera 6.5 m from the car's middle, the target lies 2.5 m from the middle towards
    // the camera, leaving a line of 4 m.
    sight.target = middle + back.normalized() * kCarClearance;
    sight.radius = kSightRadius;
    sight.nearRadius = kSightNearRadius;
    sight.maxSize = kSightMaxSize;
    sight.layers = SightLayers();
    camera->SetSightLine(sight);
}

// Needs both _car and _currentSetup; LateUpdate checks them. Plays the current flight until its
// duration has passed, then moves to the next one or ends the intro.
void CameraController::UpdateCinematic() {
    PlayerCar& car = *_car;
    CinematicSetup& setup = *_currentSetup;
    // Kept up to date during the flight so that the chase view starts from the car's present
    // heading and does not swing round from an old one.
    _currentUp = car.GroundNormal();
    _currentDir = PlayerCar::Planar(Nose(car), _currentUp);
    Engine::Transform* trans = transform();
    const bool local = setup.simulationSpace == CinematicSetup::SimulationSpace::Local;
    if (Engine::Time::time() - _cinematicStartTime < setup.duration) {
        // The setup is advanced first, then its position and rotation are read for this frame.
        setup.ManualUpdate();
        trans->SetPosition(setup.Position());
        if (setup.lookAtTarget) {
            const Vector3 up = local ? _currentUp : worldUp;
            if (Engine::Transform* target = CarTarget())
                trans->LookAt(target, up);
            else
                trans->LookAt(car.transform()->position(), up);
        } else {
            trans->SetRotation(setup.Rotation());
        }
        // Turns position and aim together by half a circle about the car, to match its nose at -z.
        // The pose is set afresh above each frame, so the half turns do not add up.
        if (local) trans->RotateAround(car.transform()->position(), _currentUp, 180.0f);
    } else if (_cinematicIndex < static_cast<int>(_cinematicSetups.size()) - 1) {
        // With three flights, indexes 0 and 1 lead here; at index 2 the test 2 < 2 fails and the
        // intro ends below.
        ++_cinematicIndex;
        _cinematicStartTime = Engine::Time::time();
        _currentSetup = _cinematicSetups[static_cast<size_t>(_cinematicIndex)];
        // An empty entry ends the intro: with no current setup, the next LateUpdate runs the
        // normal view.
        if (!_currentSetup) return;
        InitializeCinematic();
        // The fade from black covers the jump to the next flight's start.
        Dim();
    } else {
        _cinematicIndex = 0;
        // `setup` refers to the object held by _currentSetup, so it is used before that reference
        // is dropped.
        setup.Initialize();
        _currentSetup.Reset();
    }
}

// The chase view. It eases heading and up vector, then the aim target, then places the camera and
// aims it, and last sets the field of view. The aim target must move before LookAt, or the camera
// would aim at last frame's point.
void CameraController::UpdateGameplay(float dt) {
    PlayerCar& car = *_car;
    Engine::Transform* target = CarTarget();
    const Vector3 t0 = target ? target->localPosition() : defaultTargetPos;
    // Stays zero off the ground, so in a jump the aim point drifts to the car's origin.
    Vector3 targetGoal = Vector3::zero();
    if (car.AllGrounded()) {
        const Vector3 n = car.GroundNormal();
        const Vector3 ahead = PlayerCar::Planar(Nose(car), n);
        // Signed drift angle in degrees, zero when not drifting; its sine below drives both the
        // swing of the camera and the sideways shift of the aim point.
        const float c = car.EffectiveSlipping() ? car.SlipAngle() * static_cast<float>(car.SlipSign()) : 0.0f;
        const float s = Mathf::Sin(c * Mathf::Deg2Rad);
        // Fades the swing out at low speed, where it would be strong for little movement. A
        // threshold of zero or less means full swing and avoids the division.
        const float k = car.slowSpeedThreshold > 0.0f ? Mathf::Clamp01(car.CurrentSpeed() / car.slowSpeedThreshold)
                                                      : 1.0f;
        // A drift of 30 degrees with sign +1 at full speed share gives s = 0.5, so the chase
        // direction turns by -0.5 * 30 = -15 degrees about the ground normal. A 90 degree drift
        // reaches the whole slipAngleDelta.
        const Vector3 goal = Quaternion::AngleAxis(-(s * k * slipAngleDelta), n) * ahead;
        _currentDir = Vector3::Slerp(_currentDir, goal, rotationSmoothing * dt);
        _currentUp = Vector3::Slerp(_currentUp, n, rotationSmoothing * dt);
        // In the same example the aim point goes 0.5 m to the car's local -x with a targetTransfer
        // of 1. Its default z of -2 lies ahead of the car, as the nose points to -z.
        targetGoal = {Mathf::Clamp(-s, -1.0f, 1.0f) * targetTransfer, defaultTargetPos.y, defaultTargetPos.z};
    } else {
        // Off the ground the camera levels its own previous direction instead of following the
        // nose, so a car tumbling in the air does not spin the view.
        _currentDir =
            Vector3::Slerp(_currentDir, PlayerCar::Planar(_currentDir, Vector3::up()), ascendingJumpSmoothing * dt);
        _currentUp = Vector3::Slerp(_currentUp, Vector3::up(), ascendingJumpSmoothing * dt);
    }
    // Asked separately from the wheel contact above. With the default values the camera slips 2 m
    // further back slowly (0.5 per second) and returns quickly (20 per second). The clamp matters
    // for the latter: at a frame time of 0.1 s the factor would be 2 and overshoot.
    if (car.InAir())
        _jumpOffset = Vector3::Lerp(_jumpOffset, jumpOffset, Mathf::Clamp01(ascendingJumpSmoothing * dt));
    else
        _jumpOffset = Vector3::Lerp(_jumpOffset, Vector3::zero(), Mathf::Clamp01(descendingJumpSmoothing * dt));
    const Vector3 targetLocal = Vector3::Lerp(t0, targetGoal, Mathf::Clamp01(targetSmoothing * dt));
    if (target) target->SetLocalPosition(targetLocal);

    const Vector3 carPos = car.transform()->position();
    // The height is split off because it is applied along the smoothed road normal, while the rest
    // of the offset turns with the heading. On a slope the camera thus stays above the road
    // surface.
    const Vector3 flatOffset{_positionOffset.x, 0.0f, _positionOffset.z};
    Engine::Transform* trans = transform();
    trans->SetPosition(carPos + _currentUp * _positionOffset.y + Look(_currentDir) * (flatOffset + _jumpOffset));
    // Without a target object the same local point is turned into a world position by hand.
    trans->LookAt(target ? target->position() : car.transform()->TransformPoint(targetLocal), _currentUp);

    // The drift offset is negative by default, so entering a drift narrows the view and uses the
    // descending rate; leaving it widens the view again at the ascending rate.
    if (car.EffectiveSlipping())
        _slipFov = Mathf::Lerp(_slipFov, slipFovOffset, Mathf::Clamp01(descendingFovSmoothing * dt));
    else
        _slipFov = Mathf::Lerp(_slipFov, 0.0f, Mathf::Clamp01(ascendingFovSmoothing * dt));
    const float f = Fov();
    // In landscape, a drift during a full nitro aims for 80 - 8 + 24 = 96 degrees. The race clock
    // is the blend factor: at 0 the field of view stays as the reset or flight left it, at 0.5
    // half the gap closes per frame, and from 1 on it equals the goal.
    SetFov(f + (_defaultFov + _slipFov + _boostingFov - f) * Mathf::Clamp01(RaceTimeManager::CurrentTime()));
}

// Unlike the chase view, the whole offset turns with the heading, aiming uses worldUp, and drifts,
// jumps and boosts have no effect on the picture.
void CameraController::UpdateFollowing(float dt) {
    PlayerCar& car = *_car;
    if (car.AllGrounded()) {
        _currentUp = Vector3::Lerp(_currentUp, car.transform()->up(), Mathf::Clamp01(rotationSmoothing * dt));
        _currentDir = Vector3::Slerp(_currentDir, PlayerCar::Planar(Nose(car), _currentUp), rotationSmoothing * dt);
    } else {
        _currentDir =
            Vector3::Slerp(_currentDir, PlayerCar::Planar(_currentDir, Vector3::up()), ascendingJumpSmoothing * dt);
        _currentUp = Vector3::Slerp(_currentUp, Vector3::up(), ascendingJumpSmoothing * dt);
    }
    Engine::Transform* trans = transform();
    trans->SetPosition(car.transform()->position() + Look(_currentDir) * _positionOffset);
    if (Engine::Transform* target = CarTarget())
        trans->LookAt(target, worldUp);
    else
        trans->LookAt(car.transform()->position(), worldUp);
    SetFov(_defaultFov);
}

// The position is left alone; only the aim turns, and only while LookAt has given a transform.
void CameraController::UpdateStatic(float dt) {
    SetFov(_defaultFov);
    if (!_lookingTrans) return;
    Engine::Transform* trans = transform();
    const Vector3 towards = _lookingTrans->position() - trans->position();
    // At zero distance there is no direction to turn to.
    if (towards.sqrMagnitude() <= 0.0f) return;
    trans->SetRotation(Quaternion::Lerp(trans->rotation(), Quaternion::LookRotation(towards, Vector3::up()),
                                        Mathf::Clamp01(5.0f * dt)));
}

void CameraController::UpdateRoadSide(float dt) {
    PlayerCar& car = *_car;
    Engine::Transform* trans = transform();
    const Vector3 carPos = car.transform()->position();
    const Vector3 diff = carPos - trans->position();
    // Zooms in with distance to keep the car's size in the picture: from a default of 80 degrees
    // at 2 degrees per metre, 30 m gives 20 degrees, and from 35 m on the floor of 10 holds.
    const float goal = Mathf::Max(10.0f, _defaultFov - roadSideFovFactor * diff.magnitude());
    const Vector3 h = PlayerCar::Planar(diff, Vector3::up());
    // A close car pushes the camera back. `u` points at the car, so the goal is one unit away from
    // it, and a frame covers the share 7 * dt of that: about 7 m per second, at most 1 m a frame.
    if (h.magnitude() < 20.0f) {
        const Vector3 u = PlayerCar::Normalise(h);
        const Vector3 position = trans->position();
        trans->SetPosition(Vector3::Lerp(position, position - u, Mathf::Clamp01(7.0f * dt)));
    }
    trans->LookAt(carPos, worldUp);
    const float f = Fov();
    SetFov(f + (goal - f) * Mathf::Clamp01(7.0f * dt));
}

// ---- reset and boosts ----------------------------------------------------------------------------

void CameraController::ResetCamera() {
    if (!_car) _car = PlayerCar::Instance();
    PlayerCar* car = _car.get();
    float fov = _defaultFov;
    Engine::Transform* trans = transform();
    // Only the field of view is worked out for this type; the position given by the caller stays.
    if (cameraType == CameraType::RoadSide) {
        if (car)
            fov = Mathf::Max(10.0f, _defaultFov - roadSideFovFactor *
                                                      Vector3::Distance(trans->position(), car->transform()->position()));
    } else if (cameraType != CameraType::Static && cameraType != CameraType::Following && car) {
        const Engine::Transform* carTrans = car->transform();
        // The half turn brings the offset behind the car: (0, 5, -6) becomes (0, 5, 6) in the
        // car's space, opposite the nose at -z.
        const Quaternion turned = carTrans->rotation() * Quaternion::AngleAxis(180.0f, Vector3::up());
        trans->SetPosition(carTrans->position() + turned * _positionOffset);
        // Aimed at where the reset puts the target, so the first frame already frames the car.
        if (Engine::Transform* target = CarTarget()) {
            target->SetLocalPosition(defaultTargetPos);
            trans->LookAt(target, worldUp);
        } else {
            trans->LookAt(carTrans->TransformPoint(defaultTargetPos), worldUp);
        }
        // Start values for the smoothing, so the first chase frame does not ease in from
        // directions held before the reset.
        _currentUp = car->GroundNormal();
        _currentDir = PlayerCar::Planar(Nose(*car), _currentUp);
    }
    // The aim of the Static view is dropped here, so LookAt has to be called after a reset to
    // last.
    _lookingTrans.Reset();
    _boostingFov = 0.0f;
    if (Engine::Transform* target = CarTarget()) target->SetLocalPosition(defaultTargetPos);
    SetFov(fov);
    if (boostingVolume) boostingVolume->SetEnabled(false);
    SetWarpRate(0.0f);
    // A boost routine left running would go on writing the widening just set to zero.
    StopRoutine("BoostMove");
}

// A new boost replaces the running routine but keeps _boostingFov, so the view widens on from its
// present value without a jump.
void CameraController::OnCarBoost() {
    StopRoutine("BoostMove");
    if (gameObject()->activeInHierarchy()) StartRoutine("BoostMove", BoostMove());
}

// Widens the view, holds it while the car boosts fully, then returns to zero. Other code sees only
// _boostingFov, which the chase view adds to its goal.
Engine::Routine CameraController::BoostMove() {
    // Chosen once at the start; a booster wins over nitro. If neither is active the goal stays 0
    // and the first loop ends after one frame.
    float goal = 0.0f;
    if (NitroManager::InUse()) goal = NitroManager::FullInUse() ? fullNitroFovOffset : normalNitroFovOffset;
    if (Booster::Boosting()) goal = boosterFovOffset;
    // The easing closes a share of the gap each frame and would not land exactly, hence the 0.01
    // tolerance. Coming from 24 down to a goal of 18, the difference is negative and one pass is
    // enough.
    do {
        _boostingFov = Mathf::Lerp(_boostingFov, goal, Mathf::Clamp01(ascendingFovSmoothing * Engine::Time::deltaTime()));
        co_yield Engine::Wait::NextFrame();
    } while (goal - _boostingFov > 0.01f);
    while (_car && _car->BoostingFactor() >= 1.0f)
        co_yield Engine::Wait::NextFrame();
    do {
        _boostingFov = Mathf::Lerp(_boostingFov, 0.0f, Mathf::Clamp01(descendingFovSmoothing * Engine::Time::deltaTime()));
        co_yield Engine::Wait::NextFrame();
    } while (_boostingFov > 0.01f);
    // Removes the remainder of up to 0.01 degrees.
    _boostingFov = 0.0f;
}

// ---- the dimmer ----------------------------------------------------------------------------------

void CameraController::Dim() {
    if (dimmer) dimmer->SetSortingOrder(1000);
    StartDim(Engine::Color::black(), {0.0f, 0.0f, 0.0f, 0.0f});
}

void CameraController::ShowMask(float alpha, int order) {
    if (dimmer) dimmer->SetSortingOrder(order);
    // With an alpha above zero the dimmer stays enabled once the fade is over, until HideMask or
    // another fade.
    StartDim({0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, alpha});
}

void CameraController::HideMask() {
    if (!dimmer) return;
    // Starts from the present colour, so hiding a mask that is still fading in does not flash. The
    // sorting order stays as it was.
    StartDim(dimmer->color(), {0.0f, 0.0f, 0.0f, 0.0f});
}

void CameraController::StartDim(const Engine::Color& from, const Engine::Color& to) {
    if (!dimmer) return;
    // Two fades at once would both write the dimmer's colour, so the earlier one is stopped first.
    if (_dimCoroutine) StopRoutine(_dimCoroutine);
    _dimCoroutine = {};
    // Routines are not started on an inactive object; the dimmer then keeps its present state.
    if (!gameObject()->activeInHierarchy()) return;
    _dimCoroutine = StartRoutine(DimCoroutine(from, to));
}

// The colours are taken by value because the routine outlives the call: references to the callers'
// temporaries would dangle after the first yield.
Engine::Routine CameraController::DimCoroutine(Engine::Color from, Engine::Color to) {
    dimmer->SetEnabled(true);
    dimmer->SetColor(from);
    float factor = 0.0f;
    while (factor < 1.0f) {
        // The dimmer can be destroyed between two frames, so it is checked again after each wait.
        if (!dimmer) co_return;
        dimmer->SetColor(Engine::Color::Lerp(from, to, Mathf::Clamp01(factor)));
        // Real time, so a fade also finishes while game time stands still. At 60 frames per second
        // a step is 0.05, about 20 frames in all.
        factor += 3.0f * Engine::Time::unscaledDeltaTime();
        co_yield Engine::Wait::NextFrame();
    }
    if (dimmer) {
        // The loop leaves before the end colour itself is drawn. A visible end colour is set
        // exactly; a clear one switches the renderer off instead.
        if (to.a > 0.0f)
            dimmer->SetColor(to);
        else
            dimmer->SetEnabled(false);
    }
    // Marks the fade as finished, so the next StartDim has no routine to stop.
    _dimCoroutine = {};
}

// ---- race phases ---------------------------------------------------------------------------------

void CameraController::InitializeCinematic() {
    Engine::Transform* trans = transform();
    if (_car) trans->SetParent(_car->transform(), true);
    _currentSetup->Initialize();
    trans->SetPositionAndRotation(_currentSetup->Position(), _currentSetup->Rotation());
    SetFov(_currentSetup->fov);
    // Leaves the transform free with its world pose kept, so the car does not drag it along; a
    // parent given earlier through SetParent is gone too.
    trans->SetParent(nullptr, true);
}

void CameraController::OnCountdownStarted() {
    // Enabled before OnQualityLevelChanged below, which turns post-processing on only for an
    // enabled gameplay camera.
    if (gameCamera) gameCamera->SetEnabled(true);
    ResetCamera();
    OnQualityLevelChanged();
    OnOrientationChange();

    const MapInfo* map = MapInfo::Loaded();
    if (map && map->minimap) {
        // A race restarted without a game over still holds the last texture; it is detached and
        // released before a new one is taken.
        if (_minimapTexture) {
            if (minimapCamera) minimapCamera->SetTargetTexture(nullptr);
            Engine::RenderTexture::ReleaseTemporary(_minimapTexture);
        }
        Engine::RenderTextureDescriptor d;
        d.width = MinimapSize;
        d.height = MinimapSize;
        d.colorFormat = Engine::RenderTextureFormat::ARGB1555;
        d.depthBufferBits = 16;
        d.msaaSamples = 2;
        d.useMipMap = false;
        _minimapTexture = Engine::RenderTexture::GetTemporary(d);
        _minimapTexture->Create();
        if (minimapCamera) {
            minimapCamera->SetTargetTexture(_minimapTexture);
            minimapCamera->SetEnabled(true);
        }
    }

    // The map's own flights replace the default list as a whole; the two are not mixed.
    _cinematicSetups = map && !map->cinematicSetups.empty() ? map->cinematicSetups : cinematicSetups;
    _currentSetup.Reset();
    // The setup was cleared just above, so replays and skipped countdowns go straight to the
    // normal view.
    if (ReplayState::Playback() || RaceFlow::SkipCountdown()) return;
    _cinematicIndex = 0;
    _cinematicStartTime = Engine::Time::time();
    if (_cinematicSetups.empty()) return;
    _currentSetup = _cinematicSetups.front();
    // A first entry that is null or has no points cancels the whole intro, later entries included.
    if (!_currentSetup || _currentSetup->points.empty()) {
        _currentSetup.Reset();
        return;
    }
    InitializeCinematic();
}

// Returns the minimap texture and switches both cameras off; the next countdown undoes this.
void CameraController::OnGameOver() {
    if (_minimapTexture) {
        if (minimapCamera) minimapCamera->SetTargetTexture(nullptr);
        Engine::RenderTexture::ReleaseTemporary(_minimapTexture);
        _minimapTexture.reset();
    }
    if (minimapCamera) minimapCamera->SetEnabled(false);
    if (gameCamera) gameCamera->SetEnabled(false);
}

void CameraController::OnCarReset() {
    // The other views keep their place when the car is put back on the track.
    if (cameraType == CameraType::Gameplay) ResetCamera();
}

// Only the stored values change here; the views pick them up in their next update.
void CameraController::OnOrientationChange() {
    ResetOffset();
    _defaultFov = Portrait() ? portraitFov : landscapeFov;
}

void CameraController::OnQualityLevelChanged() {
    // With the gameplay camera off, as after a game over, both parts stay off whatever the
    // quality.
    const bool on = gameCamera && gameCamera->enabled() && EffectsManager::QualityLevel() != Quality::Low;
    if (postProcessVolume) postProcessVolume->SetEnabled(on);
    if (postProcessLayer) postProcessLayer->SetEnabled(on);
}

ENGINE_REFLECT_ENUM(CameraType, "Game.CameraType", VALUE(Gameplay), VALUE(Static), VALUE(Following),
                    VALUE(RoadSide));
ENGINE_REFLECT_BASES(CameraController, "Game.CameraController", BASES(Engine::Component), FIELD(gameCamera),
                     FIELD(minimapCamera), FIELD(cameraType), FIELD(portraitOffset), FIELD(landscapeOffset),
                     FIELD(worldUp), FIELD(rotationSmoothing), FIELD(slipAngleDelta), FIELD(postProcessLayer),
                     FIELD(postProcessVolume), FIELD(underwaterVolume), FIELD(boostingVolume), FIELD(dimmer),
                     FIELD(warpMaxSpeed), FIELD(warpEffect), FIELD(defaultTargetPos), FIELD(targetTransfer),
                     FIELD(targetSmoothing), FIELD(jumpOffset), FIELD(ascendingJumpSmoothing),
                     FIELD(descendingJumpSmoothing), FIELD(portraitFov), FIELD(landscapeFov),
                     FIELD(ascendingFovSmoothing), FIELD(descendingFovSmoothing), FIELD(roadSideFovFactor),
                     FIELD(slipFovOffset), FIELD(normalNitroFovOffset), FIELD(fullNitroFovOffset),
                     FIELD(boosterFovOffset), FIELD(cinematicSetups));

// What the lower layers ask of this part: filled when the program starts.
namespace {
// Runs during static initialisation, when no scene exists yet. The hooks therefore look the
// controller up at each call, and without one they do nothing or return null.
[[maybe_unused]] const bool kCameraControllerHooksFilled = [] {
    RaceHooks::SetRoadSideCamera = [](const Engine::Vector3& position) {
        CameraController* camera = CameraController::Instance();
        if (!camera) return;
        // The order counts: the type is set first so that ResetCamera takes its roadside branch,
        // the parent is dropped before the world position is set, and the reset comes last because
        // it derives the zoom from that position.
        camera->cameraType = CameraType::RoadSide;
        camera->SetParent(nullptr);
        camera->transform()->SetPosition(position);
        camera->ResetCamera();
    };
    RaceView::CameraTransform = []() -> const Engine::Transform* { return CameraController::Trans(); };
    RaceView::GameCamera = []() -> Engine::Camera* { return CameraController::GameCamera(); };
    RaceView::DimCamera = [] {
        if (CameraController* camera = CameraController::Instance()) camera->Dim();
    };
    RaceView::SetUnderwater = [](bool underwater) {
        if (CameraController* camera = CameraController::Instance()) camera->SetUnderwater(underwater);
    };
    RaceView::SetPostProcess = [](std::shared_ptr<Engine::PostProcessProfile> profile) {
        if (CameraController* camera = CameraController::Instance()) camera->SetPostProcess(std::move(profile));
    };
    return true;
}();
} // namespace

} // namespace Game
