#pragma once
// The one car the player drives. Its driving model is arcade: each physics step the car works out its
// own direction of travel and speed (km/h), writes the body's velocity, applies gravity and a
// speed-dependent downforce itself and sets the turn from a yaw torque. The nose is the transform's
// -z axis, so the driver's right is local -x; a positive steering value steers right.
//
// Steering comes from the on-screen joystick, read each frame, and through InputImer (touch clearing,
// the autopilot, the replay). The car accelerates by itself; any steering holds the handbrake.
#include "engine/core/Event.h"
#include "engine/core/FixedRing.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/garage/CarPerf.h"
#include "game/race/sound/SoundManager.h"
#include "game/track/GroundType.h"
#include "game/vehicles/RaceCar.h"

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Collider;
class Rigidbody;
class Collision;
class ParticleSystem;
class Projector;
} // namespace Engine

namespace Game {

namespace Testing {
struct CarState;
}

class ActionTrigger;
class Body;
class ProgressMark;
class CarEngine;
class Joystick;
struct CarModel;

class PlayerCar final : public RaceCar {
public:
    // The rigid-body constraints while frozen: position x and z and rotation about y.
    static constexpr int PreviewConstraints = 42;

    // The scene's player car, looked up on first use and cached; null when the scene has none.
    static PlayerCar* Instance();

    // After every reset of the car's state.
    static inline Engine::Event<> OnReset;
    // At every boost start.
    static inline Engine::Event<> OnBoost;
    // Raised with the change of hit points.
    static inline Engine::Event<float> OnHpChange;

    // Tuning. Speeds km/h, angles degrees, times seconds; "per step" is per fixed physics step.
    Engine::Vector2 autopilotExtents{1.0f, 10.0f}; // extra half-width and distance of the autopilot probe
    float normalTorque = 1.0f;                     // yaw rate at full steering, rad/s
    float physicSmoothing = 6.0f;                  // smoothing rate of the yaw torque, 1/s
    float offRoadPhysicFactor = 0.3f;              // smoothing multiplier at full off-road
    float slipRayLength = 30.0f;
    Engine::Vector3 slipRayOrigin{0.8f, 0.25f, 2.15f};
    float slipAngleError = 30.0f;
    float slipValidAngle = 120.0f;
    float slipTargetFactor = 0.03f;
    float slipForwardFactor = 0.05f;
    float driftStartDuration = 0.2f;
    float driftTorque = 2.3f;
    float offRoadDriftTorque = 1.0f;
    float counterSlideTorque = 1.2f;
    float counterNitroTorque = 3.0f;
    float slideStartDuration = 0.2f;
    float stopSlidingSpeed = 10.0f;
    float stopSlidingAngle = 6.0f;
    float thrillingThreshold = 3.0f;
    float slowSpeedThreshold = 60.0f; // speed at which steering and collision torque reach full strength
    float stopBoostingDuration = 0.1f;
    float brakeDecel = 2.0f; // km/h per step
    float reversedSlipDecel = 5.0f;
    float collisionEnterDecel = 5.0f;
    float collisionStayDecel = 1.0f; // km/h per step
    float collisionMaxSpeedFactor = 0.3f;
    float collisionTorque = 3.0f; // rad/s
    float collisionDamage = 5.0f;
    float accSkidSpeedFactor = 0.15f;
    float downforceFactor = 2.0f;
    float maxLandingSpeed = 50.0f; // largest downward speed in the air, m/s
    float maxLandingSkidTime = 0.8f;
    float resettingSpeedFactor = 0.5f;
    float maxSmokeEmission = 500.0f;
    // Layers counted as ground, as obstacles that crash the car, as destroyable obstacles, and hit by
    // the slip ray and the autopilot probe; 0 takes the game's layers.
    int groundMask = 0;
    int hittingMask = 0;
    int destroyableMask = 0;
    int slipRayMask = 0;

    // Scene references.
    Engine::Ref<Engine::Rigidbody> rigid;
    Engine::Ref<Engine::Transform> bodyParent;
    Engine::Ref<Engine::Transform> cameraTarget;
    Engine::Ref<Engine::Transform> centerOfMass;

    // Vector helpers of the driving model (degrees).
    static Engine::Vector3 Planar(const Engine::Vector3& v, const Engine::Vector3& n);
    static Engine::Vector3 Normalise(const Engine::Vector3& v);
    static float Angle(const Engine::Vector3& a, const Engine::Vector3& b);
    static float SignedAngle(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& axis);
    // The downforce in multiples of downforceFactor × gravity: (speed / 100 km/h, the speed at most the
    // top speed) squared while a wheel was down at the last step, and never below 1.
    static float DownforceScale(float speed, float topSpeed, bool wasGrounded);
    // max(0.1, 1 - 0.1 × gear) × factor.
    static float GetAccelerationForGear(int gear, float factor);
    // The layer masks in use: the fields, or the game's layers where a field is 0.
    int GroundMask() const;
    int HittingMask() const;
    int SlipRayMask() const;

    // State.
    Engine::Transform* Trans() override { return transform(); }
    // The engine on the same object (cached); null when the car has none.
    CarEngine* GetEngine() const;
    int ModelId() const override { return _modelId; }
    Body* CurrentBody() const override;
    // The player's run: a fresh record from the countdown's start, the recorded run after the race.
    const std::shared_ptr<RaceGhost>& Ghost() const override { return _ghost; }
    std::shared_ptr<CarModel> CurrentCarModel() const;
    int Gears() const;
    float RaceTime() const override;
    float CurrentHp() const { return _currentHp; }
    float CurrentShield() const { return _currentShield; }
    int MaxHp() const { return _maxHp; }
    int MeleeAttack() const { return _perfParams.melee; }
    int RangedAttack() const { return _perfParams.ranged; }
    const PerfParams& GetPerfParams() const { return _perfParams; }
    int MaxRacePosition() const { return _maxRacePosition; }
    void SetMaxRacePosition(int position) { _maxRacePosition = position; }
    float DrivenDistance() const { return _drivenDistance; }
    int CrashesCount() const { return _crashesCount; }
    void SetCrashesCount(int count) { _crashesCount = count; }
    float AutopilotCastAngle() const { return _autopilotCastAngle; }
    float AutopilotCastDistance() const { return _autopilotCastDistance; }
    bool UnderWater() const { return _underWater; }
    void SetUnderWater(bool value) { _underWater = value; }
    Engine::Vector3 GroundNormal() const;
    Engine::Vector3 GroundVelocity() const;
    bool BodyTouchedGround() const { return _groundContacts > 0; }
    float OffRoadPhysicFactor() const;
    float PhysicSmoothing() const;
    GroundType CurrentGroundType() const { return _groundType; }
    float OffRoadFactor() const { return _offRoadFactor; }
    float Throttle() const { return _throttle; }
    float InputAxis() const { return _inputAxis; }
    int InputSign() const { return _inputAxis > 0.0f ? 1 : (_inputAxis < 0.0f ? -1 : 0); }
    float CurrentSpeed() const { return _currentSpeed; }
    float CurrentSpeedMps() const { return _currentSpeed / 3.6f; }
    float CurrentTopSpeed() const { return _physicPerf.topSpeed; }
    float CurrentAccel() const { return _physicPerf.accel; }
    float StraightTopSpeed() const { return _perfParams.straight.topSpeed; }
    float StraightAccel() const { return _perfParams.straight.accel; }
    const Engine::Vector3& VelocityDir() const { return _velocityDir; }
    float BoostingFactor() const { return _nitroFactor + _boosterFactor; }
    bool Crashing() const { return _crashing; }
    int CollisionSignX() const { return _collisionSignX; }
    int CollisionSignZ() const { return _collisionSignZ; }
    bool UpsideDown() const { return _upsideDown; }
    bool BurningOut() const { return _burningOut; }
    void SetBurningOut(bool value) { _burningOut = value; }
    bool Handbrake() const { return _handbrake; }
    bool Drifting() const { return _drifting; }
    bool Sliding() const { return _sliding; }
    bool SpeedyDrift() const { return _speedyDrift; }
    bool Slipping() const { return _drifting || _sliding; }
    bool EffectiveDrifting() const;
    bool EffectiveSlipping() const { return EffectiveDrifting() || _sliding; }
    float SlipAngle() const { return _slipAngle; }
    int SlipSign() const { return _slipSign; }
    bool Grounded() const { return _grounded; }
    bool AllGrounded() const { return _allGrounded; }
    bool Jumping() const { return _jumping; }
    bool InAir() const { return _inAir; }
    bool Frozen() const;
    // The velocity of the body: what the race reads of the car's movement; zero without a body.
    Engine::Vector3 Velocity() const;
    // The car-local turn of the last step, rad/s, and the last ten of them, oldest first.
    const Engine::Vector3& CurrentTorque() const { return _currentTorque; }
    const Engine::FixedRing<Engine::Vector3, 10>& AngularVelocities() const { return _angularVelocities; }
    const Engine::FixedRing<float, 30>& Distances() const { return _distances; }

    // Operations.
    void SetBody(int id, bool temporary);
    void SetCurrentBody();
    // The speed in km/h, unclamped.
    void SetSpeed(float speed) { _currentSpeed = speed; }
    void SetVelocity(const Engine::Vector3& velocity);
    void SetAdditionalPerf(const CarPerf& perf);
    // Only in Gameplay and outside a replay: back to the last checkpoint pose, driving on a moment later
    // at half the straight top speed.
    void ResetFromLastCheckpoint();
    void ResumeDriving();
    // ---- crashes, health and shield (PlayerCarDamage.cpp) ------------------------------------------
    // How hard a hit is: (angle between the contact normal and the travel / 180)² × |speed| / 100 km/h;
    // 1 for a head-on hit at 100 km/h. A crash costs collisionEnterDecel × it in speed.
    static float CrashStrength(float hitAngle, float speed);
    // Nothing for hp at or below 0; otherwise health rises to at most its maximum (positive infinity
    // fills it) and OnHpChange reports the gain.
    void AddHp(float value);
    // Only for a car with health: the capacity changes by `hp` (not below 0), then AddHp(hp), so a
    // negative change lowers the capacity without lowering the health.
    void AddMaxHp(int hp);
    // Only for a car with health: adds to the shield, without an upper limit.
    void AddShield(float value);
    // Nothing for damage at or below 0. The shield takes the damage first and what it cannot hold comes
    // off the health, which does not go below 0; OnHpChange reports the change of health (0 when the
    // shield took it all).
    void Damage(float damage);
    // The reset pose becomes the transform's position, facing its rotation turned 180° about the
    // vertical axis.
    void UpdateResetPoint(const Engine::Transform* point);
    const Engine::Vector3& ResetPosition() const { return _checkpointPosition; }
    const Engine::Quaternion& ResetRotation() const { return _checkpointRotation; }
    // Does nothing; the touch controller and the replay still call it.
    void Input(bool handbrake, float axisX);
    // With both steering gates open: steering = axisX clamped to [-1, 1], handbrake while it is not 0.
    void InputImer(float axisX);
    void SetJoystickActivation(bool isActive) { _isJoystickActive = isActive; }
    // Opens the second steering gate one second of game time from now.
    void SetRoutine();
    bool SteeringOpen() const { return _isJoystickActive && _delay; }
    // The race controls' joystick (the first variable one in the scene, inactive ones included), cached;
    // null when there is none.
    Joystick* SteeringJoystick();

    // Checkpoint resets done this run.
    int Resets() const { return _resets; }

    // ---- drift and slide (PlayerCarDrift.cpp) -------------------------------------------------------
    // A nitro boost begun while slipping straightens a slide harder.
    bool NitroCountering() const { return _nitroCountering; }
    // The drift touched an obstacle.
    bool CrashedDrift() const { return _crashedDrift; }
    // At least slideStartDuration since the slide started (Sliding is not tested).
    bool EffectiveSliding() const;
    float TimeSinceDriftStarted() const;
    float TimeSinceSlideStarted() const;
    // The wall distance of the slip ray at the last slip step, and its least in the current drift; +inf
    // for none.
    float SlipDistance() const { return _slipDistance; }
    float MinSlipDistance() const { return _minSlipDistance; }
    // The slip angle followed through full spins, degrees; 0 while not slipping.
    float SignedSlipAngle() const { return _signedSlipAngle; }

    // ---- jumps and stunts (PlayerCarStunts.cpp) ----------------------------------------------------
    enum class StuntAxis { X = 0, Y = 1, Z = 2 };
    // A stunt trigger's prescribed turn: in the air it takes over the current jump, on the ground it
    // waits for the next take-off.
    void SetStuntAngle(float angle, StuntAxis axis);
    bool SpeedyJumping() const { return _speedyJumping; }
    float JumpingDuration() const { return _jumpingDuration; }
    float StuntDuration() const { return _stuntDuration; }
    StuntAxis CurrentStuntAxis() const { return _stuntAxis; }
    float StuntAngle() const { return _stuntAngle; }
    float DesiredStuntAngle() const { return _desiredStuntAngle; }
    int StuntsCount() const { return _stuntsCount; }
    float EstimatedJumpTime() const { return _estimatedJumpTime; }

    // ---- what the replay uses --------------------------------------------------------------------
    // Ends nitro and booster at once.
    void StopBoostingImmediately();
    // Ends drifting and sliding, turns the body's motion to the car's nose and clears the steering.
    void ResetVelocity();
    // Game time since the car last went from the ground to the air or back.
    float TimeSinceGroundedChange() const;
    // Spots on the current body where a fixed camera sits.
    std::vector<Engine::Ref<Engine::Transform>> cameraParents;

    // ---- what the track elements read ------------------------------------------------------------
    // The light level of the car's lamps, which the car's presentation sets; 0 until it does.
    float Brightness() const { return _brightness; }
    void SetBrightness(float brightness) { _brightness = brightness; }

    // ---- presentation: lights, wheels, skid marks and smoke ---------------------------------------
    // Scene effects; each may be missing.
    Engine::Ref<Engine::ParticleSystem> smokeFront;
    Engine::Ref<Engine::ParticleSystem> smokeRear;
    Engine::Ref<Engine::ParticleSystem> smokeBurnout;
    Engine::Ref<Engine::ParticleSystem> flowersEffect;
    Engine::Ref<Engine::ParticleSystem> crashParticle;
    // The blob shadow under the body, sized to it.
    Engine::Ref<Engine::Projector> shadowProjector;
    void SetHeadLights(bool active);
    void SetBrakeLights(bool active);
    bool HeadLightOn() const { return _headLightOn; }
    // Spin, steer and fold of the visual wheels, degrees.
    const Engine::Vector3& WheelAngles() const { return _wheelAngles; }
    const std::array<int, 4>& SkidmarkIds() const { return _skidmarkIds; }
    const std::array<float, 4>& SkidmarkIntensity() const { return _skidmarkIntensity; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

private:
    // Tests of the track elements put the states those read straight on the car.
    friend struct Testing::CarState;

    friend struct PlayerCarTestAccess;

    void Init();
    void OnCountdownStart();
    void OnCountdown();
    void OnGameStart();
    void OnRaceEnd();
    void OnPreGameOver();
    void OnGameOver();
    void OnPostGameOver();
    void FreezeCar();
    void UnfreezeCar();
    void SetStartPosition();
    void ResetCar();
    void ResetParameters();
    void UpdateGroundInfo();
    // Resets the car when it rests on its body without moving or stands on reset ground; cancel
    // ground ends the race.
    void CheckResetting();
    // The first kind other than Normal under two wheels, and its off-road factor.
    void ClassifyGround();
    void PhysicsStep();
    void AutopilotProbe(const Engine::Vector3& p, const Engine::Vector3& d, const Engine::Vector3& n);
    void UpdatePhysicPerf();
    // A contact of the body: the ground keeps the car running along it, an obstacle crashes it.
    void HandleContact(const Engine::Collision& collision, bool begins);
    // The car-local side and end of the last obstacle contact.
    void UpdateCollision(const Engine::Vector3& point);
    void CrashEnd();
    void UpdateSpeed();
    float GroundTorque(const Engine::Vector3& local) const;
    int GroundedWheels() const;
    Engine::Routine OpenSteeringAfterDelay();

    // ---- drift and slide ----
    // The drift and slide state and its stop test, from the wheels down, the slip angle and its sign.
    void UpdateSlipState(int wheelsDown, float slipAngle, int slipSign);
    void StartOrContinueDrift();
    // A drift in effect, a slide, or a drift side locked by the tutorial.
    bool SlipActive() const;
    // Steers the direction of travel towards the slip target: the nose, or along a wall ahead.
    void SlipSteering(const Engine::Vector3& d, const Engine::Vector3& n, float slipAngle, int slipSign);
    float GetDriftTorque() const;
    float GetSlideTorque() const;
    void UpdateSignedSlipAngle(float signedSlip);

    // ---- jumps and stunts ----
    // Take-off, stunt setup and stunt control while a jump is under way.
    void UpdateJump(int wheelsDown, bool inAir, bool partlyDown, float slipAngle, const Engine::Vector3& stepVelocity);
    void SetupStunt(float slipAngle, float vy);
    // The haptic pulse and the landing sound after a flight.
    void LandingFeedback(bool inAir);
    void UpdateStuntAngle(bool jumping);
    // Clears the slip and stunt values (a parameter reset).
    void ResetSlipAndStunts();

    // ---- presentation ----
    void UpdatePresentation();
    void UpdateLights();
    void UpdateWheels();
    void UpdateParticles();
    void UpdateShaderProperties();
    void SetShapeRadius(float radius);
    // Ends every wheel's strip with a point of intensity 0.
    void EndSkidmarks();
    // The skid sound at the car: volume the summed skid intensity; stopped at 0.
    void UpdateSkidSound(float intensity);
    void StopSkidSound();
    void PlaceSmoke();
    bool _headLightOn = false;
    Engine::Vector3 _wheelAngles = Engine::Vector3::zero();
    std::array<int, 4> _skidmarkIds{-1, -1, -1, -1};
    std::array<float, 4> _skidmarkIntensity{-0.01f, -0.01f, -0.01f, -0.01f};
    float _airStartTime = 0.0f;
    float _lastJumpDuration = 0.0f;
    bool _wasInAirForSkids = false;
    bool _skidSoundPlaying = false;
    SoundManager::Sound _skidSound = SoundManager::Sound::Skidmarks1;

    Engine::Ref<Body> _currentBody;
    mutable Engine::Ref<CarEngine> _engine;
    int _modelId = -1;
    bool _temporaryBody = false;
    std::shared_ptr<RaceGhost> _ghost;
    Engine::Vector3 _centerOfMass = Engine::Vector3::zero();
    PerfParams _perfParams;
    PhysicPerf _physicPerf;
    std::optional<Engine::Vector3> _prevPos;
    Engine::Vector3 _startPosition = Engine::Vector3::zero();
    Engine::Quaternion _startRotation = Engine::Quaternion::identity();
    Engine::Vector3 _checkpointPosition = Engine::Vector3::zero();
    Engine::Quaternion _checkpointRotation = Engine::Quaternion::identity();
    std::array<int, 6> _groundTypes{};
    GroundType _groundType = GroundType::Normal;
    float _offRoadFactor = 0.0f;
    float _nitroFactor = 0.0f;
    float _boosterFactor = 0.0f;
    int _lastProgressIndex = -1;
    Engine::Vector3 _currentTorque = Engine::Vector3::zero();
    float _weightTransfer = 0.0f;
    float _handbrakeStartTime = 0.0f;
    float _driftStartTime = 0.0f;
    float _slideStartTime = 0.0f;
    bool _wasHandbrake = false;
    bool _wasDrifting = false;
    bool _wasSliding = false;
    bool _wasUpsideDown = false;
    Engine::FixedRing<float, 30> _distances;
    int _collisionContacts = 0;
    int _groundContacts = 0;
    float _groundedChangeTime = -1.0f;
    float _brightness = 0.0f;
    Engine::Vector3 _appliedGroundVel = Engine::Vector3::zero();
    Engine::FixedRing<Engine::Vector3, 10> _angularVelocities;
    bool _isJoystickActive = false;
    bool _delay = false;
    Engine::Ref<Joystick> _joystick;
    bool _joystickSearched = false;
    bool _autopilotOn = false;

    float _currentHp = 0.0f;
    float _currentShield = 0.0f;
    int _maxHp = 0;
    int _maxRacePosition = 0;
    float _drivenDistance = 0.0f;
    int _crashesCount = 0;
    float _autopilotCastAngle = 0.0f;
    float _autopilotCastDistance = std::numeric_limits<float>::infinity();
    bool _underWater = false;
    float _throttle = 0.0f;
    float _inputAxis = 0.0f;
    float _currentSpeed = 0.0f;
    Engine::Vector3 _velocityDir = Engine::Vector3::back();
    bool _crashing = false;
    int _collisionSignX = 0;
    int _collisionSignZ = 0;
    bool _upsideDown = false;
    bool _burningOut = false;
    bool _handbrake = false;
    bool _drifting = false;
    bool _sliding = false;
    bool _speedyDrift = false;
    bool _crashedDrift = false;
    float _slipAngle = 0.0f;
    int _slipSign = 0;
    float _minSlipDistance = std::numeric_limits<float>::infinity();
    bool _grounded = false;
    bool _allGrounded = false;
    bool _jumping = false;
    bool _speedyJumping = false;
    bool _inAir = false;
    int _resets = 0;

    // Drift and slide.
    bool _nitroCountering = false;
    float _slipForwardAcc = 0.0f;
    float _slipTargetAcc = 0.0f;
    Engine::Vector3 _slipTargetDir = Engine::Vector3::zero();
    float _signedSlipAngle = 0.0f;
    float _slipDistance = std::numeric_limits<float>::infinity();

    // Jumps and stunts.
    float _jumpingDuration = 0.0f;
    float _stuntDuration = 0.0f;
    float _estimatedJumpTime = 0.0f;
    StuntAxis _stuntAxis = StuntAxis::X;
    StuntAxis _targetStuntAxis = StuntAxis::X;
    float _stuntStartAngle = 0.0f;
    float _stuntAngle = 0.0f;
    float _targetStuntAngle = 0.0f;
    float _desiredStuntAngle = 0.0f;
    int _stuntsCount = 0;
    Engine::Vector3 _landingVelocity = Engine::Vector3::zero();

    // ---- boosting: the nitro and the track's boosters -----------------------------------------------
public:
    // A boost of one source (the nitro, or a booster): its factor goes to 1, the exhaust flame plays at
    // `size` (in `color`, else the body's own), the boost sound plays and OnBoost is raised.
    void StartBoosting(bool nitro, float size, std::optional<Engine::Color> color = std::nullopt);
    // The source's factor fades to 0 over stopBoostingDuration; nothing while it already fades.
    void StopBoosting(bool nitro);
    // The engine's backfire: the flame at size 1 for a quarter of a second.
    void PlayExhaustFire();
    void SetExhaustFireColor(const Engine::Color& color);
    int ExhaustFires() const { return _exhaustFires; }
    float NitroFactor() const { return _nitroFactor; }
    float BoosterFactor() const { return _boosterFactor; }

private:
    void StopExhaustFire();
    Engine::Routine StopBoostingRoutine(bool nitro);
    int _exhaustFires = 0;

    // ---- race rules: track triggers, laps, direction, resets and rewind -----------------------------
public:
    bool ReversedDirection() const { return _reversedDirection; }
    bool Rewinding() const { return _rewindAnchor > 0.0f; }
    // Race times at which the car was driving cleanly, oldest first.
    const std::vector<float>& RewindTargets() const { return _rewindTargets; }
    // Plays the car back along its recorded path to a race time at least a second ago.
    void Rewind();
    // The car's distance along the track, read from the track mesh under a wheel; the last known one
    // when no wheel stands on a track mesh.
    float GetTrackDistance();
    // The handler of the track's action volumes.
    void ActionTriggerEnter(ActionTrigger* trigger, Engine::Collider* source);

private:
    friend struct PlayerCarRulesAccess;
    // True when the collider is the car's own (its transform is the car's or below it).
    bool Owns(const Engine::Collider* collider) const;
    // One entry a second of clean driving.
    void UpdateRewindTarget();
    // A new obstacle contact: the newest entry goes when it is under a second old.
    void DropRecentRewindTarget();
    // Plays a running rewind back; true while it ran this frame.
    bool PlayRewind();
    // Driving against the track, from the progress marks passed.
    void CheckDirection(const std::vector<Engine::Ref<ProgressMark>>& marks);
    std::vector<float> _rewindTargets;
    float _rewindTarget = 0.0f;
    float _rewindAnchor = 0.0f;
    float _trackDistance = 0.0f;
    bool _reversedDirection = false;
};

} // namespace Game
