/*
 * Moves the player's car by keeping a direction and a speed in km/h and rebuilding the rigidbody's
 * velocity from them in each physics step. Awake subscribes the car to the race callbacks: the
 * countdown resets and enables it while frozen, the race start unfreezes it, and the game over
 * freezes and clears it again. Update does the frame's work, such as steering input, shield drain
 * and ground types, while FixedUpdate runs PhysicsStep. PhysicsStep compares this step's contact
 * and slip with the flags of the step before, stores the new flags near its end and then works out
 * the speed that the next step will apply. The hooks at the end let lower layers ask for the car
 * without including it.
 */
#include "game/online/RealtimeMatch.h"
#include "game/vehicles/PlayerCar.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/core/helpers/SceneSearch.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "game/race/sound/SoundManager.h"
#include "game/racing/RaceTimeManager.h"
#include "game/garage/CarSystem.h"
#include "game/garage/CarCustomizer.h"
#include "game/garage/PerfSystem.h"
#include "game/garage/VisualSystem.h"
#include "game/core/helpers/Joystick.h"
#include "game/racing/Booster.h"
#include "game/track/Ground.h"
#include "game/track/Layers.h"
#include "game/racing/MapInfo.h"
#include "game/track/RaceHooks.h"
#include "game/track/TrackInfo.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/BodyAttachments.h"
#include "game/vehicles/RaceView.h"
#include "game/vehicles/Skidmarks.h"
#include "game/vehicles/CarEngine.h"
#include "game/vehicles/NitroManager.h"
#include "game/track/ActionTrigger.h"
#include "game/racing/Booster.h"
#include "game/racing/Bouncer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game {

using Engine::Mathf;
using Engine::Vector3;

namespace {

// Stands for no distance measured yet, so a test such as _minSlipDistance <= thrillingThreshold
// fails until a real distance has been stored.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A function-local static is built on first use, so it does not depend on the order in which the
// source files' globals are initialised. Instance hands it to the scene lookup and OnDestroy
// clears it.
Engine::Ref<PlayerCar>& Cached() {
    static Engine::Ref<PlayerCar> instance;
    return instance;
}

// Turns a layer number into its mask bit: layer 3 gives 8. A negative layer gives 0, so it adds
// nothing to a mask that is put together with |.
int Bit(int layer) {
    return layer >= 0 ? 1 << (layer % 32) : 0;
}

float Lerp(float a, float b, float t) {
    return Mathf::Lerp(a, b, t);
}

// Exactly zero gives 0, which the slip code reads as neither side.
float Sign(float value) {
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

} // namespace

PlayerCar* PlayerCar::Instance() {
    Engine::Ref<PlayerCar>& cached = Cached();
    static SceneSearchMiss miss;
    return FindSceneSingleton(cached, miss, true);
}

// Removes the part of v that points along n. Dividing by the squared length means n need not be a
// unit vector: for v = (3, 4, 0) and n = (0, 2, 0) the dot product is 8, the square 4, and the
// result (3, 0, 0). A normal too short to divide by leaves v as it is.
Vector3 PlayerCar::Planar(const Vector3& v, const Vector3& n) {
    const float sqr = Vector3::Dot(n, n);
    if (sqr < std::numeric_limits<float>::min()) return v;
    return v - n * (Vector3::Dot(v, n) / sqr);
}

// A vector of 1e-5 or shorter becomes zero instead of being divided by almost nothing, so callers
// must expect a zero direction.
Vector3 PlayerCar::Normalise(const Vector3& v) {
    const float length = v.magnitude();
    return length > 1e-5f ? v / length : Vector3::zero();
}

float PlayerCar::Angle(const Vector3& a, const Vector3& b) {
    const float lengths = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the cosine of two parallel vectors just past 1, where acos returns NaN;
    // the clamp prevents that.
    return std::acos(std::clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// The sign tells on which side of a, seen about the axis, b lies. Parallel and opposite vectors
// have a zero cross product and count as positive, so a full reversal gives +180.
float PlayerCar::SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
    const float angle = Angle(a, b);
    return Vector3::Dot(Vector3::Cross(a, b), axis) < 0.0f ? -angle : angle;
}

// Speeds are in km/h. At 200 the factor is 2 in the air and 4 on the ground, since it is squared
// there; anything below 100 gives 1. The speed counts only up to topSpeed.
float PlayerCar::DownforceScale(float speed, float topSpeed, bool wasGrounded) {
    float c = std::min(speed, topSpeed) / 100.0f;
    if (wasGrounded) c = c * c;
    return std::max(c, 1.0f);
}

// Each gear takes a tenth off: gear 0 gives the full factor, gear 3 gives 0.7 of it, and from gear
// 9 on it stays at 0.1 so that the car can still accelerate.
float PlayerCar::GetAccelerationForGear(int gear, float factor) {
    return std::max(0.1f, 1.0f - 0.1f * static_cast<float>(gear)) * factor;
}

// ---- State ----

CarEngine* PlayerCar::GetEngine() const {
    // Looked up again on each call until one is found, then kept.
    if (!_engine) _engine = GetComponent<CarEngine>();
    return _engine.get();
}

Body* PlayerCar::CurrentBody() const {
    return _currentBody.get();
}

std::shared_ptr<CarModel> PlayerCar::CurrentCarModel() const {
    return CarSystem::GetCarModel(_modelId);
}

int PlayerCar::Gears() const {
    const auto model = CurrentCarModel();
    // Eight gears are assumed while the car's model is unknown.
    return model ? model->Gears() : 8;
}

float PlayerCar::RaceTime() const {
    return RaceTimeManager::LastRaceTime();
}

Vector3 PlayerCar::GroundNormal() const {
    // Without a body the ground counts as level, which keeps the planar maths of PhysicsStep
    // valid.
    return _currentBody ? _currentBody->GroundNormal() : Vector3::up();
}

Vector3 PlayerCar::GroundVelocity() const {
    return _currentBody ? _currentBody->GroundVelocity() : Vector3::zero();
}

// Blends from 1 on the road to the tuning value fully off it: with a tuning value of 0.5 and an
// off-road share of 0.4 the result is 0.8.
float PlayerCar::OffRoadPhysicFactor() const {
    return 1.0f + (offRoadPhysicFactor - 1.0f) * Mathf::Clamp01(_offRoadFactor);
}

// The share of the way that the yaw covers towards its target in one physics step; an off-road
// factor below 1 makes the car answer more slowly.
float PlayerCar::PhysicSmoothing() const {
    return Engine::Time::fixedDeltaTime() * physicSmoothing * OffRoadPhysicFactor();
}

// A drift counts here only after it has lasted driftStartDuration, so a short flick of the
// steering keeps the straight-line performance in UpdatePhysicPerf.
bool PlayerCar::EffectiveDrifting() const {
    return _drifting && Engine::Time::time() - _driftStartTime >= driftStartDuration;
}

// Any constraint counts as frozen, and FreezeCar and UnfreezeCar switch it. A car without a
// rigidbody is not reported as frozen, which is why FixedUpdate tests rigid as well.
bool PlayerCar::Frozen() const {
    return rigid && rigid->constraints() != Engine::RigidbodyConstraints::None;
}

Vector3 PlayerCar::Velocity() const {
    return rigid ? rigid->velocity() : Vector3::zero();
}

int PlayerCar::GroundedWheels() const {
    return _currentBody ? _currentBody->GroundedCount() : 0;
}

// A mask of 0 means not set and selects the default layers, so it cannot be used to ask for no
// layers at all. The two masks below work the same way.
int PlayerCar::GroundMask() const {
    return groundMask != 0 ? groundMask : Bit(Layers::Ground()) | Bit(Layers::Default());
}

int PlayerCar::HittingMask() const {
    return hittingMask != 0 ? hittingMask : Bit(Layers::TrackWall()) | Bit(Layers::Building());
}

int PlayerCar::SlipRayMask() const {
    return slipRayMask != 0 ? slipRayMask : Bit(Layers::TrackWall()) | Bit(Layers::Building());
}

// ---- Lifecycle ----

void PlayerCar::Awake() {
    // Comes before the subscriptions, so the rigidbody, the body and the start pose are in place
    // when the first race callback arrives.
    Init();
    // The steering delay starts when the countdown ends.
    ReserveRoutines(2);
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &PlayerCar::OnCountdownStart));
    RaceFlow::OnCountdown.Add(Engine::Delegate<void()>(this, &PlayerCar::OnCountdown));
    RaceFlow::OnGameStart.Add(Engine::Delegate<void()>(this, &PlayerCar::OnGameStart));
    RaceFlow::OnRaceEnd.Add(Engine::Delegate<void()>(this, &PlayerCar::OnRaceEnd));
    RaceFlow::OnPreGameOver.Add(Engine::Delegate<void()>(this, &PlayerCar::OnPreGameOver));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &PlayerCar::OnGameOver));
    RaceFlow::OnPostGameOver.Add(Engine::Delegate<void()>(this, &PlayerCar::OnPostGameOver));
    ActionTrigger::OnEnter.Add(Engine::Delegate<void(ActionTrigger*, Engine::Collider*)>(this, &PlayerCar::ActionTriggerEnter));
}

void PlayerCar::OnDestroy() {
    // Has to mirror the list in Awake entry by entry: a callback left behind would still point at
    // this object after its destruction.
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &PlayerCar::OnCountdownStart));
    RaceFlow::OnCountdown.Remove(Engine::Delegate<void()>(this, &PlayerCar::OnCountdown));
    RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(this, &PlayerCar::OnGameStart));
    RaceFlow::OnRaceEnd.Remove(Engine::Delegate<void()>(this, &PlayerCar::OnRaceEnd));
    RaceFlow::OnPreGameOver.Remove(Engine::Delegate<void()>(this, &PlayerCar::OnPreGameOver));
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &PlayerCar::OnGameOver));
    RaceFlow::OnPostGameOver.Remove(Engine::Delegate<void()>(this, &PlayerCar::OnPostGameOver));
    ActionTrigger::OnEnter.Remove(
        Engine::Delegate<void(ActionTrigger*, Engine::Collider*)>(this, &PlayerCar::ActionTriggerEnter));
    // Another car may already have taken the cached place, so only this car's own entry is
    // cleared.
    if (Cached().get() == this) Cached().Reset();
}

void PlayerCar::Init() {
    // The component stays off until OnCountdownStart; the race callbacks are delegates and do not
    // need it enabled.
    SetEnabled(false);
    if (!rigid) rigid = GetComponent<Engine::Rigidbody>();
    if (!bodyParent) bodyParent = transform();
    _startPosition = _checkpointPosition = transform()->position();
    _startRotation = _checkpointRotation = transform()->rotation();
    // Taken before SetBody, which replaces the z part with a value from the body's length.
    _centerOfMass = centerOfMass ? centerOfMass->localPosition() : Vector3::zero();
    FreezeCar();
    SetBody(CarSystem::CurrentCarId(), false);
    ResetParameters();
    OnReset.Invoke();
}

void PlayerCar::FreezeCar() {
    if (!rigid) return;
    // The engine's gravity holds the car down only while it is frozen. While driving it is off,
    // because PhysicsStep adds gravity itself at the centre of mass and would otherwise apply it
    // twice.
    rigid->SetUseGravity(true);
    rigid->SetConstraints(static_cast<Engine::RigidbodyConstraints>(PreviewConstraints));
}

void PlayerCar::UnfreezeCar() {
    if (!rigid) return;
    rigid->SetUseGravity(false);
    rigid->SetConstraints(Engine::RigidbodyConstraints::None);
}

void PlayerCar::SetBody(int id, bool temporary) {
    // Set before the early return, so asking for the body already shown still updates whether it
    // is temporary. OnPostGameOver relies on this flag to bring back the player's own car.
    _temporaryBody = temporary;
    // The body is tested too: if a load failed, the same id is tried again on the next call.
    if (id == _modelId && _currentBody) return;
    _modelId = id;
    if (_currentBody) Engine::Object::Destroy(_currentBody->gameObject());
    _currentBody = Body::Load(id, Layers::Player(), bodyParent ? bodyParent.get() : transform());
    if (!_currentBody) return;
    // The old body's wheels are gone, so their marks must not be carried on by the new ones.
    _skidmarkIds.fill(-1);
    if (_currentBody->wheels.size() > _skidmarkIds.size())
        Engine::Debug::LogError("Car body " + std::to_string(id) + " has " + std::to_string(_currentBody->wheels.size()) +
                                " wheels; only the first four leave skid marks");
    if (shadowProjector) {
        const Vector3& size = _currentBody->size;
        // A body 2 wide and 4 long gives a ratio of 0.6 and a size of 3.2. A length of zero falls
        // back to a square shadow instead of a division by zero.
        shadowProjector->SetAspectRatio(size.z > 0.0f ? size.x / size.z + 0.1f : 1.0f);
        shadowProjector->SetOrthographicSize(1.2f + size.z * 0.5f);
    }
    if (_currentBody->attachments) _currentBody->attachments->ResetParts();
    // The nose points along negative z, so this puts the mass ahead of the middle: 0.6 for a body
    // 4 long.
    _centerOfMass.z = -0.15f * _currentBody->size.z;
    if (rigid) rigid->SetCenterOfMass(_centerOfMass);
}

void PlayerCar::SetCurrentBody() {
    SetBody(CarSystem::CurrentCarId(), false);
}

// Without a loaded map the previous start pose stays in force. The transform and the rigidbody
// both get the pose, so neither carries the old one into the next step.
void PlayerCar::SetStartPosition() {
    if (MapInfo* map = MapInfo::Loaded()) {
        _startPosition = map->StartPosition();
        _startRotation = Engine::Quaternion::Euler(map->StartRotation());
    }
    _checkpointPosition = _startPosition;
    _checkpointRotation = _startRotation;
    transform()->SetPositionAndRotation(_startPosition, _startRotation);
    if (rigid) {
        rigid->SetPosition(_startPosition);
        rigid->SetRotation(_startRotation);
    }
}

// Leaves the car frozen at the start pose, so whoever calls it must unfreeze the car before it can
// drive.
void PlayerCar::ResetCar() {
    FreezeCar();
    transform()->SetPositionAndRotation(_startPosition, _startRotation);
    _checkpointPosition = _startPosition;
    _checkpointRotation = _startRotation;
    ResetParameters();
    // Has to follow ResetParameters, which clears both flags and refreshes the wheels. A car
    // standing on its wheels thus begins as grounded, and the first physics step does not treat it
    // as a landing.
    _grounded = GroundedWheels() > 0;
    _allGrounded = GroundedWheels() > 2;
    CancelInvoke("ResumeDriving");
    OnReset.Invoke();
}

// Clears the driving state but leaves the position, the hit points, the laps and the driven
// distance alone; OnCountdownStart sets those.
void PlayerCar::ResetParameters() {
    for (Engine::ParticleSystem* smoke : {smokeFront.get(), smokeRear.get(), smokeBurnout.get()})
        if (smoke) smoke->emission().rateOverTime = Engine::ParticleSystem::MinMaxCurve(0.0f);
    _groundTypes.fill(0);
    StopBoostingImmediately();
    if (rigid) {
        // Undoes any shift left by weight transfer or a crash. The inertia tensor comes second
        // because it depends on the centre of mass.
        rigid->SetCenterOfMass(_centerOfMass);
        rigid->ResetInertiaTensor();
        rigid->SetVelocity(Vector3::zero());
        rigid->SetAngularVelocity(Vector3::zero());
    }
    CancelInvoke("CrashEnd");
    _throttle = 0.0f;
    _inputAxis = 0.0f;
    _currentSpeed = 0.0f;
    _slipAngle = 0.0f;
    _slipSign = 0;
    // Starts at infinity so that a drift which met no wall cannot pass as a thrilling one.
    _minSlipDistance = kInfinity;
    _lastProgressIndex = -1;
    _collisionSignX = 0;
    _collisionSignZ = 0;
    _crashing = _upsideDown = _burningOut = _handbrake = _drifting = _sliding = false;
    _crashedDrift = _speedyDrift = _grounded = _allGrounded = _jumping = _inAir = _speedyJumping = false;
    _nitroCountering = false;
    // Cleared together with the current flags, so the next physics step sees no change and raises
    // no end event for a drift or handbrake that the reset cut off.
    _wasHandbrake = _wasDrifting = _wasSliding = _wasUpsideDown = false;
    _weightTransfer = 0.0f;
    _handbrakeStartTime = _driftStartTime = _slideStartTime = 0.0f;
    _currentTorque = Vector3::zero();
    _groundContacts = 0;
    _collisionContacts = 0;
    _groundedChangeTime = 0.0f;
    _appliedGroundVel = Vector3::zero();
    _angularVelocities.Clear();
    _rewindTarget = _rewindAnchor = _trackDistance = 0.0f;
    ResetSlipAndStunts();
    // The model faces along negative z, so the nose is minus forward here and throughout the
    // physics step.
    _velocityDir = -transform()->forward();
    SetBrakeLights(false);
    EndSkidmarks();
    StopSkidSound();
    SetShapeRadius(15.0f);
    if (crashParticle) crashParticle->Stop();
    if (Joystick* joystick = SteeringJoystick()) joystick->Reset();
    if (_currentBody) _currentBody->UpdateWheels(true);
}

void PlayerCar::OnCountdownStart() {
    // Allows one new joystick search for this race; ResetCar below already makes use of it.
    _joystickSearched = false;
    laps = 1;
    _maxRacePosition = 0;
    _underWater = false;
    _drivenDistance = 0.0f;
    _crashesCount = 0;
    checkpointReached = sutureReached = finishLineReached = false;
    raceTime = 0.0f;
    _ghost = RaceGhost::FromCurrentPlayer();
    const auto model = CurrentCarModel();
    // Hit points and performance are fixed here for the race; a missing model falls back to the
    // performance of a default CarPerf.
    _perfParams = model ? PerfSystem::GetPerfParams(*model) : PerfSystem::GetPerfParams(CarPerf{});
    _physicPerf = _perfParams.straight;
    _currentShield = 0.0f;
    _maxHp = _perfParams.hp;
    _currentHp = static_cast<float>(_maxHp);
    // With no previous position the move to the start line is not counted as driven distance.
    _prevPos.reset();
    _distances.Clear();
    // About one entry a second of clean driving: room for a long race, so the physics step rarely grows it.
    _rewindTargets.reserve(1024);
    // The list starts with one entry of zero, and assign keeps the capacity reserved above.
    _rewindTargets.assign(1, 0.0f);
    // Must come before ResetCar, which puts the car at the stored start pose.
    SetStartPosition();
    ResetCar();
    UpdateGroundInfo();
    // Follows ResetCar, which switches the lights off; they stay on until OnGameStart.
    SetBrakeLights(true);
    PlaceSmoke();
    UpdateShaderProperties();
    if (_currentBody && _currentBody->attachments) _currentBody->attachments->ResetParts();
    // The car is enabled but still frozen: Update can already show the burnout, while FixedUpdate
    // returns at once.
    SetEnabled(true);
}

void PlayerCar::OnCountdown() {
    // The start-line burnout runs from the second-last step to the start.
    const int progress = RaceView::CountdownProgress();
    // Step 1 changes nothing, so the burnout lasts through it.
    if (progress == 2) _burningOut = true;
    if (progress == 0) _burningOut = false;
}

void PlayerCar::OnPreGameOver() {
    // Replaces the ghost that the countdown start made from the player with one from the race just
    // driven.
    _ghost = RaceGhost::FromCurrentRace(true);
}

void PlayerCar::OnGameStart() {
    SetBrakeLights(false);
    SetEnabled(true);
    UnfreezeCar();
    RaceEventManager::Trigger(RaceEvent::Type::Race, RaceEvent::State::Start);
}

void PlayerCar::OnRaceEnd() {
    RaceEventManager::Trigger(RaceEvent::Type::Race, RaceEvent::State::End);
}

void PlayerCar::OnGameOver() {
    FreezeCar();
    ResetParameters();
    if (Skidmarks* marks = Skidmarks::Instance()) marks->ResetSkidmarks();
    // The marks were just reset, so the stored ids no longer name a mark of this car.
    _skidmarkIds.fill(-1);
    if (_currentBody && _currentBody->attachments) _currentBody->attachments->ResetParts();
    // Without this a race that ends during the steering delay would open the steering after it was
    // over.
    StopRoutine("SteeringDelay");
    SetEnabled(false);
    _isJoystickActive = false;
    _delay = false;
}

void PlayerCar::OnPostGameOver() {
    if (_temporaryBody) SetBody(CarSystem::CurrentCarId(), false);
}

// ---- Operations ----

void PlayerCar::SetVelocity(const Vector3& velocity) {
    // The direction has to be set along with the rigidbody, because the next physics step builds
    // the velocity anew from stored values. The length of the vector does not change
    // _currentSpeed.
    _sliding = true;
    if (rigid) rigid->SetVelocity(velocity);
    _velocityDir = Normalise(velocity);
}

// Starts from the model's own performance on each call, so a second call replaces the first bonus
// instead of adding to it. The hit points are kept because _maxHp and the current value were set
// from them at the countdown.
void PlayerCar::SetAdditionalPerf(const CarPerf& perf) {
    const auto model = CurrentCarModel();
    const int hp = _perfParams.hp;
    _perfParams = PerfSystem::GetPerfParams((model ? model->Perf() : CarPerf{}) + perf);
    _perfParams.hp = hp;
}

void PlayerCar::Input(bool /*handbrake*/, float /*axisX*/) {}

void PlayerCar::InputImer(float axisX) {
    if (!SteeringOpen()) return;
    _inputAxis = std::clamp(axisX, -1.0f, 1.0f);
    // Steering is also the handbrake: any deflection at all sets it, and a centred stick releases
    // it.
    _handbrake = _inputAxis != 0.0f;
}

void PlayerCar::SetRoutine() {
    // A repeated call starts the wait afresh instead of leaving two running, and an inactive
    // object starts none.
    StopRoutine("SteeringDelay");
    if (gameObject()->activeInHierarchy()) StartRoutine("SteeringDelay", OpenSteeringAfterDelay());
}

Engine::Routine PlayerCar::OpenSteeringAfterDelay() {
    co_yield Engine::Wait::Seconds(1.0);
    // Despite its name, the flag is set once the delay is over; OnGameOver clears it.
    _delay = true;
    if (Joystick* joystick = SteeringJoystick()) joystick->OpenImage();
}

// ---- Per frame ----

Joystick* PlayerCar::SteeringJoystick() {
    // Looked for once a race: the controls window may come after the car.
    if (!_joystick && !_joystickSearched) {
        // A failed search is not repeated until the next countdown clears the flag, so a scene
        // without a joystick is not searched every frame.
        _joystick = Engine::FindObjectOfType<VariableJoystick>(true);
        _joystickSearched = true;
    }
    return _joystick.get();
}

void PlayerCar::Update() {
    // Read once a frame: the stored mode is not read in the physics step.
    _autopilotOn = RaceView::AutopilotOn();
    if (SteeringOpen())
        if (Joystick* joystick = SteeringJoystick()) InputImer(std::clamp(joystick->Horizontal(), -1.0f, 1.0f));
    // Tested before Frozen, because the burnout plays while the countdown still holds the car.
    if (_burningOut) {
        UpdatePresentation();
        return;
    }
    if (RaceFlow::CurrentState() == GameState::Menu || Frozen()) return;
    UpdatePresentation();
    // The shield drains by a fifth of the maximum hit points a second: with a maximum of 100, a
    // shield of 50 is gone after 2.5 seconds.
    if (_currentShield > 0.0f)
        _currentShield =
            std::max(0.0f, _currentShield - Engine::Time::deltaTime() * static_cast<float>(_maxHp) * 0.2f);
    // Before the first countdown both values may be zero, which must not count as a wreck. The
    // call repeats each frame for as long as the hit points are used up.
    if (_maxHp > 0 && _currentHp <= 0.0f)
        RaceFlow::TryRevive();
    UpdateGroundInfo();
    CheckResetting();
}

void PlayerCar::UpdateGroundInfo() {
    if (MapInfo::Loaded()) ClassifyGround();
}

// A special ground takes effect once two wheels stand on the same type, and the first type to
// reach two wins. With wheels on normal, A, B and A, the fourth wheel decides for A; one wheel on
// the verge changes nothing.
void PlayerCar::ClassifyGround() {
    if (!_currentBody) return;
    _groundTypes.fill(0);
    _groundType = GroundType::Normal;
    for (size_t i = 0; i < _currentBody->wheels.size(); ++i) {
        const Ground* ground = Ground::Get(_currentBody->GroundCollider(i));
        if (!ground || ground->type == GroundType::Normal) continue;
        // Shifts the enum value so it can serve as an index; a type that falls outside the table
        // is ignored.
        const int index = static_cast<int>(ground->type) + 2;
        if (index < 0 || index >= static_cast<int>(_groundTypes.size())) continue;
        if (++_groundTypes[static_cast<size_t>(index)] == 2) {
            _groundType = ground->type;
            break;
        }
    }
    _offRoadFactor = Ground::GetOffRoadFactor(_groundType);
}

// ---- Physics step ----

void PlayerCar::FixedUpdate() {
    if (RaceFlow::CurrentState() == GameState::Menu || Frozen() || !rigid || rigid->isKinematic()) return;
    PhysicsStep();
    // Follows the step because UpdateSpeed, at its end, sets the throttle.
    SetBrakeLights(_throttle < 0.0f);
}

// Until section 27 the members _grounded, _allGrounded, _jumping and the _was flags still describe
// the previous step, while the locals describe this one. Landings, take-offs and events are found
// by comparing the two, so storing a flag earlier would hide its change.
void PlayerCar::PhysicsStep() {
    Engine::Transform* trans = transform();
    const float dt = Engine::Time::fixedDeltaTime();
    const int W = GroundedWheels();
    const Vector3 n = GroundNormal();
    const Vector3 p = trans->position();
    const int s = InputSign();
    const Vector3 size = _currentBody ? _currentBody->size : Vector3::one();
    const Vector3 up = trans->up();
    const Vector3 right = trans->right();
    const Vector3 nose = -trans->forward();

    // 2. The contact.
    const bool noWheel = W < 1;
    // A car lying on its side or roof touches the ground without wheels and is not in the air.
    const bool inAir = W == 0 && _groundContacts < 1;
    // After a jump one or two wheels are not yet a landing: the jump lasts until three are down or
    // the body alone touches.
    const bool partlyDown = !inAir && _jumping && W < 3;
    // Three wheels have to hold, so this means driving on a ceiling or in a loop, not lying on the
    // roof.
    const bool upsideDown = W >= 3 && Angle(up, Vector3::down()) < 75.0f;

    // 3, 4. The planar direction and the slip angle from it to the nose.
    const Vector3 d = Normalise(Planar(_velocityDir, n));
    // Zero means the car moves where it points; the sign gives the side and the size the amount of
    // slip, up to 180 when it travels backwards.
    const float L = SignedAngle(d, nose, n);
    const int sigma = static_cast<int>(Sign(L));
    const float N = std::fabs(L);

    // 5. The autopilot probe.
    if (_autopilotOn) AutopilotProbe(p, d, n);

    // 6. Drift and slide.
    UpdateSlipState(W, N, sigma);

    // 7. Landing snap.
    if (W >= 3 && !_allGrounded) _velocityDir = d;

    // 8. Direction: the slip steers it, or it aligns with the nose.
    if (SlipActive()) {
        SlipSteering(d, n, N, sigma);
    } else {
        // With the body touching the ground only the sideways part of the direction is dropped;
        // otherwise the direction follows the nose outright, so a car that does not slip has no
        // side drift. During a collision, or with fewer than three wheels down, it is left alone.
        if (W >= 3 && _collisionContacts == 0)
            _velocityDir = _groundContacts > 0 ? Planar(_velocityDir, right) : Planar(nose, n);
        _slipForwardAcc = _slipTargetAcc = 0.0f;
        _slipTargetDir = _velocityDir;
    }

    // 9. Downforce.
    const Vector3 g = Engine::Physics::gravity();
    // Gravity's y is negative, so this points from the car into the surface below it and also
    // holds it on banked ground. It is an acceleration; section 14 multiplies it by the mass.
    Vector3 F = up * (downforceFactor * DownforceScale(_currentSpeed, CurrentTopSpeed(), _grounded) * g.y);

    // 10. Weight transfer.
    float target = 0.0f;
    // The shift reaches at most half the width. A car 2 wide, fast enough and slipping at half of
    // stopSlidingAngle, gets 0.5; in a crash, a forced boost or straight driving the target stays
    // 0.
    if (W >= 3 && !_crashing && (s != 0 || _drifting || _sliding) && !Booster::ForceBoosting())
        target = size.x * static_cast<float>(sigma) * 0.5f * Mathf::Clamp01(N / stopSlidingAngle) *
                 Mathf::Clamp01(_currentSpeed / stopSlidingSpeed);
    _weightTransfer = Lerp(_weightTransfer, target, 7.0f * dt);

    // 11. The ground's own velocity, smoothed.
    _appliedGroundVel = Vector3::Lerp(_appliedGroundVel, GroundVelocity(), 2.0f * dt);

    // 12. Velocity. In the air the ground's velocity is added as on the ground, so a car leaving moving
    // ground keeps going with it rather than being thrown back.
    Vector3 stepVelocity;
    // Off its wheels the car keeps the vertical velocity that the physics gave it, held to
    // maxLandingSpeed when falling, while the horizontal part gets its length from _currentSpeed:
    // 180 km/h becomes 50 m/s.
    if (W < 3 || Bouncer::Bouncing()) {
        const Vector3 v = rigid->velocity();
        Vector3 h = Normalise(v - Vector3{0.0f, v.y, 0.0f}) * (_currentSpeed / 3.6f);
        // In the air full steering bends the path by one degree a step.
        h = Engine::Quaternion::AngleAxis(_inputAxis, Vector3::up()) * h;
        const float vy = std::max(v.y, -maxLandingSpeed);
        _velocityDir = Normalise(Vector3{h.x, vy, h.z});
        stepVelocity = Vector3{h.x, vy, h.z} + _appliedGroundVel;
        // Pulls straight down with the same strength, since along the up axis of a tilted car it
        // would push it sideways.
        F = Vector3::down() * F.magnitude();
    } else {
        stepVelocity = _appliedGroundVel + Normalise(Planar(_velocityDir, n)) * (_currentSpeed / 3.6f);
    }
    rigid->SetVelocity(stepVelocity);

    // 13. Centre of mass.
    const Vector3 m = _centerOfMass + Vector3::right() * _weightTransfer;
    // Moves the mass to the side of the hit and half a length towards the tail, so the car swings
    // round the impact.
    if (W >= 3 && _crashing && _handbrake)
        rigid->SetCenterOfMass({static_cast<float>(_collisionSignX), _centerOfMass.y, size.z * 0.5f});
    else
        rigid->SetCenterOfMass(m);

    // 14. Forces.
    if (!ReplayState::Playback()) {
        // Gravity acts at the resting centre of mass and the downforce at the shifted one, so only
        // the downforce makes the car lean. Under water gravity is left out, and during a replay
        // both are.
        if (!_underWater) rigid->AddForceAtPosition(g * rigid->mass(), trans->TransformPoint(_centerOfMass));
        rigid->AddForceAtPosition(F * rigid->mass(), trans->TransformPoint(m));
    }

    // 15. Yaw torque.
    const Vector3 local = trans->InverseTransformDirection(rigid->angularVelocity());
    // With no wheel on the ground the present turn carries on, as nothing can steer it.
    float tau = noWheel ? local.y : GroundTorque(local);
    // The yaw is smoothed except in the step where a slide ends without the handbrake; there the
    // new value applies at once, so the slide's spin does not linger.
    if (_handbrake || _sliding || !_wasSliding) tau = Lerp(_currentTorque.y, tau, PhysicSmoothing());
    // Holds an angular velocity in the car's own axes, whatever its name says. Only the yaw is
    // replaced; pitch and roll stay as the physics left them.
    _currentTorque = {local.x, tau, local.z};

    // 16, 17. Jump, stunts and landing.
    UpdateJump(W, inAir, partlyDown, N, stepVelocity);
    LandingFeedback(inAir);

    // 18. Touch-down: only the turn about world up survives.
    if (W >= 3 && !_allGrounded) {
        // The value is in car space, so it goes to world space to drop the other axes and back
        // again.
        const Vector3 world = trans->TransformDirection(_currentTorque);
        _currentTorque = trans->InverseTransformDirection(Vector3{0.0f, world.y, 0.0f});
    }

    // 19. Angular velocity.
    _angularVelocities.Push(_currentTorque);
    rigid->SetAngularVelocity(trans->TransformDirection(_currentTorque));

    // 20, 21. The slip angle through full turns, and the stunt's angle.
    UpdateSignedSlipAngle(L);
    UpdateStuntAngle(inAir || partlyDown);

    // 22. Grounded changes.
    if ((W > 0) != _grounded) _groundedChangeTime = Engine::Time::time();

    // 23. Rewind target.
    UpdateRewindTarget();

    // 24. Driven distance.
    if (_prevPos) {
        // Both positions were read at the start of their step, so this is the path the car really
        // covered, not one worked out from its speed.
        const float step = (p - *_prevPos).magnitude();
        _distances.Push(step);
        _drivenDistance += step;
    }

    // 25. Collision detection: continuous in the air and for 0.2 s after touching down.
    const bool settled = _allGrounded && Engine::Time::time() - _groundedChangeTime > 0.2f;
    // Continuous detection keeps a fast car from passing through the track between two steps but
    // costs more, so settled driving does without it.
    rigid->SetCollisionDetectionMode(settled ? Engine::CollisionDetectionMode::Discrete
                                             : Engine::CollisionDetectionMode::ContinuousDynamic);

    // 26. Race events, each once per change of its flag: a speedy drift raises its own event, not the
    // handbrake's a second time.
    using Type = RaceEvent::Type;
    // These calls must stay ahead of section 27, which overwrites the old flags that they compare
    // with.
    RaceEventManager::Trigger(Type::Handbrake, _handbrake, _wasHandbrake);
    RaceEventManager::Trigger(Type::Drift, _drifting, _wasDrifting);
    if (_speedyDrift) RaceEventManager::Trigger(Type::SpeedyDrift, _drifting, _wasDrifting);
    // Raised in the step in which the drift ends, if it ended without a crash and came within
    // thrillingThreshold of a wall.
    if (_wasDrifting && !_drifting && !_crashedDrift && _minSlipDistance <= thrillingThreshold)
        RaceEventManager::Trigger(Type::ThrillingDrift, RaceEvent::State::Complete);
    const bool jumping = inAir || partlyDown;
    RaceEventManager::Trigger(Type::Jump, jumping, _jumping);
    if (_speedyJumping) RaceEventManager::Trigger(Type::SpeedyJump, jumping, _jumping);
    RaceEventManager::Trigger(Type::UpsideDown, upsideDown, _wasUpsideDown);

    // 27. Store.
    _wasDrifting = _drifting;
    _wasSliding = _sliding;
    _inAir = inAir;
    _allGrounded = W >= 3;
    _slipSign = sigma;
    _wasHandbrake = _handbrake;
    _jumping = jumping;
    _grounded = W >= 1;
    _slipAngle = N;
    _upsideDown = _wasUpsideDown = upsideDown;
    _prevPos = p;

    // 28. Performance in force, then the speed.
    UpdatePhysicPerf();
    // The speed found here first moves the car in the next step.
    UpdateSpeed();
}

// The first match decides: a slide outranks a drift, a drift outranks a hit at the front, and
// plain steering comes last. The last two fade below slowSpeedThreshold, so at half that speed
// half the torque is left and a standing car does not spin on the spot.
float PlayerCar::GroundTorque(const Vector3& /*local*/) const {
    if (_sliding) return GetSlideTorque();
    if (_drifting) return GetDriftTorque();
    if (_collisionSignZ < 0 && _collisionSignX != 0)
        return collisionTorque * Mathf::Clamp01(_currentSpeed / slowSpeedThreshold) *
               static_cast<float>(_collisionSignX);
    return normalTorque * Mathf::Clamp01(std::fabs(_currentSpeed) / slowSpeedThreshold) *
           static_cast<float>(InputSign());
}

void PlayerCar::AutopilotProbe(const Vector3& p, const Vector3& d, const Vector3& n) {
    const Vector3 size = _currentBody ? _currentBody->size : Vector3::one();
    const Vector3 origin = p - _velocityDir * (size.z * 0.5f);
    const Vector3 half{autopilotExtents.x + size.x * 0.5f, size.y * 0.5f, 0.0f};
    // Looks one second of travel ahead plus a margin: at 180 km/h that is 50 metres plus
    // autopilotExtents.y.
    const float reach = _currentSpeed / 3.6f + autopilotExtents.y;
    Engine::RaycastHit hit;
    if (Engine::Physics::BoxCast(origin, half, d, hit, transform()->rotation(), reach, SlipRayMask(),
                                 Engine::QueryTriggerInteraction::Ignore)) {
        // The distance is stored for any hit, but the angle only for a wall that the car would
        // reach within a second; a farther one gives 0. The remainder keeps the sign, so 120
        // becomes 30 and -100 becomes -10.
        _autopilotCastDistance = hit.distance();
        _autopilotCastAngle =
            hit.distance() > _currentSpeed / 3.6f ? 0.0f : std::fmod(SignedAngle(d, Planar(hit.normal(), n), n), 90.0f);
    } else {
        _autopilotCastAngle = 0.0f;
        _autopilotCastDistance = kInfinity;
    }
}

void PlayerCar::UpdatePhysicPerf() {
    const PhysicPerf& base = EffectiveDrifting() || _sliding ? _perfParams.drift : _perfParams.straight;
    // Rebuilt from the base in each step, so bonuses do not pile up and vanish with their factor.
    // With a base top speed of 200, a nitro factor of 0.5 and a growth of 30 the result is 215.
    _physicPerf.accel = base.accel + _nitroFactor * NitroManager::CurrentAccelerationGrowth() +
                        _boosterFactor * Booster::CurrentAccelerationGrowth();
    _physicPerf.topSpeed = base.topSpeed + _nitroFactor * NitroManager::CurrentMaxSpeedGrowth() +
                           _boosterFactor * Booster::CurrentMaxSpeedGrowth();
}

void PlayerCar::UpdateSpeed() {
    const float dt = Engine::Time::fixedDeltaTime();
    // 1. The roll-out after a won race.
    if (_allGrounded && RaceFlow::CurrentState() == GameState::RaceEnd && !RaceFlow::GameCanceled()) {
        // The finished car is steered by the code: handbrake and a growing steering lock turn it
        // sideways while it brakes.
        _handbrake = true;
        _throttle = -1.0f;
        // A car already slipping keeps its side. Without slip the whole part of the speed picks
        // one: 87.4 is odd and gives 1, 120 is even and gives -1.
        const float whole = std::trunc(_currentSpeed);
        const float target =
            _slipSign != 0 ? static_cast<float>(_slipSign) : (std::fmod(std::fabs(whole), 2.0f) == 1.0f ? 1.0f : -1.0f);
        _inputAxis = Lerp(_inputAxis, target, 7.0f * dt);
        // Taken off once a physics step without the step's length, as are the other decelerations
        // here, so these values depend on the physics rate.
        _currentSpeed = std::max(0.0f, _currentSpeed - brakeDecel);
        return;
    }
    // 2, 3. Acceleration by gear, none while the gear changes.
    const CarEngine* engine = GetEngine();
    // Without an engine the car accelerates as in gear 0.
    float a = engine && engine->GearChanging() ? 0.0f
                                                : GetAccelerationForGear(engine ? engine->Gear() : 0, CurrentAccel());
    const float top = CurrentTopSpeed();
    // 4. What slows the car.
    if (!_allGrounded && _groundContacts >= 1) {
        // The branches are tried in order and one applies. This one is for a car whose body
        // scrapes the ground without three wheels down; the lower bound lets it stop without
        // rolling backwards.
        const float b = InputSign() == _collisionSignX ? collisionStayDecel : brakeDecel;
        a = -std::min(b, _currentSpeed);
    } else if (RaceFlow::Paused()) {
        a = -brakeDecel;
    } else if (_slipAngle > slipValidAngle && EffectiveSlipping() && !Booster::ForceBoosting() &&
               Engine::Input::touchCount() <= 1) {
        // The drag grows from nothing at slipValidAngle to its full value at 180 degrees: with a
        // valid angle of 20, a slip of 100 gives half of it.
        a = -OffRoadPhysicFactor() * reversedSlipDecel *
            Mathf::Clamp01((_slipAngle - slipValidAngle) / (180.0f - slipValidAngle));
    } else if (_crashing) {
        // Draws a crashing car to a share of its top speed. With a top of 200 and a factor of 0.4
        // the goal is 80: at 120 it loses at most collisionStayDecel a step, and below 80 it gains
        // no more than is missing.
        a = std::max(-collisionStayDecel, std::min(a, top * collisionMaxSpeedFactor - _currentSpeed));
    }
    // 5, 6.
    _throttle = a >= 0.0f ? 1.0f : -1.0f;
    // When a boost ends the car may be above its top speed and eases down while still on the
    // throttle: at 230 with a top of 200 and a step of 0.02 s it loses 14 percent of the excess,
    // 4.2 km/h. A car that is slowing is held to the top speed at once.
    if (_currentSpeed > top && a > 0.0f)
        _currentSpeed += (top - _currentSpeed) * Mathf::Clamp01(7.0f * dt);
    else
        _currentSpeed = std::min(_currentSpeed + a, top);
}

// ---- what the replay uses ------------------------------------------------------------------------

float PlayerCar::TimeSinceGroundedChange() const { return Engine::Time::time() - _groundedChangeTime; }

// Lists tuning values, masks and scene references; the state of the running race is left out.
ENGINE_REFLECT_BASES(PlayerCar, "Game.PlayerCar", BASES(RaceCar), FIELD(autopilotExtents), FIELD(normalTorque),
                     FIELD(physicSmoothing), FIELD(offRoadPhysicFactor), FIELD(slipRayLength), FIELD(slipRayOrigin),
                     FIELD(slipAngleError), FIELD(slipValidAngle), FIELD(slipTargetFactor),
                     FIELD(slipForwardFactor), FIELD(driftStartDuration), FIELD(driftTorque),
                     FIELD(offRoadDriftTorque), FIELD(counterSlideTorque), FIELD(counterNitroTorque),
                     FIELD(slideStartDuration), FIELD(stopSlidingSpeed), FIELD(stopSlidingAngle),
                     FIELD(thrillingThreshold), FIELD(slowSpeedThreshold), FIELD(stopBoostingDuration),
                     FIELD(brakeDecel), FIELD(reversedSlipDecel), FIELD(collisionEnterDecel),
                     FIELD(collisionStayDecel), FIELD(collisionMaxSpeedFactor), FIELD(collisionTorque),
                     FIELD(collisionDamage), FIELD(accSkidSpeedFactor), FIELD(downforceFactor),
                     FIELD(maxLandingSpeed), FIELD(maxLandingSkidTime), FIELD(resettingSpeedFactor),
                     FIELD(maxSmokeEmission), FIELD(groundMask), FIELD(hittingMask), FIELD(destroyableMask),
                     FIELD(slipRayMask), FIELD(rigid), FIELD(bodyParent), FIELD(cameraTarget), FIELD(cameraParents),
                     FIELD(centerOfMass), FIELD(smokeFront), FIELD(smokeRear), FIELD(smokeBurnout),
                     FIELD(flowersEffect), FIELD(crashParticle), FIELD(shadowProjector));

// What the lower layers ask of this part: filled when the program starts.
namespace {
// The lambda is called on the spot, so initialising this constant fills the hooks at program
// start. Each hook looks the car up when it is called, so it copes with scenes that have no car
// and with a car that is replaced.
[[maybe_unused]] const bool kPlayerCarHooksFilled = [] {
    RealtimeMatch::PlayerMotion = []() -> std::optional<RealtimeMatch::Motion> {
        PlayerCar* car = PlayerCar::Instance();
        // Gives no motion at all rather than one with only some of its values filled in.
        if (!car || !car->rigid) return std::nullopt;
        RealtimeMatch::Motion motion;
        motion.velocity = car->rigid->velocity();
        motion.position = car->rigid->position();
        motion.angularVelocity = car->rigid->angularVelocity();
        motion.up = car->transform()->up();
        motion.allGrounded = car->AllGrounded();
        return motion;
    };
    RealtimeMatch::CastAhead = [](const Engine::Vector3& origin, const Engine::Vector3& direction,
                                  float maxDistance) -> std::optional<float> {
        PlayerCar* car = PlayerCar::Instance();
        if (!car) return std::nullopt;
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(origin, direction, hit, maxDistance, car->groundMask | car->hittingMask))
            return std::nullopt;
        return hit.distance();
    };
    MatchSystem::PlayerGhost = []() -> std::shared_ptr<RaceGhost> {
        PlayerCar* car = PlayerCar::Instance();
        return car ? car->Ghost() : nullptr;
    };
    CarSystem::ShowCurrentCar = [] {
        if (PlayerCar* car = PlayerCar::Instance()) car->SetCurrentBody();
    };
    RaceGhost::PlayerCarModel = []() -> std::optional<int> {
        if (PlayerCar* car = PlayerCar::Instance()) return car->ModelId();
        return std::nullopt;
    };
    VisualSystem::PlayerCarModel = []() -> std::optional<int> {
        if (PlayerCar* car = PlayerCar::Instance()) return car->ModelId();
        return std::nullopt;
    };
    VisualSystem::Customizer = []() -> CarCustomizer* {
        PlayerCar* car = PlayerCar::Instance();
        // Car, body and customizer may each be absent, and the caller then gets null.
        Body* body = car ? car->CurrentBody() : nullptr;
        return body ? body->customizer.get() : nullptr;
    };
    RaceEventManager::PlayerDrivenDistance = [] {
        const PlayerCar* car = PlayerCar::Instance();
        // Without a car the distance reads as 0, so the caller cannot tell that from a car that
        // has not moved.
        return car ? car->DrivenDistance() : 0.0f;
    };
    SoundManager::PlayerCarPresent = [] { return PlayerCar::Instance() != nullptr; };
    SoundManager::SetPlayerEngineVolume = [](float volume) {
        if (PlayerCar* car = PlayerCar::Instance())
            if (CarEngine* engine = car->GetEngine()) engine->SetVolume(volume);
    };
    return true;
}();
} // namespace

} // namespace Game
